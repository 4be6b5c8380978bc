/*
 * Runs the hunt as a repeating step: evaluate measures the distance to the civilian, moves the
 * state machine on, and passes the result to the navigation agent and the animator. HitOff works
 * on the same aiState from outside that step, forcing it to idle and adding another repeating
 * instance, so several instances can drive one machine. StopFollowAttacks ends them all and sets
 * the dead_ flag that HitOff checks before it adds one more.
 */
#include "characters/zombie_ai.h"

#include "characters/character_target.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/dense_list.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/slider_widget.h"
#include "state/level_outcome.h"

namespace sr {

namespace {
// Every zombie evaluates in the same frame: the names are looked up once.
struct ChaseFlags {
    AnimatorFlag chase = Animator::flag("Chase");
    AnimatorFlag running = Animator::flag("running");
    AnimatorFlag attack = Animator::flag("attack");
};
const ChaseFlags& flags() {
    static const ChaseFlags once;
    return once;
}
} // namespace

void ZombieAI::onBeforeFirstFrame() {
    audioSource = object().get<AudioSource>();
    // The maximum is set first and the value then read back from it, so the bar starts full; the
    // other order could meet the widget's old range.
    zombieHealth->setMaxValue(static_cast<float>(maxHits));
    zombieHealth->setValue(zombieHealth->maxValue());
    nm = object().get<NavAgent>();
    rb = object().get<RigidBody>();
    tr_Player = findCharacterTarget(*this, "CivilianMain");
    transforms_ = &object().transforms();
    slot_ = object().transformSlot();
    // The agent and the target are fetched above because the first evaluation is due at once and
    // uses both.
    startFollowAttack();
    audioSource->setClip(zombieGroanClip);
    audioSource->setLoop(true);
    startSequence(ZombieGroanSound());
}

void ZombieAI::startFollowAttack() {
    // Ended instances are dropped here, so the list does not grow with handles that no longer run.
    std::erase_if(followAttacks_, [&](SequenceHandle h) { return !engine().scheduler().isRunning(h); });
    const auto handle = startRepeating(FollowAttack());
    if (handle.valid()) followAttacks_.push_back(handle);
}

std::size_t ZombieAI::followAttackCount() const {
    // Asks the scheduler about each handle instead of taking the list's size, since an ended
    // instance stays listed until the next start or stop.
    return static_cast<std::size_t>(std::count_if(followAttacks_.begin(), followAttacks_.end(),
                                                  [&](SequenceHandle h) { return engine().scheduler().isRunning(h); }));
}

void ZombieAI::StopFollowAttacks() {
    dead_ = true;
    for (auto handle : followAttacks_) stopSequence(handle);
    followAttacks_.clear();
}

Cadence ZombieAI::FollowAttack() {
    // The lambdas capture nothing and get the behaviour back through context, a plain pointer, so
    // the cadence must not outlive this object.
    return {.step = [](void* self) { static_cast<ZombieAI*>(self)->evaluate(); },
            .context = this,
            .seconds = kEvaluationInterval,
            .ahead = [](const void* self) { static_cast<const ZombieAI*>(self)->prefetchEvaluation(); }};
}

void ZombieAI::prefetchEvaluation() const {
    prefetchWhole(&object());
    if (transforms_) transforms_->prefetch(slot_); // not before its start
    nm.prefetch();
    zombieAnim.prefetch();
}

glm::vec3 ZombieAI::civilianPosition() const {
    const auto* civilian = tr_Player.tryGet();
    // With no civilian the zombie's own position is returned, which keeps the agent where it
    // stands.
    return civilian ? civilian->position() : object().position();
}

// Strict comparisons throughout, and only the current state's row is tested,
// so an idle zombie needs three evaluations to reach attack. The animator's
// flags accumulate: each is cleared only by the transition that names it.
void ZombieAI::evaluate() {
    const float d = distanceToTarget(tr_Player, object());
    switch (aiState) {
    case AIState::idle:
        if (d < distanceThreshold) {
            aiState = AIState::chasing;
            zombieAnim->setBool(flags().chase, true); // the first chase keeps the agent's authored speed
        }
        // Runs on the step that leaves idle too, so the agent heads for the civilian only from the
        // next evaluation, 0.2 s later.
        nm->setDestination(object().position());
        break;
    case AIState::chasing:
        if (d > distanceThreshold) {
            aiState = AIState::idle;
            zombieAnim->setBool(flags().chase, false);
            nm->setSpeed(kWalkSpeed);
        }
        // Both tests run in one step. They exclude each other only while runThreshold is not above
        // distanceThreshold, as with 15 and 30; with 40 and 30, a distance of 35 would clear the
        // chase flag and still end in running.
        if (d < runThreshold) {
            aiState = AIState::running;
            zombieAnim->setBool(flags().running, true);
            nm->setSpeed(kRunSpeed);
        }
        nm->setDestination(civilianPosition());
        break;
    case AIState::running:
        if (d > runThreshold) {
            aiState = AIState::chasing;
            zombieAnim->setBool(flags().running, false);
            nm->setSpeed(kWalkSpeed);
        }
        if (d < attackThreshold) {
            aiState = AIState::attack;
            zombieAnim->setBool(flags().attack, true);
            nm->setSpeed(kWalkSpeed);
        }
        nm->setDestination(civilianPosition());
        break;
    case AIState::attack:
        nm->setDestination(object().position());
        // Repeated on each evaluation spent in attack, before the distance test, so the step that
        // leaves attack hides the control as well.
        LevelOutcome::of(engine()).hideFire();
        if (d > attackThreshold) {
            aiState = AIState::running;
            zombieAnim->setBool(flags().attack, false);
        }
        break;
    }
}

Sequence ZombieAI::HitOff() {
    // Evaluations go on during this wait, about six of them in 1.3 s, so the state may have
    // changed several times before it is forced to idle below.
    co_await waitSeconds(kHitRecovery);
    zombieAnim->setBool("hit", false);
    engine().log().info("Hit Animation");
    // Only the state goes back; the agent's speed and the chase, running and attack flags keep
    // their values until a transition sets them.
    aiState = AIState::idle;
    // The running instance goes on: each recovered hit adds one more. A
    // zombie killed while it recovered ends the recovery but never hunts again.
    if (!dead_) startFollowAttack();
}

Sequence ZombieAI::GameComplete() {
    LevelOutcome::of(engine()).complete();
    co_await waitSeconds(1.0);
}

Sequence ZombieAI::ZombieGroanSound() {
    co_await waitSeconds(kGroanDelay);
    audioSource->play(); // whatever clip it holds by now, the death clip included
}

void ZombieAI::HitCall() { startSequence(HitOff()); }

// Completes the level and nothing else: dead_ and the running instances are left to
// StopFollowAttacks.
void ZombieAI::Die() { startSequence(GameComplete()); }

void ZombieAI::inspect(Inspector& in) {
    in.field("aiState", aiState.number());
    in.field("distanceThreshold", distanceThreshold);
    in.field("runThreshold", runThreshold);
    in.field("attackThreshold", attackThreshold);
    in.field("maxHits", maxHits);
    in.field("zombieSlider", zombieSlider);
    in.operation("HitCall", [this] { HitCall(); });
    in.operation("Die", [this] { Die(); });
}

} // namespace sr

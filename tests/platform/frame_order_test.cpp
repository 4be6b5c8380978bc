/*
 * Checks the order of work within one engine frame. A behaviour, a sequence, systems in several
 * phases, a delayed call and a posted call each append a word to one shared list, and the test
 * compares that list after a single step.
 */
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace sr {
namespace {

std::vector<std::string> steps;

class Stepper : public Behaviour {
    SR_CLASS(Stepper)
public:
    void onBeforeFirstFrame() override {
        steps.push_back("start");
        // The sequence suspends at once and resumes in the following frame, which is the one
        // measured.
        startSequence(wake());
    }
    void onFrame() override {
        if (engine().input().keyDown(Key::Escape)) steps.push_back("input");
        steps.push_back("frame");
    }
    Sequence wake() {
        co_await nextFrame();
        steps.push_back("sequence");
    }
};

using FrameOrder = test::EngineTest;

TEST_F(FrameOrder, OneFrameRunsItsStepsInTheDocumentedOrder) {
    steps.clear();
    engine->scenes().add("Level", [](Scene& s) { s.create("stepper").add<Stepper>(); });
    engine->addSystem(Phase::Present, [] { steps.push_back("present"); });
    engine->addSystem(Phase::Contacts, [] { steps.push_back("contacts"); });
    engine->addSystem(Phase::Tweens, [] { steps.push_back("tweens"); });
    engine->addSystem(Phase::Bodies, [] { steps.push_back("bodies"); }); // added first, still runs second
    engine->addSystem(Phase::Navigation, [] { steps.push_back("navigation"); });
    engine->loadScene("Level");
    engine->step(); // load, created/enabled, start, frame
    // Drops what the loading frame wrote, so the list holds the second frame alone.
    steps.clear();
    engine->input().tapKey(Key::Escape);
    // A delay of zero still waits for the step, where it runs after the contacts.
    engine->after(0.0, nullptr, [] { steps.push_back("delayed"); });
    engine->post([] { steps.push_back("posted"); });
    engine->step();
    EXPECT_EQ(steps, (std::vector<std::string>{"input", "frame", "sequence", "tweens", "navigation", "bodies", "contacts",
                                               "delayed", "posted", "present"}));
}

} // namespace
} // namespace sr

#include "characters/way_point_follower.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/named_call.h"
#include "platform/waypoints/route_distances.h"

namespace sr {

namespace {
constexpr float kChaseDistance = 10.0f;  // the chased point stays at least this far ahead
constexpr float kChaseStepShare = 0.8f;  // the chased point steps by this share of the follower's travel
constexpr float kResetLookLead = 6.576f; // extra look-ahead when put back at the start
} // namespace

void WayPointFollower::onBeforeFirstFrame() {
    distances = cumulativeRouteDistances(circuit->waypointPositions());
    padShortTables();
    ResetWaypointCircuit();
}

std::size_t WayPointFollower::waypointCount() const { return distances.size() - 1; }

// A table the frame reads (speed factors with varyingSpeed on, the call
// tables with invokeMethods on) that is shorter than the route is reported
// once and runs neutral past its end; a table not in use is left as authored,
// so the editing aids still size it.
void WayPointFollower::padShortTables() {
    const std::size_t n = waypointCount();
    auto pad = [&](auto& table, auto neutral, const char* name) {
        if (table.size() >= n) return;
        engine().reportFailure(*this, "onBeforeFirstFrame",
                               std::string(name) + " has fewer entries than the circuit has waypoints");
        table.resize(n, neutral);
    };
    if (varyingSpeed) pad(waypointSpeedFactors, 1.0f, "waypointSpeedFactors");
    if (!invokeMethods) return;
    pad(invokeWaypointEnabled, false, "invokeWaypointEnabled");
    pad(invokeNames, std::string(), "invokeNames");
    pad(invokeDelay, 0.0f, "invokeDelay");
    pad(invokeObject, Ref<Behaviour>(), "invokeObject");
}

void WayPointFollower::ResetWaypointCircuit() {
    progressDistance = 0;
    object().setPosition(circuit->waypointPositions().front());
    object().lookAt(circuit->routePosition(lookAheadDistance + kResetLookLead));
    currentSpeed = varyingSpeed ? initialSpeed : routeSpeed;
}

void WayPointFollower::InitializeSpeeds() {
    const std::size_t n = circuit->waypointCount();
    if (waypointSpeedFactors.size() == n) return;
    waypointSpeedFactors.assign(n, 1.0f);
    initialSpeed = routeSpeed;
}

void WayPointFollower::InitializeInvoke() {
    const std::size_t n = circuit->waypointCount();
    if (invokeObject.size() == n) return;
    invokeWaypointEnabled.assign(n, false);
    invokeNames.assign(n, std::string());
    invokeDelay.assign(n, 0.0f);
    invokeObject.assign(n, Ref<Behaviour>());
    initialSpeed = routeSpeed;
}

void WayPointFollower::onFrame() {
    if (distances.empty()) return; // the start failed and has been reported

    const float routeLength = distances.back();
    if (progressDistance > routeLength) progressDistance -= routeLength;
    passWaypoints();

    const auto frameTime = static_cast<float>(engine().clock().deltaTime());
    updateSpeed(frameTime);

    glm::vec3 chased;
    if (advanceChasedPoint(frameTime, chased)) {
        const glm::vec3 toward = chased - object().position();
        const float gap = glm::length(toward);
        if (gap > 0.0f) object().translate(toward / gap * currentSpeed * frameTime);
    }
    object().lookAt(circuit->routePosition(progressDistance + lookAheadDistance));
}

void WayPointFollower::passWaypoints() {
    for (std::size_t i = 0; i < waypointCount(); ++i) {
        if (!(progressDistance < distances[i + 1])) continue;
        const bool passed = static_cast<int>(i) != lastWaypoint;
        lastWaypoint = static_cast<int>(i); // first, so a broken call is not retried every frame
        if (passed && invokeMethods && callsAt(i))
            callOperationLater(invokeObject[i].get(), invokeNames[i], invokeDelay[i]);
        return;
    }
}

// Switched on after the start, a table may still be short: past its end
// there is no call.
bool WayPointFollower::callsAt(std::size_t i) const {
    return i < invokeWaypointEnabled.size() && i < invokeNames.size() && i < invokeDelay.size() &&
           i < invokeObject.size() && invokeWaypointEnabled[i];
}

void WayPointFollower::updateSpeed(float frameTime) {
    if (!varyingSpeed) {
        currentSpeed = routeSpeed;
        return;
    }
    const auto at = static_cast<std::size_t>(lastWaypoint);
    const float factor = at < waypointSpeedFactors.size() ? waypointSpeedFactors[at] : 1.0f;
    const float target = std::pow(routeSpeed, factor) - 0.99f;
    const float rate = std::pow(routeSpeed, rateOfChange);
    if (std::fabs(currentSpeed - target) > rate / 50.0f)
        currentSpeed += rate * frameTime * (target < currentSpeed ? -1.0f : 1.0f);
    else
        currentSpeed = target;
}

// A step of zero or less (paused world, standing follower) would never reach a
// point 10 units ahead, so such a frame holds the follower where it is. A route
// with no point that far away is searched for one lap at most; the follower
// then runs at the last point taken.
bool WayPointFollower::advanceChasedPoint(float frameTime, glm::vec3& chased) {
    const float step = frameTime * currentSpeed * kChaseStepShare;
    if (!(step > 0.0f)) return false;
    const glm::vec3 here = object().position();
    const float routeLength = distances.back();
    float advanced = 0.0f;
    do {
        progressDistance += step;
        advanced += step;
        chased = circuit->routePosition(progressDistance);
    } while (glm::distance(chased, here) < kChaseDistance && advanced < routeLength);
    return true;
}

void WayPointFollower::inspect(Inspector& in) {
    in.field("circuitObject", circuitObject);
    in.field("routeSpeed", routeSpeed);
    in.field("lookAheadDistance", lookAheadDistance);
    in.field("varyingSpeed", varyingSpeed);
    in.field("initialSpeed", initialSpeed);
    in.field("rateOfChange", rateOfChange);
    in.field("invokeMethods", invokeMethods);
    in.field("progressDistance", progressDistance);
    in.field("currentSpeed", currentSpeed);
    in.field("lastWaypoint", lastWaypoint);
    in.operation("ResetWaypointCircuit", [this] { ResetWaypointCircuit(); });
    in.operation("InitializeSpeeds", [this] { InitializeSpeeds(); });
    in.operation("InitializeInvoke", [this] { InitializeInvoke(); });
}

} // namespace sr

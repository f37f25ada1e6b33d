/*
 * Keeps an object and its agent in the crowd in step. Setters only record what is wanted; prepare
 * hands new destinations and changed parameters to the crowd before it moves, and follow copies
 * position, velocity and path state back afterwards. A destination passes from requestNew_ through
 * moving_ to arrived_. An agent that loses its mesh or whose object was moved leaves the crowd
 * through detach, and a later prepare lets it join again.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/nav/Navigation.h"
#include "platform/reflect/Registry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace creak {

namespace {

const auto reflectNavMeshAgent =
    Type<NavMeshAgent>("NavMeshAgent")
        .field("speed", &NavMeshAgent::speed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("isStopped", &NavMeshAgent::isStopped)
        .property("destination", &NavMeshAgent::destination, &NavMeshAgent::setDestination)
        .op("warp", &NavMeshAgent::warp)
        .op("resetPath", &NavMeshAgent::resetPath)
        .readOnly("velocity", &NavMeshAgent::velocity)
        .readOnly("pathPending", &NavMeshAgent::pathPending)
        .readOnly("remainingDistance", &NavMeshAgent::remainingDistance)
        .readOnly("hasPath", &NavMeshAgent::hasPath)
        .readOnly("pathStatus", &NavMeshAgent::pathStatus)
        .readOnly("isOnNavMesh", &NavMeshAgent::isOnNavMesh);

constexpr float kSameDestination = 1e-3f;
constexpr float kTeleportDistance = 1e-3f;

// Compares exactly: unchanged inputs give the same values again, so prepare calls the crowd only
// after a real change.
bool operator!=(const NavAgentParams& a, const NavAgentParams& b) {
    return a.radius != b.radius || a.height != b.height || a.maxSpeed != b.maxSpeed ||
           a.maxAcceleration != b.maxAcceleration;
}

} // namespace

void NavMeshAgent::onEnable() {
    navigation_ = &scene().service<Navigation>();
    navigation_->addAgent(*this);
}

void NavMeshAgent::onDisable() {
    // Has to run while navigation_ is still set, because it reaches the crowd through it.
    resetPath();
    if (Navigation* nav = scene().findService<Navigation>()) nav->removeAgent(*this);
    navigation_ = nullptr;
    velocity_ = glm::vec3(0);
}

// Needs navigation_ to be set. The braking limit is the speed from which the agent can just stop
// in the distance left: at acceleration 8 with 1 m to go it is sqrt(2 * 8 * 1) = 4 m/s, above the
// default speed of 3.5, and with 0.25 m to go it is 2 m/s.
NavAgentParams NavMeshAgent::params() const {
    const NavBuildSettings& s = navigation_->settings();
    const float accel = std::max(acceleration, 0.0f);
    // Held still by a top speed of 0, the path is still searched and kept.
    float top = isStopped ? 0 : std::max(speed, 0.0f);
    // Brakes in time to stand at the stopping distance: the crowd alone slows down
    // only within two radii of the end, too late for a fast agent.
    if (moving_ && hasPath_)
        top = std::min(top, std::sqrt(2 * accel * std::max(remaining_ - stoppingDistance, 0.0f)));
    return {s.agentRadius, s.agentHeight, top, accel};
}

// The comparison is with the stored destination, so small shifts add up until they pass the
// tolerance and count as a new target. After a failed request hasDestination_ is false, so the
// same point is tried again.
void NavMeshAgent::setDestination(const glm::vec3& target) {
    // The same point again (enemies set theirs every step) keeps the path, or the stop.
    if (hasDestination_ && (moving_ || arrived_ || requestNew_) &&
        glm::distance(target, destination_) < kSameDestination)
        return;
    destination_ = target;
    hasDestination_ = true;
    arrived_ = false;
    requestNew_ = true;
}

void NavMeshAgent::resetPath() {
    if (moving_ && navigation_ && id_ >= 0)
        if (NavCrowd* crowd = navigation_->crowd()) crowd->stop(id_);
    hasDestination_ = requestNew_ = moving_ = pathPending_ = hasPath_ = arrived_ = false;
    remaining_ = 0;
    corners_.clear();
}

bool NavMeshAgent::warp(const glm::vec3& position) {
    NavCrowd* crowd = navigation_ ? navigation_->crowd() : nullptr;
    if (!crowd) return false;
    // The new agent is added before the old one is removed, so a refusal leaves agent, path and
    // object as they were. The crowd needs a free slot for the moment both exist.
    const int placed = crowd->add(position, params());
    if (placed < 0) return false;
    resetPath();
    if (id_ >= 0) crowd->remove(id_);
    id_ = placed;
    applied_ = params();
    velocity_ = glm::vec3(0);
    // Read back from the crowd, since the agent stands at the nearest mesh point and not at the
    // position asked for. wrote() then keeps prepare from taking this for a move by the game.
    transform().setPosition(crowd->state(id_).position);
    wrote();
    return true;
}

// With a null crowd only the id is forgotten. An agent that has arrived is not sent off again, as
// moving_ is already false then.
void NavMeshAgent::detach(NavCrowd* crowd) {
    if (crowd && id_ >= 0) crowd->remove(id_);
    id_ = -1;
    // A destination still to reach is asked for again once the agent is back on a mesh.
    if (moving_) requestNew_ = true;
    moving_ = pathPending_ = false;
}

void NavMeshAgent::prepare(NavCrowd& crowd) {
    // Comes before the join below, so that a moved object enters the crowd at its new place in the
    // same call.
    if (id_ >= 0 && movedByGame()) detach(&crowd);
    if (id_ < 0) {
        id_ = crowd.add(transform().position(), params());
        if (id_ < 0) {
            // Warns once for each spell off the mesh; joining the crowd clears the flag.
            if (!warnedOffMesh_)
                log::warn("NavMeshAgent of \"" + object().name() +
                          "\" is not near the navigation mesh; it waits until it is");
            warnedOffMesh_ = true;
            return;
        }
        warnedOffMesh_ = false;
        applied_ = params();
        if (hasDestination_ && !arrived_) requestNew_ = true;
    }
    if (const NavAgentParams p = params(); p != applied_) {
        crowd.setParams(id_, p);
        applied_ = p;
    }
    if (hasDestination_ && !arrived_ && (requestNew_ || !moving_)) {
        requestNew_ = false;
        // Without a path params() leaves out its braking limit, which must not be worked out from
        // the straight distance stored next.
        hasPath_ = false;
        remaining_ = glm::distance(transform().position(), destination_); // until the path is known
        moving_ = crowd.requestMove(id_, destination_);
        if (!moving_) { // nowhere on the mesh near the destination
            hasDestination_ = hasPath_ = pathPending_ = false;
            status_ = NavMeshPathStatus::Invalid;
            corners_.clear();
        }
    }
}

void NavMeshAgent::follow(NavCrowd& crowd, float dt) {
    if (id_ < 0) return;
    const NavAgentState state = crowd.state(id_);
    // The object stays where it is this frame, and the next prepare tries to join at that place.
    if (!state.onMesh) { // its polygon was carved away or rebuilt under it
        detach(&crowd);
        return;
    }
    velocity_ = state.velocity;
    if (moving_) {
        pathPending_ = state.pathPending;
        if (state.failed) {
            // Clearing hasDestination_ as well keeps prepare from repeating the hopeless search
            // every frame.
            crowd.stop(id_);
            moving_ = hasDestination_ = hasPath_ = false;
            status_ = NavMeshPathStatus::Invalid;
            corners_.clear();
        } else if (!state.pathPending && state.hasPath) {
            corners_ = crowd.corners(id_);
            hasPath_ = !corners_.empty();
            // Only the length is wanted here; the status passed in is a filler, and the real one
            // is set below.
            remaining_ = NavMeshPath{NavMeshPathStatus::Complete, corners_}.length();
            if (hasPath_) pathEnd_ = corners_.back();
            status_ = state.partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
            // A stopping distance under 0.1 m counts as 0.1 m. With 2 the agent arrives about 2 m
            // short and remaining_ keeps that value; with 0 it arrives within the tolerance and
            // remaining_ becomes 0.
            if (remaining_ <= std::max(stoppingDistance, kArrivalTolerance)) {
                arrive(crowd);
                if (remaining_ <= kArrivalTolerance) remaining_ = 0;
            }
        }
    } else if (arrived_) {
        // The agent may still roll on while braking, so the distance is measured afresh from
        // pathEnd_, which outlives the corners cleared in arrive. For a partial path that is the
        // end of the path, not the destination.
        const float d = glm::distance(state.position, pathEnd_);
        remaining_ = d <= kArrivalTolerance ? 0 : d;
    }
    transform().setPosition(state.position);
    faceMotion(dt);
    // Last, so that the version noted includes both the move and the turn.
    wrote();
}

void NavMeshAgent::wrote() {
    writtenVersion_ = transform().version();
    writtenPosition_ = transform().position();
}

// The version is a quick first test; the distance then decides. Shifts of up to a millimetre are
// ignored, and follow writes over them.
bool NavMeshAgent::movedByGame() const {
    // Turning the object (enemies keep themselves upright every step) is no move.
    return transform().version() != writtenVersion_ &&
           glm::distance(transform().position(), writtenPosition_) > kTeleportDistance;
}

// hasDestination_ stays set, which lets setDestination recognise the same point and leave the
// agent standing.
void NavMeshAgent::arrive(NavCrowd& crowd) {
    crowd.stop(id_); // brakes at the agent's acceleration
    arrived_ = true;
    moving_ = hasPath_ = pathPending_ = false;
    corners_.clear();
}

void NavMeshAgent::faceMotion(float dt) {
    // At under 5 cm/s the direction of motion says too little to turn by.
    if (std::hypot(velocity_.x, velocity_.z) < 0.05f) return;
    const glm::vec3 f = transform().forward();
    const float current = std::atan2(f.x, f.z);
    float turn = std::atan2(velocity_.x, velocity_.z) - current;
    // Takes the shorter way round: from 170 to -170 degrees the difference of -340 becomes 20. At
    // 120 degrees per second and a dt of 0.05 s the clamp below then allows 6 of them.
    turn = std::remainder(turn, glm::two_pi<float>());
    const float step = glm::radians(std::max(angularSpeed, 0.0f)) * dt;
    turn = std::clamp(turn, -step, step);
    // Built from the yaw alone, so any tilt of the object is lost.
    transform().setRotation(glm::angleAxis(current + turn, kUp));
}

} // namespace creak

/*
 * Wraps a Detour crowd behind integer agent ids. add() snaps an agent to the mesh, requestMove()
 * and stop() set what it should do, update() advances all agents together, and state() and
 * corners() read the result. Paths are found during later updates, so a fresh request shows as
 * pending first. Ids that are out of range or no longer active are ignored or give an empty
 * result.
 */
#include "platform/nav/NavCrowd.h"

#include "platform/nav/recast/NavMeshImpl.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

namespace creak {

namespace {

constexpr int kMaxCorners = 64;

// Detour objects come from its own allocator and must be returned through its free function, not
// delete.
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

const float* raw(const glm::vec3& v) {
    return &v.x;
}
glm::vec3 vec(const float* f) {
    return {f[0], f[1], f[2]};
}

dtCrowdAgentParams toDetour(const NavAgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.maxAcceleration;
    d.maxSpeed = p.maxSpeed;
    // Ranges scale with the agent: a radius of 0.4 looks 4.8 units around for neighbours and
    // walls, and up to 12 units ahead to shorten its path.
    d.collisionQueryRange = p.radius * 12;
    d.pathOptimizationRange = p.radius * 30;
    d.separationWeight = 2;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Slot 0 of the avoidance settings and of the query filters, the two that the constructor
    // fills in.
    d.obstacleAvoidanceType = 0;
    d.queryFilterType = 0;
    return d;
}

} // namespace

// Holds the mesh by reference, so the mesh must outlive the crowd.
struct NavCrowd::Impl {
    NavMesh::Impl& mesh;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd{dtAllocCrowd()};

    const dtCrowdAgent* agent(int id) const {
        // getAgentCount() is the size of the pool, not the number in use, so a freed slot passes
        // the range test and is caught by the active flag. The -1 of a failed add() ends here too.
        if (id < 0 || id >= crowd->getAgentCount()) return nullptr;
        const dtCrowdAgent* ag = crowd->getAgent(id);
        return ag && ag->active ? ag : nullptr;
    }
};

NavCrowd::NavCrowd(NavMesh& mesh) : impl_(new Impl{*mesh.impl_}) {
    impl_->crowd->init(kMaxAgents, mesh.settings().agentRadius, impl_->mesh.mesh.get());
    // The crowd searches with its own filter, so it needs the walkable flag set separately from
    // the mesh's filter.
    impl_->crowd->getEditableFilter(0)->setIncludeFlags(recast::kWalkableFlag);
    // Changes a copy of slot 0, so values not named here keep Detour's defaults. Each pass tries
    // up to 7 x 2 + 1 = 15 velocities, and 3 passes narrow in on the best one.
    dtObstacleAvoidanceParams avoid = *impl_->crowd->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 7;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 3;
    impl_->crowd->setObstacleAvoidanceParams(0, &avoid);
}

NavCrowd::~NavCrowd() = default;

int NavCrowd::add(const glm::vec3& position, const NavAgentParams& params) {
    glm::vec3 onMesh;
    // Returns -1 when no polygon is within snapping range; addAgent() gives the same value when
    // the pool is full.
    if (!impl_->mesh.nearestPoly(position, impl_->mesh.snapExtents(), onMesh)) return -1;
    const dtCrowdAgentParams p = toDetour(params);
    return impl_->crowd->addAgent(raw(onMesh), &p);
}

void NavCrowd::remove(int agent) {
    if (impl_->agent(agent)) impl_->crowd->removeAgent(agent);
}

void NavCrowd::setParams(int agent, const NavAgentParams& params) {
    if (!impl_->agent(agent)) return;
    const dtCrowdAgentParams p = toDetour(params);
    impl_->crowd->updateAgentParameters(agent, &p);
}

bool NavCrowd::requestMove(int agent, const glm::vec3& target) {
    if (!impl_->agent(agent)) return false;
    glm::vec3 onMesh;
    const dtPolyRef ref = impl_->mesh.nearestPoly(target, impl_->mesh.snapExtents(), onMesh);
    // True means only that the request was taken; whether the target can be reached shows later in
    // state().
    return ref && impl_->crowd->requestMoveTarget(agent, ref, raw(onMesh));
}

void NavCrowd::stop(int agent) {
    // A zero velocity request, not resetMoveTarget: the crowd keeps steering an agent
    // without a target with its last desired velocity.
    const float zero[3] = {0, 0, 0};
    if (impl_->agent(agent)) impl_->crowd->requestMoveVelocity(agent, zero);
}

void NavCrowd::update(float dt) {
    // A paused frame, with dt 0, leaves every agent as it is.
    if (dt > 0) impl_->crowd->update(dt, nullptr);
}

NavAgentState NavCrowd::state(int agent) const {
    NavAgentState s;
    const dtCrowdAgent* ag = impl_->agent(agent);
    if (!ag) return s;
    s.position = vec(ag->npos);
    s.velocity = vec(ag->vel);
    // A request passes through these states over one or more updates before it becomes valid or
    // failed. After stop() the target is a velocity, so neither pathPending nor hasPath is set.
    s.pathPending = ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                    ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                    ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    s.hasPath = ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0;
    s.partial = ag->partial;
    s.failed = ag->targetState == DT_CROWDAGENT_TARGET_FAILED;
    s.onMesh = ag->state != DT_CROWDAGENT_STATE_INVALID;
    return s;
}

std::vector<glm::vec3> NavCrowd::corners(int agent) const {
    std::vector<glm::vec3> out;
    const dtCrowdAgent* ag = impl_->agent(agent);
    if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->corridor.getPathCount() == 0)
        return out;
    // The crowd keeps only the next few corners: walk the whole corridor.
    float points[kMaxCorners * 3];
    int count = 0;
    // Starts at the agent's present position, so corners already passed are not listed.
    impl_->mesh.query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                        ag->corridor.getPathCount(), points, nullptr, nullptr,
                                        &count, kMaxCorners);
    for (int i = 0; i < count; ++i)
        out.push_back(vec(&points[i * 3]));
    // A full buffer means the path may have been cut short; adding the target keeps the end of the
    // list at the destination.
    if (count == kMaxCorners) out.push_back(vec(ag->corridor.getTarget()));
    return out;
}

} // namespace creak

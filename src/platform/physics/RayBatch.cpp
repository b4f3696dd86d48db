#include "platform/physics/RayBatch.h"

#include "platform/physics/MeshRayLeaves.h"
#include "platform/physics/PreciseRayTest.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>

namespace ss {

namespace {

// Static meshes get their tree's leaves listed only up to this many in the box; past it their
// tree stays faster, and the gathering stops there. A car's wheels meet a few dozen leaves; its
// feelers, flat at their height through a box tens of metres wide but about a metre deep, none
// in most places and some 30 at most where banks or barriers rise beside the road.
constexpr std::size_t kMostListedLeaves = 64;
constexpr std::size_t kMostListedMeshes = 16;

class LeafList : public btDbvt::ICollide {
public:
    explicit LeafList(std::vector<const btDbvtNode*>& leaves) : leaves_(leaves) {}
    void Process(const btDbvtNode* leaf) override { leaves_.push_back(leaf); }

private:
    std::vector<const btDbvtNode*>& leaves_;
};

bool inside(const btVector3& point, const btVector3& low, const btVector3& high) {
    for (int axis = 0; axis < 3; ++axis) {
        if (!(point[axis] >= low[axis] && point[axis] <= high[axis])) return false;
    }
    return true;
}

}  // namespace

// Room enough from the start, so that a race never grows the lists on a frame's path: a car's
// feelers meet a few hundred objects in the busiest places, its wheels a few meshes.
RayBatch::RayBatch() {
    leaves_.reserve(1024);
    candidates_.reserve(1024);
    nodes_.reserve(kMostListedMeshes * kMostListedLeaves);
}

// A box the ray reaches holds the ray's points near it, and the tree's boxes hold their children's;
// so the leaves touching a box around the rays, kept in the tree's own depth-first order (both walks
// take the second child first), are a superset of each ray's leaves in its own order. Each ray keeps
// those it reaches by the very test its own walk makes.
void RayBatch::gather(const btDbvtBroadphase& broadphase, const btVector3& low, const btVector3& high) {
    leaves_.clear();
    low_ = low;
    high_ = high;
    gathered_ = true;
    const btDbvtVolume box = btDbvtVolume::FromMM(low, high);
    LeafList list(leaves_);
    for (const btDbvt& set : broadphase.m_sets) set.collideTV(set.m_root, box, list);
    candidates_.clear();
    nodes_.clear();
    for (const btDbvtNode* leaf : leaves_) {
        Candidate candidate;
        candidate.leaf = leaf;
        const auto& object =
            *static_cast<const btCollisionObject*>(static_cast<const btDbvtProxy*>(leaf->data)->m_clientObject);
        candidate.firstNode = static_cast<int>(nodes_.size());
        if (MeshRayLeaves::qualifies(object) && MeshRayLeaves::gather(object, low, high, kMostListedLeaves, nodes_)) {
            candidate.nodeCount = static_cast<int>(nodes_.size()) - candidate.firstNode;
            // No leaf of the mesh in the box: no ray in it can meet the mesh.
            if (candidate.nodeCount == 0) continue;
        }
        candidates_.push_back(candidate);
    }
}

std::size_t RayBatch::listedMeshes() const {
    return static_cast<std::size_t>(std::count_if(candidates_.begin(), candidates_.end(),
                                                  [](const Candidate& candidate) { return candidate.nodeCount >= 0; }));
}

void RayBatch::clear() {
    leaves_.clear();
    candidates_.clear();
    nodes_.clear();
    gathered_ = false;
}

bool RayBatch::covers(const btVector3& from, const btVector3& to) const {
    return gathered_ && inside(from, low_, high_) && inside(to, low_, high_);
}

void RayBatch::cast(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result) const {
    PreciseRayTest ray(from, to, result);
    for (const Candidate& candidate : candidates_) {
        const btDbvtNode* leaf = candidate.leaf;
        if (!ray.reaches(leaf->volume.Mins(), leaf->volume.Maxs())) continue;
        const auto* proxy = static_cast<const btDbvtProxy*>(leaf->data);
        if (candidate.nodeCount < 0) {
            ray.process(proxy);
        } else if (ray.wants(proxy)) {
            MeshRayLeaves::cast(*static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                nodes_.data() + candidate.firstNode, static_cast<std::size_t>(candidate.nodeCount),
                                from, to, result);
        }
    }
}

}  // namespace ss

#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <vector>

class btDbvtBroadphase;
struct btDbvtNode;

namespace ss {

// Several short rays close together (a car's wheels) against one world. The broadphase is looked
// up once for a box holding them all; each ray then meets the objects its own walk through the
// broadphase would meet, in the same order, so it finds exactly what PreciseRayTest::run finds.
// Good until the world's objects move or change.
class RayBatch {
public:
    RayBatch();

    // The broadphase's leaves that touch the box from `low` to `high`.
    void gather(const btDbvtBroadphase& broadphase, const btVector3& low, const btVector3& high);
    void clear();
    // Whether a ray from `from` to `to` lies inside the gathered box.
    bool covers(const btVector3& from, const btVector3& to) const;
    void cast(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result) const;
    // Of the gathered static meshes, how many the rays meet through a list of their leaves in the
    // box rather than a walk of their whole tree, and how many leaves those lists hold. A mesh
    // with no leaf in the box is left out altogether.
    std::size_t listedMeshes() const;
    std::size_t listedLeaves() const { return nodes_.size(); }

private:
    struct Candidate {
        const btDbvtNode* leaf = nullptr;
        int firstNode = 0;   // of a static mesh, its tree's leaves in the box: nodes_[firstNode, +nodeCount)
        int nodeCount = -1;  // -1: not such a mesh, tested whole
    };

    std::vector<Candidate> candidates_;  // in the order the broadphase walks them
    std::vector<const btDbvtNode*> leaves_;
    std::vector<int> nodes_;
    btVector3 low_{0, 0, 0}, high_{0, 0, 0};
    bool gathered_ = false;
};

}  // namespace ss

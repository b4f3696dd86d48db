/*
 * Builds the Bullet shapes behind the colliders, together with a volume for the solid ones that
 * serves to share out a body's mass. Each factory brings its dimensions into a usable range before
 * Bullet sees them. A triangle mesh also keeps its own vertex and index arrays, because Bullet
 * reads them in place, and can carry smoothed vertex normals. contactNormal later blends those
 * normals at a contact point, so that a surface made of flat triangles answers like a curved one.
 */
#include "platform/physics/ColliderShape.h"

#include "platform/core/Math.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/physics/NearbyLeavesMesh.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ss {

namespace {

using math::kPi;
// The skin Bullet keeps around convex shapes. Boxes hold it inside their size; small shapes get
// a thinner one so that it never swallows them.
constexpr float kConvexMargin = 0.02f;
// A smoothed normal more than this far from its face's normal lies across a crease (a kerb, a
// wall foot): the face normal is the truth there.
const float kCreaseCosine = std::cos(30.0f * kPi / 180.0f);

// A quarter of the smallest half extent, capped at the usual margin: a half extent of 0.04 gets
// 0.01, while 0.08 and above get 0.02.
float marginFor(float smallestHalfExtent) { return std::min(kConvexMargin, 0.25f * smallestHalfExtent); }

Vec3 scaledVertex(const CollisionMesh& mesh, std::size_t index, const Vec3& scale) {
    return mesh.vertices[index] * scale;
}

}  // namespace

ColliderShape::~ColliderShape() = default;

std::unique_ptr<ColliderShape> ColliderShape::box(const Vec3& halfExtents) {
    std::unique_ptr<ColliderShape> made(new ColliderShape());
    // A mirrored scale can make an extent negative and a flat box can make it zero; the shape
    // needs every half extent positive.
    const Vec3 h = glm::max(glm::abs(halfExtents), Vec3(1e-3f));
    auto shape = std::make_unique<btBoxShape>(bullet::toBt(h));
    shape->setMargin(marginFor(std::min({h.x, h.y, h.z})));
    made->shape_ = std::move(shape);
    // The product of the full edges, each twice its half extent.
    made->volume_ = 8.0f * h.x * h.y * h.z;
    return made;
}

std::unique_ptr<ColliderShape> ColliderShape::sphere(float radius) {
    std::unique_ptr<ColliderShape> made(new ColliderShape());
    const float r = std::max(std::abs(radius), 1e-3f);
    made->shape_ = std::make_unique<btSphereShape>(r);
    made->volume_ = 4.0f / 3.0f * kPi * r * r * r;
    return made;
}

std::unique_ptr<ColliderShape> ColliderShape::capsule(float radius, float length, Axis axis) {
    std::unique_ptr<ColliderShape> made(new ColliderShape());
    const float r = std::max(std::abs(radius), 1e-3f);
    // Bullet's capsule height covers only the part between the cap centres, while length includes
    // the caps: length 2 with radius 0.5 leaves 1. A length below the diameter leaves 0, which is
    // a sphere of that radius.
    const float straight = std::max(0.0f, std::abs(length) - 2.0f * r);
    switch (axis) {
        case Axis::X: made->shape_ = std::make_unique<btCapsuleShapeX>(r, straight); break;
        case Axis::Y: made->shape_ = std::make_unique<btCapsuleShape>(r, straight); break;
        case Axis::Z: made->shape_ = std::make_unique<btCapsuleShapeZ>(r, straight); break;
    }
    // A cylinder plus the two caps, which together make one sphere. Radius 0.5 with a straight
    // part of 1 gives about 1.31.
    made->volume_ = kPi * r * r * (straight + 4.0f / 3.0f * r);
    return made;
}

std::unique_ptr<ColliderShape> ColliderShape::convexHull(const CollisionMesh& mesh, const Vec3& scale) {
    std::unique_ptr<ColliderShape> made(new ColliderShape());
    auto hull = std::make_unique<btConvexHullShape>();
    Vec3 low(std::numeric_limits<float>::max());
    Vec3 high(-std::numeric_limits<float>::max());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3 v = scaledVertex(mesh, i, scale);
        // Passing false puts off the bounding box, which would otherwise be recomputed over all
        // points at each addition; recalcLocalAabb does it once after the loop.
        hull->addPoint(bullet::toBt(v), false);
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    // The floor gives a flat mesh, such as a single quad, a small thickness, so that neither its
    // margin nor its volume becomes zero.
    const Vec3 extent = glm::max(high - low, Vec3(1e-3f));
    hull->setMargin(marginFor(0.5f * std::min({extent.x, extent.y, extent.z})));
    made->shape_ = std::move(hull);
    // The box around the points is close enough for sharing mass between a body's colliders.
    made->volume_ = extent.x * extent.y * extent.z;
    return made;
}

std::unique_ptr<ColliderShape> ColliderShape::triangleMesh(const CollisionMesh& mesh, const Vec3& scale,
                                                           bool smoothedNormals) {
    std::unique_ptr<ColliderShape> made(new ColliderShape());
    // Bullet keeps pointers into vertices_ and indices_ instead of copying them, so neither vector
    // may be resized once meshInterface_ exists.
    made->vertices_.reserve(mesh.vertices.size() * 3);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3 v = scaledVertex(mesh, i, scale);
        made->vertices_.insert(made->vertices_.end(), {v.x, v.y, v.z});
    }
    made->indices_.assign(mesh.indices.begin(), mesh.indices.end());
    // The strides are in bytes: three ints per triangle and three floats per vertex, both tightly
    // packed.
    made->meshInterface_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh.triangleCount()), made->indices_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(mesh.vertices.size()), made->vertices_.data(), static_cast<int>(3 * sizeof(float)));
    auto shape = std::make_unique<NearbyLeavesMesh>(made->meshInterface_.get());
    // Contacts against the inner edges between two triangles of one surface get the surface's
    // normal instead of the edge's, so that nothing bumps along a smooth road.
    made->edgeInfo_ = std::make_unique<btTriangleInfoMap>();
    // The shape keeps a plain pointer to the map, so edgeInfo_ has to live as long as the shape
    // does.
    btGenerateInternalEdgeInfo(shape.get(), made->edgeInfo_.get());
    made->shape_ = std::move(shape);
    if (smoothedNormals) made->computeVertexNormals();
    return made;
}

// Sums the face normals at each vertex and then normalises the sum. Only triangles that share a
// vertex index are smoothed together; vertices that merely lie at the same place stay separate and
// keep a hard edge.
void ColliderShape::computeVertexNormals() {
    vertexNormals_.assign(vertices_.size() / 3, Vec3(0.0f));
    auto vertex = [&](int index) {
        return Vec3(vertices_[3 * index], vertices_[3 * index + 1], vertices_[3 * index + 2]);
    };
    // Testing t + 2 leaves out an incomplete triple at the end of the indices.
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const int a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        // Unnormalised: larger triangles weigh more.
        const Vec3 faceArea = glm::cross(vertex(b) - vertex(a), vertex(c) - vertex(a));
        vertexNormals_[a] += faceArea;
        vertexNormals_[b] += faceArea;
        vertexNormals_[c] += faceArea;
    }
    for (Vec3& n : vertexNormals_) n = math::normalizeSafe(n);
}

// Returns the smoothed normal at localPoint, or faceNormal when the mesh has no vertex normals,
// the triangle index is out of range, the triangle has almost no area or the blend leans too far
// from the face.
Vec3 ColliderShape::contactNormal(int triangle, const Vec3& localPoint, const Vec3& faceNormal) const {
    const std::size_t first = static_cast<std::size_t>(triangle) * 3;
    if (vertexNormals_.empty() || triangle < 0 || first + 2 >= indices_.size()) return faceNormal;
    const int ia = indices_[first], ib = indices_[first + 1], ic = indices_[first + 2];
    auto vertex = [&](int index) {
        return Vec3(vertices_[3 * index], vertices_[3 * index + 1], vertices_[3 * index + 2]);
    };
    const Vec3 a = vertex(ia), b = vertex(ib), c = vertex(ic);
    // Barycentric weights of the point in the triangle.
    const Vec3 ab = b - a, ac = c - a, ap = localPoint - a;
    const float d00 = glm::dot(ab, ab), d01 = glm::dot(ab, ac), d11 = glm::dot(ac, ac);
    const float d20 = glm::dot(ap, ab), d21 = glm::dot(ap, ac);
    // The squared length of the cross product of ab and ac; it approaches zero for a sliver, where
    // the divisions below would blow up.
    const float denominator = d00 * d11 - d01 * d01;
    if (std::abs(denominator) < 1e-12f) return faceNormal;
    const float v = std::clamp((d11 * d20 - d01 * d21) / denominator, 0.0f, 1.0f);
    // A contact can lie slightly outside the triangle. Limiting w to what v leaves keeps all three
    // weights at or above zero with a sum of 1: v = 0.8 and w = 0.5 become 0.8 and 0.2, with u =
    // 0.
    const float w = std::clamp((d00 * d21 - d01 * d20) / denominator, 0.0f, 1.0f - v);
    const float u = 1.0f - v - w;
    Vec3 blended = math::normalizeSafe(vertexNormals_[ia] * u + vertexNormals_[ib] * v + vertexNormals_[ic] * w);
    if (glm::dot(blended, faceNormal) < 0.0f) blended = -blended;  // the face normal faces the query
    // The limit is the cosine of 30 degrees, about 0.87: a blend 20 degrees off the face (0.94) is
    // used, one 45 degrees off (0.71) is not.
    return glm::dot(blended, faceNormal) >= kCreaseCosine ? blended : faceNormal;
}

}  // namespace ss

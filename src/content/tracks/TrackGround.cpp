#include "content/tracks/TrackGround.h"

#include "platform/core/Math.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace ss {

namespace {

constexpr float kReliefStart = 15.0f;     // metres beyond the barrier where the land starts to roll
constexpr float kReliefFull = 90.0f;      // ... and where it reaches the full relief
constexpr float kReliefFeature = 140.0f;  // metres between hills
constexpr int kPinnedCells = 2;           // land this near the corridor keeps its height exactly
constexpr int kSmoothingPasses = 8;
constexpr float kLowestRoadReach = 1.5f * TrackGround::kCellSize;
constexpr float kUvPerMetre = 1.0f / 8.0f;

constexpr float kSeaFade = 100.0f;  // metres along the road over which the sea reaches its full width

float smoothstep(float edge0, float edge1, float x) {
    const float t = math::clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// How far the land at a point beyond the barriers has gone into the sea: 0 on land, 1 on the
// sea floor; the sea narrows to nothing at the ends of its stretch.
float intoSea(const CircuitDesign::Sea& sea, const TrackLayout& layout, const RoadCorridor::Clearance& near) {
    if (sea.to <= sea.from || (near.side == RoadCorridor::Side::Left) != sea.left) return 0.0f;
    const float share = layout.samples()[near.sample].distance / layout.length();
    const float inside = std::min(share - sea.from, sea.to - share) * layout.length();
    return smoothstep(0.0f, kSeaFade, inside) *
           smoothstep(sea.shore, sea.shore + TrackGround::kBeachWidth, near.outside);
}

}  // namespace

TrackGround TrackGround::build(const RoadCorridor& corridor, float terrainRelief, const CircuitDesign::Sea& sea) {
    const TrackLayout& layout = corridor.layout();
    glm::vec2 low{INFINITY}, high{-INFINITY};
    for (std::size_t i = 0; i < layout.sampleCount(); ++i) {
        const glm::vec3& p = layout.samples()[i].position;
        const float reach = std::max(corridor.halfExtent(i, RoadCorridor::Side::Left),
                                     corridor.halfExtent(i, RoadCorridor::Side::Right));
        low = glm::min(low, glm::vec2(p.x, p.z) - reach);
        high = glm::max(high, glm::vec2(p.x, p.z) + reach);
    }
    TrackGround ground;
    ground.hasSea_ = sea.to > sea.from;
    ground.seaLevel_ = sea.level;
    ground.origin_ = glm::floor((low - kMargin) / kCellSize) * kCellSize;
    const glm::vec2 far = glm::ceil((high + kMargin) / kCellSize) * kCellSize;
    ground.columns_ = static_cast<int>(std::lround((far.x - ground.origin_.x) / kCellSize)) + 1;
    ground.rows_ = static_cast<int>(std::lround((far.y - ground.origin_.y) / kCellSize)) + 1;
    const auto count = static_cast<std::size_t>(ground.columns_ * ground.rows_);
    ground.heights_.resize(count);
    std::vector<bool> pinned(count);

    for (int row = 0; row < ground.rows_; ++row) {
        for (int column = 0; column < ground.columns_; ++column) {
            const glm::vec2 at = ground.origin_ + glm::vec2(column, row) * kCellSize;
            const RoadCorridor::Clearance near = corridor.clearance({at.x, 0.0f, at.y});
            const auto index = static_cast<std::size_t>(row * ground.columns_ + column);
            pinned[index] = near.outside < kPinnedCells * kCellSize;
            // Near the corridor, the land follows the lowest road about: where two roads at
            // different heights run side by side it must not rise through the lower one.
            const float nearest = layout.samples()[near.sample].position.y;
            const float road = pinned[index]
                                   ? std::min(nearest, corridor.lowestRoadNear({at.x, 0.0f, at.y}, kLowestRoadReach))
                                   : nearest;
            if (near.outside < 0.0f) {
                ground.heights_[index] = road - kSinkUnderRoad;
                continue;
            }
            const float hills = Random::perlinNoise(at.x / kReliefFeature, at.y / kReliefFeature);
            const float relief = terrainRelief * (0.3f + 0.7f * hills) *
                                 smoothstep(kReliefStart, kReliefFull, near.outside);
            const float land = road - RoadCorridor::kRunoffOuterDrop - kDropBeyondBarrier + relief;
            ground.heights_[index] = glm::mix(land, sea.level - kSeaDepth, intoSea(sea, layout, near));
        }
    }
    // Where two parts of the circuit at different heights meet in between, soften the step.
    std::vector<float> next = ground.heights_;
    for (int pass = 0; pass < kSmoothingPasses; ++pass) {
        for (int row = 1; row + 1 < ground.rows_; ++row) {
            for (int column = 1; column + 1 < ground.columns_; ++column) {
                const auto index = static_cast<std::size_t>(row * ground.columns_ + column);
                if (pinned[index]) continue;
                next[index] = 0.25f * (ground.height(column - 1, row) + ground.height(column + 1, row) +
                                       ground.height(column, row - 1) + ground.height(column, row + 1));
            }
        }
        ground.heights_.swap(next);
        next = ground.heights_;
    }
    return ground;
}

float TrackGround::heightAt(float x, float z) const {
    const glm::vec2 cell = (glm::vec2(x, z) - origin_) / kCellSize;
    const int column = math::clamp(static_cast<int>(std::floor(cell.x)), 0, columns_ - 2);
    const int row = math::clamp(static_cast<int>(std::floor(cell.y)), 0, rows_ - 2);
    const float u = math::clamp01(cell.x - static_cast<float>(column));
    const float v = math::clamp01(cell.y - static_cast<float>(row));
    // Each cell is split along its diagonal from (column, row) to (column + 1, row + 1), as in mesh().
    const float h00 = height(column, row), h11 = height(column + 1, row + 1);
    if (v >= u) return h00 + (height(column, row + 1) - h00) * v + (h11 - height(column, row + 1)) * u;
    return h00 + (height(column + 1, row) - h00) * u + (h11 - height(column + 1, row)) * v;
}

MeshData TrackGround::mesh() const {
    MeshData mesh;
    mesh.positions.reserve(heights_.size());
    mesh.uvs.reserve(heights_.size());
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const glm::vec2 at = origin_ + glm::vec2(column, row) * kCellSize;
            mesh.positions.emplace_back(at.x, height(column, row), at.y);
            mesh.uvs.push_back(at * kUvPerMetre);
        }
    }
    const auto index = [&](int column, int row) { return static_cast<std::uint32_t>(row * columns_ + column); };
    for (int row = 0; row + 1 < rows_; ++row) {
        for (int column = 0; column + 1 < columns_; ++column) {
            const std::uint32_t a = index(column, row), b = index(column, row + 1), c = index(column + 1, row + 1),
                                d = index(column + 1, row);
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
        }
    }
    mesh.recalculateNormals();
    return mesh;
}

// Each coarse cell is a fan round its centre: one triangle for each segment of its sides, which
// are whole along the inside and in grid steps along the border.
MeshData TrackGround::coarseMesh(glm::ivec2 first, glm::ivec2 last, int stride,
                                 std::span<const glm::vec3> gridNormals) const {
    MeshData mesh;
    const auto gridPoint = [&](int column, int row) {
        const glm::vec2 at = origin_ + glm::vec2(column, row) * kCellSize;
        mesh.positions.emplace_back(at.x, height(column, row), at.y);
        mesh.normals.push_back(gridNormals[static_cast<std::size_t>(row * columns_ + column)]);
        mesh.uvs.push_back(at * kUvPerMetre);
        return static_cast<std::uint32_t>(mesh.positions.size() - 1);
    };
    // The corners of the coarse cells: every stride-th point, and the last.
    const auto lines = [stride](int from, int to) {
        std::vector<int> points;
        for (int point = from; point < to; point += stride) points.push_back(point);
        points.push_back(to);
        return points;
    };
    const std::vector<int> columns = lines(first.x, last.x), rows = lines(first.y, last.y);
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        for (std::size_t c = 0; c + 1 < columns.size(); ++c) {
            const glm::ivec2 low(columns[c], rows[r]), high(columns[c + 1], rows[r + 1]);
            // Round the cell in the grid's winding (mesh(): a, b, c runs from +row to +column).
            std::vector<std::uint32_t> ring;
            const auto side = [&](glm::ivec2 from, glm::ivec2 to, bool onBorder) {
                const glm::ivec2 step = glm::sign(to - from);
                const int count = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
                for (int i = 0; i < count; i += onBorder ? 1 : count)
                    ring.push_back(gridPoint(from.x + step.x * i, from.y + step.y * i));
            };
            side(low, {low.x, high.y}, low.x == first.x);
            side({low.x, high.y}, high, high.y == last.y);
            side(high, {high.x, low.y}, high.x == last.x);
            side({high.x, low.y}, low, low.y == first.y);
            const glm::vec2 middle = origin_ + glm::vec2(low + high) * (0.5f * kCellSize);
            glm::vec3 normal(0.0f);
            for (const glm::ivec2 corner : {low, high, glm::ivec2(low.x, high.y), glm::ivec2(high.x, low.y)}) {
                normal += gridNormals[static_cast<std::size_t>(corner.y * columns_ + corner.x)];
            }
            mesh.positions.emplace_back(middle.x, heightAt(middle.x, middle.y), middle.y);
            mesh.normals.push_back(glm::normalize(normal));
            mesh.uvs.push_back(middle * kUvPerMetre);
            const auto centre = static_cast<std::uint32_t>(mesh.positions.size() - 1);
            for (std::size_t i = 0; i < ring.size(); ++i) {
                mesh.indices.insert(mesh.indices.end(), {centre, ring[i], ring[(i + 1) % ring.size()]});
            }
        }
    }
    return mesh;
}

}  // namespace ss

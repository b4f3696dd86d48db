#include "platform/physics/SprungMass.h"

#include <glm/glm.hpp>

#include <cmath>

namespace ss {

namespace {

void evenSplit(std::size_t count, float mass, std::vector<float>& masses) {
    masses.assign(count, count > 0 ? mass / static_cast<float>(count) : 0.0f);
}

// Fewest-changes solution of "masses sum to M, moments vanish": m = Aᵀ (A Aᵀ)⁻¹ b, with the
// rows of A being 1, x and y, and b = (M, 0, 0).
bool solveWithMoments(const std::vector<Vec2>& p, float mass, std::vector<float>& masses) {
    double n = static_cast<double>(p.size()), sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
    for (const Vec2& q : p) {
        sx += q.x;
        sy += q.y;
        sxx += double(q.x) * q.x;
        sxy += double(q.x) * q.y;
        syy += double(q.y) * q.y;
    }
    const glm::dmat3 normal(n, sx, sy, sx, sxx, sxy, sy, sxy, syy);
    if (std::abs(glm::determinant(normal)) < 1e-9 * std::max(1.0, n * sxx * syy)) return false;
    const glm::dvec3 lambda = glm::inverse(normal) * glm::dvec3(mass, 0.0, 0.0);
    masses.resize(p.size());
    for (std::size_t i = 0; i < p.size(); ++i)
        masses[i] = static_cast<float>(lambda.x + lambda.y * p[i].x + lambda.z * p[i].y);
    return true;
}

// The same along one line (the wheels of a single track, fore and aft).
bool solveAlongLine(const std::vector<Vec2>& p, float mass, std::vector<float>& masses) {
    double n = static_cast<double>(p.size()), sy = 0, syy = 0;
    for (const Vec2& q : p) {
        sy += q.y;
        syy += double(q.y) * q.y;
    }
    const double det = n * syy - sy * sy;
    if (std::abs(det) < 1e-9 * std::max(1.0, n * syy)) return false;
    const double a = syy * mass / det, b = -sy * mass / det;
    masses.resize(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) masses[i] = static_cast<float>(a + b * p[i].y);
    return true;
}

}  // namespace

void SprungMass::distribute(const std::vector<Vec2>& positions, float mass, std::vector<float>& masses) {
    const std::size_t count = positions.size();
    if (count < 2 || !(solveWithMoments(positions, mass, masses) || solveAlongLine(positions, mass, masses))) {
        evenSplit(count, mass, masses);
        return;
    }
    float total = 0.0f;
    for (float& m : masses) {
        m = std::max(0.0f, m);
        total += m;
    }
    if (total <= 0.0f) {
        evenSplit(count, mass, masses);
        return;
    }
    for (float& m : masses) m *= mass / total;
}

}  // namespace ss

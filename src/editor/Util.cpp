// Segment crossing in the horizontal plane.
#include "editor/Util.h"

#include <cmath>

namespace {
// True when v lies between the two ends, ends included; a product that is not a number does not.
bool between(float v, float end1, float end2) { return (v - end1) * (v - end2) <= 0; }
}  // namespace

int Util::GetIntersection(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3& contractPoint) {
    contractPoint = {0, 0, 0};
    if (std::fabs(b.x - a.x) + std::fabs(b.z - a.z) == 0 || std::fabs(d.x - c.x) + std::fabs(d.z - c.z) == 0) return 0;
    const float det = (b.z - a.z) * (c.x - d.x) - (b.x - a.x) * (c.z - d.z);
    if (det == 0) return 0;
    const float px = (a.x * (b.z - a.z) * (c.x - d.x) + (c.z - a.z) * (b.x - a.x) * (c.x - d.x) - c.x * (b.x - a.x) * (c.z - d.z)) / det;
    const float pz = (a.z * (b.x - a.x) * (c.z - d.z) + (c.x - a.x) * (b.z - a.z) * (c.z - d.z) - c.z * (b.z - a.z) * (c.x - d.x)) / -det;
    contractPoint.x = px;
    contractPoint.z = pz;
    return between(px, a.x, b.x) && between(px, c.x, d.x) && between(pz, a.z, b.z) && between(pz, c.z, d.z) ? 1 : -1;
}

// Geometry of the editor module: where two segments of the horizontal plane cross.
#pragma once

#include "engine/math/Vec.h"

class Util {
public:
    // Tests segment ab against segment cd in the x-z plane (y is ignored), in single precision. Returns 0 when a
    // segment has zero length or the lines are parallel (contractPoint is then (0, 0, 0)); otherwise
    // contractPoint is where the lines cross (y 0), and the result is 1 when that point lies on both segments,
    // ends included, and -1 when it lies outside at least one of them.
    static int GetIntersection(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3& contractPoint);
};

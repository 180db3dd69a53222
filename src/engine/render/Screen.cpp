// The current window size in pixels, and the class of its shape.
#include "engine/render/Screen.h"

namespace engine::screen {
namespace {
Vec2 current{1080, 1920};
constexpr float kTabletFromAspect = 0.7f;     // 3:4 and 4:5 are tablets; 9:16 and taller phones are not
constexpr float kLandscapeFromAspect = 1.1f;  // a window a tenth wider than tall has room beside its board
}  // namespace

Vec2 size() { return current; }
void setSize(Vec2 pixels) { current = pixels; }

Shape shapeOf(Vec2 pixels) {
    const float aspect = pixels.y > 0 ? pixels.x / pixels.y : 1;
    if (aspect > kLandscapeFromAspect) return Shape::Landscape;
    return aspect >= kTabletFromAspect ? Shape::Tablet : Shape::Phone;
}

std::string_view shapeName(Shape shape) {
    switch (shape) {
        case Shape::Phone: return "phone";
        case Shape::Tablet: return "tablet";
        case Shape::Landscape: return "landscape";
    }
    return "phone";
}

}  // namespace engine::screen

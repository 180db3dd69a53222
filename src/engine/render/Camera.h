// The orthographic camera: maps world units to window pixels, and the colour the frame is cleared to.
#pragma once

#include <string>

#include "engine/math/Vec.h"
#include "engine/render/View.h"
#include "engine/runtime/Component.h"

namespace engine {

// Looks at the world from its object's position. Its half height in world units is half the canvas
// height when fitCanvas is set (so world units are canvas units): the canvas on its own object (a screen's canvas
// can take another reference size for the window's shape), else the first active one; else `size`.
class Camera : public ComponentOf<Camera, Component> {
public:
    static constexpr const char* kTypeName = "Camera";

    bool fitCanvas = true;
    float size = 960;  // half height in world units when fitCanvas is off
    // What the frame is cleared to when this is the first camera drawn: a colour, and a picture over it
    // covering the window (empty: none). Later cameras draw over what is there.
    Color background{0, 0, 0, 1};
    std::string backgroundPicture;
    // A backdrop camera draws its root only as the bottom layer: when an earlier scene already drew a
    // backdrop, this root is skipped (drawn and hit nowhere). Scenes loaded together share the first
    // scene's backdrop; a scene alone shows its own.
    bool backdrop = false;
    // Names this camera the primary camera (scene files, or code such as a camera behaviour that tags its object).
    bool isPrimary = false;

    // The primary camera: the first active camera of the loaded scenes that is named primary, else the first active
    // camera; nullptr when there is none.
    static Camera* primary();

    // Half the height of what the camera sees, in world units, on the current screen.
    float halfHeight() const;
    // The camera's mapping on the current screen.
    View view() const;
    // The world point under a window pixel; z is the camera's own z.
    Vec3 screenToWorld(Vec2 px) const;
    // The window pixel of a world point.
    Vec2 worldToScreen(Vec3 world) const;
};

// The main camera's view on the current screen, or that of a canvas-fitting camera at the origin when there
// is no camera.
View mainView();

}  // namespace engine

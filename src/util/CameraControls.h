// A camera that pans with a one-finger drag and keeps its view inside a map rectangle.
#pragma once

#include "engine/math/Vec.h"
#include "engine/runtime/Engine.h"

// Which axes a drag pans.
enum class DragAxes { XY = 0, X = 1, y = 2 };

// An axis-aligned box by its centre and half sizes.
struct Bounds {
    engine::Vec3 center;
    engine::Vec3 extents;

    engine::Vec3 size() const { return extents * 2; }
    // The box spanned by two opposite corners.
    static Bounds between(engine::Vec3 a, engine::Vec3 b);
};

// On a camera object. Tags its camera as the main camera when created; on its first frame works out how far the
// camera may move so that the view stays inside the map, and every frame pans against the first finger's
// movement, then clamps.
class CameraControls : public engine::ComponentOf<CameraControls> {
public:
    static constexpr const char* kTypeName = "CameraControls";

    float dragSpeed = 10;                          // world units per second per pixel of finger movement
    engine::Vec2 sizeX{-15, -10};                  // lower-left corner of the map rectangle (world x, y)
    engine::Vec2 sizeY{15, 10};                    // upper-right corner of the map rectangle
    DragAxes dragAxes = DragAxes::XY;              // which axes a drag pans
    Bounds bounds;                                 // the configured map box: its size is the map's; replaced at start
    engine::Vec3 defaultPosition;                  // start position; (0, 0, 0) keeps the scene's
    engine::Vec3 touchPos;                         // last finger movement (x, y, 0), window pixels, y upward
    engine::Vec3 moveDir;                          // pan direction of the last drag
    float mapX = 0, mapY = 0;                      // map width and height
    float minX = 0, maxX = 0, minY = 0, maxY = 0;  // allowed range of the camera position
    float vertExtent = 0, horzExtent = 0;          // half height and half width of the view, world units

    // Tags this object's camera as the main camera.
    void onCreated() override;
    // Works out the allowed range once (later screen or setting changes do not move it).
    void onFirstFrame() override;
    // Pans, then clamps x into [minX, maxX] and y into [minY, maxY].
    void onFrame() override;
    // Moves the camera against the first finger when it moved this frame.
    void DragCam();

private:
    void clampPosition();
};

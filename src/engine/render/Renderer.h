// Draws every loaded scene of the engine into the window and finds what is under the pointer.
#pragma once

#include "engine/render/CopyBakes.h"
#include "engine/render/DrawList.h"
#include "engine/render/LayerCache.h"
#include "engine/render/Pictures.h"
#include "engine/render/TextTextures.h"
#include "engine/render/View.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"

namespace engine {

// Owns the textures drawn into one window; create it after the window and the engine and destroy it before
// them. While it lives, the engine's pointer dispatch uses its hit test.
class Renderer {
public:
    Renderer(Window& window, Engine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to the main camera's background and draws the loaded scenes in order, each tree depth first,
    // parents before children (images, sprites, text labels of active objects), each root through its own
    // camera's view (see DrawOrder.h). A frame that would draw exactly what the window shows is not drawn
    // (unless forced): false then, and there is nothing to present. Present the window after a true.
    bool render(bool force = false);
    // The window's pixels are no longer the last frame drawn (exposed, resized, render targets reset): the next
    // frame is drawn whole.
    void invalidate();
    // The pixels the last frame drawn drew anew: where it differed from the frame before (all of them when drawn whole).
    long redrawnPixels() const { return layers_.redrawnPixels(); }
    // The textures made so far: pictures rasterized, labels rendered, copies baked and layer textures (a still screen
    // makes none).
    long texturesMade() const {
        return long(pictures_.texturesMade()) + texts_.rendered() + bakes_.texturesMade() + layers_.texturesMade();
    }
    // The topmost object under a window pixel that takes hits, or nullptr.
    SceneObject* hitTest(Vec2 px) const;
    // The world to pixel mapping of the last frame drawn.
    const View& view() const { return view_; }
    Pictures& pictures() { return pictures_; }
    TextTextures& texts() { return texts_; }

private:
    void record(DrawList& list);
    void clearToFirstCamera(DrawList& list);

    Window& window_;
    Engine& engine_;
    Pictures pictures_;
    TextTextures texts_;
    CopyBakes bakes_;
    View view_;
    LayerCache layers_;
    DrawList shown_;  // the frame the window shows; empty when unknown
};

}  // namespace engine

// Turns SDL's events into engine input: the mouse is pointer 0, touch fingers get small ids of their own,
// and a touch never arrives twice (SDL's mouse events made from touches are dropped).
#pragma once

#include <SDL.h>

#include <map>
#include <utility>

#include "app/GameControllers.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"

namespace app {

class EventPump {
public:
    // Game controllers are opened when controllers is true (not in a headless run).
    EventPump(engine::Window& window, engine::Engine& engine, bool controllers = false)
        : window_(window), engine_(engine), controllers_(controllers) {}

    // Handles every pending event; false when the player closed the game.
    bool pump();
    // True once after events that leave the window without the last frame drawn (exposed, resized, render
    // targets reset): the next frame is drawn whole.
    bool takeRedraw() { return std::exchange(redraw_, false); }
    // Feeds one event to the engine's input (keys, controller buttons, pointer, touch, text).
    void handle(const SDL_Event& ev);

private:
    engine::Vec2 windowToPixels(float x, float y) const;
    engine::Vec2 touchToPixels(const SDL_TouchFingerEvent& f) const;
    int fingerId(SDL_FingerID id);
    void key(const SDL_Keysym& k);

    engine::Window& window_;
    engine::Engine& engine_;
    GameControllers controllers_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
    bool redraw_ = false;
};

}  // namespace app

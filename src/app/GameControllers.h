// Game controllers: each one plugged in is opened through SDL's game controller API and its buttons become keys.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>

#include "engine/input/Input.h"

namespace app {

// The key a controller button stands for: the D-pad the arrows, A Enter, B the back key, the right shoulder Tab and
// the left one Shift+Tab; nothing for the other buttons.
std::optional<engine::Key> keyOfButton(Uint8 button);

// Owns the game controller subsystem and every controller opened in it; all are closed with it.
class GameControllers {
public:
    // Starts the subsystem unless told not to (a headless run takes no controller, so a pad beside a test machine
    // cannot play into a test); button events handed in are read either way.
    explicit GameControllers(bool start);
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // Opens a controller that arrived, closes one that left, and feeds a pressed button to the input as its key.
    void handle(const SDL_Event& ev, engine::Input& input);
    // The controllers open now.
    std::size_t openCount() const { return open_.size(); }

private:
    struct Closer {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    void open(int deviceIndex);

    bool started_ = false;
    std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, Closer>> open_;
};

}  // namespace app

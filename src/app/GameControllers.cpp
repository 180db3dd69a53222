// Game controllers opened as they arrive, their buttons read as keys.
#include "app/GameControllers.h"

#include <string>

#include "engine/runtime/Log.h"

namespace app {

std::optional<engine::Key> keyOfButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return engine::Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return engine::Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return engine::Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return engine::Key::Right;
        case SDL_CONTROLLER_BUTTON_A: return engine::Key::Enter;
        case SDL_CONTROLLER_BUTTON_B: return engine::Key::Back;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return engine::Key::Tab;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return engine::Key::BackTab;
        default: return std::nullopt;
    }
}

GameControllers::GameControllers(bool start) {
    if (!start) return;
    // Controllers already plugged in arrive as device-added events once the subsystem is up.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) engine::log::warn(std::string("game controllers: none can be used: ") + SDL_GetError());
}

GameControllers::~GameControllers() {
    // The handles must close while the subsystem still runs. Left to the member's own destruction
    // they would close after this body, when the subsystem has already quit.
    open_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The device index only serves to open the controller, as it can shift when devices come and go.
// The instance id stays with the controller while it is plugged in, so the map is keyed by that.
void GameControllers::open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        engine::log::warn(std::string("game controllers: a controller could not be opened: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    const char* name = SDL_GameControllerName(controller);
    engine::log::info(std::string("game controllers: ") + (name ? name : "a controller") + " is plugged in");
    // SDL counts opens of the same controller and returns the same pointer. On a second
    // announcement reset() closes the pointer it held, which takes the count back to one.
    open_[id].reset(controller);  // the same controller announced twice keeps one handle
}

void GameControllers::handle(const SDL_Event& ev, engine::Input& input) {
    switch (ev.type) {
        case SDL_CONTROLLERDEVICEADDED: open(ev.cdevice.which); break;
        // Here SDL's field holds the instance id, not the index it holds in the added event, so it
        // matches the map's key. An id that was never opened erases nothing.
        case SDL_CONTROLLERDEVICEREMOVED: open_.erase(ev.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (const auto key = keyOfButton(ev.cbutton.button)) input.key(*key);
            break;
        default: break;
    }
}

}  // namespace app

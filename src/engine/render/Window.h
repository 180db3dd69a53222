// The game window and its SDL renderer: size, fullscreen, presenting frames, screenshots, the icon.
#pragma once

#include <filesystem>
#include <string>

#include "engine/math/Vec.h"
#include "engine/render/SdlOwners.h"

namespace engine {

struct WindowOptions {
    int width = 540;  // pixels
    int height = 960;
    std::string title = "Tavrel";
    bool headless = false;  // offscreen video driver and the software renderer: no window on screen
};

// Keeps SDL's video subsystem up while it lives: the offscreen driver when headless, else the display's (none when no
// display can be opened, started over SSH say: up() is false and the log says why).
class VideoSubsystem {
public:
    explicit VideoSubsystem(bool headless);
    ~VideoSubsystem();
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    bool up() const { return up_; }

private:
    bool up_ = false;
};

// One window with an accelerated, vsynced renderer when the platform has one, the software renderer otherwise.
// When no window can be opened a log line says why and every call is harmless: nothing is drawn. A size larger than the
// display's usable area (offscreen: 4096 pixels a side) is cut down to it, with a log line.
class Window {
public:
    explicit Window(const WindowOptions& options = {});
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // True when frames are drawn somewhere (on screen or offscreen).
    bool isOpen() const { return renderer_ != nullptr; }
    // The SDL window (for event coordinates), nullptr when none could be opened.
    SDL_Window* sdlWindow() const { return window_.get(); }
    // nullptr when the window is not open.
    SDL_Renderer* sdlRenderer() const { return renderer_.get(); }
    // The drawable size in pixels (the asked-for size when the window is not open).
    Vec2 pixelSize() const;

    // True while the window fills the desktop.
    bool fullscreen() const;
    // Desktop fullscreen on or off (F11 on desktop).
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    // Asks for a new window size in pixels, cut to what can be shown as at the start (a device turned, a desktop
    // window dragged larger, a replay's resize); the layout follows from the next frame.
    void resize(Vec2 pixels);

    // Shows the frame drawn since the last present.
    void present();
    // The number of frames presented so far.
    long presented() const { return presented_; }
    // Writes the frame drawn since the last present as a PNG; call it after drawing and before present.
    // False (and a log line) when it cannot.
    bool screenshot(const std::filesystem::path& png) const;
    // Sets the window icon from a picture asset; a missing picture leaves the icon as it is.
    void setIcon(const std::string& pictureName);

private:
    VideoSubsystem video_;  // declared first: it outlives the window and the renderer
    WindowHandle window_;
    RendererHandle renderer_;
    Vec2 askedSize_;
    long presented_ = 0;
};

}  // namespace engine

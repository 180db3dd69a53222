// Opening the window and its renderer, with the offscreen driver and the software renderer as fallbacks.
#include "engine/render/Window.h"

#include <SDL_image.h>

#include "engine/render/PictureFiles.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {
constexpr int kIconSize = 256;

bool startVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    log::warn(std::string("video did not start (") + SDL_GetError() + ")");
    return false;
}

// An accelerated vsynced renderer, else the software one; headless windows always take the software one.
RendererHandle makeRenderer(SDL_Window* window, bool headless) {
    if (!headless)
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC))
            return RendererHandle(r);
    RendererHandle r(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!r) log::warn(std::string("no renderer for the window (") + SDL_GetError() + "); nothing is drawn");
    return r;
}
}  // namespace

VideoSubsystem::VideoSubsystem(bool headless) {
    if (headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // The software renderer then draws straight into the window's memory, not through a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    up_ = startVideo();
    if (!up_ && !headless) {
        log::warn("no display: drawing offscreen instead");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        up_ = startVideo();
    }
}

VideoSubsystem::~VideoSubsystem() {
    if (up_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::Window(const WindowOptions& options)
    : video_(options.headless), askedSize_{static_cast<float>(options.width), static_cast<float>(options.height)} {
    screen::setSize(askedSize_);
    if (!video_.up()) return;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | (options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_.reset(
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags));
    if (!window_) {
        log::warn(std::string("the window could not be opened (") + SDL_GetError() + "); nothing is drawn");
        return;
    }
    renderer_ = makeRenderer(window_.get(), options.headless);
    screen::setSize(pixelSize());
}

Vec2 Window::pixelSize() const {
    int w = 0, h = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0) return askedSize_;
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool Window::fullscreen() const { return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::setFullscreen(bool on) {
    if (window_ && SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log::warn(std::string("fullscreen could not be changed (") + SDL_GetError() + ")");
}

void Window::present() {
    if (!renderer_) return;
    SDL_RenderPresent(renderer_.get());
    ++presented_;
}

bool Window::screenshot(const std::filesystem::path& png) const {
    const Vec2 size = pixelSize();
    Surface pixels(renderer_
                       ? SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32, SDL_PIXELFORMAT_ARGB8888)
                       : nullptr);
    const bool ok = pixels &&
                    SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0 &&
                    IMG_SavePNG(pixels.get(), png.string().c_str()) == 0;
    if (!ok) log::warn("screenshot " + png.string() + " could not be written (" + (renderer_ ? SDL_GetError() : "no window") + ")");
    return ok;
}

void Window::setIcon(const std::string& pictureName) {
    const PictureFile* file = findPicture(pictureName);
    Surface icon = file && window_ ? file->load(kIconSize) : nullptr;
    if (icon) SDL_SetWindowIcon(window_.get(), icon.get());
}

}  // namespace engine

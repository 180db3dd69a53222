// Opening the window and its renderer, with the offscreen driver and the software renderer as fallbacks.
#include "engine/render/Window.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/files/LocalFile.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/PictureFiles.h"
#include "engine/render/RasterCache.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {
constexpr int kIconSize = 256;
constexpr int kMaxOffscreenSide = 4096;

bool startVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    log::warn(std::string("video did not start (") + SDL_GetError() + ")");
    return false;
}

// Whether the renderer draws through an OpenGL that rasterizes on the CPU (Mesa's llvmpipe or softpipe, as on a
// virtual X server): each frame's copy to the window then costs milliseconds of CPU.
bool openGlOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).find("opengl") == std::string_view::npos) return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));  // the renderer's context is current
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string_view rasterizer(reinterpret_cast<const char*>(name));
    return rasterizer.find("llvmpipe") != std::string_view::npos || rasterizer.find("softpipe") != std::string_view::npos ||
           rasterizer.find("Software Rasterizer") != std::string_view::npos;
}

// Whether the machine has a graphics device an OpenGL driver could draw with (a DRM node, NVIDIA's device, WSL's
// GPU). Without one, as on a server's virtual display, OpenGL can only rasterize on the CPU, and trying it would
// spend a tenth of a second starting that rasterizer only to put it away.
bool graphicsDevicePresent() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    for (const char* device : {"/dev/dri", "/dev/nvidiactl", "/dev/dxg"})
        if (std::filesystem::exists(device, ec)) return true;
    return false;
#else
    return true;
#endif
}

// An accelerated vsynced renderer, else the software one; headless windows always take the software one, and so do
// windows whose OpenGL rasterizes on the CPU anyway: SDL's software renderer draws straight into the window's memory,
// which keeps the last frame, so a frame redraws only what changed.
RendererHandle makeRenderer(SDL_Window* window, bool headless) {
    if (!headless && !graphicsDevicePresent()) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        log::info("window: no graphics device; the software renderer draws the frames");
    } else if (!headless) {
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
            if (!openGlOnTheCpu(r)) return RendererHandle(r);
            SDL_DestroyRenderer(r);
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window's memory, not a GL texture again
            log::info("window: the display's OpenGL rasterizes on the CPU; the software renderer draws the frames");
        }
    }
    RendererHandle r(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!r) log::warn(std::string("no renderer for the window (") + SDL_GetError() + "); nothing is drawn");
    return r;
}

// A stream that appends what is written to a string (SDL2's memory streams have a fixed size); it tells its
// position, and reads nothing.
std::string& streamBytes(SDL_RWops* stream) { return *static_cast<std::string*>(stream->hidden.unknown.data1); }
size_t appendWritten(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    streamBytes(stream).append(static_cast<const char*>(data), size * count);
    return count;
}
Sint64 writtenSize(SDL_RWops* stream) { return Sint64(streamBytes(stream).size()); }
Sint64 tellOnly(SDL_RWops* stream, Sint64 offset, int whence) {
    if (offset == 0 && whence != RW_SEEK_SET) return writtenSize(stream);
    return SDL_SetError("a PNG being encoded cannot seek");
}
size_t readNothing(SDL_RWops*, void*, size_t, size_t) { return 0; }
int freeStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

// The surface as the bytes of a PNG file; nothing when it cannot be encoded (SDL_GetError says why).
std::optional<std::string> encodePng(SDL_Surface& pixels) {
    const ImageLibrary* images = imageLibrary();
    if (!images) return std::nullopt;
    std::string bytes;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return std::nullopt;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = writtenSize;
    stream->seek = tellOnly;
    stream->read = readNothing;
    stream->write = appendWritten;
    stream->close = freeStream;
    stream->hidden.unknown.data1 = &bytes;
    const bool encoded = images->savePng(&pixels, stream, 1) == 0;
    if (!encoded) return std::nullopt;
    return bytes;
}

// The asked size within what can be shown: the display's usable area, or kMaxOffscreenSide a side offscreen (where
// nothing else bounds the frame's memory). A size cut down gets a log line. In a browser the page sizes the canvas.
WindowOptions fitted(WindowOptions o) {
#ifdef __EMSCRIPTEN__
    return o;
#endif
    SDL_Rect display{0, 0, kMaxOffscreenSide, kMaxOffscreenSide};
    const bool offscreen = std::string_view(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "offscreen";
    if (!offscreen && SDL_GetDisplayUsableBounds(0, &display) != 0) display = {0, 0, kMaxOffscreenSide, kMaxOffscreenSide};
    if (o.width <= display.w && o.height <= display.h) return o;
    const std::string asked = std::to_string(o.width) + "x" + std::to_string(o.height);
    o.width = std::min(o.width, display.w);
    o.height = std::min(o.height, display.h);
    log::warn("window: " + asked + " does not fit " + (offscreen ? "an offscreen frame" : "the display") + " (" +
              std::to_string(display.w) + "x" + std::to_string(display.h) + "); the window is " + std::to_string(o.width) + "x" +
              std::to_string(o.height));
    return o;
}
}  // namespace

VideoSubsystem::VideoSubsystem(bool headless) {
    if (headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // The software renderer then draws straight into the window's memory, not through a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    up_ = startVideo();
    // With no display SDL falls back to drawing offscreen on its own; unless that was asked for, there is no display.
    const std::string_view driver = up_ && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool asked = headless || SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (up_ && !asked && (driver == "offscreen" || driver == "dummy")) {
        log::warn("no display could be opened (SDL fell back to its \"" + std::string(driver) + "\" video driver)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        up_ = false;
    }
}

VideoSubsystem::~VideoSubsystem() {
    if (up_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::Window(const WindowOptions& asked)
    : video_(asked.headless), askedSize_{static_cast<float>(asked.width), static_cast<float>(asked.height)} {
    screen::setSize(askedSize_);
    if (!video_.up()) return;
    const WindowOptions options = fitted(asked);
    askedSize_ = {static_cast<float>(options.width), static_cast<float>(options.height)};
    screen::setSize(askedSize_);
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

void Window::resize(Vec2 pixels) {
    WindowOptions asked;
    asked.width = static_cast<int>(pixels.x);
    asked.height = static_cast<int>(pixels.y);
    if (window_) {
        asked = fitted(asked);
        SDL_SetWindowSize(window_.get(), asked.width, asked.height);
    }
    askedSize_ = {static_cast<float>(asked.width), static_cast<float>(asked.height)};
    screen::setSize(pixelSize());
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
    std::string error = renderer_ ? "" : "no window";
    const auto bytes =
        pixels && SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0
            ? encodePng(*pixels)
            : std::nullopt;
    // The file is written by us, not by the encoder, so that every failure of the write (a full disk) is seen.
    const bool ok = bytes && files::writeWhole(png, *bytes, error);
    if (!ok) log::warn("screenshot " + png.string() + " could not be written (" + (error.empty() ? SDL_GetError() : error) + ")");
    return ok;
}

void Window::setIcon(const std::string& pictureName) {
    const PictureFile* file = findPicture(pictureName);
    const Raster icon = file && window_ ? RasterCache::load(*file, kIconSize) : Raster{};  // kept across starts like other rasters
    if (icon) SDL_SetWindowIcon(window_.get(), icon.get());
}

}  // namespace engine

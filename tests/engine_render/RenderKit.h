// Helpers of the render tests: a UI scene on a 540x960 screen, pointer clicks, temporary picture files, pixels.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/HitTest.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlOwners.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/LayoutBox.h"

namespace kit {
using namespace engine;

// Names parameterized cases by their `name` field.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// A solid SVG of a size and colour ("#ff0000").
inline std::string solidSvg(int w, int h, const std::string& fill) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\"><rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>";
}

// A temporary asset root holding the files it is given; the previous root comes back afterwards.
class TempAssets {
public:
    TempAssets() : previous_(assets::root()) {
        dir_ = std::filesystem::temp_directory_path() / ("render-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(dir_);
        assets::setRoot(dir_);
    }
    ~TempAssets() {
        assets::setRoot(previous_);
        std::filesystem::remove_all(dir_);
    }
    void write(const std::string& relativePath, const std::string& content) const {
        const auto path = dir_ / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    // Copies the system's DejaVu Sans in as the bundled font (fonts/main), the labels' stand-in in these tests;
    // false when it is not installed.
    bool addStandInFont() const {
        const std::filesystem::path standIn = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        std::error_code ec;
        std::filesystem::create_directories(dir_ / "fonts", ec);
        return std::filesystem::copy_file(standIn, dir_ / "fonts/main.ttf", ec);
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path previous_, dir_;
};

// An engine with a canvas-fitting camera and a 1080x1920 canvas on a 540x960 screen (half a pixel per unit),
// pointer dispatch through the hit tester.
class UiScene : public ::testing::Test {
protected:
    void SetUp() override {
        screen::setSize({540, 960});
        installHitTester(engine);
        engine.create("Main Camera")->add<Camera>();
        canvas = engine.create("Canvas");
        canvas->add<Canvas>();
    }

    // A UI object with a rectangle under parent (the canvas when null).
    SceneObject* uiObject(const std::string& name, Vec3 pos, Vec2 size, SceneObject* parent = nullptr, Vec2 anchorMin = {0.5f, 0.5f},
                          Vec2 anchorMax = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
        SceneObject* o = engine.create(name, parent ? parent : canvas);
        auto* rect = o->add<LayoutBox>();
        rect->anchorMin = anchorMin;
        rect->anchorMax = anchorMax;
        rect->pivot = pivot;
        rect->sizeOffset = size;
        o->setLocalPosition(pos);
        return o;
    }
    // The window pixel of a world point.
    Vec2 pixel(Vec3 world) const { return mainView().toScreen(world); }
    // A press and a release, each in its own frame.
    void click(Vec2 down, Vec2 up) {
        engine.input().pointerDown(0, down);
        engine.tick(0.016f);
        engine.input().pointerUp(0, up);
        engine.tick(0.016f);
    }
    void click(Vec2 at) { click(at, at); }

    Engine engine;
    SceneObject* canvas = nullptr;
};

// The colour of a pixel of a picture file, as 0-255 channels.
struct Rgb {
    int r, g, b;
};
class PixelFile {
public:
    explicit PixelFile(const std::filesystem::path& png) {
        const Surface loaded(IMG_Load(png.string().c_str()));
        if (loaded) surface_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }

    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgb at(int x, int y) const {
        const Uint32 p = static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)};
    }

private:
    Surface surface_;
};

}  // namespace kit

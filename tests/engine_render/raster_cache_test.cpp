// The raster cache: a picture is rasterized once and then read back; a changed picture, or a cache file that
// is truncated, damaged or not a cache file at all, is rasterized again (with a log line) and the file rewritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "RenderKit.h"
#include "engine/render/RasterCache.h"
#include "engine/runtime/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
PictureFile svgPicture(const std::string& fill) {
    PictureFile f;
    f.name = "art/tile";
    f.bytes = kit::solidSvg(40, 20, fill);
    f.svg = true;
    f.size = {40, 20};
    return f;
}

// The red, green and blue of the centre pixel of a rasterized picture.
kit::Rgb centre(const Raster& s) {
    Uint8 r = 0, g = 0, b = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + (s->h / 2) * s->pitch;
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + (s->w / 2) * 4), s->format, &r, &g, &b);
    return {r, g, b};
}

class RasterCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::clear();
        RasterCache::setFolder(folder);
    }
    void TearDown() override {
        RasterCache::setFolder({});
        fs::remove_all(folder);
    }
    bool logged(const std::string& text) const {
        for (const auto& l : log::lines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    const fs::path folder = fs::temp_directory_path() / ("raster-cache-test-" + std::to_string(::getpid()));
};

TEST_F(RasterCacheTest, APictureIsKeptAndReadBackAtItsSize) {
    const PictureFile red = svgPicture("#ff0000");
    const fs::path file = RasterCache::fileOf(red, 80);
    EXPECT_FALSE(fs::exists(file));
    const Raster first = RasterCache::load(red, 80);
    ASSERT_TRUE(first);
    EXPECT_TRUE(fs::exists(file));
    const Raster again = RasterCache::load(red, 80);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->w, 80);
    EXPECT_EQ(again->h, 40);
    EXPECT_EQ(centre(again).r, 255);
    EXPECT_FALSE(logged("raster cache"));
    EXPECT_NE(RasterCache::fileOf(red, 81), file);  // another size, another file
}

TEST_F(RasterCacheTest, AChangedPictureIsRasterizedAgain) {
    ASSERT_TRUE(RasterCache::load(svgPicture("#ff0000"), 80));
    const Raster blue = RasterCache::load(svgPicture("#0000ff"), 80);
    ASSERT_TRUE(blue);
    EXPECT_EQ(centre(blue).b, 255);
    EXPECT_EQ(centre(blue).r, 0);
    EXPECT_TRUE(logged("made from other picture bytes"));
    log::clear();
    EXPECT_EQ(centre(RasterCache::load(svgPicture("#0000ff"), 80)).b, 255);
    EXPECT_FALSE(logged("raster cache"));  // the rewritten file is good
}

TEST_F(RasterCacheTest, ABadCacheFileIsRasterizedAgainAndRewritten) {
    const PictureFile red = svgPicture("#ff0000");
    const fs::path file = RasterCache::fileOf(red, 80);
    const struct {
        const char* name;
        std::function<void()> damage;
        const char* logged;
    } cases[] = {
        {"truncated", [&] { fs::resize_file(file, fs::file_size(file) / 2); }, "does not match its size"},
        {"empty", [&] { fs::resize_file(file, 0); }, "not a raster file"},
        {"not a raster file", [&] { std::ofstream(file, std::ios::binary) << "PNG? no, words"; }, "not a raster file"},
        {"a pixel damaged",
         [&] {
             std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(static_cast<std::streamoff>(fs::file_size(file) / 2));
             f.put('\x5a');
         },
         "checksum"},
    };
    ASSERT_TRUE(RasterCache::load(red, 80));
    const auto goodSize = fs::file_size(file);
    for (const auto& c : cases) {
        log::clear();
        c.damage();
        const Raster s = RasterCache::load(red, 80);
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(centre(s).r, 255) << c.name;
        EXPECT_EQ(centre(s).g, 0) << c.name;
        EXPECT_TRUE(logged(c.logged)) << c.name;
        EXPECT_EQ(fs::file_size(file), goodSize) << c.name;  // rewritten whole
    }
}

TEST_F(RasterCacheTest, EveryWidthIsReadBackFromTheFileNamedByIt) {
    // An odd shape: the rasterizer makes some widths of it a pixel wider than asked.
    PictureFile odd = svgPicture("#ff0000");
    odd.bytes = kit::solidSvg(37, 13, "#ff0000");
    odd.size = {37, 13};
    for (int width = 20; width <= 140; ++width) ASSERT_TRUE(RasterCache::load(odd, width)) << width;
    log::clear();
    for (int width = 20; width <= 140; ++width) {
        const Raster again = RasterCache::load(odd, width);
        ASSERT_TRUE(again) << width;
        EXPECT_GE(again->w, width);
        EXPECT_LE(again->w, width + 1);
    }
    EXPECT_FALSE(logged("raster cache")) << log::lines().front();
}

TEST_F(RasterCacheTest, ALinkPlantedInTheCacheIsNeverFollowed) {
    const PictureFile red = svgPicture("#ff0000");
    const fs::path entry = RasterCache::fileOf(red, 80);
    const fs::path outside = fs::temp_directory_path() / ("raster-cache-outside-" + std::to_string(::getpid()));
    const std::string precious = "a file of the player's, outside the cache";
    const struct {
        const char* what;
        fs::path link;  // made a link to the outside file
    } cases[] = {
        {"the temporary's old name", fs::path(entry.string() + ".part")},
        {"the entry itself", entry},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(outside, std::ios::binary) << precious;
        fs::create_symlink(outside, c.link);
        const Raster s = RasterCache::load(red, 80);
        ASSERT_TRUE(s);
        EXPECT_EQ(centre(s).r, 255);
        std::ifstream in(outside, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), precious);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry)));  // the link's place now holds the raster itself
    }
    fs::remove_all(folder);
    fs::create_directories(outside.string() + "-folder");
    fs::create_symlink(outside.string() + "-folder", folder);  // the whole folder a link
    log::clear();
    ASSERT_TRUE(RasterCache::load(red, 80));
    EXPECT_TRUE(fs::is_empty(outside.string() + "-folder"));
    EXPECT_TRUE(logged("is a symbolic link"));
    fs::remove(folder);
    fs::remove_all(outside.string() + "-folder");
    fs::remove(outside);
}

TEST_F(RasterCacheTest, WithoutAFolderNothingIsWritten) {
    RasterCache::setFolder({});
    const PictureFile red = svgPicture("#ff0000");
    EXPECT_TRUE(RasterCache::fileOf(red, 80).empty());
    EXPECT_TRUE(RasterCache::load(red, 80));
    EXPECT_FALSE(fs::exists(folder));
}

}  // namespace

// The raster cache: a picture is rasterized once and then read back; a changed picture, or a cache file that
// is truncated, damaged or not a cache file at all, is rasterized again (with a log line) and the file rewritten.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "RenderKit.h"
#include "engine/render/RasterCache.h"
#include "engine/render/RasterFile.h"
#include "engine/render/ShippedRasters.h"
#include "engine/runtime/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Changing the fill changes the picture's bytes but neither its name nor its size, so two fills
// asked for at one width compete for the same cache file. The tests use this to make a cached
// raster stale.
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
    // Rows are stepped by pitch, which may be larger than the width times 4. The 4 assumes 32-bit
    // pixels, while SDL_GetRGB takes the order of the channels from the surface's own format.
    const auto* row = static_cast<const Uint8*>(s->pixels) + (s->h / 2) * s->pitch;
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + (s->w / 2) * 4), s->format, &r, &g, &b);
    return {r, g, b};
}

// The cache's folder is static state, so each test sets it on entry and clears it on exit.
// Removing the folder afterwards lets the next test start with an empty cache, since the path is
// the same throughout one process.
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
    // The process id keeps test processes that run at the same time out of each other's folders.
    const fs::path folder = fs::temp_directory_path() / ("raster-cache-test-" + std::to_string(::getpid()));
};

TEST_F(RasterCacheTest, APictureIsKeptAndReadBackAtItsSize) {
    const PictureFile red = svgPicture("#ff0000");
    const fs::path file = RasterCache::fileOf(red, 80);
    // Asking for the path writes nothing; the file appears only with the load below.
    EXPECT_FALSE(fs::exists(file));
    const Raster first = RasterCache::load(red, 80);
    ASSERT_TRUE(first);
    EXPECT_TRUE(fs::exists(file));
    const Raster again = RasterCache::load(red, 80);
    ASSERT_TRUE(again);
    // The 40 by 20 picture asked for at 80 wide keeps its proportions, so it is 40 high.
    EXPECT_EQ(again->w, 80);
    EXPECT_EQ(again->h, 40);
    EXPECT_EQ(centre(again).r, 255);
    // Silence shows that the second load accepted the file, as a rejected one is logged before the
    // picture is rasterized again.
    EXPECT_FALSE(logged("raster cache"));
    EXPECT_NE(RasterCache::fileOf(red, 81), file);  // another size, another file
}

TEST_F(RasterCacheTest, AChangedPictureIsRasterizedAgain) {
    ASSERT_TRUE(RasterCache::load(svgPicture("#ff0000"), 80));
    const Raster blue = RasterCache::load(svgPicture("#0000ff"), 80);
    ASSERT_TRUE(blue);
    EXPECT_EQ(centre(blue).b, 255);
    EXPECT_EQ(centre(blue).r, 0);
    // The blue picture finds the red one's file under its own name, and the mismatch with its
    // bytes is what rejects it.
    EXPECT_TRUE(logged("made from other picture bytes"));
    log::clear();
    EXPECT_EQ(centre(RasterCache::load(svgPicture("#0000ff"), 80)).b, 255);
    EXPECT_FALSE(logged("raster cache"));  // the rewritten file is good
}

// The cases run in order on one file. Each damages the good file that the load of the case before
// wrote back, so a failed rewrite would also upset the cases after it.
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
             // Opening with both in and out keeps the existing contents; out alone would truncate
             // the file. One byte changes and the length stays, so the size check cannot notice it
             // and the checksum has to.
             std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(static_cast<std::streamoff>(fs::file_size(file) / 2));
             f.put('\x5a');
         },
         "checksum"},
    };
    // The first case needs a good file to damage, and its size is the measure for the rewritten
    // ones.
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
    // All the widths are written before any is read back, so a file that took another width's
    // place would show up in the second loop.
    for (int width = 20; width <= 140; ++width) ASSERT_TRUE(RasterCache::load(odd, width)) << width;
    log::clear();
    for (int width = 20; width <= 140; ++width) {
        const Raster again = RasterCache::load(odd, width);
        ASSERT_TRUE(again) << width;
        // The raster may be one pixel wider than the width that names its file, so the width asked
        // for and the width made must be kept apart when a file is checked.
        EXPECT_GE(again->w, width);
        EXPECT_LE(again->w, width + 1);
    }
    // GoogleTest evaluates the streamed message only on failure, when at least one line has been
    // logged, so front() is not called on an empty log.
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
        // Each case starts from a folder holding nothing but its link, with the outside file
        // written afresh.
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(outside, std::ios::binary) << precious;
        fs::create_symlink(outside, c.link);
        const Raster s = RasterCache::load(red, 80);
        ASSERT_TRUE(s);
        EXPECT_EQ(centre(s).r, 255);
        std::ifstream in(outside, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), precious);
        // symlink_status looks at the entry itself; a plain status would follow a link and report
        // the outside file as regular.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry)));  // the link's place now holds the raster itself
    }
    fs::remove_all(folder);
    fs::create_directories(outside.string() + "-folder");
    fs::create_symlink(outside.string() + "-folder", folder);  // the whole folder a link
    log::clear();
    // The picture is still delivered when the folder is refused; only the keeping of it is given
    // up.
    ASSERT_TRUE(RasterCache::load(red, 80));
    EXPECT_TRUE(fs::is_empty(outside.string() + "-folder"));
    EXPECT_TRUE(logged("is a symbolic link"));
    // This removes the link and not the folder it points to. The outside paths lie beside the
    // cache folder, so TearDown would leave them behind.
    fs::remove(folder);
    fs::remove_all(outside.string() + "-folder");
    fs::remove(outside);
}

// A raster as the game ships one: a cache file of solid green pixels made by hand for the picture's bytes (which
// rasterize red), deflated into the shipped folder.
void shipGreen(const PictureFile& picture, int width, int height, const fs::path& shippedFolder) {
    // Green marks where a raster came from, because rasterizing the picture itself gives red. The
    // length of 4 is needed because the literal starts with a zero byte, at which a plain append
    // would stop. At 80 by 40 this makes 12800 bytes.
    const std::string pixels = [&] {
        std::string p;
        for (int i = 0; i < width * height; ++i) p.append("\x00\xff\x00\xff", 4);  // ARGB8888, little-endian
        return p;
    }();
    rasterfile::Header h{};
    std::memcpy(h.magic, rasterfile::kCacheMagic, sizeof h.magic);
    // The hash ties the raster to the picture's bytes and the checksum covers the pixels, so the
    // green raster passes as made from this picture.
    h.source = rasterfile::hashBytes(picture.bytes.data(), picture.bytes.size());
    h.checksum = rasterfile::checksumPixels(pixels.data(), pixels.size());
    h.askedWidth = std::uint32_t(width);
    h.width = std::uint32_t(width);
    h.height = std::uint32_t(height);
    h.format = SDL_PIXELFORMAT_ARGB8888;
    fs::create_directories(shippedFolder);
    const fs::path raw = shippedFolder / "raw.raster";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // pack reads it.
    std::ofstream(raw, std::ios::binary) << std::string_view(reinterpret_cast<const char*>(&h), sizeof h) << pixels;
    std::string why;
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(shipped::pack(raw, shippedFolder / (RasterCache::fileName(picture, width) + ".z"), why)) << why;
    fs::remove(raw);
}

TEST_F(RasterCacheTest, AShippedRasterStandsInForRasterizingWhenItIsSoundAndIsKeptInTheCache) {
    const PictureFile red = svgPicture("#ff0000");
    const fs::path shippedFolder = folder.string() + "-shipped";
    const fs::path shippedFile = shippedFolder / (RasterCache::fileName(red, 80) + ".z");
    const struct {
        const char* name;
        std::function<void()> damage;
        int red, green;  // of the picture loaded
        const char* logged;
    } cases[] = {
        {"sound", [] {}, 0, 255, nullptr},
        {"truncated", [&] { fs::resize_file(shippedFile, fs::file_size(shippedFile) - 10); }, 255, 0, "do not inflate"},
        {"for other picture bytes",
         [&] {
             // The raster carries the blue picture's hash but ends up under the red picture's file
             // name, so it is found for the red one and then rejected by its source.
             shipGreen(svgPicture("#0000ff"), 80, 40, shippedFolder);
             fs::rename(shippedFolder / (RasterCache::fileName(svgPicture("#0000ff"), 80) + ".z"), shippedFile);
         },
         255, 0, "other picture bytes"},
    };
    RasterCache::setShippedFolder(shippedFolder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log::clear();
        // An empty cache makes the load turn to the shipped raster, and shipping it anew undoes
        // the damage of the case before.
        fs::remove_all(folder);
        shipGreen(red, 80, 40, shippedFolder);
        c.damage();
        const Raster s = RasterCache::load(red, 80);
        ASSERT_TRUE(s);
        EXPECT_EQ(centre(s).r, c.red);
        EXPECT_EQ(centre(s).g, c.green);
        // The null check comes first because logged takes a std::string, which must not be built
        // from a null pointer.
        EXPECT_EQ(c.logged != nullptr && logged(c.logged), c.logged != nullptr);
        EXPECT_EQ(centre(RasterCache::load(red, 80)).g, c.green);  // the cache now holds what was shown
        EXPECT_TRUE(fs::exists(RasterCache::fileOf(red, 80)));
    }
    // TearDown resets only the cache folder, so the shipped folder must be cleared here or later
    // tests would still look in it.
    RasterCache::setShippedFolder({});
    fs::remove_all(shippedFolder);
}

TEST_F(RasterCacheTest, AWidthNearIsTheSmallestKeptFromItToTwiceIt) {
    const PictureFile red = svgPicture("#ff0000");
    const fs::path shippedFolder = folder.string() + "-shipped";
    ASSERT_TRUE(RasterCache::load(red, 80));  // kept in the cache; 120 only among the shipped rasters
    shipGreen(red, 120, 60, shippedFolder);
    RasterCache::setShippedFolder(shippedFolder);
    ASSERT_TRUE(RasterCache::load(red, 200));  // written after the folders were listed
    const struct {
        int asked;
        std::optional<int> kept;
    } cases[] = {{40, 80}, {39, std::nullopt}, {80, 80}, {81, 120}, {110, 120}, {121, 200}, {201, std::nullopt}};
    // Both ends of the range count: 40 accepts 80, exactly twice it, while 39 reaches only 78 and
    // finds nothing. For 110 both 120 and 200 are in range and the smaller wins.
    for (const auto& c : cases) EXPECT_EQ(RasterCache::keptWidthNear(red, c.asked), c.kept) << c.asked;
    RasterCache::setShippedFolder({});
    fs::remove_all(shippedFolder);
}

TEST_F(RasterCacheTest, WithoutAFolderNothingIsWritten) {
    RasterCache::setFolder({});
    const PictureFile red = svgPicture("#ff0000");
    // An empty path stands for no cache file, and the load still rasterizes the picture.
    EXPECT_TRUE(RasterCache::fileOf(red, 80).empty());
    EXPECT_TRUE(RasterCache::load(red, 80));
    EXPECT_FALSE(fs::exists(folder));
}

}  // namespace

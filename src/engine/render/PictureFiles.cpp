// Reading picture files and their natural sizes.
#include "engine/render/PictureFiles.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <regex>

#include "engine/assets/Assets.h"
#include "engine/render/ImageLibrary.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// The number of an attribute of the <svg> tag ("width", "height"), units ignored.
std::optional<float> svgAttribute(const std::string& tag, const char* attribute) {
    // The whitespace required before the name keeps "width" from matching inside "stroke-width".
    const std::regex pattern(std::string("\\s") + attribute + "\\s*=\\s*[\"']\\s*([0-9.]+)");
    std::smatch m;
    if (!std::regex_search(tag, m, pattern)) return std::nullopt;
    return std::strtof(m[1].str().c_str(), nullptr);
}

// An SVG's natural size: its width and height attributes, else the size of its view box.
std::optional<Vec2> svgSize(const std::string& bytes) {
    const auto open = bytes.find("<svg");
    if (open == std::string::npos) return std::nullopt;
    // Only the opening tag is searched, so the sizes of shapes inside the drawing are not mistaken
    // for the picture's own.
    const std::string tag = bytes.substr(open, bytes.find('>', open) - open);
    const auto w = svgAttribute(tag, "width"), h = svgAttribute(tag, "height");
    // Both must be present and positive; with just one of them the view box decides.
    if (w && h && *w > 0 && *h > 0) return Vec2{*w, *h};
    std::smatch m;
    static const std::regex viewBox(R"(viewBox\s*=\s*["']\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+))");
    // The first two numbers, the view box's origin, may be negative and are skipped: "0 0 64 32"
    // gives 64 by 32.
    if (std::regex_search(tag, m, viewBox)) {
        const Vec2 size{std::strtof(m[1].str().c_str(), nullptr), std::strtof(m[2].str().c_str(), nullptr)};
        if (size.x > 0 && size.y > 0) return size;
    }
    return std::nullopt;
}

// A PNG's pixel size from its header chunk.
std::optional<Vec2> pngSize(const std::string& bytes) {
    static const std::string signature = "\x89PNG\r\n\x1a\n";
    // The 24 bytes cover the 8-byte signature, the chunk's length and type, then the width at 16
    // and the height at 20, so the reads below stay in range.
    if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0 || bytes.compare(12, 4, "IHDR") != 0) return std::nullopt;
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        // PNG numbers are stored high byte first: 00 00 01 2C gives 300. The unsigned cast stops
        // bytes from 0x80 up from being sign-extended over the others.
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return static_cast<float>(v);
    };
    return Vec2{be32(16), be32(20)};
}

std::unique_ptr<PictureFile> readPicture(const std::string& name) {
    const auto path = assets::resolve(name, assets::Kind::Picture);
    if (!path) {
        log::warn("picture \"" + name + "\" is missing; it is not drawn");
        return nullptr;
    }
    auto file = std::make_unique<PictureFile>();
    file->name = name;
    file->svg = path->ends_with(".svg");
    auto bytes = assets::read(*path);
    // Unreadable bytes also end up as no size, so past the check below both bytes and size hold
    // values.
    const auto size = !bytes ? std::nullopt : file->svg ? svgSize(*bytes) : pngSize(*bytes);
    if (!size) {
        log::warn("picture " + assets::describe(*path) + " has no readable size; it is not drawn");
        return nullptr;
    }
    file->bytes = std::move(*bytes);
    file->size = *size;
    return file;
}

}  // namespace

Surface PictureFile::load(int widthPx) const {
    const ImageLibrary* images = imageLibrary();
    if (!images) return nullptr;
    // The stream reads straight from bytes without copying them, so it is closed here, before the
    // PictureFile can go.
    SDL_RWops* src = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface s(svg ? images->loadSizedSvg(src, widthPx, 0) : images->load(src, 0));
    SDL_RWclose(src);
    return s;
}

const PictureFile* findPicture(const std::string& name) {
    // Read once per name until the asset source changes or drops its caches.
    static assets::SourceCache<std::string, std::unique_ptr<PictureFile>> cache;
    auto& files = cache.entries();
    auto it = files.find(name);
    // A failed read is stored as a null entry too, so a missing picture is neither looked up nor
    // logged again on each call.
    if (it == files.end()) it = files.emplace(name, readPicture(name)).first;
    return it->second.get();
}

Vec2 pictureSize(const std::string& name) {
    const PictureFile* file = findPicture(name);
    return file ? file->size : Vec2{};
}

}  // namespace engine

// Asset lookup by name in the mounted source, the scene index from its listing, and whole-file reads.
#include "engine/assets/Assets.h"

#include <SDL.h>

#include <map>

#include "engine/files/LocalFile.h"
#include "engine/files/OpenCount.h"
#include "engine/runtime/Log.h"

namespace engine::assets {
namespace fs = std::filesystem;
namespace {
// The state shared by the functions below. An empty optional in scenes means the listing has not
// been indexed yet, while an empty map means it was indexed and holds no scene.
struct Source {
    fs::path root = "assets";
    std::unique_ptr<Store> store;
    bool tried = false;                                        // whether root has been mounted, or has failed to mount
    std::optional<std::map<std::string, std::string>> scenes;  // bare scene name -> file, from the listing
    // Starts at 1 because a SourceCache starts at 0, so the first use of a new cache sees a
    // difference and records the current number.
    std::uint64_t generation = 1;
};

Source& source() {
    static Source s;
    return s;
}

// The mounted store; mounts the root on first use. nullptr when it cannot be mounted.
const Store* store() {
    Source& s = source();
    if (!s.tried) {
        // Set before the attempt, so a failed mount is logged once and not retried on every
        // lookup; setRoot clears it.
        s.tried = true;
        std::string error;
        s.store = mountStore(s.root, error);
        if (!s.store) log::warn("assets: cannot use " + s.root.string() + " as the asset source (" + error + "); every asset is missing");
    }
    return s.store.get();
}

// The order within a kind is its priority, since resolve takes the first file that exists:
// click.ogg wins over click.wav. A new Kind needs a row here, or at() throws.
const std::vector<std::string>& extensions(Kind kind) {
    static const std::map<Kind, std::vector<std::string>> table{
        {Kind::Text, {".txt"}},         {Kind::Sound, {".ogg", ".wav"}},      {Kind::Picture, {".svg", ".png"}},
        {Kind::Scene, {".scene.json"}}, {Kind::Template, {".template.json"}}, {Kind::Font, {".ttf", ".otf"}},
        {Kind::Data, {".json"}},
    };
    return table.at(kind);
}

// Parts are compared whole: "a/../b" is refused, while "a..b" passes. Backslashes and colons are
// refused everywhere because Windows reads them as separators and drive marks.
bool safeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos || name.find(':') != std::string::npos) return false;
    for (const auto& part : fs::path(name))
        if (part == ".." || part == ".") return false;
    return true;
}

// The index is built on the first bare-name lookup and kept until dropCaches. emplace keeps the
// first entry for a name, so with the listing sorted by path, a/Game.scene.json wins over
// b/Game.scene.json.
std::optional<std::string> findScene(const std::string& bareName) {
    auto& index = source().scenes;
    if (!index) {
        index.emplace();
        const std::string ext = ".scene.json";
        for (const auto& file : files()) {
            const std::string base = baseName(file);
            if (base.size() > ext.size() && base.ends_with(ext)) index->emplace(base.substr(0, base.size() - ext.size()), file);
        }
    }
    const auto it = index->find(bareName);
    if (it == index->end()) return std::nullopt;
    return it->second;
}
}  // namespace

bool setRoot(const fs::path& r) {
    Source& s = source();
    s.store.reset();  // PhysicsFS mounts one folder once: the old store goes first
    s.root = r;
    s.tried = false;
    dropCaches();
    // Mounts at once instead of on first use, so the caller learns of a failure here.
    return store() != nullptr;
}

void dropCaches() {
    source().scenes.reset();
    ++source().generation;
}

std::uint64_t generation() { return source().generation; }

const fs::path& root() { return source().root; }

std::optional<std::string> resolve(const std::string& name, Kind kind) {
    if (!safeName(name)) return std::nullopt;
    for (const auto& ext : extensions(kind))
        if (stat(name + ext)) return name + ext;
    // A scene directly under the root has already matched above; the search through folders is
    // only for names without a slash.
    if (kind == Kind::Scene && name.find('/') == std::string::npos) return findScene(name);
    return std::nullopt;
}

std::optional<FileInfo> stat(const std::string& file) {
    const Store* s = store();
    return s ? s->stat(file) : std::nullopt;
}

SDL_RWops* open(const std::string& file) {
    // Noted before the lookup, so an attempt on a missing file counts too.
    files::noteOpened();
    const Store* s = store();
    return s ? s->open(file) : nullptr;
}

std::optional<std::string> read(const std::string& file) {
    SDL_RWops* in = open(file);
    if (!in) return std::nullopt;
    std::string bytes;
    char chunk[16384];
    for (size_t got; (got = SDL_RWread(in, chunk, 1, sizeof chunk)) > 0;) {
        // Tested before appending, so the buffer never grows past the limit; a file of exactly 64
        // MiB is still accepted.
        if (bytes.size() + got > kMaxAssetBytes) {
            SDL_RWclose(in);
            log::warn("assets: " + describe(file) + " is longer than " + files::describeSize(kMaxAssetBytes) + "; it is not read");
            return std::nullopt;
        }
        bytes.append(chunk, got);
    }
    // The size must be asked for before the close, which frees the stream. A negative size means
    // it is unknown, and the length check is then skipped.
    const Sint64 size = SDL_RWsize(in);
    SDL_RWclose(in);
    // A stream ends early on a read error too (a damaged archive entry): half a file is no file.
    if (size >= 0 && bytes.size() != static_cast<std::uint64_t>(size)) {
        log::warn("assets: " + describe(file) + " cannot be read whole (" + std::to_string(bytes.size()) + " of " + std::to_string(size) +
                  " bytes)");
        return std::nullopt;
    }
    return bytes;
}

std::vector<std::string> files() {
    const Store* s = store();
    return s ? s->files() : std::vector<std::string>{};
}

std::string describe(const std::string& file) { return (root() / file).string(); }

std::optional<std::string> loadText(const std::string& name) { return loadFile(name, Kind::Text); }

// A refused name, a missing file and a failed read all end in the same warning, which may follow a
// more exact one from read.
std::optional<std::string> loadFile(const std::string& name, Kind kind) {
    const auto file = resolve(name, kind);
    auto bytes = file ? read(*file) : std::nullopt;
    if (!bytes) log::warn(std::string(kind == Kind::Text ? "text" : "data") + " asset \"" + name + "\" is missing");
    return bytes;
}

std::string baseName(const std::string& name) {
    auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace engine::assets

// Replay files: parsing and feeding timed input events.
#include "app/Replay.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "app/Options.h"
#include "engine/files/LocalFile.h"
#include "engine/runtime/Log.h"

namespace app {
namespace {
namespace fs = std::filesystem;

// Whether a shot's name stays inside the folder it is written under: relative, and no part of it "..".
bool staysInside(const std::string& name) {
    // The test reads only the spelling of the name and never touches the disk; links are followed
    // later, in shotFile.
    const fs::path path(name);
    // On Windows "C:a.png" counts as relative yet names a drive, so the root name is tested as
    // well.
    if (path.is_absolute() || path.has_root_name()) return false;
    // Whole parts are compared: "a..b.png" passes, while "a/../b.png" is refused even though it
    // would end up inside.
    return std::none_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}
// "WxH" in whole pixels, each side as --window takes it headless (the window then fits it to the display).
std::optional<engine::Vec2> windowSizeNamed(std::string_view text) {
    const auto side = [](std::string_view digits) -> std::optional<int> {
        const auto value = wholeInt(digits);  // the command line's reading of a whole number
        if (!value || *value < kMinWindowSide || *value > kMaxHeadlessSide) return std::nullopt;
        return value;
    };
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    // With the 'x' at the very end, substr gives an empty view instead of throwing, so "800x"
    // reaches side() with no digits.
    const auto w = side(text.substr(0, x)), h = side(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return engine::Vec2{static_cast<float>(*w), static_cast<float>(*h)};
}
}  // namespace

std::optional<ReplayEvent> Replay::parseLine(const std::string& raw) {
    // The cut comes before the kind is known, so typed text and shot names cannot hold a '#': "1
    // text a#b" types "a". Without a '#', find gives npos and the whole line is kept.
    const std::string line = raw.substr(0, raw.find('#'));
    std::istringstream in(line);
    ReplayEvent e;
    std::string kind;
    if (!(in >> e.time >> kind)) return std::nullopt;
    static const std::map<std::string, ReplayEvent::Kind> kinds{
        {"down", ReplayEvent::Down}, {"move", ReplayEvent::Move}, {"up", ReplayEvent::Up},        {"key", ReplayEvent::Key},
        {"shot", ReplayEvent::Shot}, {"text", ReplayEvent::Text}, {"resize", ReplayEvent::Resize}};
    auto k = kinds.find(kind);
    if (k == kinds.end()) return std::nullopt;
    e.kind = k->second;
    if (e.kind == ReplayEvent::Key) {
        static const std::map<std::string, engine::Key> keys{{"back", engine::Key::Back},
                                                             {"fullscreen", engine::Key::Fullscreen},
                                                             {"copy", engine::Key::Copy},
                                                             {"paste", engine::Key::Paste},
                                                             {"backspace", engine::Key::Backspace},
                                                             {"enter", engine::Key::Enter},
                                                             {"left", engine::Key::Left},
                                                             {"right", engine::Key::Right},
                                                             {"up", engine::Key::Up},
                                                             {"down", engine::Key::Down},
                                                             {"tab", engine::Key::Tab},
                                                             {"backtab", engine::Key::BackTab}};
        std::string name;
        in >> name;
        // When no name follows "key", the string stays empty, matches no entry and the line is
        // refused.
        auto key = keys.find(name);
        if (key == keys.end()) return std::nullopt;
        e.key = key->second;
        return e;
    }
    if (e.kind == ReplayEvent::Text) {
        // Takes the rest of the line, so inner spaces survive: "2 text a b" types "a b".
        std::getline(in >> std::ws, e.text);
        return e;
    }
    if (e.kind == ReplayEvent::Shot) {
        // The name may hold spaces. Blanks at its end are trimmed before the suffix test,
        // otherwise "3 shot a.png # first" would leave "a.png " and be refused.
        std::getline(in >> std::ws, e.text);
        while (!e.text.empty() && (e.text.back() == ' ' || e.text.back() == '\t' || e.text.back() == '\r')) e.text.pop_back();
        // The length test refuses a bare ".png"; the suffix must be in lower case.
        if (e.text.size() <= 4 || !e.text.ends_with(".png")) return std::nullopt;  // screenshots are PNG files only
        return e;
    }
    if (e.kind == ReplayEvent::Resize) {
        std::string size;
        in >> size;
        const auto pixels = windowSizeNamed(size);
        if (!pixels) return std::nullopt;
        e.pos = *pixels;
        return e;
    }
    // Only down, move and up get this far. The finger after the position is optional and stays 0
    // when absent.
    if (!(in >> e.pos.x >> e.pos.y)) return std::nullopt;
    in >> e.finger;
    return e;
}

std::optional<Replay> Replay::load(const fs::path& file, const fs::path& shotsFolder) {
    std::string error;
    const auto text = engine::files::readBounded(file, kMaxReplayBytes, error);
    if (!text) {
        engine::log::warn("replay " + file.string() + " cannot be read (" + error + ")");
        return std::nullopt;
    }
    // A bare file name such as "run.txt" has an empty parent, which stands for the current folder.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    return read(*text, file.string(), shotsFolder.empty() ? folder : shotsFolder);
}

Replay Replay::read(std::string_view text, const std::string& origin, const fs::path& shotsFolder) {
    Replay r;
    r.shotsFolder_ = shotsFolder;
    std::istringstream in{std::string(text)};
    std::string line;
    // Counting in the loop header keeps the logged line numbers right across the lines that are
    // skipped.
    for (int number = 1; std::getline(in, line); ++number) {
        // The second test holds when the first character that is not blank is the '#': for "  # x"
        // both searches give 2.
        if (line.find_first_not_of(" \t\r") == std::string::npos || line.find_first_not_of(" \t") == line.find('#')) continue;
        const std::string where = "replay " + origin + ":" + std::to_string(number) + ": ";
        auto e = parseLine(line);
        if (!e) {
            engine::log::warn(where + "cannot read \"" + line + "\"");
        } else if (e->kind == ReplayEvent::Shot && !staysInside(e->text)) {
            engine::log::warn(where + "the shot \"" + e->text + "\" would be written outside " + shotsFolder.string() + "; it is skipped");
        } else {
            r.events_.push_back(*e);
        }
    }
    // feed stops at the first event still to come, so the list must be in time order. The stable
    // sort keeps file order among equal times, so a down and an up both at 1.0 are not swapped.
    std::stable_sort(r.events_.begin(), r.events_.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return r;
}

std::optional<fs::path> Replay::shotFile(const std::string& name) const {
    std::error_code folderError, fileError;
    // The weak form accepts a path whose last parts do not exist yet, as is usual for a screenshot
    // still to be written.
    const fs::path folder = fs::weakly_canonical(shotsFolder_, folderError);
    const fs::path file = fs::weakly_canonical(shotsFolder_ / name, fileError);
    // Compares part by part: for the folder /r/shots, the file /r/shots/a.png uses up the whole
    // folder path and has a.png left over, while /r/shots2/a.png already differs at "shots". A
    // name that resolves to the folder itself leaves nothing over and is refused too.
    const auto [end, inside] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    if (!folderError && !fileError && end == folder.end() && inside != file.end()) return shotsFolder_ / name;
    engine::log::warn("replay: the shot \"" + name + "\" leads outside " + shotsFolder_.string() + " through a link; it is skipped");
    return std::nullopt;
}

ReplayDue Replay::feed(engine::Input& input, float now) {
    ReplayDue due;
    // next_ lives on between calls, so an event is handed over once, and a long frame may deliver
    // several. The small margin absorbs rounding in the summed clock: an event at 0.5 is due when
    // now is 0.4999995.
    for (; next_ < events_.size() && events_[next_].time <= now + 1e-6f; ++next_) {
        const ReplayEvent& e = events_[next_];
        switch (e.kind) {
            case ReplayEvent::Down: input.pointerDown(e.finger, e.pos); break;
            case ReplayEvent::Move: input.pointerMove(e.finger, e.pos); break;
            case ReplayEvent::Up: input.pointerUp(e.finger, e.pos); break;
            case ReplayEvent::Key: input.key(e.key); break;
            case ReplayEvent::Text: input.text(e.text); break;
            case ReplayEvent::Shot:
                // A refused shot still counts as played, so it is not tried again on the next
                // frame.
                if (auto file = shotFile(e.text)) due.shots.push_back(std::move(*file));
                break;
            case ReplayEvent::Resize: due.resize = e.pos; break;
        }
    }
    return due;
}

}  // namespace app

// A replay of timed pointer and key events, read from a text file and fed to the engine's input.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace app {

// One line of a replay file: "<seconds> down|move|up <x> <y> [finger]" or "<seconds> key back|fullscreen|copy|paste",
// "<seconds> text <utf-8 text>", or "<seconds> shot <file>.png" (a screenshot of the frame drawn at that time).
// Positions are window pixels, y down; '#' starts a comment.
struct ReplayEvent {
    enum Kind { Down, Move, Up, Key, Text, Shot } kind = Down;
    float time = 0;
    engine::Vec2 pos;
    int finger = 0;
    engine::Key key = engine::Key::Back;
    std::string text;
};

class Replay {
public:
    // Reads a replay; bad lines are logged with their line number and skipped. Nothing when the file is unreadable.
    static std::optional<Replay> load(const std::filesystem::path& file);
    // Reads the text of a replay file; bad lines are logged as origin:line and skipped.
    static Replay read(std::string_view text, const std::string& origin);
    static std::optional<ReplayEvent> parseLine(const std::string& line);

    // Feeds every event whose time has come (time in seconds since the start of the run); returns the
    // screenshot files due, to be written once this frame is drawn.
    std::vector<std::filesystem::path> feed(engine::Input& input, float now);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<ReplayEvent>& events() const { return events_; }

private:
    std::vector<ReplayEvent> events_;
    size_t next_ = 0;
};

}  // namespace app

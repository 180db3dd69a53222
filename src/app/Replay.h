// A replay of timed pointer and key events, read from a text file and fed to the engine's input.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace app {

// One line of a replay file: "<seconds> down|move|up <x> <y> [finger]" or "<seconds> key NAME" (back, fullscreen, copy,
// paste, backspace, enter, left, right, up, down, tab, backtab), "<seconds> text <utf-8 text>", "<seconds> shot
// <file>.png" (a screenshot of the frame drawn at that time), or "<seconds> resize <W>x<H>" (the window resized, as
// when a device turns). Positions are window pixels, y down; '#' starts a comment.
struct ReplayEvent {
    enum Kind { Down, Move, Up, Key, Text, Shot, Resize } kind = Down;
    float time = 0;
    engine::Vec2 pos;  // a pointer's position, or a resize's width and height
    int finger = 0;
    engine::Key key = engine::Key::Back;
    std::string text;
};

// What a frame of a replay asks of the window: screenshots to write once the frame is drawn, and a new size.
struct ReplayDue {
    std::vector<std::filesystem::path> shots;
    std::optional<engine::Vec2> resize;
};

// The longest replay file read: some hundred thousand events.
inline constexpr std::size_t kMaxReplayBytes = 4 * 1024 * 1024;

class Replay {
public:
    // Reads a replay of at most kMaxReplayBytes; bad lines are logged with their line number and skipped. Its shots
    // are written under shotsFolder, or the replay's own folder when that is empty. Nothing (with a log line) when
    // the file cannot be read: missing, too long, or not a regular file (a FIFO, a device).
    static std::optional<Replay> load(const std::filesystem::path& file, const std::filesystem::path& shotsFolder = {});
    // Reads the text of a replay file; bad lines are logged as origin:line and skipped, and so are shots whose name
    // would leave shotsFolder (absolute, or with a ".." part).
    static Replay read(std::string_view text, const std::string& origin, const std::filesystem::path& shotsFolder = ".");
    static std::optional<ReplayEvent> parseLine(const std::string& line);

    // Feeds every event whose time has come (time in seconds since the start of the run); returns the
    // screenshot files due, to be written once this frame is drawn, each inside the shots folder (a shot that a
    // link would lead out of it is skipped with a log line), and the last window size asked for.
    ReplayDue feed(engine::Input& input, float now);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<ReplayEvent>& events() const { return events_; }

private:
    // The file a shot's name stands for, when it lies inside the shots folder once links are resolved.
    std::optional<std::filesystem::path> shotFile(const std::string& name) const;

    std::vector<ReplayEvent> events_;
    std::filesystem::path shotsFolder_;
    size_t next_ = 0;
};

}  // namespace app

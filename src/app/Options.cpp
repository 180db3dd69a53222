// Command-line options through CLI11, with the numbers CLI11 hands over as text parsed whole.
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/Version.h"
#include "core/Dates.h"

namespace app {
namespace {
namespace fs = std::filesystem;

// from_chars stops at the first character it cannot use, so comparing its end with the text's end
// is what refuses "540x". It skips no spaces and takes no plus sign, while a minus is read for
// signed types. A number too large for T comes back as an error, not as a wrapped value.
template <class T>
std::optional<T> whole(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// "WxH" into o.width and o.height, each side a whole number in range for the run (headless or on a display).
void parseWindow(const std::string& text, Options& o) {
    // Split at the first x: "720x1280" gives 720 and 1280, while "720x12x8" leaves "12x8" for the
    // height, which wholeInt refuses. Text without an x leaves both sides empty and takes the same
    // error.
    const auto x = text.find('x');
    const auto w = x == std::string::npos ? std::nullopt : wholeInt(std::string_view(text).substr(0, x));
    const auto h = x == std::string::npos ? std::nullopt : wholeInt(std::string_view(text).substr(x + 1));
    if (!w || !h) throw CLI::ValidationError("--window", "expected WxH in whole pixels, for example 720x1280 (got \"" + text + "\")");
    // Depends on o.headless, so this must run after the whole command line is parsed; then
    // --headless counts even when it stands after --window.
    const int most = o.headless ? kMaxHeadlessSide : kMaxWindowSide;
    if (*w < kMinWindowSide || *h < kMinWindowSide || *w > most || *h > most)
        throw CLI::ValidationError("--window", "each side must be " + std::to_string(kMinWindowSide) + " to " + std::to_string(most) +
                                                   " pixels" + (o.headless ? " headless" : ""));
    o.width = *w;
    o.height = *h;
}

void parseFixedDt(const std::string& text, Options& o) {
    const auto dt = wholeFloat(text);
    if (!dt) throw CLI::ValidationError("--fixed-dt", "expected a number of seconds (got \"" + text + "\")");
    // 0 is refused and 1 is accepted. The width and height, like this value, are stored only after
    // their checks pass.
    if (!(*dt > 0 && *dt <= 1)) throw CLI::ValidationError("--fixed-dt", "expected seconds above 0, at most 1");
    o.fixedDt = *dt;
}

// --archive reads a zip file; a folder there (even "/") would be walked whole before the first frame.
const CLI::Validator kNotAFolder(
    [](std::string& path) {
        // With an error code the query does not throw: a path that cannot be examined counts as no
        // folder and passes this check. For CLI11 an empty string means accepted and other text is
        // the error message.
        std::error_code ec;
        return fs::is_directory(path, ec) ? "--archive takes a zip file, not a folder (give a folder with --assets)" : std::string();
    },
    "FILE.zip");
}  // namespace

std::optional<int> wholeInt(std::string_view text) { return whole<int>(text); }

// Through strtof rather than from_chars, which the browser build's standard library lacks for floating point; only
// plain decimal numbers are taken (no spaces, signs before them, hexadecimal, infinities or NaN).
std::optional<float> wholeFloat(std::string_view text) {
    // The character filter keeps out what strtof would accept, such as leading spaces, "inf" and
    // "0x10". It does not check the shape: "-" or "1e" gets through here and is refused below,
    // where the end of the parsed number falls short of the text.
    if (text.empty() || text.front() == '+' || text.find_first_not_of("0123456789.-eE") != std::string_view::npos) return std::nullopt;
    // strtof needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    // strtof leaves errno alone on success, so an old ERANGE would otherwise refuse a good number.
    // With it cleared, "1e99" is caught as out of range.
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
    Options o;
    // These two are taken as text and parsed after cli.parse, by the stricter functions above.
    std::string window;
    std::string fixedDt;
    CLI::App cli{"Tavrel, a sliding-block puzzle game"};
    cli.set_version_flag("--version", std::string("tavrel ") + kVersion);
    cli.add_option("--scene", o.scene, "start scene (a scene asset name such as Boot or Game)");
    // Kept so that --archive can exclude it: giving both options is a parse error.
    auto* assets = cli.add_option("--assets", o.assets, "asset folder (default: the one beside the executable)");
    cli.add_option("--archive", o.archive, "zip archive of the asset folder, read in place of the folder")
        ->excludes(assets)
        ->check(kNotAFolder);
    cli.add_option("--prefs", o.prefs, "preference database file");
    cli.add_option("--settings", o.settings, "JSON file of settings that replace the built-in ones (merge patch)")
        ->check(CLI::ExistingFile);
    cli.add_option("--window", window, "window size in pixels, WxH (default 540x960)");
    cli.add_flag("--headless", o.headless, "offscreen video and dummy audio");
    // The range applies only to a value given on the command line, so the default of -1 stands
    // although -1 cannot be typed. 0 is accepted.
    cli.add_option("--frames", o.frames, "quit after N frames (at most a billion)")->check(CLI::Range(0L, kMaxFrames));
    cli.add_option("--fixed-dt", fixedDt, "fixed frame time in seconds");
    // Refuses 0 and takes every other value of a 32-bit unsigned number.
    cli.add_option("--seed", o.seed, "seed of the random choices such as the backgrounds (default: 1 with --fixed-dt, else random)")
        ->check(CLI::Range(1u, 4294967295u));
    cli.add_option("--input", o.input, "replay of timed pointer and key events")->check(CLI::ExistingFile);
    cli.add_option("--shots", o.shots, "folder the replay's shots are written under (default: the replay's folder)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--screenshot", o.screenshot, "PNG of the last frame, written at exit");
    cli.add_option("--dump", o.dump, "JSON of the object tree and published state, written at exit");
    // Only checks that the text parses as a date; the option itself keeps the text.
    cli.add_option("--date", o.date, "the date taken as today, YYYY-MM-DD (default: the local date)")
        ->check(CLI::Validator([](std::string& text) { return dates::parse(text) ? std::string() : "expected a date YYYY-MM-DD"; },
                               "YYYY-MM-DD"));
    cli.add_option("--open", o.open, "start on the board of a code (as the main menu's code panel does)");
    try {
        // CLI11 throws for --help and --version as well as for errors, and the two parsers below
        // throw its ValidationError, so one handler serves them all. cli.exit prints the message
        // and gives the code, 0 for help and version.
        cli.parse(argc, argv);
        if (!window.empty()) parseWindow(window, o);
        if (!fixedDt.empty()) parseFixedDt(fixedDt, o);
    } catch (const CLI::ParseError& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    return o;
}

}  // namespace app

// Command-line options through CLI11.
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include "app/Version.h"

namespace app {

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
    Options o;
    std::string window;
    std::string fixedDt;
    CLI::App cli{"Tavrel, a sliding-block puzzle game"};
    cli.set_version_flag("--version", std::string("tavrel ") + kVersion);
    cli.add_option("--scene", o.scene, "start scene (a scene asset name such as Boot or Game)");
    auto* assets = cli.add_option("--assets", o.assets, "asset folder (default: the one beside the executable)");
    cli.add_option("--archive", o.archive, "zip archive of the asset folder, read in place of the folder")->excludes(assets);
    cli.add_option("--prefs", o.prefs, "preference database file");
    cli.add_option("--settings", o.settings, "JSON file of settings that replace the built-in ones (merge patch)")
        ->check(CLI::ExistingFile);
    cli.add_option("--window", window, "window size in pixels, WxH (default 540x960)");
    cli.add_flag("--headless", o.headless, "offscreen video and dummy audio");
    cli.add_option("--frames", o.frames, "quit after N frames (at most a billion)")->check(CLI::Range(0L, kMaxFrames));
    cli.add_option("--fixed-dt", fixedDt, "fixed frame time in seconds");
    cli.add_option("--input", o.input, "replay of timed pointer and key events")->check(CLI::ExistingFile);
    cli.add_option("--screenshot", o.screenshot, "PNG of the last frame, written at exit");
    cli.add_option("--dump", o.dump, "JSON of the object tree and published state, written at exit");
    try {
        cli.parse(argc, argv);
        if (!window.empty() && std::sscanf(window.c_str(), "%dx%d", &o.width, &o.height) != 2)
            throw CLI::ValidationError("--window", "expected WxH, for example 720x1280");
        if (o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192)
            throw CLI::ValidationError("--window", "each side must be 64 to 8192 pixels");
        if (!fixedDt.empty()) {
            o.fixedDt = std::stof(fixedDt);
            if (!(*o.fixedDt > 0 && *o.fixedDt <= 1)) throw CLI::ValidationError("--fixed-dt", "expected seconds above 0, at most 1");
        }
    } catch (const CLI::ParseError& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    } catch (const std::exception&) {
        exitCode = cli.exit(CLI::ValidationError("--fixed-dt", "expected a number of seconds"));
        return std::nullopt;
    }
    return o;
}

}  // namespace app

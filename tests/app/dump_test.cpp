// The exit dump: text that is not UTF-8 is written with replacement characters, and a write that fails (a full
// disk, a folder in the file's place) is reported.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Dump.h"
#include "engine/runtime/Log.h"

namespace {
namespace fs = std::filesystem;

TEST(Dump, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    engine::Engine engine;
    engine.publish("editor", [] { return nlohmann::json{{"record", std::string("{\"w\":\xff\xfe 6}\xc3")}}; });
    const fs::path file = fs::temp_directory_path() / ("tavrel-dump-" + std::to_string(::getpid()) + ".json");
    ASSERT_TRUE(app::writeDump(engine, file));
    std::ifstream in(file, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    fs::remove(file);
    const auto dump = nlohmann::json::parse(text, nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["state"]["editor"]["record"], "{\"w\":\xEF\xBF\xBD\xEF\xBF\xBD 6}\xEF\xBF\xBD");
}

TEST(Dump, AWriteThatFailsIsReported) {
    engine::log::setQuiet(true);
    engine::Engine engine;
    for (const fs::path& file : {fs::path("/dev/full"), fs::temp_directory_path()}) {
        if (file == "/dev/full" && !fs::exists(file)) continue;
        engine::log::clear();
        EXPECT_FALSE(app::writeDump(engine, file)) << file;
        EXPECT_TRUE(engine::log::contains("dump " + file.string() + " cannot be written")) << file;
    }
    engine::log::setQuiet(false);
}

}  // namespace

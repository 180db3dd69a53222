// The system's language, with or without a region, chooses its file among the scenes' languages.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "engine/assets/Assets.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "services/Localization.h"

namespace fs = std::filesystem;

namespace {
const fs::path kAssets = TAVREL_ASSET_DIR;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Calls `visit` on every object of a scene or template file's JSON.
template <class Visit>
void eachObject(const nlohmann::json& node, const Visit& visit) {
    if (node.is_object()) visit(node);
    if (node.is_object() || node.is_array())
        for (const auto& child : node) eachObject(child, visit);
}

std::vector<fs::path> sceneFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets))
        if (const std::string name = entry.path().filename().string(); name.ends_with(".scene.json") || name.ends_with(".template.json"))
            files.push_back(entry.path());
    return files;
}

// The Localization component's language list of every scene that has one, by the scene file's name.
std::map<std::string, std::vector<std::string>> languageLists() {
    std::map<std::string, std::vector<std::string>> lists;
    for (const fs::path& file : sceneFiles())
        eachObject(nlohmann::json::parse(readFile(file)), [&](const nlohmann::json& o) {
            if (o.value("type", "") == "Localization") lists[file.filename().string()] = o.value("languages", std::vector<std::string>{});
        });
    return lists;
}
}  // namespace

TEST(LanguageFiles, TheSystemsLanguageWithOrWithoutARegionChoosesItsFile) {
    engine::log::setQuiet(true);
    engine::assets::setRoot(kAssets);
    engine::Engine engine;
    Localization* l = engine.create("loc")->add<Localization>();
    l->languages = languageLists().at("MainMenu.scene.json");
    struct Case {
        const char* code;  // as the system gives it
        const char* file;  // the language chosen; nullptr: none, so English at start-up
    };
    const Case cases[] = {{"fr", "French"},        {"fr_FR", "French"},     {"FR-ca", "French"},  {"de_AT", "German"},
                          {"pt-BR", "Portuguese"}, {"pt_PT", "Portuguese"}, {"it_IT", "Italian"}, {"es_MX", "Spanish"},
                          {"en_GB", "English"},    {"french", nullptr},     {"nl_NL", nullptr}};
    for (const Case& c : cases) {
        int id = -1;
        for (size_t i = 0; c.file && i < l->languages.size(); ++i)
            if (engine::assets::baseName(l->languages[i]) == c.file) id = int(i);
        ASSERT_TRUE(!c.file || id >= 0) << c.file;
        EXPECT_EQ(l->LanguageOf(c.code), id) << c.code;
        setenv("LANGUAGE", c.code, 1);
        GameManager::getInstance().initLocalize();
        const std::string chosen = std::string("lang/") + (c.file ? c.file : "English") + ".txt";
        ASSERT_NE(l->CurrentData(), nullptr);
        EXPECT_TRUE(*l->CurrentData() == parseLanguageFile(readFile(kAssets / chosen), chosen))
            << c.code << " chose the language whose PLAY is " << l->GetString("btnStart");
    }
    unsetenv("LANGUAGE");
    engine::log::setQuiet(false);
}

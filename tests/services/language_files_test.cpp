// The real language files: each has English's keys in English's order with its placeholders and line breaks, every
// English key is read by the code or a scene, every scene lists every language, and the system's language (with or
// without a region) chooses its file.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "engine/assets/Assets.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "services/Localization.h"

namespace fs = std::filesystem;
using Problems = std::vector<std::string>;

namespace {
const fs::path kAssets = TAVREL_ASSET_DIR;
const fs::path kSources = TAVREL_SOURCE_DIR;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The keys of a language file in their order, repeats kept; each line is read by the game's own parser.
std::vector<std::string> keysInOrder(const std::string& text) {
    std::vector<std::string> keys;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        for (const auto& entry : parseLanguageFile(line, "line")) keys.push_back(entry.first);
    return keys;
}

std::set<std::string> placeholdersIn(const std::string& value) {
    static const std::regex placeholder(R"(\{[A-Za-z]+\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(value.begin(), value.end(), placeholder); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

// What a language file gets wrong against English: keys missing, extra, repeated or out of English's order, and
// values whose placeholders ("{moves}", filled in by the code) or count of line breaks (the labels are laid out for
// them) are not English's.
Problems problemsOf(const std::string& english, const std::string& other) {
    Problems problems;
    const std::vector<std::string> ours = keysInOrder(english), theirs = keysInOrder(other);
    const std::set<std::string> ourKeys(ours.begin(), ours.end()), theirKeys(theirs.begin(), theirs.end());
    for (const std::string& key : ours)
        if (!theirKeys.contains(key)) problems.push_back("missing " + key);
    std::set<std::string> seen;
    std::vector<std::string> sharedInTheirOrder, sharedInOurOrder;
    for (const std::string& key : theirs) {
        if (!ourKeys.contains(key))
            problems.push_back("extra " + key);
        else if (!seen.insert(key).second)
            problems.push_back("repeated " + key);
        else
            sharedInTheirOrder.push_back(key);
    }
    for (const std::string& key : ours)
        if (theirKeys.contains(key)) sharedInOurOrder.push_back(key);
    const auto [at, _] =
        std::mismatch(sharedInOurOrder.begin(), sharedInOurOrder.end(), sharedInTheirOrder.begin(), sharedInTheirOrder.end());
    if (at != sharedInOurOrder.end()) problems.push_back("out of order from " + *at);

    const LanguageTable ourTable = parseLanguageFile(english, "English"), theirTable = parseLanguageFile(other, "other");
    for (const auto& [key, value] : ourTable) {
        const auto it = theirTable.find(key);
        if (it == theirTable.end()) continue;
        if (placeholdersIn(value) != placeholdersIn(it->second)) problems.push_back("placeholders of " + key);
        if (std::count(value.begin(), value.end(), '\n') != std::count(it->second.begin(), it->second.end(), '\n'))
            problems.push_back("line breaks of " + key);
    }
    return problems;
}

// The calls whose string arguments are localization keys: Localization's own, and the helpers that look up the key
// they are given: setLabel (the hint panel's labels), setChildLabel (the shop's), say (the hint panel's and the
// shop's notices) and textWith (the editor's lines with a placeholder).
const std::set<std::string> kKeyedCalls{"Get", "GetString", "setLabel", "setChildLabel", "say", "textWith"};

// The string literals among the arguments of keyed calls in C++ source; comments, character literals, raw strings and
// digit separators are stepped over, so a key in a comment or an object's name elsewhere does not count.
std::set<std::string> keysReadIn(std::string_view source) {
    enum class Kind { Name, String, Open, Close, Other };
    std::vector<std::pair<Kind, std::string>> tokens;
    const auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t i = 0; i < source.size();) {
        const std::string_view rest = source.substr(i);
        if (rest.starts_with("//")) {
            i = std::min(source.size(), source.find('\n', i));
        } else if (rest.starts_with("/*")) {
            const size_t end = source.find("*/", i + 2);
            i = end == std::string_view::npos ? source.size() : end + 2;
        } else if (std::isdigit(static_cast<unsigned char>(source[i]))) {  // 1'000'000 is a number, not a character
            while (i < source.size() && (isWord(source[i]) || source[i] == '\'' || source[i] == '.')) ++i;
        } else if (isWord(source[i])) {
            size_t end = i;
            while (end < source.size() && isWord(source[end])) ++end;
            const std::string name(source.substr(i, end - i));
            i = end;
            if (name.ends_with('R') && i < source.size() && source[i] == '"') {  // R"delimiter( ... )delimiter"
                const size_t open = source.find('(', i);
                if (open == std::string_view::npos) break;
                const std::string close = ")" + std::string(source.substr(i + 1, open - i - 1)) + "\"";
                const size_t closed = source.find(close, open);
                i = closed == std::string_view::npos ? source.size() : closed + close.size();
                tokens.emplace_back(Kind::Other, "");
            } else {
                tokens.emplace_back(Kind::Name, name);
            }
        } else if (source[i] == '"' || source[i] == '\'') {
            const char quote = source[i];
            std::string text;
            for (++i; i < source.size() && source[i] != quote; ++i) {
                if (source[i] == '\\') ++i;
                if (i < source.size()) text += source[i];
            }
            ++i;
            tokens.emplace_back(quote == '"' ? Kind::String : Kind::Other, text);
        } else {
            const char c = source[i++];
            if (!std::isspace(static_cast<unsigned char>(c)))
                tokens.emplace_back(c == '(' ? Kind::Open : c == ')' ? Kind::Close : Kind::Other, "");
        }
    }
    std::set<std::string> keys;
    for (size_t t = 0; t + 1 < tokens.size(); ++t) {
        if (tokens[t].first != Kind::Name || !kKeyedCalls.contains(tokens[t].second) || tokens[t + 1].first != Kind::Open) continue;
        for (size_t a = t + 2, depth = 1; a < tokens.size() && depth > 0; ++a) {
            if (tokens[a].first == Kind::Open) ++depth;
            if (tokens[a].first == Kind::Close) --depth;
            if (tokens[a].first == Kind::String) keys.insert(tokens[a].second);
        }
    }
    return keys;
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

// The keys of the TextLocalizer components of every scene and template file.
std::set<std::string> keysOfSceneLabels() {
    std::set<std::string> keys;
    for (const fs::path& file : sceneFiles())
        eachObject(nlohmann::json::parse(readFile(file)), [&](const nlohmann::json& o) {
            if (o.value("type", "") == "TextLocalizer" && o.contains("key") && o["key"].is_string())
                keys.insert(o["key"].get<std::string>());
        });
    return keys;
}

// Keys the code builds or takes from a table instead of writing them in a keyed call.
struct BuiltKeys {
    const char* pattern;
    const char* where;
};
const BuiltKeys kBuiltKeys[] = {
    // The difficulty buttons' object names are their keys: LevelMenu.cpp's kDifficultyButtons, looked up by name.
    {"btn(easy|medium|advanced|hard|expert)", "LevelMenu.cpp, kDifficultyButtons"},
    // The shop's three priced rows: "price" + n and "price" + n + "Tip".
    {"price[0-2](Tip)?", "PanelBuyCoin.cpp, onCreated"},
};

// The Localization component's language list of every scene that has one, by the scene file's name.
std::map<std::string, std::vector<std::string>> languageLists() {
    std::map<std::string, std::vector<std::string>> lists;
    for (const fs::path& file : sceneFiles())
        eachObject(nlohmann::json::parse(readFile(file)), [&](const nlohmann::json& o) {
            if (o.value("type", "") == "Localization") lists[file.filename().string()] = o.value("languages", std::vector<std::string>{});
        });
    return lists;
}

std::vector<fs::path> languageFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kAssets / "lang"))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    return files;
}
}  // namespace

TEST(LanguageFiles, ACheckAgainstEnglishFindsEveryKindOfFault) {
    engine::log::setQuiet(true);  // the parser logs the repeated key
    const std::string english = "a = A\nb = B {moves}\nc = C\\nC\n";
    struct Case {
        const char* other;
        Problems problems;
    };
    const Case cases[] = {
        {"a = X\nb = X {moves}\nc = X\\nX\n", {}},
        {"a = X\nc = X\\nX\n", {"missing b"}},
        {"a = X\nb = X {moves}\nc = X\\nX\nd = X\n", {"extra d"}},
        {"a = X\nb = X {moves}\na = Y\nc = X\\nX\n", {"repeated a"}},
        {"b = X {moves}\na = X\nc = X\\nX\n", {"out of order from a"}},
        {"a = X\nb = X {move}\nc = X\\nX\n", {"placeholders of b"}},
        {"a = X\\nX\nb = X {moves}\nc = X X\n", {"line breaks of a", "line breaks of c"}},
        {"a = X\nb = X\n", {"missing c", "placeholders of b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(problemsOf(english, c.other), c.problems) << c.other;
    engine::log::setQuiet(false);
}

TEST(LanguageFiles, EveryLanguageHasEnglishsKeysInOrderWithItsPlaceholdersAndLineBreaks) {
    const std::string english = readFile(kAssets / "lang" / "English.txt");
    ASSERT_GT(keysInOrder(english).size(), 50u);
    for (const fs::path& file : languageFiles()) EXPECT_EQ(problemsOf(english, readFile(file)), Problems{}) << file.filename();
}

TEST(LanguageFiles, TheSourceScanFindsTheKeysOfKeyedCallsOnly) {
    struct Case {
        const char* source;
        std::set<std::string> keys;
    };
    const Case cases[] = {
        {R"(labels::set(t, Localization::Get("a") + " " + code);)", {"a"}},
        {R"(Get(won ? "a" : "b"); textWith("c", "{moves}", n);)", {"a", "b", "c", "{moves}"}},
        {R"(setLabel(panel, "btnYes", "btnyes"); find("btnBack");)", {"btnYes", "btnyes"}},
        {"// Get(\"a\")\n/* say(\"b\") */ Get(x);", {}},
        {R"-(Get(R"(say("a"))"); auto n = 1'000; Get('"', "b");)-", {"b"}},
        {R"(Get(difficultyKey(d)) + Get(kNames[1]);)", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(keysReadIn(c.source), c.keys) << c.source;
}

TEST(LanguageFiles, EveryEnglishKeyIsReadByTheCodeOrAScene) {
    std::set<std::string> read = keysOfSceneLabels();
    for (const auto& entry : fs::recursive_directory_iterator(kSources))
        if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h") read.merge(keysReadIn(readFile(entry.path())));
    const std::vector<std::string> keys = keysInOrder(readFile(kAssets / "lang" / "English.txt"));
    ASSERT_GT(keys.size(), 50u);
    std::vector<std::string> unread;
    for (const std::string& key : keys)
        if (!read.contains(key) && std::none_of(std::begin(kBuiltKeys), std::end(kBuiltKeys),
                                                [&](const BuiltKeys& b) { return std::regex_match(key, std::regex(b.pattern)); }))
            unread.push_back(key);
    EXPECT_EQ(unread, std::vector<std::string>{}) << "keys no keyed call in src/, no TextLocalizer in assets/ and no built key reads";
    for (const BuiltKeys& b : kBuiltKeys)  // a built key that is no longer in English is a stale line here
        EXPECT_TRUE(
            std::any_of(keys.begin(), keys.end(), [&](const std::string& key) { return std::regex_match(key, std::regex(b.pattern)); }))
            << b.pattern << " (" << b.where << ")";
}

TEST(LanguageFiles, EverySceneListsEveryLanguageFileWithEnglishFirstAndSpanishSecond) {
    const auto lists = languageLists();
    ASSERT_GE(lists.size(), 4u);
    const std::vector<std::string>& list = lists.begin()->second;
    for (const auto& [scene, languages] : lists) EXPECT_EQ(languages, list) << scene << " against " << lists.begin()->first;
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0], "lang/English");
    EXPECT_EQ(list[1], "lang/Spanish");
    std::set<std::string> files;
    for (const fs::path& file : languageFiles()) files.insert("lang/" + file.stem().string());
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()), files);
    EXPECT_EQ(files.size(), list.size());
}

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
    // SDL reads LANG before LANGUAGE on Linux: a neutral LANG leaves the choice to the case.
    const char* lang = std::getenv("LANG");
    const std::string savedLang = lang ? lang : "";
    setenv("LANG", "C", 1);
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
    if (lang)
        setenv("LANG", savedLang.c_str(), 1);
    else
        unsetenv("LANG");
    engine::log::setQuiet(false);
}

// Language file format, language choice and lookups, and the one-per-scene rule.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "engine/assets/Assets.h"
#include "engine/runtime/Log.h"
#include "services/Localization.h"

using namespace engine;

TEST(LanguageFile, FormatEdgeCases) {
    // Ten lines give seven entries: the line without an equals sign and the empty one are skipped,
    // and the second "dup" loses to the first. A line splits at its first equals sign, so
    // "formula" keeps "a=b=c". The doubled backslashes put a backslash and an n into the text,
    // which the parser turns into a line break.
    const LanguageTable t = parseLanguageFile(
        "title = Hello\r\n"
        "formula=a=b=c\n"
        "two=one\\ntwo\\nthree\n"
        "no equals sign here\n"
        "\n"
        "  spaced key   =   spaced value  \r\n"
        "=empty key\n"
        "dup=first\n"
        "dup=second\n"
        "last=no line feed",
        "test");
    EXPECT_EQ(t.at("title"), "Hello");
    EXPECT_EQ(t.at("formula"), "a=b=c");
    EXPECT_EQ(t.at("two"), "one\ntwo\nthree");
    EXPECT_EQ(t.at("spaced key"), "spaced value");
    EXPECT_EQ(t.at(""), "empty key");
    EXPECT_EQ(t.at("dup"), "first");
    EXPECT_EQ(t.at("last"), "no line feed");
    EXPECT_EQ(t.size(), 7u);
}

class Localizing : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() / ("tavrel-lang-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "lang");
        std::ofstream(dir / "lang" / "English.txt") << "hello = Hello\nonly = English only\n";
        // "only" is left out here on purpose, to test a key that the chosen language lacks.
        std::ofstream(dir / "lang" / "Spanish.txt") << "hello = Hola\n";
        assets::setRoot(dir);
        log::setQuiet(true);
        log::clear();
    }
    void TearDown() override {
        // The quiet setting outlives the fixture, so it is put back for the tests that follow.
        log::setQuiet(false);
        std::filesystem::remove_all(dir);
    }
    Localization* make(const std::string& objectName) {
        auto* l = engine.create(objectName)->add<Localization>();
        // The list can be set after the component is added, because no file is loaded until a
        // language is chosen.
        l->languages = {"lang/English", "lang/Spanish"};
        return l;
    }
    std::filesystem::path dir;
    Engine engine;
};

TEST_F(Localizing, FirstLookupChoosesLanguageZeroAndRaisesTheEventOnce) {
    Localization* l = make("loc");
    int raised = 0;
    // Subscribed before any lookup, since the first lookup itself chooses language 0 and raises
    // the event; the second finds the data loaded and stays silent.
    l->subscribe([&] { ++raised; });
    EXPECT_EQ(l->CurrentData(), nullptr);
    EXPECT_EQ(Localization::Get("hello"), "Hello");
    EXPECT_EQ(Localization::Get("hello"), "Hello");
    EXPECT_EQ(raised, 1);
    l->SetLanguage(1);
    EXPECT_EQ(l->GetString("hello"), "Hola");
    EXPECT_EQ(l->GetString("only"), "only");  // missing keys come back as the key
    EXPECT_EQ(raised, 2);
    l->SetLanguage(2);  // one past the end: nothing changes, nothing is raised
    l->SetLanguage(-1);
    EXPECT_EQ(l->GetString("hello"), "Hola");
    EXPECT_EQ(raised, 2);
}

TEST_F(Localizing, OnePerSceneAndAWarningWhenThereIsNone) {
    // This has to run before the first make(), while the scene still has no instance. Lookups then
    // hand back the key.
    EXPECT_EQ(Localization::Instance(), nullptr);
    EXPECT_TRUE(log::contains("An instance of Localization is needed in the scene, but there is none."));
    EXPECT_EQ(Localization::Get("hello"), "hello");
    Localization* first = make("first");
    make("second");
    // The check for the second object's removal comes after a frame has run.
    engine.tick(0.016f);
    EXPECT_EQ(Localization::Instance(), first);
    EXPECT_EQ(engine.find("second"), nullptr);  // the second destroyed its own object
    EXPECT_NE(engine.find("first"), nullptr);
}

TEST_F(Localizing, StartUpChoosesTheSystemsLanguageWhenTheGameHasItAndEnglishOtherwise) {
    struct Case {
        const char* wanted;  // the system's languages, most wanted first
        const char* hello;
    };
    Localization* l = make("loc");
    int raised = 0;
    l->subscribe([&] { ++raised; });
    // A colon separates the wanted languages, and the first one the game has wins: "fr_FR:es_MX"
    // passes over French and takes Spanish, while "en_GB:es_ES" stops at English. "de_DE" matches
    // nothing and falls back to English.
    for (const Case c : {Case{"es_ES", "Hola"}, Case{"fr_FR:es_MX", "Hola"}, Case{"de_DE", "Hello"}, Case{"en_GB:es_ES", "Hello"}}) {
        setenv("LANGUAGE", c.wanted, 1);
        GameManager::getInstance().initLocalize();
        EXPECT_EQ(l->GetString("hello"), c.hello) << c.wanted;
    }
    // The variable belongs to the whole process and would otherwise steer later tests.
    unsetenv("LANGUAGE");
    // One event for each of the four cases, even though the last two both end in English: choosing
    // the current language again still raises it.
    EXPECT_EQ(raised, 4);
}

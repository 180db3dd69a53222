// A fresh run for each test: new engine, new game singletons, a real preference file and asset root in a temporary folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/TavrelData.h"
#include "engine/assets/Assets.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"

class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("tavrel-core-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "assets" / "tavrel");
        engine::assets::setRoot(dir / "assets");
        engine::PrefStore::instance().open(dir / "prefs.sqlite");
        GameData::destroyInstance();
        GameManager::destroyInstance();
        TavrelData::destroyInstance();
        GameData::difficulty = 0;
        engine::log::setQuiet(true);
        engine::log::clear();
    }
    void TearDown() override {
        engine::log::setQuiet(false);
        std::filesystem::remove_all(dir);
    }
    // Writes a catalogue text asset "tavrel/<difficulty>".
    void writeCatalogue(int d, const std::string& text) const {
        std::ofstream(dir / "assets" / "tavrel" / (std::to_string(d) + ".txt"), std::ios::binary) << text;
    }
    engine::PrefStore& prefs() { return engine::PrefStore::instance(); }
    GameData& game() { return GameData::getInstance(); }

    std::filesystem::path dir;
    engine::Engine engine;
};

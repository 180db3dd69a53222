// A fresh run for each test: new engine, a new run of the game, a real preference file and asset root in a temporary folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/GameRun.h"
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
        freshRun();
        engine::log::setQuiet(true);
        engine::log::clear();
    }
    void TearDown() override {
        run_.reset();
        engine::log::setQuiet(false);
        std::filesystem::remove_all(dir);
    }
    // Writes a catalogue text asset "tavrel/<difficulty>".
    void writeCatalogue(int d, const std::string& text) const {
        std::ofstream(dir / "assets" / "tavrel" / (std::to_string(d) + ".txt"), std::ios::binary) << text;
    }
    // A new run over the same store, as a new launch of the game makes.
    void freshRun() {
        run_.reset();
        run_ = std::make_unique<GameRun>();
    }
    engine::PrefStore& prefs() { return engine::PrefStore::instance(); }
    GameRun& run() { return *run_; }
    GameData& game() { return run_->data; }

    std::filesystem::path dir;
    engine::Engine engine;

private:
    std::unique_ptr<GameRun> run_;
};

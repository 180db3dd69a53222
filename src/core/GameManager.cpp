// The run-wide manager: start-up loading of the saved progress.
#include "core/GameManager.h"

#include <string>

#include "core/GameData.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "services/Localization.h"

bool GameManager::inited = false;
std::unique_ptr<GameManager> GameManager::instance;

GameManager& GameManager::getInstance() {
    if (!instance) {
        instance = std::make_unique<GameManager>();
        if (engine::Engine::exists()) instance->music = engine::Engine::current().find("music");
    }
    return *instance;
}

void GameManager::destroyInstance() {
    instance.reset();
    inited = false;
}

void GameManager::init() {
    if (inited) return;
    initLocalize();
    auto& g = GameData::getInstance();
    auto& prefs = engine::PrefStore::instance();
    g.levelStates.clear();
    for (size_t d = 0; d < GameData::totalLevel.size(); ++d) {
        auto& states = g.levelStates.emplace_back();
        for (int l = 0; l < GameData::totalLevel[d]; ++l)
            states.push_back(prefs.readInt("tavrel_" + std::to_string(d) + "_" + std::to_string(l), 0));
    }
    g.levelPass.clear();
    for (size_t d = 0; d < GameData::totalLevel.size(); ++d) g.levelPass.push_back(prefs.readInt("levelPassed" + std::to_string(d), 0));
    g.bestScore = g.completedLevels();
    engine::log::info("bestScore is:" + std::to_string(g.bestScore));
    g.isSoundOn = prefs.readInt("sound", 0);
    g.isSfxOn = prefs.readInt("sfx", 0);
    g.tipRemain = prefs.readInt("tipRemain", 3);
    initGameCenter();
    inited = true;
}

void GameManager::initLocalize() {
    if (Localization* l = Localization::Instance()) l->SetLanguage(GameData::getInstance().GetSystemLaguage());
}

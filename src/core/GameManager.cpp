// The run-wide manager: start-up loading of the saved progress.
#include "core/GameManager.h"

#include <string>

#include "core/GameData.h"
#include "core/PlayerSettings.h"
#include "core/Progress.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "services/Localization.h"

void GameManager::lookUpMusicOnce() {
    if (musicLookedUp_) return;
    musicLookedUp_ = true;
    if (engine::Engine::exists()) music = engine::Engine::current().find("music");
}

void GameManager::init() {
    initLocalize();  // every scene loaded on its own brings a localization of its own, which starts without a language
    settings_.apply();
    if (inited) return;
    auto& g = data_;
    Progress::Saved saved = progress_.load({g.totalLevel.begin(), g.totalLevel.end()});
    g.levelStates = std::move(saved.levelStates);
    g.levelPass = std::move(saved.levelPass);
    g.bestScore = g.completedLevels();
    engine::log::info("bestScore is:" + std::to_string(g.bestScore));
    g.isSoundOn = saved.isSoundOn;
    g.isSfxOn = saved.isSfxOn;
    g.tipRemain = saved.tipRemain;
    initGameCenter();
    inited = true;
}

void GameManager::initLocalize() {
    Localization* l = Localization::Instance();
    if (!l) return;
    // The player's own choice when there is one the game still has, else the system's language.
    const auto chosen = progress_.language();
    const int id = chosen ? l->LanguageOf(*chosen) : -1;
    if (chosen && id < 0) engine::log::warn("language: the chosen \"" + *chosen + "\" is not one the game has; the system's is taken");
    l->SetLanguage(id >= 0 ? id : data_.GetSystemLaguage());
}

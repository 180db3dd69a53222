// The game screen controller and level completion.
#include "screens/MainScript.h"

#include "core/BestMoves.h"
#include "core/BoardInPlay.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/ResumeStore.h"
#include "core/tavrel.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "screens/LevelMenu.h"
#include "screens/PanelSlide.h"
#include "screens/ScreenFade.h"
#include "screens/WinPanel.h"
#include "services/Localization.h"
#include "util/Labels.h"

using engine::Engine;

namespace {
tavrel* board() {
    engine::SceneObject* o = Engine::current().find("tavrel");
    return o ? o->get<tavrel>() : nullptr;
}
}  // namespace

void MainScript::onFirstFrame() {
    auto& e = Engine::current();
    e.clock().targetFps = 60;
    publishState();
    refreshView();
    all_game = e.find("all_game");
    all_level = e.find("all_level");
    corners = panels::cornersOf(sceneObject());
    moveX = panels::widthOf(corners);
    if (all_level && all_game)
        all_game->setLocalPosition({moveX, all_game->localPosition().y, 0});
    else
        init();
    GameData::getInstance().main = this;
}

void MainScript::init() {
    GameData::getInstance().currentScene = 2;
    if (tavrel* b = board()) b->init();
    auto& gm = GameManager::getInstance();
    gm.stopMusic("Select");
    gm.playMusic("Game", false);
    refreshView();
}

void MainScript::refreshView() {
    const auto& g = GameData::getInstance();
    labels::setNamed("btnTip", std::to_string(g.tipRemain));
    labels::setNamed("lb_level", std::to_string(g.cLevel + 1));
    if (engine::Button* tip = labels::buttonNamed("btnTip")) tip->setInteractable(true);
    if (Engine::current().find("lb_ins")) labels::setNamed("lb_ins", Localization::Get("lb_ins"));
}

void MainScript::publishState() {
    Engine::current().publish("game", [] {
        const auto& g = GameData::getInstance();
        return nlohmann::json{{"difficulty", GameData::difficulty},
                              {"cLevel", g.cLevel},
                              {"isWin", g.isWin},
                              {"isLock", g.isLock},
                              {"bestScore", g.bestScore},
                              {"levelPass", g.levelPass},
                              {"tipRemain", g.tipRemain},
                              {"moves", BoardInPlay::getInstance().moves},
                              {"par", BoardInPlay::getInstance().par},
                              {"undoDepth", BoardInPlay::getInstance().history.size()}};
    });
}

void MainScript::OnRetryClick() {
    if (GameData::getInstance().isLock) return;
    GameManager::getInstance().playSfx("again");
    resume::clear(GameData::difficulty, GameData::getInstance().cLevel);  // a retry starts the board afresh
    if (tavrel* b = board()) b->clear(true);
    if (engine::Button* tip = labels::buttonNamed("btnTip")) tip->setInteractable(true);
}

void MainScript::buttonHandler(engine::SceneObject* control) {
    GameManager::getInstance().playSfx("click");
    const std::string name = control ? control->name : "";
    if (name == "btnMain") fadeIn("MainMenu");
    if (name == "btnMenu") fadeIn("LevelMenu");
}

void MainScript::loadLevelScene() {
    auto& g = GameData::getInstance();
    if (g.isLock) return;
    auto& gm = GameManager::getInstance();
    gm.playSfx("click");
    gm.stopMusic("Game");
    gm.playMusic("Select", false);
    all_level = Engine::current().find("all_level");
    if (!all_level) {
        Engine::current().switchScene("LevelMenu");
        return;
    }
    // The game-to-levels slide: the level list comes back from the left, the game panel leaves empty.
    g.isLock = true;
    LevelMenu* levels = all_level->parent() ? all_level->parent()->get<LevelMenu>() : nullptr;
    if (levels) levels->refreshView();  // clears the lock again
    const engine::Vec3 listTarget = panels::atX(all_level.get(), 0);
    const engine::Vec3 gameTarget = panels::atX(all_game.get(), moveX);
    auto snap = panels::snap(all_level.get(), listTarget, all_game.get(), gameTarget);
    panels::slide(all_level.get(), listTarget, [snap] {
        GameData::getInstance().currentScene = 1;
        snap();
    });
    if (all_game) {
        g.isLock = true;
        panels::slide(all_game.get(), gameTarget, [] { GameData::getInstance().isLock = false; });
    }
    if (tavrel* b = board()) b->clear(false);
}

void MainScript::loadMainScene() {
    if (engine::SceneObject* particle = Engine::current().find("particle")) particle->setActive(false);
    Engine::current().switchScene("MainMenu");
}

int MainScript::starsFor(int elapsed) {
    if (elapsed <= 10) return 3;
    if (elapsed <= 15) return 2;
    if (elapsed <= 30) return 1;
    return 0;
}

void MainScript::gameWin() {
    auto& g = GameData::getInstance();
    auto& prefs = engine::PrefStore::instance();
    const int d = GameData::difficulty, c = g.cLevel;
    GameManager::getInstance().playSfx("win");
    engine::log::info(std::to_string(c) + "clevel");
    g.isWin = true;
    const int stars = starsFor(120 - timeCount);
    const auto& play = BoardInPlay::getInstance();
    const bool newBest = best::record(d, c, play.moves);
    resume::clear(d, c);  // a won board is not come back to
    if (panelWin) {
        panelWin->setActive(true);
        winpanel = panelWin->get<WinPanel>();
        if (winpanel) {
            winpanel->showResult(play.moves, play.par, newBest);
            winpanel->showHidePanel(stars);
        }
    }
    if (d >= 0 && size_t(d) < g.levelPass.size() && c >= g.levelPass[d]) {
        prefs.writeInt("levelPassed" + std::to_string(d), c + 1);
        g.levelPass[d] = c + 1;
    }
    if (d >= 0 && size_t(d) < g.levelStates.size() && c >= 0 && size_t(c) < g.levelStates[d].size()) {
        g.levelStates[d][c] = 1;
        prefs.writeInt("tavrel_" + std::to_string(d) + "_" + std::to_string(c), 1);
        g.bestScore = g.completedLevels();
    }
    GameManager::getInstance().submitGameCenter();
}

void MainScript::fadeInOver(const std::string& sceneName) {
    FadeFamily::fadeInOver(sceneName);
    GameData::getInstance().isLock = false;
}

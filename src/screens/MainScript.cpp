// The game screen controller and level completion.
#include "screens/MainScript.h"

#include "core/GameRun.h"
#include "core/MoveArrow.h"
#include "core/tavrel.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "screens/LevelMenu.h"
#include "screens/PanelMain.h"
#include "screens/PanelSlide.h"
#include "screens/ScreenFade.h"
#include "screens/WinPanel.h"
#include "services/Localization.h"
#include "util/Labels.h"

using engine::Engine;

// Two starts are told apart by whether the level list is loaded too. With both panels present, the
// game panel is parked off to the side and the board waits until PanelMain::playOtherBoard or
// another slide brings the screen in. Alone, the screen announces itself and starts the board at
// once through init.
void MainScript::onFirstFrame() {
    auto& e = Engine::current();
    e.clock().targetFps = 60;
    publishState();
    refreshView();
    all_game = e.find("all_game");
    all_level = e.find("all_level");
    auto& changes = GameRun::current().changes;
    changes.onBack(kScreen, this, [this] { leaveForLevels(); });
    if (all_level && all_game) {
        // Only x moves and y is kept. This is the same x that leaveForLevels and leaveForMain
        // slide the panel back to, so the panel rests in one place whether it has been shown yet
        // or not.
        all_game->setLocalPosition({panels::stepOf(all_game.get()), all_game->localPosition().y, 0});
    } else {
        changes.show(kScreen);  // the game started alone
        init();
    }
    GameData::getInstance().main = this;
}

// Runs each time the game screen comes into play, not just once: from the first frame when the
// game is alone, and from the callback of the main-to-game slide in PanelMain.
void MainScript::init() {
    // The screens share one numbering: leaveForMain writes 0 for the main menu, leaveForLevels
    // writes 1 for the level list, and 2 is the game.
    GameData::getInstance().currentScene = 2;
    if (tavrel* b = tavrel::inScene()) b->init();
    auto& gm = GameManager::getInstance();
    gm.stopMusic("Select");
    gm.playMusic("Game", false);
    refreshView();
}

void MainScript::refreshView() {
    const auto& g = GameData::getInstance();
    labels::setNamed("btnTip", std::to_string(g.tipRemain));
    // The difficulty beside the number ("MEDIUM 1"), so that levels of two difficulties never look alike; a level
    // played from the editor has none.
    const auto [title, number] = caption();
    labels::setNamed("lbLevelTitle", title);
    labels::setNamed("lb_level", number);
    // A hint button that was greyed on the previous board becomes usable again here. OnRetryClick
    // does the same by itself, as it does not call this method.
    if (engine::Button* tip = labels::buttonNamed("btnTip")) tip->setInteractable(true);
    if (Engine::current().find("lb_ins")) labels::setNamed("lb_ins", Localization::Get("lb_ins"));
}

// A test run from the editor is checked first, so it wins over whatever kind of board is recorded
// as played. Levels and indexes count from zero and are shown from one: cLevel 0 reads "1". A
// daily board without a date gets an empty second part.
std::pair<std::string, std::string> MainScript::caption() {
    const GameRun& run = GameRun::current();
    const auto& g = run.data;
    const PlayedBoard& played = run.played();
    if (g.isTesting) return {Localization::Get("lbLevel"), std::to_string(g.cLevel + 1)};
    switch (played.kind) {
        case BoardKind::Daily: return {Localization::Get("lbDaily"), played.date ? dates::text(*played.date) : ""};
        case BoardKind::Code: return {Localization::Get("lbCodeBoard"), played.code};
        // Index 4 reads "+5". The tier comes from the board itself, while an ordinary level takes
        // its difficulty from the run's data.
        case BoardKind::More: return {Localization::Get(LevelMenu::difficultyKey(played.tier)), "+" + std::to_string(played.index + 1)};
        case BoardKind::Level: break;
    }
    return {Localization::Get(LevelMenu::difficultyKey(g.difficulty)), std::to_string(g.cLevel + 1)};
}

void MainScript::openShop() {
    if (panelBuyCoinC) panelBuyCoinC->setActive(true);
}

// The date and the index are left out altogether when they do not apply, so a reader has to test
// for the key rather than for null.
nlohmann::json MainScript::boardState(const PlayedBoard& played) {
    nlohmann::json j{{"kind", PlayedBoard::nameOf(played.kind)}, {"code", played.code}};
    if (played.date) j["date"] = dates::text(*played.date);
    if (played.kind == BoardKind::More) j["index"] = played.index;
    return j;
}

nlohmann::json MainScript::cellsState(const std::vector<puzzle::BlockCell>& cells) {
    nlohmann::json j = nlohmann::json::array();
    // A removed block still takes up its place as null, which keeps positions in the array equal
    // to block numbers. Blocks at (2,3), removed and (0,1) give [[2,3],null,[0,1]].
    for (const puzzle::BlockCell& c : cells) j.push_back(c.removed ? nlohmann::json() : nlohmann::json{c.x, c.y});
    return j;
}

// The lambdas capture nothing and look up the run when they are called. They therefore report the
// state of that moment and do not depend on this screen object still being alive.
void MainScript::publishState() {
    Engine::current().publish("game", [] {
        const GameRun& run = GameRun::current();
        const auto& g = run.data;
        return nlohmann::json{{"difficulty", g.difficulty},
                              {"cLevel", g.cLevel},
                              {"isWin", g.isWin},
                              {"isLock", g.isLock},
                              {"bestScore", g.bestScore},
                              {"levelPass", g.levelPass},
                              {"tipRemain", g.tipRemain},
                              {"moves", run.board.moves()},
                              {"par", run.board.par()},
                              {"undoDepth", run.board.history().size()},
                              {"board", boardState(run.played())},
                              {"cells", cellsState(run.board.cells())}};
    });
    Engine::current().publish("shownMove", [] { return MoveArrow::published(); });
}

void MainScript::OnRetryClick() {
    if (GameData::getInstance().isLock) return;
    GameManager::getInstance().playSfx("again");
    GameRun::current().dropKeptBoard();  // a retry starts the board afresh
    if (tavrel* b = tavrel::inScene()) b->clear(true);
    if (engine::Button* tip = labels::buttonNamed("btnTip")) tip->setInteractable(true);
}

void MainScript::buttonHandler(engine::SceneObject* control) {
    GameManager::getInstance().playSfx("click");
    const std::string name = control ? control->name : "";
    // Both buttons leave the board, so the run is set back to levels before either fade begins;
    // leaveForMain does the same for its own path.
    if (name == "btnMain" || name == "btnMenu") GameRun::current().playLevel();  // the screen and its board are left
    if (name == "btnMain") fadeIn("MainMenu");
    if (name == "btnMenu") fadeIn("LevelMenu");
}

void MainScript::loadLevelScene() {
    if (GameData::getInstance().isLock) return;
    GameManager::getInstance().playSfx("click");
    leaveForLevels();
}

// Refused while another screen change runs, so a second press cannot start a slide on top of the
// first. The kind of board is read before anything else is touched, because leaveForMain resets it
// through playLevel.
void MainScript::leaveForLevels() {
    if (GameRun::current().changes.busy()) return;
    const BoardKind kind = GameRun::current().played().kind;
    if (kind == BoardKind::Daily || kind == BoardKind::Code) {
        leaveForMain();  // a board from the main menu goes back there
        return;
    }
    auto& gm = GameManager::getInstance();
    gm.stopAllSFX();
    gm.stopMusic("Game");
    gm.playMusic("Select", false);
    // Looked up again because the level list may have been loaded beside the game after this
    // screen's first frame.
    all_level = Engine::current().find("all_level");
    if (!all_level) {
        GameRun::current().changes.switchScene("LevelMenu");
        return;
    }
    // The game-to-levels slide: the level list comes back from the left, the game panel leaves empty.
    LevelMenu* levels = all_level->parent() ? all_level->parent()->get<LevelMenu>() : nullptr;
    // The list is brought up to date before the slide starts, so it does not come into view with
    // old progress.
    if (levels) levels->refreshView();
    const engine::Vec3 listTarget = panels::atX(all_level.get(), 0);
    const engine::Vec3 gameTarget = panels::atX(all_game.get(), panels::stepOf(all_game.get()));
    auto snap = panels::snap(all_level.get(), listTarget, all_game.get(), gameTarget);
    panels::change("game-to-levels", ScreenChanges::Screen::LevelList,
                   {all_level.get(), listTarget,
                    [snap] {
                        GameData::getInstance().currentScene = 1;
                        snap();
                    }},
                   {all_game.get(), gameTarget});
    // The board is cleared as soon as the slide has been asked for, not in the slide's callback;
    // that is why the panel leaves empty. The scene switch above returns before this point.
    if (tavrel* b = tavrel::inScene()) b->clear(false);
}

// Makes no check of its own for a running change: leaveForLevels has done it before calling, and a
// new caller must do so too.
void MainScript::leaveForMain() {
    GameRun& run = GameRun::current();
    run.playLevel();
    auto& gm = GameManager::getInstance();
    gm.stopAllSFX();
    gm.stopMusic("Game");
    gm.playMusic("bgmusic", false);
    engine::SceneObject* menu = Engine::current().find("all_mainMenu");
    PanelMain* main = menu && menu->parent() ? menu->parent()->get<PanelMain>() : nullptr;
    if (!main) {
        run.changes.switchScene("MainMenu");
        return;
    }
    // The menu stayed loaded, so its first-frame code will not run again. Without this call a
    // daily board just solved would still look unsolved.
    main->refreshDailyButton();
    // The game-to-main slide: the menu comes back from the left, the game panel leaves to the right.
    const engine::Vec3 menuTarget = panels::atX(menu, 0);
    const engine::Vec3 gameTarget = panels::atX(all_game.get(), panels::stepOf(all_game.get()));
    auto snap = panels::snap(menu, menuTarget, all_game.get(), gameTarget);
    panels::change("game-to-main", ScreenChanges::Screen::MainMenu,
                   {menu, menuTarget,
                    [snap] {
                        GameData::getInstance().currentScene = 0;
                        snap();
                    }},
                   {all_game.get(), gameTarget});
    if (tavrel* b = tavrel::inScene()) b->clear(false);
}

void MainScript::loadMainScene() {
    if (engine::SceneObject* particle = Engine::current().find("particle")) particle->setActive(false);
    GameRun::current().changes.switchScene("MainMenu");
}

// The limits are inclusive: 10 seconds give 3 stars, 11 give 2, 16 give 1 and 31 give 0.
int MainScript::starsForTime(int elapsed) {
    if (elapsed <= 10) return 3;
    if (elapsed <= 15) return 2;
    if (elapsed <= 30) return 1;
    return 0;
}

// Shows the win but does not store it: the best result, the hint mark and the streak are read from
// the win the run has already kept.
void MainScript::gameWin() {
    GameRun& run = GameRun::current();
    auto& g = run.data;
    const int c = g.cLevel;
    GameManager::getInstance().playSfx("win");
    engine::log::info(std::to_string(c) + "clevel");
    g.isWin = true;
    // 120 is the countdown's starting value, so the difference is the time used. A timeCount of
    // 120 gives 0 seconds and 3 stars; 100 would give 20 seconds and 1 star.
    const int stars = starsForTime(120 - timeCount);
    // The progress of the win was kept when the start block reached the exit (GameRun::releaseBlock).
    const GameRun::KeptWin& kept = run.lastWin();
    if (panelWin) {
        panelWin->setActive(true);
        winpanel = panelWin->get<WinPanel>();
        if (winpanel) {
            winpanel->showResult(run.board.moves(), run.board.par(), kept.newBest, kept.hinted);
            // The streak belongs to daily boards only, and it is filled in before showHidePanel is
            // given the stars.
            if (run.played().kind == BoardKind::Daily) winpanel->showStreak(kept.streak);
            winpanel->showHidePanel(stars);
        }
    }
    GameManager::getInstance().submitGameCenter();
}

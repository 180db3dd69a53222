// The level menu: start-up, the level buttons, the difficulty panel and the slides it starts.
#include "screens/LevelMenu.h"

#include <algorithm>

#include "core/GameRun.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "puzzle/BoardInPlay.h"
#include "screens/MainScript.h"
#include "screens/PanelSlide.h"
#include "screens/StarRow.h"
#include "services/Localization.h"
#include "util/Labels.h"

using engine::Engine;
using engine::SceneObject;
using engine::Vec3;

namespace {
// Runs the level list from start-up to the slides that leave it. onEnabled looks up the scene's
// objects, onFirstFrame has the level buttons copied from a template, and refreshView later fits
// them to the chosen difficulty. Taking a level readies the board in the run first, then slides
// the list out and the game in, and MainScript builds the board when the list has left. GameData
// holds the shared difficulty, solved levels and isLock, while the run's screen changes tell
// whether another change is under way. A name's place in this array is its difficulty number, 0 to
// 4.
const char* const kDifficultyButtons[] = {"btneasy", "btnmedium", "btnadvanced", "btnhard", "btnexpert"};
// The tint of a level not yet solved, one per difficulty in the colours of its button on the chooser, so the list
// says which difficulty it shows; a solved level shows its picture's own colours.
constexpr engine::Color kOpenTints[] = {{0, 1, 0, 1}, {0.25f, 0.65f, 1, 1}, {1, 0.6f, 0.1f, 1}, {1, 0.3f, 0.3f, 1}, {0.7f, 0.4f, 1, 1}};

// Passes null on, so a lookup that may fail can be used directly as the object.
SceneObject* child(SceneObject* object, const std::string& name) { return object ? object->findChild(name) : nullptr; }

void enableImage(SceneObject* object, bool on) {
    if (auto* image = object ? object->get<engine::Image>() : nullptr) image->setEnabled(on);
}

// The button's "stars": count of them lit, or hidden with none (a level not won, or won without a par).
void showBestStars(SceneObject* button, int count) {
    SceneObject* row = child(button, "stars");
    if (!row) return;
    row->setActive(count > 0);
    stars::light(row, count);
}
}  // namespace

void LevelMenu::onEnabled() {
    auto& e = Engine::current();
    difficultPanel = e.find("middle");
    // Remembered as the panel's place in view: chooseDiff brings it back here and refreshLevel
    // restores its height from it.
    if (difficultPanel) middlestart = difficultPanel->worldPosition();
    controlbar = e.find("controlbar");
    mainContainer = e.find("mainContainer");
    btnDiff = e.find("btnDiff");
    all_mainMenu = e.find("all_mainMenu");
    all_level = e.find("all_level");
    all_game = e.find("all_game");
    // Beside the main menu the level list must not show in its first frame: out of view by a screen width.
    if (all_mainMenu && all_level) all_level->translate({panels::stepOf(all_level.get()), 0, 0});
    startRoutine(waitaframe());
}

engine::Routine LevelMenu::waitaframe() {
    co_await engine::endOfFrame();
    // The shift in onEnabled adds to wherever the scene put the list; this sets x outright, so the
    // list rests exactly one step to the side once the first frame is over.
    if (all_mainMenu && all_level) all_level->setLocalPosition(panels::atX(all_level.get(), panels::stepOf(all_level.get())));
}

void LevelMenu::onFirstFrame() {
    GameManager::getInstance().init();
    auto& changes = GameRun::current().changes;
    changes.onBack(kScreen, this, [this] { backMain(); });
    if (!all_mainMenu) changes.show(kScreen);  // the level menu started alone
    GameData::getInstance().resetData();
    // A game scene found when the menu was enabled ends the start-up here: it is not loaded again,
    // and no level buttons are made.
    if (all_game) return;
    Engine::current().loadSceneBeside("Game");
    GameData::getInstance().currentScene = 1;
    for (const char* name : kDifficultyButtons) labels::setNamed(name, Localization::Get(name));
    labels::setNamed("txttitle", Localization::Get("levelTitle"));
    initLevels();
}

void LevelMenu::initLevels() {
    initView();
    GameData::getInstance().currentScene = 1;
    groups.clear();
    if (mainContainer) mainContainer->setActive(true);
}

void LevelMenu::initView() {
    if (!levelButton || !levelButton->parent()) return;
    SceneObject* grid = levelButton->parent();
    grid->setLocalScale({1, 1, 1});
    const auto& totals = GameData::getInstance().totalLevel;
    // The buttons are made once, for the difficulty with the most levels, and shared by all. With
    // totals of 60 and 100 there are 100 buttons, and refreshView takes 61 to 100 out of the grid
    // for the shorter one.
    const int count = *std::max_element(totals.begin(), totals.end());
    buttonArray.clear();
    engine::Handle<LevelMenu> self(this);
    for (int j = 1; j <= count; ++j) {
        SceneObject* clone = Engine::current().copyObject(*levelButton, grid);
        // Kept because refreshView detaches surplus buttons, which then no longer know the grid
        // they must return to.
        btnParent = clone->parent();
        clone->setActive(true);
        buttonArray.emplace_back(clone);
        const std::string number = std::to_string(j);
        if (engine::Text* label = labels::firstUnder(clone)) {
            // clickLevel reads the level back from this text, so it must stay a plain number.
            label->text = number;
            // Three digits need the smaller size: "99" is drawn at 33, "100" at 18.
            label->size = number.size() < 3 ? 33 : 18;
        }
        clone->name = "level" + number;
        // The listener holds handles and tests both, so a click does nothing once the menu or the
        // button is gone.
        if (auto* button = clone->get<engine::Button>())
            button->onClick.addListener([self, b = clone->handle()] {
                if (self && b) self->clickLevel(b.get());
            });
        // Off from the start, since refreshView touches the locks only when enableLock is set.
        enableImage(child(clone, "lock"), false);
    }
    if (Engine::current().find("confirm")) labels::setNamed("confirm", Localization::Get("continue"));
}

void LevelMenu::refreshView() {
    auto& g = GameData::getInstance();
    // Because this also drops isLock, selectDifficulty relies on its change ticket to keep taps
    // out while its panel still moves.
    g.resetData();
    // The button names are indexed with d directly, so it must be 0 to 4; the size checks here
    // cover levelPass and levelStates only.
    const int d = g.difficulty;
    const int passed = size_t(d) < g.levelPass.size() ? g.levelPass[d] : 0;
    if (Engine::current().find("lbDifficulty")) labels::setNamed("lbDifficulty", Localization::Get(kDifficultyButtons[d]));
    GameRun& run = GameRun::current();
    const std::vector<int>& pars = run.parsOf(d);  // the levels' par, for the stars of their best results
    for (size_t i = 0; i < buttonArray.size(); ++i) {
        SceneObject* button = buttonArray[i].get();
        if (!button) continue;
        if (enableLock) {
            // passed is compared with an index from 0, so one level beyond the passed ones stays
            // open: with 3, indexes 0 to 3 (levels 1 to 4) are open and level 5 is locked. With 0,
            // only level 1 is open.
            const bool locked = int(i) > passed;
            enableImage(child(button, "lock"), locked);
            if (engine::Text* label = labels::firstUnder(button)) label->setEnabled(!locked);
        }
        // With a total of 60, index 59 (level 60) stays and index 60 (level 61) goes.
        if (int(i) + 1 > g.totalLevel[size_t(d)]) {
            button->setParent(nullptr, false);  // out of the grid: not drawn
            continue;
        }
        // Brings back a button that a shorter difficulty had taken out.
        button->setParent(btnParent.get(), false);
        // A level without an entry in pars gets 0 stars, which hides its row.
        showBestStars(button, i < pars.size() ? puzzle::starsForMoves(run.progress.bestMoves(d, int(i)), pars[i]) : 0);
        // A level with no entry in levelStates counts as not solved.
        const bool solved = size_t(d) < g.levelStates.size() && i < g.levelStates[d].size() && g.levelStates[d][i] == 1;
        if (auto* image = button->get<engine::Image>())
            image->color = solved ? engine::Color{1, 1, 1, 1} : kOpenTints[size_t(d) % std::size(kOpenTints)];
    }
    showMoreCount();
}

void LevelMenu::move(float dis) {
    if (!canmove || !mainContainer) return;
    for (const auto& c : mainContainer->children()) c->translate({dis, 0, 0});
    isMoving = true;
}

void LevelMenu::selectDifficulty(SceneObject* g) {
    GameRun& run = GameRun::current();
    auto& game = run.data;
    if (game.isLock) return;
    // The panel's way down is a change: no level is taken until the grid of the new difficulty stands.
    const ScreenChanges::Ticket change = run.changes.begin("difficulty chosen", kScreen);
    // No ticket means the change was refused; nothing has been altered yet at this point.
    if (!change) return;
    GameManager::getInstance().playSfx("scenechange");
    const std::string name = g ? g->name : "";
    // An unknown name or a missing button leaves the difficulty as it was, and the panel still
    // moves away.
    for (int d = 0; d < int(std::size(kDifficultyButtons)); ++d)
        if (name == kDifficultyButtons[d]) game.difficulty = d;
    if (difficultPanel) {
        const engine::Vec3 at = difficultPanel->localPosition();
        // The target lies one list height below the panel's present place. The empty callback is
        // there to hold the ticket, so the change lasts as long as the slide keeps its callback.
        panels::movePanel(difficultPanel.get(), {at.x, at.y - panels::heightOf(all_level.get()), at.z}, false, 0.3f, [change] {});
    }
    refreshView();  // the grid of the new difficulty shows while the panel moves away
}

void LevelMenu::chooseDiff() {
    GameRun& run = GameRun::current();
    if (run.data.isLock) return;
    const ScreenChanges::Ticket change = run.changes.begin("difficulty choice", kScreen);
    if (!change) return;
    GameManager::getInstance().playSfx("scenechange");
    // Counted again before the panel comes in, so it shows levels solved since it was last up.
    showPackProgress();
    // As in selectDifficulty, the callback only carries the ticket through the slide.
    panels::movePanel(difficultPanel.get(), middlestart, true, 0.2f, [change] {});
}

void LevelMenu::showPackProgress() {
    const auto& g = GameData::getInstance();
    for (size_t d = 0; d < std::size(kDifficultyButtons) && d < g.totalLevel.size(); ++d) {
        SceneObject* progress = child(Engine::current().find(kDifficultyButtons[d]), "progress");
        if (!progress) continue;
        // Only entries equal to 1 count: states 1, 0, 1 in a difficulty of 60 levels read "2/60".
        // A difficulty without states reads 0.
        const auto solved = d < g.levelStates.size() ? std::count(g.levelStates[d].begin(), g.levelStates[d].end(), 1) : 0;
        labels::set(progress, std::to_string(solved) + "/" + std::to_string(g.totalLevel[d]));
    }
}

void LevelMenu::refreshLevel() {
    showPackProgress();
    auto& game = GameData::getInstance();
    game.currentScene = 1;
    // Only the height is restored, which undoes the way down in selectDifficulty; the panel keeps
    // the x it has now.
    if (difficultPanel) difficultPanel->setWorldPosition({difficultPanel->worldPosition().x, middlestart.y, 0});
    game.isLock = false;
}

// Also renews all_game, so slideToGame and continueLevel must call this before they hand all_game
// to a slide.
MainScript* LevelMenu::gameScreen() {
    all_game = Engine::current().find("all_game");  // the game scene loads after the level menu is enabled
    SceneObject* parent = all_game ? all_game->parent() : nullptr;
    return parent ? parent->get<MainScript>() : nullptr;
}

void LevelMenu::clickLevel(SceneObject* tbtn) {
    GameRun& run = GameRun::current();
    auto& g = run.data;
    if (g.isLock || run.changes.busy()) return;
    GameManager::getInstance().playSfx("click");
    const engine::Text* label = labels::firstUnder(tbtn);
    // A missing label or a text that is no number gives 0, which the test for n < 1 turns away.
    const int n = label ? std::atoi(label->text.c_str()) : 0;
    const int d = g.difficulty;
    // The same rule as the locks in refreshView: with levelPass at 3, "4" gives 3 and opens, "5"
    // gives 4 and is refused.
    if (n < 1 || (enableLock && size_t(d) < g.levelPass.size() && n - 1 > g.levelPass[d])) return;  // locked
    // Levels are numbered from 0 in cLevel, so button "1" sets 0.
    g.cLevel = n - 1;
    run.playLevel();
    slideToGame();
}

void LevelMenu::playMore() {
    GameRun& run = GameRun::current();
    if (run.data.isLock || run.changes.busy()) return;
    // The run picks the board itself; a reason instead of an empty string means there is none to
    // play, and the list stays.
    if (const std::string why = run.playMore(run.data.difficulty); !why.empty()) {
        engine::log::info("more: " + why);
        GameManager::getInstance().playSfx("cancel");
        return;
    }
    GameManager::getInstance().playSfx("click");
    slideToGame();
}

void LevelMenu::showMoreCount() {
    GameRun& run = GameRun::current();
    const int d = run.data.difficulty;
    labels::set(child(Engine::current().find("btnMoreBoards"), "count"),
                std::to_string(run.progress.moreWon(d)) + "/" + std::to_string(run.shipped.moreCount(d)));
}

void LevelMenu::slideToGame() {
    // The levels-to-game slide: the list leaves to the left, the game comes in, the board is built at the end.
    if (MainScript* game = gameScreen()) game->refreshView();
    // The list leaves by one step to the left, while x 0 is the place in view that the game takes
    // over.
    const Vec3 listTarget = panels::atX(all_level.get(), -panels::stepOf(all_level.get()));
    const Vec3 gameTarget = panels::atX(all_game.get(), 0);
    // Made beforehand from both targets and called after the board is built, to put both screens
    // on their final places.
    auto snap = panels::snap(all_level.get(), listTarget, all_game.get(), gameTarget);
    engine::Handle<LevelMenu> self(this);
    panels::change("levels-to-game", ScreenChanges::Screen::Game,
                   {all_level.get(), listTarget,
                    [self, snap] {
                        if (MainScript* screen = self ? self->gameScreen() : nullptr) screen->init();
                        snap();
                    }},
                   {all_game.get(), gameTarget});
}

const char* LevelMenu::difficultyKey(int d) {
    // A number outside the array falls back to the first name, so -1 and 5 both give "btneasy".
    return d >= 0 && size_t(d) < std::size(kDifficultyButtons) ? kDifficultyButtons[d] : kDifficultyButtons[0];
}

int LevelMenu::continueIndex() {
    const auto& g = GameData::getInstance();
    const int d = g.difficulty, total = g.totalLevel[size_t(d)];
    // The first gap counts, not the level after the last win: with states 1, 1, 0, 1 this returns
    // 2. A missing state counts as not solved.
    for (int l = 0; l < total; ++l)
        if (size_t(d) >= g.levelStates.size() || size_t(l) >= g.levelStates[d].size() || g.levelStates[d][l] != 1) return l;
    // With all 60 levels solved this is 59, the last level's index.
    return total - 1;
}

void LevelMenu::continueLevel() {
    GameRun& run = GameRun::current();
    if (run.changes.busy()) return;  // a second tap while the first one's slide runs
    // Set before playLevel, as in clickLevel.
    run.data.cLevel = continueIndex();
    run.playLevel();
    // The continue slide: local x only; the board is built when the list has left. The game screen shows the level
    // it slides in with.
    if (MainScript* game = gameScreen()) game->refreshView();
    engine::Handle<LevelMenu> self(this);
    // The list's own end callback builds the board. Only local x moves here, so the zeros given
    // for y and z carry no meaning.
    panels::change("continue", ScreenChanges::Screen::Game,
                   {all_level.get(),
                    {-panels::stepOf(all_level.get()), 0, 0},
                    [self] {
                        if (MainScript* screen = self ? self->gameScreen() : nullptr) screen->init();
                    },
                    true},
                   {all_game.get(), {0, 0, 0}, {}, true});
}

void LevelMenu::backMain() {
    if (islock) return;
    GameManager::getInstance().playSfx("click");
    // The menu was started alone, so there is nothing to slide in and the scene is changed with a
    // fade.
    if (!all_mainMenu) {
        fadeIn("MainMenu");
        return;
    }
    // The levels-to-main slide; the main menu comes in with its own tune.
    const Vec3 listTarget = panels::atX(all_level.get(), panels::stepOf(all_level.get()));
    // The list goes out to the right, the opposite way from the slide to the game, and the main
    // menu takes x 0.
    const Vec3 menuTarget = panels::atX(all_mainMenu.get(), 0);
    auto snap = panels::snap(all_level.get(), listTarget, all_mainMenu.get(), menuTarget);
    // A refused change returns before the music is touched, so the tune cannot switch while the
    // list stays. currentScene becomes 0 only when the menu has arrived; until then BackNavigation
    // still sees the level list.
    if (!panels::change("levels-to-main", ScreenChanges::Screen::MainMenu, {all_level.get(), listTarget},
                        {all_mainMenu.get(), menuTarget, [snap] {
                             GameData::getInstance().currentScene = 0;
                             snap();
                         }}))
        return;
    // Both other tunes are stopped, whichever was playing, before the menu's own starts.
    auto& gm = GameManager::getInstance();
    gm.stopMusic("Select");
    gm.stopMusic("Game");
    gm.playMusic("bgmusic", false);
}

void LevelMenu::loadGameScene() { GameRun::current().changes.switchScene("Game"); }
void LevelMenu::loadMainScene() { GameRun::current().changes.switchScene("MainMenu"); }

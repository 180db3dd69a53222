// The main menu: fades in, loads the level menu beside itself, starts play, toggles music and sound
// effects, opens the store pages, the shop, the leaderboard and the panel of the maker's other apps.
#pragma once

#include <array>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/ScreenFade.h"

class PanelMain : public engine::ComponentOf<PanelMain>, public FadeFamily<PanelMain> {
public:
    static constexpr const char* kTypeName = "PanelMain";
    static constexpr ScreenChanges::Screen kScreen = ScreenChanges::Screen::MainMenu;

    engine::Handle<engine::Text> btnStart;             // scene setting; not used
    engine::Handle<engine::Text> btnMore;              // scene setting; not used
    engine::Handle<engine::Text> btnReview;            // scene setting; not used
    engine::Handle<engine::SceneObject> title;         // scene setting; not used
    engine::Handle<engine::Toggle> toggleMusic;        // on: music muted
    engine::Handle<engine::Toggle> toggleSFX;          // on: sound effects muted
    engine::Handle<engine::Image> mask;                // the fade mask
    engine::Handle<engine::SceneObject> levelC;        // not used
    engine::Handle<engine::SceneObject> ostrelPanel;   // the panel of the maker's other apps
    engine::Handle<engine::SceneObject> all_level;     // the level-list panel, looked up on start
    engine::Handle<engine::SceneObject> all_mainMenu;  // "all_mainMenu"
    engine::Handle<engine::SceneObject> panelShop;     // the main menu's shop
    engine::Handle<engine::SceneObject> panelFade;     // scene setting; not used
    bool sfxInited = false;                            // false until the first event of the sound-effects toggle

    void onEnabled() override;
    void onFirstFrame() override;
    // The menu's buttons by name: "btnStart", "btnMore", "btnReview", "btnShop", "btnGC"; ignored while locked.
    void OnClick(engine::SceneObject* g);
    // The toggles "ToggleMusic" and "ToggleSfx": store and apply the mute settings.
    void OnToggle(engine::SceneObject* toggle);
    void OstrelPanel();
    void OstrelPanelClose();

    // Plays the board the run was told to play next (a daily, coded or further board): the main-to-game slide, or the
    // game scene when it is not loaded beside the menu. False while another change runs.
    bool playOtherBoard();
    // Publishes "daily" for the exit dump: today's date, the code and par of its board, whether it is solved and in
    // how many moves, the streak and the longest streak.
    static void publishDaily();
    // Rewrites the texts the menu sets itself (the title, the daily button), after a change of language too.
    void refreshTexts();
    // Rewrites the daily button: today's date and whether its board is solved.
    void refreshDailyButton();
    // A message over the menu until it is pressed (a board that cannot be opened, say).
    void showNotice(const std::string& text);
    void closeNotice();
    // The main menu's controller in the loaded scenes, or nullptr.
    static PanelMain* inScene();
    // The object of that name in the menu, active or not.
    engine::SceneObject* part(const std::string& name) const;

private:
    engine::Routine waitaframe();
    void startPlay();
    // The back key on the main menu: the game ends (on a phone and the desktop; the browser page stays).
    void leaveTheGame();
    int ostrelCover_ = 0;  // the other apps' panel's cover of the main menu while it is shown
    int noticeCover_ = 0;  // the notice's cover while it is shown
};

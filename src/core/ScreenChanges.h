// The one owner of screen changes: one change (a slide, a fade with its scene switch, the difficulty panel) at a
// time, the screen the player sees, the panels over it, and where the back key goes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/SceneObject.h"

class GameData;

class ScreenChanges {
public:
    enum class Screen { MainMenu, LevelList, Game, Editor };

    // The changes of a run, whose input lock (GameData::isLock) a change holds.
    explicit ScreenChanges(GameData& data) : data_(data) {}

    // A change in progress. It ends when the last copy of its ticket is gone: the steps that finish it (tween
    // completions, a scene switch) hold copies, so it also ends when its tweens are stopped with their objects.
    using Ticket = std::shared_ptr<void>;

    // Starts a change that leaves the player on `arrives` when it ends. While it runs, presses on the screens are
    // held back (the engine drops them) and the input lock is held; it is released when the change ends. Nothing
    // (an empty ticket) while another change runs: a second request is ignored.
    Ticket begin(const std::string& what, Screen arrives);
    // A scene switch at once (at the end of this frame), as a change that ends when the switch has been made; ignored
    // while another change runs.
    void switchScene(const std::string& sceneName);
    // True while a change runs.
    bool busy() const { return !running_.empty(); }
    // The change that runs ("" when none).
    const std::string& running() const { return running_; }
    // The screen the player sees (the one the last change arrived at).
    Screen shown() const { return shown_; }
    // A screen composed at start without a change (a scene started alone) is the one shown; the exit dump's state
    // gets "screen" from here on.
    void show(Screen screen);
    // What takes the player's presses: nothing during a change ("none"), else the topmost cover, else the screen.
    std::string takingInput() const;

    // Something over the screen that the back key closes first (a panel, the win card); the latest cover is on top.
    // It lapses with the behaviour that shows it. `panel` is the object the cover shows (the owner's own object when
    // none is given). The returned number takes it off again (0 or an unknown number does nothing).
    int cover(const std::string& what, engine::Behaviour* owner, std::function<void()> close, engine::SceneObject* panel = nullptr);
    void uncover(int id);
    // What covers the screen, topmost last.
    std::vector<std::string> covers() const;
    // The object of the topmost cover: the one part of the screen that takes keys; nullptr when nothing covers it.
    engine::SceneObject* topPanel() const;

    // What the back key does on a screen, set by the screen's controller when it starts; it lapses with the controller.
    // A back key held for that screen with nobody to act on it is acted on now.
    void onBack(Screen screen, engine::Behaviour* controller, std::function<void()> act);
    // The back key: closes the topmost cover, else leave().
    void back();
    // Leaves the shown screen as its back key does. During a change, or while the shown screen has no live controller
    // (its scene is being switched), the request is held and acted on when it can be.
    void leave();

    // The name of a screen, as the dump and log lines give it: the name of its scene ("MainMenu", "LevelMenu", "Game",
    // "Editor").
    static const char* nameOf(Screen screen);
    // The screen a scene switch to a scene ("MainMenu", "LevelMenu", "Game", "Editor", or their asset names) arrives at.
    static Screen screenOfScene(const std::string& sceneName);

private:
    struct Cover {
        int id;
        std::string what;
        engine::Handle<engine::Behaviour> owner;
        std::function<void()> close;
        engine::Handle<engine::SceneObject> panel;
    };
    // Drops the covers whose behaviour is gone (its scene was switched away).
    void dropLapsedCovers();
    void end(Screen arrives);
    void holdPresses(bool on);

    GameData& data_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);  // tickets outliving the owner find it gone
    std::string running_;
    Screen shown_ = Screen::MainMenu;
    bool backHeld_ = false;
    std::vector<Cover> covers_;
    int nextCover_ = 1;
    struct Back {
        engine::Handle<engine::Behaviour> controller;
        std::function<void()> act;
    };
    Back backs_[4];
};

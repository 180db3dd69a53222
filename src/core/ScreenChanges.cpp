// Screen changes one at a time, the panels over the screen, and the back key's way to the topmost of them.
#include "core/ScreenChanges.h"

#include <algorithm>

#include "core/GameData.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"

// Lets one screen change run at a time and holds presses until it ends. begin hands out a shared
// ticket whose deleter calls end, so a change lasts until the last copy of its ticket is released;
// a null ticket means another change is running and the caller must not go on. A back press goes
// to the newest cover with a live owner, or else to the shown screen's handler. When that handler
// cannot act yet, backHeld_ remembers the press until end or onBack sends it again.
ScreenChanges::Ticket ScreenChanges::begin(const std::string& what, Screen arrives) {
    if (busy()) {
        engine::log::info("screen change \"" + what + "\" ignored: \"" + running_ + "\" is under way");
        return nullptr;
    }
    running_ = what;
    data_.isLock = true;
    holdPresses(true);
    std::weak_ptr<int> life = life_;
    return Ticket(static_cast<void*>(this), [life, arrives](void* self) {
        if (!life.expired()) static_cast<ScreenChanges*>(self)->end(arrives);
    });
}

void ScreenChanges::switchScene(const std::string& sceneName) {
    const Ticket change = begin("switch to " + sceneName, screenOfScene(sceneName));
    // The callback does nothing itself; the ticket copy it captures keeps the change open until
    // the engine lets go of the callback.
    if (change) engine::Engine::current().switchScene(sceneName, [change](bool) {});
}

void ScreenChanges::end(Screen arrives) {
    running_.clear();
    shown_ = arrives;
    data_.isLock = false;
    holdPresses(false);
    if (backHeld_) {
        // Cleared before the call, since back() may set it again when the new screen has no
        // handler yet. running_ is already empty here; otherwise leave() would still find a change
        // under way and only hold the press once more.
        backHeld_ = false;
        back();
    }
}

void ScreenChanges::holdPresses(bool on) {
    if (engine::Engine::exists()) engine::Engine::current().holdPresses(on);
}

void ScreenChanges::show(Screen screen) {
    shown_ = screen;
    if (!engine::Engine::exists()) return;
    std::weak_ptr<int> life = life_;
    engine::Engine::current().publish("screen", [life, this] {
        if (life.expired()) return nlohmann::json();
        return nlohmann::json{{"shown", nameOf(shown_)},
                              {"change", busy() ? nlohmann::json(running_) : nlohmann::json()},
                              {"covers", covers()},
                              {"takingInput", takingInput()}};
    });
}

std::string ScreenChanges::takingInput() const {
    if (busy()) return "none";
    const auto over = covers();
    return over.empty() ? nameOf(shown_) : over.back();
}

int ScreenChanges::cover(const std::string& what, engine::Behaviour* owner, std::function<void()> close, engine::SceneObject* panel) {
    engine::SceneObject* shown = panel ? panel : owner ? owner->sceneObject() : nullptr;
    covers_.push_back({nextCover_, what, engine::Handle<engine::Behaviour>(owner), std::move(close), shown});
    return nextCover_++;
}

void ScreenChanges::dropLapsedCovers() {
    // Covers whose owner is gone are removed without calling their close function.
    std::erase_if(covers_, [](const Cover& c) { return !c.owner; });
}

void ScreenChanges::uncover(int id) {
    std::erase_if(covers_, [id](const Cover& c) { return c.id == id; });
}

std::vector<std::string> ScreenChanges::covers() const {
    std::vector<std::string> out;
    for (const Cover& c : covers_)
        if (c.owner) out.push_back(c.what);
    return out;
}

engine::SceneObject* ScreenChanges::topPanel() const {
    for (auto c = covers_.rbegin(); c != covers_.rend(); ++c)
        if (c->owner) return c->panel.get();
    return nullptr;
}

void ScreenChanges::onBack(Screen screen, engine::Behaviour* controller, std::function<void()> act) {
    backs_[int(screen)] = {engine::Handle<engine::Behaviour>(controller), std::move(act)};
    // Sends on a press that waited for this handler. Registering for a screen other than the shown
    // one leaves it waiting.
    if (backHeld_ && !busy() && screen == shown_) {
        backHeld_ = false;
        back();
    }
}

void ScreenChanges::back() {
    dropLapsedCovers();
    if (covers_.empty()) {
        leave();
        return;
    }
    // Copied and taken off the list before close runs: uncover destroys the stored entry, and
    // close may change the list itself. The lapsed covers were dropped first, so this one has a
    // live owner.
    const Cover top = covers_.back();
    uncover(top.id);
    top.close();
}

void ScreenChanges::leave() {
    const Back& screenBack = backs_[int(shown_)];
    if (busy() || !screenBack.controller || !screenBack.act) {
        backHeld_ = true;  // acted on when the change ends, or when the screen's controller starts
        return;
    }
    screenBack.act();
}

const char* ScreenChanges::nameOf(Screen screen) {
    switch (screen) {
        case Screen::MainMenu: return "MainMenu";
        case Screen::LevelList: return "LevelMenu";
        case Screen::Game: return "Game";
        case Screen::Editor: return "Editor";
    }
    return "";
}

ScreenChanges::Screen ScreenChanges::screenOfScene(const std::string& sceneName) {
    // Matched by ending, so a name with a prefix is found too; a name that matches none of the
    // three counts as the main menu.
    if (sceneName.ends_with("LevelMenu")) return Screen::LevelList;
    if (sceneName.ends_with("Game")) return Screen::Game;
    if (sceneName.ends_with("Editor")) return Screen::Editor;
    return Screen::MainMenu;
}

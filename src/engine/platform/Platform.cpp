// Platform services on SDL: platform queries, quit, address opening with its scheme check, and the app's life:
// pauses, saving, low memory, lost textures.
#include "engine/platform/Platform.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string_view>
#include <utility>

#include <SDL.h>

#include "engine/assets/Assets.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioSystem.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Writes text to the browser's clipboard; the browser allows it shortly after a press of the player's.
EM_JS(void, tavrel_copy_to_browser_clipboard, (const char* text), {
    var value = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(value).catch(function(e) { err("clipboard: the browser refused the copy (" + e + ")"); });
    else
        err("clipboard: this browser has no clipboard to write to");
});

// 1 when the browser asks pages for less motion (the "prefers-reduced-motion: reduce" media query).
EM_JS(int, tavrel_browser_prefers_reduced_motion, (), {
    // A page always has a window; the test is for matchMedia alone (C++ formatting would split a strict comparison).
    return (window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches) ? 1 : 0;
});
#endif

namespace engine::platform {

namespace {
struct State {
    bool headless = false;
    bool inBackground = false;
    bool minimised = false;
    bool pauseApplied = false;  // whether sound is paused on our behalf
    bool texturesLost = false;  // textures were dropped or lost since the last takeTexturesLost()
    std::string lastUrl;
};

State& state() {
    static State s;
    return s;
}

// Schemes the game may hand to the system: web pages and the app store.
bool allowedScheme(std::string_view url) {
    static constexpr std::array<std::string_view, 3> kSchemes{"http://", "https://", "market://"};
    return std::any_of(kSchemes.begin(), kSchemes.end(), [&](std::string_view scheme) {
        return url.size() > scheme.size() && std::equal(scheme.begin(), scheme.end(), url.begin(),
                                                        [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    });
}

bool control(char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7f'; }
bool controlOrSpace(char c) { return control(c) || c == ' '; }

// The address as it may appear in a log line: control characters shown as '?'.
std::string printable(std::string url) {
    std::replace_if(url.begin(), url.end(), control, '?');
    return url;
}

// Pauses or resumes sound when the paused state has changed; a pause ends the press under way and saves, since the
// system may end a paused app without another word.
void applyPause() {
    State& s = state();
    const bool now = paused();
    if (now == s.pauseApplied) return;
    s.pauseApplied = now;
    if (now) {
        // A finger on the screen when the app leaves it never comes up: its press ends here (a dragged block snaps).
        if (Engine::exists()) Engine::current().releasePointer();
        AudioSystem::instance().pauseAll();
        PrefStore::instance().commit();
        log::info(std::string("platform: paused (") + (s.inBackground ? "in the background" : "window minimised or hidden") + ")");
    } else {
        AudioSystem::instance().resumeAll();
        log::info("platform: resumed");
    }
}

// The app is being ended by the system: what is saved is all that lasts, and the run stops.
void terminating() {
    PrefStore::instance().commit();
    log::info("platform: the system is ending the app; progress is saved");
    if (Engine::exists()) Engine::current().requestQuit();
}

// Memory runs low: what can be read or made again is let go.
void lowMemory() {
    assets::dropCaches();
    AudioClip::dropUnused();
    state().texturesLost = true;
    log::info("platform: memory is low; cached files, idle sounds and textures are dropped and made again when needed");
}

void texturesReset(const char* what) {
    state().texturesLost = true;
    log::info(std::string("platform: the renderer lost its ") + what + "; they are made again");
}
}  // namespace

std::string name() { return SDL_GetPlatform(); }
bool isAndroid() { return name() == "Android"; }
bool isWeb() { return name() == "Emscripten"; }

void quit() {
    if (!Engine::exists()) {
        log::warn("platform: quit asked while no engine runs");
        return;
    }
    Engine::current().requestQuit();
}

bool openUrl(const std::string& url) {
    if (!allowedScheme(url) || std::any_of(url.begin(), url.end(), controlOrSpace)) {
        log::warn("open url refused (only http, https and market addresses without spaces open): " + printable(url));
        return false;
    }
    state().lastUrl = url;
    log::info("open url: " + url);
    if (state().headless) return true;
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::warn(std::string("open url failed (") + SDL_GetError() + "): " + url);
        return false;
    }
    return true;
}

const std::string& lastOpenedUrl() { return state().lastUrl; }

bool copyText(const std::string& text) {
#ifdef __EMSCRIPTEN__
    tavrel_copy_to_browser_clipboard(text.c_str());
#endif
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    log::warn(std::string("clipboard: the text could not be copied (") + SDL_GetError() + ")");
    return false;
}

std::string pastedText() {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

std::vector<std::string> preferredLanguages() {
    std::vector<std::string> codes;
    std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locales(SDL_GetPreferredLocales(), &SDL_free);
    for (const SDL_Locale* l = locales.get(); l && l->language; ++l) {
        std::string code = l->language;
        for (char& c : code) c = char(std::tolower(static_cast<unsigned char>(c)));
        codes.push_back(std::move(code));
    }
    return codes;
}

bool prefersReducedMotion() {
#ifdef __EMSCRIPTEN__
    return tavrel_browser_prefers_reduced_motion() != 0;
#else
    // SDL has no query for it; the desktop passes the wish on through the environment.
    const char* hint = SDL_getenv(kReducedMotionVariable);
    return hint && *hint && std::string_view(hint) != "0";
#endif
}

void setHeadless(bool on) { state().headless = on; }

bool handleAppEvent(const SDL_Event& event) {
    State& s = state();
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: s.inBackground = true; break;
        case SDL_APP_DIDENTERFOREGROUND: s.inBackground = false; break;
        case SDL_APP_TERMINATING: terminating(); break;
        case SDL_APP_LOWMEMORY: lowMemory(); break;
        case SDL_RENDER_TARGETS_RESET: texturesReset("target textures"); break;
        case SDL_RENDER_DEVICE_RESET: texturesReset("textures"); break;
        case SDL_WINDOWEVENT:
            // A hidden window shows no frame either: its animations stop as a minimised one's do.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN) s.minimised = true;
            if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN)
                s.minimised = false;
            break;
        default: break;
    }
    applyPause();
    return paused();
}

bool takeTexturesLost() { return std::exchange(state().texturesLost, false); }

bool paused() { return state().inBackground || state().minimised; }

}  // namespace engine::platform

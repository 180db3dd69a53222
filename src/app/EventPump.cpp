// SDL events to engine input.
#include "app/EventPump.h"

#include "engine/platform/Platform.h"

namespace app {
namespace {
// Window events after which the window may not show the last frame drawn any more.
bool windowLostItsFrame(Uint8 event) {
    // Each of these can leave the window showing something other than the finished frame, so a
    // loop that skips drawing when nothing changed has to draw once more.
    return event == SDL_WINDOWEVENT_EXPOSED || event == SDL_WINDOWEVENT_SIZE_CHANGED || event == SDL_WINDOWEVENT_SHOWN ||
           event == SDL_WINDOWEVENT_RESTORED;
}
}  // namespace

// Drains the whole queue before the frame steps. A quit returns at once, so events queued behind
// it stay unhandled.
bool EventPump::pump() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT) return false;
        engine::platform::handleAppEvent(ev);
        handle(ev);
    }
    return true;
}

// SDL gives mouse positions in window units, which differ from pixels on a high-density display:
// in a window 540 units and 1080 pixels wide, x = 270 becomes 270 * 1080 / 540 = 540. Without a
// window, or with a side of 0, the value passes through unscaled, which also avoids a division by
// zero.
engine::Vec2 EventPump::windowToPixels(float x, float y) const {
    int w = 0, h = 0;
    if (window_.sdlWindow()) SDL_GetWindowSize(window_.sdlWindow(), &w, &h);
    const engine::Vec2 px = window_.pixelSize();
    return {w > 0 ? x * px.x / w : x, h > 0 ? y * px.y / h : y};
}

// Finger positions come as fractions of the window, so 0.5 on a width of 1080 pixels is 540.
engine::Vec2 EventPump::touchToPixels(const SDL_TouchFingerEvent& f) const {
    const engine::Vec2 size = window_.pixelSize();
    return {f.x * size.x, f.y * size.y};
}

// The first finger seen gets 1, as 0 is the mouse. The counter only goes up, so a finger that
// lifts and touches again gets a fresh id even when SDL reuses its own.
int EventPump::fingerId(SDL_FingerID id) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    return fingers_[id] = nextFinger_++;
}

void EventPump::handle(const SDL_Event& ev) {
    auto& in = engine_.input();
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                in.pointerDown(0, windowToPixels(ev.button.x, ev.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                in.pointerUp(0, windowToPixels(ev.button.x, ev.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which != SDL_TOUCH_MOUSEID) in.pointerMove(0, windowToPixels(ev.motion.x, ev.motion.y));
            break;
        case SDL_FINGERDOWN: in.pointerDown(fingerId(ev.tfinger.fingerId), touchToPixels(ev.tfinger)); break;
        case SDL_FINGERMOTION: in.pointerMove(fingerId(ev.tfinger.fingerId), touchToPixels(ev.tfinger)); break;
        case SDL_FINGERUP:
            in.pointerUp(fingerId(ev.tfinger.fingerId), touchToPixels(ev.tfinger));
            // Erased only after pointerUp, which must carry the same id as the press; looking the
            // finger up after the erase would hand out a new one.
            fingers_.erase(ev.tfinger.fingerId);
            break;
        case SDL_TEXTINPUT: in.text(ev.text.text); break;
        // Or-ed in, so a later harmless window event in the same pump cannot clear a redraw
        // already asked for; takeRedraw() does the clearing.
        case SDL_WINDOWEVENT: redraw_ = redraw_ || windowLostItsFrame(ev.window.event); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: redraw_ = true; break;
        case SDL_KEYDOWN: key(ev.key.keysym); break;
        default: controllers_.handle(ev, in); break;
    }
}

void EventPump::key(const SDL_Keysym& k) {
    auto& in = engine_.input();
    const bool ctrl = (k.mod & KMOD_CTRL) != 0;
    if (k.sym == SDLK_ESCAPE || k.sym == SDLK_AC_BACK) in.key(engine::Key::Back);
    if (k.sym == SDLK_F11) window_.toggleFullscreen();
    if (k.sym == SDLK_BACKSPACE) in.key(engine::Key::Backspace);
    if (k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) in.key(engine::Key::Enter);
    // Shift does not change the key symbol of Tab, so the modifier alone tells the two directions
    // apart.
    if (k.sym == SDLK_TAB) in.key((k.mod & KMOD_SHIFT) != 0 ? engine::Key::BackTab : engine::Key::Tab);
    if (k.sym == SDLK_LEFT) in.key(engine::Key::Left);
    if (k.sym == SDLK_RIGHT) in.key(engine::Key::Right);
    if (k.sym == SDLK_UP) in.key(engine::Key::Up);
    if (k.sym == SDLK_DOWN) in.key(engine::Key::Down);
    if (ctrl && k.sym == SDLK_c) in.key(engine::Key::Copy);
    if (ctrl && k.sym == SDLK_v) in.key(engine::Key::Paste);
}

}  // namespace app

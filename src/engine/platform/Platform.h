// Platform services: which platform runs, quitting, opening addresses, and the app's background pauses.
#pragma once

#include <string>
#include <vector>

union SDL_Event;

namespace engine::platform {

// The running platform as SDL names it ("Linux", "Android", "Emscripten" for the web ...).
std::string name();
// True on Android phones and tablets, and in a web browser.
bool isAndroid();
bool isWeb();

// Asks the engine to quit at the end of the frame; a log line when no engine runs.
void quit();

// Opens an http://, https:// or market:// address in the system's browser or store. Any other address
// is refused with a log line. Headless, the address is only logged ("open url: ...") and recorded.
// True when the address was accepted.
bool openUrl(const std::string& url);
// The last address openUrl accepted ("" before any); tests read it.
const std::string& lastOpenedUrl();
// Puts text on the system's clipboard (in the browser page, the browser's clipboard, as well as SDL's); false (and a
// log line) when the platform refuses.
bool copyText(const std::string& text);
// The text on the system's clipboard; empty when there is none.
std::string pastedText();
// The languages the system or the browser asks for, most wanted first, as lower-case codes ("es", "en"); empty
// when it says none.
std::vector<std::string> preferredLanguages();
// The environment variable through which the desktop asks for less motion: set and not "0" means yes.
inline constexpr const char* kReducedMotionVariable = "TAVREL_REDUCED_MOTION";
// True when the system or the browser asks for less motion on screen: in the browser page its
// "prefers-reduced-motion" setting; elsewhere, where SDL gives no such setting, kReducedMotionVariable.
bool prefersReducedMotion();

// Headless runs (tests, --headless) open nothing outside the process.
void setHeadless(bool on);

// The app's life as SDL reports it, for the app's event loop to pass every event here:
//   - entering the background (SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND), minimising or hiding the
//     window pauses all sound and commits the preference store; the loop then stops the engine clock (no frames, no
//     animation, and the time away is not counted as frame time). Coming back (SDL_APP_DIDENTERFOREGROUND, restoring
//     or showing the window) resumes when both have ended;
//   - SDL_APP_TERMINATING commits the preference store and asks the engine to quit;
//   - SDL_APP_LOWMEMORY drops the asset caches (assets::dropCaches), the sounds no source holds and marks the
//     textures lost;
//   - SDL_RENDER_TARGETS_RESET and SDL_RENDER_DEVICE_RESET mark the textures lost.
// Returns whether the app is paused after the event.
bool handleAppEvent(const SDL_Event& event);
// True once after textures were dropped or lost: the loop frees the renderer's textures, which are made again as
// they are drawn.
bool takeTexturesLost();
// True while the app is in the background or its window is minimised or hidden.
bool paused();

}  // namespace engine::platform

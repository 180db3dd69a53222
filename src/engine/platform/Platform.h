// Platform services: which platform runs, quitting, opening addresses, and the app's background pauses.
#pragma once

#include <string>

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

// Headless runs (tests, --headless) open nothing outside the process.
void setHeadless(bool on);

// Translates the app's background and foreground events and the window's minimise and restore into a
// pause and resume of all sound. The app's event loop passes every event here and, while paused, stops
// advancing the engine clock (it skips Engine::tick and does not count the time away as frame time).
// Returns whether the app is paused after the event.
bool handleAppEvent(const SDL_Event& event);
// True while the app is in the background or its window is minimised.
bool paused();

}  // namespace engine::platform

// The main loop: a plain loop over the session's frames on the desktop and on Android, the browser's frame callback
// in a web page.
#include "app/App.h"

#include "app/Session.h"
#include "core/Progress.h"

#include <cstdio>
#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#include <string>

#include "engine/runtime/Log.h"
#endif

namespace app {
namespace {
#ifndef __EMSCRIPTEN__
// Everything the run keeps is written by now (the preferences are committed, the dump and screenshots closed), so
// the process ends here instead of closing the audio device (which waits for the mixer's thread to finish its
// buffer) and freeing what the system frees anyway. Sanitizer builds go the long way, so leaks are still found, and
// so does Android, whose activity expects the main function to return. gcc names the sanitizers with macros, clang
// answers __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TAVREL_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TAVREL_SANITIZED 1
#endif
void leaveNow(int code) {
#if !defined(TAVREL_SANITIZED) && !defined(__ANDROID__)
    std::fflush(nullptr);
    std::_Exit(code);
#else
    (void)code;
#endif
}
#endif

#ifdef __EMSCRIPTEN__
// A run in the browser: it starts once the preference folder is back from the browser's storage, then plays a frame
// per call. The browser calls it after the function that started it has returned, hence the heap.
struct WebRun {
    Options options;
    int prefsLoaded = 0;  // set to 1 from the browser's event loop once the preference folder is loaded
    std::unique_ptr<Session> session;
};

void webFrame(void* arg) {
    auto* run = static_cast<WebRun*>(arg);
    if (!run->session) {
        if (!run->prefsLoaded) return;
        run->session = std::make_unique<Session>(run->options);
        if (run->session->started()) return;
    } else if (run->session->frame()) {
        return;
    }
    emscripten_cancel_main_loop();
    const int code = run->session->finish();
    engine::log::info("the run ended with exit code " + std::to_string(code));
    delete run;
}
#endif
}  // namespace

int run(const Options& o) {
#ifdef __EMSCRIPTEN__
    auto* web = new WebRun{o};
    if (o.prefs.empty())
        Progress::loadSaveFolder(&web->prefsLoaded);
    else
        web->prefsLoaded = 1;
    // Frames at the display's rate; this call does not return.
    emscripten_set_main_loop_arg(webFrame, web, 0, 1);
    return 0;
#else
    int code = 0;
    {
        Session session(o);
        while (session.frame()) {}
        code = session.finish();
        leaveNow(code);
    }
    return code;
#endif
}

}  // namespace app

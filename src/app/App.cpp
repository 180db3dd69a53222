// The main loop: a plain loop over the session's frames on the desktop and on Android, the browser's frame callback
// in a web page.
#include "app/App.h"

#include "app/Session.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#endif

namespace app {
namespace {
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
        engine::PrefStore::loadPersistentFolder(&web->prefsLoaded);
    else
        web->prefsLoaded = 1;
    // Frames at the display's rate; this call does not return.
    emscripten_set_main_loop_arg(webFrame, web, 0, 1);
    return 0;
#else
    Session session(o);
    while (session.frame()) {}
    return session.finish();
#endif
}

}  // namespace app

// Opening the picture library: at run time on the desktop, the linked functions elsewhere.
#include "engine/render/ImageLibrary.h"

#include <optional>
#include <string>

#include "engine/runtime/Log.h"

#if TAVREL_IMAGE_AT_RUN_TIME
#include <dlfcn.h>
#endif

namespace engine {
namespace {
struct Opened {
    std::optional<ImageLibrary> library;
    std::string whyNot;
};

#if TAVREL_IMAGE_AT_RUN_TIME
constexpr const char* kLibraryFile = "libSDL2_image-2.0.so.0";

// A function by its name in the library; false, with the missing name in whyNot, when it is not there.
template <typename Function>
bool find(void* handle, const char* name, Function& into, std::string& whyNot) {
    into = reinterpret_cast<Function>(::dlsym(handle, name));
    if (!into) whyNot = std::string(kLibraryFile) + " has no " + name;
    return into != nullptr;
}

Opened open() {
    Opened o;
    void* handle = ::dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);  // kept open for the run
    if (!handle) {
        const char* error = ::dlerror();
        o.whyNot = error ? error : kLibraryFile;
        return o;
    }
    ImageLibrary l{};
    if (find(handle, "IMG_LoadSizedSVG_RW", l.loadSizedSvg, o.whyNot) && find(handle, "IMG_Load_RW", l.load, o.whyNot) &&
        find(handle, "IMG_SavePNG_RW", l.savePng, o.whyNot))
        o.library = l;
    return o;
}
#else
Opened open() { return {ImageLibrary{IMG_LoadSizedSVG_RW, IMG_Load_RW, IMG_SavePNG_RW}, {}}; }
#endif

Opened opened() {
    Opened o = open();
    if (!o.library)
        log::warn("pictures: the picture library cannot be opened (" + o.whyNot + "); pictures not yet rasterized are not drawn");
    return o;
}
}  // namespace

const ImageLibrary* imageLibrary() {
    static const Opened o = opened();
    if (!o.library) SDL_SetError("the picture library cannot be opened (%s)", o.whyNot.c_str());
    return o.library ? &*o.library : nullptr;
}

}  // namespace engine

// Opening the addresses of the link buttons.
#include "util/Links.h"

#include <string>

#include "engine/platform/Platform.h"
#include "util/Settings.h"

namespace links {

void open(const char* key) {
    const std::string url = settings::text(std::string("links/") + key);
    if (!url.empty()) engine::platform::openUrl(url);
}

}  // namespace links

// Link buttons: each opens one address of the settings in the system's browser or store.
#pragma once

#include "engine/runtime/Engine.h"

namespace links {
// Opens the address under settings "links/<key>"; only http, https and the store's scheme are opened.
void open(const char* key);
}  // namespace links

// One link behaviour per address; Target names its type and its key among the settings' links.
template <class Target>
class LinkButton : public engine::ComponentOf<LinkButton<Target>> {
public:
    static constexpr const char* kTypeName = Target::kTypeName;
    // Asks the platform to open the address; nothing else.
    void onClick() { links::open(Target::kKey); }
};

#define TAVREL_LINK(Name, Key)                          \
    struct Name##Target {                               \
        static constexpr const char* kTypeName = #Name; \
        static constexpr const char* kKey = Key;        \
    };                                                  \
    using Name = LinkButton<Name##Target>

TAVREL_LINK(URLfacebook, "facebook");            // the maker's page on a social network
TAVREL_LINK(URLtwitter, "twitter");              // the maker's profile on a short-message network
TAVREL_LINK(URLinstagram, "instagram");          // the maker's profile on a photo-sharing network
TAVREL_LINK(URLprivacypolicy, "privacypolicy");  // the privacy policy page
TAVREL_LINK(URLmirel, "mirel");                  // this game's page in the Android app store
TAVREL_LINK(URLtarn, "tarn");                    // sibling apps' pages in the Android app store
TAVREL_LINK(URLsoven, "soven");
TAVREL_LINK(URLkesto, "kesto");
TAVREL_LINK(URLdrune, "drune");
TAVREL_LINK(URLpoma, "poma");  // a sibling app's page in the other platform's app store

#undef TAVREL_LINK

// Where the executable looks for its assets: relative to its own folder, the installed tree first.
#include <gtest/gtest.h>

#include "app/AssetRoot.h"

namespace {

TEST(AssetRoot, LooksBesideTheExecutableInstalledTreeFirst) {
    const struct {
        const char* base;
        std::vector<std::filesystem::path> places;
    } cases[] = {
        {"/opt/game/bin/",
         {"/opt/game/share/tavrel/assets", "/opt/game/share/tavrel/assets.zip", "/opt/game/bin/assets", "/opt/game/bin/assets.zip"}},
        {"/", {"/share/tavrel/assets", "/share/tavrel/assets.zip", "/assets", "/assets.zip"}},   // the browser's file system
        {"", {"../share/tavrel/assets", "../share/tavrel/assets.zip", "assets", "assets.zip"}},  // Android: package assets
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(app::assetCandidates(c.base), c.places);
    }
}

}  // namespace

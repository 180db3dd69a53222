// The constants taken from the settings, read when first asked for.
#include "util/Const.h"

#include "util/Settings.h"

const std::string& Const::LEADER_BOARD_ID() {
    static const std::string id = settings::text("social/leaderboardId");
    return id;
}

int Const::appid() {
    static const int id = int(settings::number("social/appId"));
    return id;
}

const std::string& Const::AndroidBuddleId() {
    static const std::string id = settings::text("social/packageId");
    return id;
}

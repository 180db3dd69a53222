// Read-only constants of the game: device names, and the store and leaderboard identifiers from the settings.
#pragma once

#include <string>

#include "engine/runtime/Engine.h"

// A behaviour with no steps of its own; its values are class-wide. The identifiers are read from the settings
// when first asked for (after the asset root is set), hence accessors.
class Const : public engine::ComponentOf<Const> {
public:
    static constexpr const char* kTypeName = "Const";

    static inline const std::string deviceType;
    static inline const std::string IPAD = "ipad";
    static inline const std::string IPHONE = "iphone";
    static inline const std::string IPHONE5 = "iphone5";
    static constexpr bool IS_PC = false;
    static constexpr int Gravity = 10;

    // The leaderboard identifier (setting "social/leaderboardId").
    static const std::string& LEADER_BOARD_ID();
    // The numeric store identifier (setting "social/appId").
    static int appid();
    // The package identifier (setting "social/packageId").
    static const std::string& AndroidBuddleId();
};

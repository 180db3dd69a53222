// Quits the app when the Android back key is pressed in a scene that holds this behaviour.
#pragma once

#include "engine/runtime/Engine.h"

class AndroidBackKey : public engine::ComponentOf<AndroidBackKey> {
public:
    static constexpr const char* kTypeName = "AndroidBackKey";
    // On Android, a back key that went down this frame quits the app; elsewhere nothing happens.
    void onFrame() override;
};

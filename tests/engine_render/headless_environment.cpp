// Runs every test of this executable headless: offscreen video, dummy audio, quiet log, the components registered.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/render/Registration.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Registration.h"

namespace {
class Headless : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::log::setQuiet(true);
        engine::registerRenderComponents(engine::Registry::instance());
        engine::registerUiComponents(engine::Registry::instance());
    }
};
::testing::Environment* const headless = ::testing::AddGlobalTestEnvironment(new Headless);
}  // namespace

// The game's entry point.
#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = app::parseOptions(argc, argv, exitCode);
    // Without options there is nothing to run; parseOptions has set the exit code.
    if (!options) return exitCode;
    return app::run(*options);
}

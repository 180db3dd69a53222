// The platform services of a run: the ads SDK and the social service (our stand-ins), made from the settings.
#pragma once

namespace app {

// Makes the stand-ins and hands them to the game's wrappers for the run; drops them again when it goes
// (before the engine, so their threads never outlive it).
class ServicesSession {
public:
    ServicesSession();
    ~ServicesSession();
    ServicesSession(const ServicesSession&) = delete;
    ServicesSession& operator=(const ServicesSession&) = delete;
};

}  // namespace app

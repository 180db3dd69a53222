// The ads SDK and the social service of a run.
#include "app/Services.h"

#include <memory>

#include "ads/AdsSdk.h"
#include "core/GameManager.h"
#include "sdk/StandInAds.h"
#include "sdk/StandInSocial.h"
#include "util/Settings.h"

namespace app {
namespace {
// The settings object at a path; an empty one (all defaults) when there is none.
nlohmann::json objectAt(const std::string& path) {
    const nlohmann::json& j = settings::at(path);
    return j.is_object() ? j : nlohmann::json::object();
}
}  // namespace

ServicesSession::ServicesSession() {
    ads::useSdk(std::make_shared<sdk::StandInAds>(sdk::AdsSettings::fromJson(objectAt("ads/standIn"))));
    GameManager::useSocialService(std::make_shared<sdk::StandInSocial>(sdk::SocialSettings::fromJson(objectAt("social/standIn"))));
}

ServicesSession::~ServicesSession() {
    ads::useSdk(nullptr);
    GameManager::useSocialService(nullptr);
}

}  // namespace app

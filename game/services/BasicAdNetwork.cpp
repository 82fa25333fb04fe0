/*
 * Exposes an adapter's configuration to the describer: the settings as plain fields, the two load
 * states as functions that ask the configuration when called.
 */
#include "game/services/BasicAdNetwork.h"

namespace game {

void BasicAdNetwork::Describe(engine::Describer& d) {
    d.Field("showAdAt", configuration.showAdAt);
    d.Field("adCategory", configuration.adCategory);
    d.Field("adType", configuration.adType);
    d.Field("adPriority", configuration.adPriority);
    d.fields().emplace("adReady", [this] { return nlohmann::json(configuration.AdReady()); });
    d.fields().emplace("adFailedToLoad", [this] { return nlohmann::json(configuration.AdFailedToLoad()); });
}

}  // namespace game

/*
 * Routes the static report calls to the client component registered as a world service, and writes
 * a log line when there is none. Awake, Start and instance all publish the wrapper through
 * Register, which also publishes its client once GAComponent is filled. Client makes up for a
 * client registration that is still missing when a report arrives.
 */
#include "game/services/GoogleAnalytics.h"

#include <string>

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "game/core/DuplicateRemoval.h"
#include "game/services/AnalyticsClientComponent.h"

namespace game {

// May run more than once for the same wrapper: if GAComponent was still empty in Awake, the call
// from Start adds the client.
void GoogleAnalytics::Register() {
    world().RegisterService<GoogleAnalytics>(*this);
    node().dontDestroyOnLoad = true;
    if (AnalyticsClientComponent* client = GAComponent.get())
        world().RegisterService<AnalyticsClientComponent>(*client);
}

void GoogleAnalytics::Awake() {
    if (GoogleAnalytics* registered = world().FindService<GoogleAnalytics>(); registered && registered != this) {
        // The registered wrapper and its client stay in use.
        RemoveDuplicateNode<&GoogleAnalytics::RemoveDuplicate>(*this);
        // Skips Register, so a duplicate neither publishes itself nor marks its node to outlive
        // the scene.
        return;
    }
    Register();
}

void GoogleAnalytics::Start() {
    // The scene set-up fills GAComponent after the wrapper was created.
    if (world().FindService<GoogleAnalytics>() == this) Register();
    if (AnalyticsClientComponent* client = GAComponent.get()) client->StartSession();
}

void GoogleAnalytics::OnApplicationQuit() {
    if (AnalyticsClientComponent* client = GAComponent.get()) client->StopSession();
}

GoogleAnalytics* GoogleAnalytics::instance(engine::World& world) {
    if (GoogleAnalytics* registered = world.FindService<GoogleAnalytics>()) return registered;
    GoogleAnalytics* found = world.FindObjectOfType<GoogleAnalytics>(true);
    // Registering at once lets the next call return from the service lookup instead of searching
    // the scene again.
    if (found) found->Register();
    return found;
}

AnalyticsClientComponent* GoogleAnalytics::Client(engine::World& world) {
    if (AnalyticsClientComponent* client = world.FindService<AnalyticsClientComponent>()) return client;
    // The scene may have filled GAComponent after the wrapper registered.
    GoogleAnalytics* wrapper = world.FindService<GoogleAnalytics>();
    // Unlike instance, this does not search the scene: until a wrapper has registered, reports end
    // up in the log only.
    if (!wrapper || !wrapper->GAComponent) return nullptr;
    world.RegisterService<AnalyticsClientComponent>(*wrapper->GAComponent);
    return wrapper->GAComponent.get();
}

void GoogleAnalytics::LogScreenView(engine::World& world, std::string_view screenName) {
    if (AnalyticsClientComponent* client = Client(world)) {
        client->LogScreenView(screenName);
    } else {
        world.log().Log("Analytics is not set up; dropped screen view " + std::string(screenName));
    }
}

void GoogleAnalytics::LogEvent(engine::World& world, std::string_view category, std::string_view action,
                               std::string_view label, int value) {
    if (AnalyticsClientComponent* client = Client(world)) {
        client->LogEvent(category, action, label, static_cast<std::int64_t>(value));
    } else {
        world.log().Log("Analytics is not set up; dropped event " + std::string(category) + " / " +
                        std::string(action));
    }
}

void GoogleAnalytics::Describe(engine::Describer& d) {
    d.Field("GAComponent", GAComponent);
    DescribeMethods(d);
}

}  // namespace game

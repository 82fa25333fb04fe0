#include "game/services/GoogleAnalytics.h"

#include <string>

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "game/core/DuplicateRemoval.h"
#include "game/services/AnalyticsClientComponent.h"

namespace game {
namespace {

engine::Ref<GoogleAnalytics>& Registered() {
    static engine::Ref<GoogleAnalytics> registered;
    return registered;
}

engine::Ref<AnalyticsClientComponent>& RegisteredClient() {
    static engine::Ref<AnalyticsClientComponent> client;
    return client;
}

GoogleAnalytics* RegisteredIn(engine::World& world) {
    GoogleAnalytics* registered = Registered().get();
    return registered && &registered->world() == &world ? registered : nullptr;
}

}  // namespace

void GoogleAnalytics::Register() {
    Registered() = this;
    node().dontDestroyOnLoad = true;
    RegisteredClient() = GAComponent;
}

void GoogleAnalytics::Awake() {
    if (GoogleAnalytics* registered = RegisteredIn(world()); registered && registered != this) {
        RemoveDuplicateNode(*this, "RemoveDuplicate");  // the registered wrapper and its client stay in use
        return;
    }
    Register();
}

void GoogleAnalytics::Start() {
    // The scene set-up fills GAComponent after the wrapper was created.
    if (RegisteredIn(world()) == this) RegisteredClient() = GAComponent;
    if (AnalyticsClientComponent* client = GAComponent.get()) client->StartSession();
}

void GoogleAnalytics::OnApplicationQuit() {
    if (AnalyticsClientComponent* client = GAComponent.get()) client->StopSession();
}

GoogleAnalytics* GoogleAnalytics::instance(engine::World& world) {
    if (GoogleAnalytics* registered = RegisteredIn(world)) return registered;
    GoogleAnalytics* found = world.FindObjectOfType<GoogleAnalytics>(true);
    if (found) found->Register();
    return found;
}

AnalyticsClientComponent* GoogleAnalytics::Client(engine::World& world) {
    AnalyticsClientComponent* client = RegisteredClient().get();
    if (client && &client->world() == &world) return client;
    // The scene may have filled GAComponent after the wrapper registered.
    GoogleAnalytics* wrapper = RegisteredIn(world);
    if (wrapper && wrapper->GAComponent) {
        RegisteredClient() = wrapper->GAComponent;
        return wrapper->GAComponent.get();
    }
    return nullptr;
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
    d.Method("RemoveDuplicate", &GoogleAnalytics::RemoveDuplicate);
}

}  // namespace game

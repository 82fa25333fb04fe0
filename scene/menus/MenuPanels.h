#pragma once
// The menu screens and pop-ups (each a ScreenBuilder).
#include "scene/Builder.h"

namespace scene {

// The consent dialog that scales in, with the agree button and its tick.
engine::Node& BuildGDPRConsentPanel(engine::World& world, engine::Node& parent);
// The main menu: the girl and the logo, play, sound, privacy, daily gift, rate us, more games.
engine::Node& BuildMainMenuPanel(engine::World& world, engine::Node& parent);
// The privacy notice for grown-ups, with its OK button.
engine::Node& BuildPrivacyPolicyPanel(engine::World& world, engine::Node& parent);
// The rate-us pop-up: five stars named "1" to "5", rate, e-mail and not-now buttons.
engine::Node& BuildRateUsPanel(engine::World& world, engine::Node& parent);
// The consent-withdrawal pop-up: agree (with its tick) and close.
engine::Node& BuildGDPRConsentWithdrawalPanel(engine::World& world, engine::Node& parent);

}  // namespace scene

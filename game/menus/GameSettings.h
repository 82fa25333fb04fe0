#pragma once
// The game's settings file: the store page link, the app's package identifier, the maker's
// feedback address and, optionally, the link of the maker's other games. Read once, when the
// component wakes, from Services::settingsFile. A missing or malformed file logs an error and
// leaves every value empty, so the links built from them are empty and opening them does
// nothing. Reached as Singleton<GameSettings>::Instance(world).
#include <string>
#include <string_view>
#include <variant>

#include "game/core/Singleton.h"

namespace game {

class GameSettings final : public Singleton<GameSettings> {
public:
    static constexpr std::string_view kTypeName = "GameSettings";
    std::string_view TypeName() const override { return kTypeName; }

    struct Values {
        std::string storePageLink;      // the store's product-page link, up to the package identifier
        std::string packageIdentifier;  // "com.example.app"
        std::string feedbackAddress;    // the maker's e-mail address
        std::string moreGamesLink;      // optional; empty: the game shows no more-games button
        friend bool operator==(const Values&, const Values&) = default;
    };

    // The values of a settings text, or a message saying what is wrong with it.
    static std::variant<Values, std::string> Parse(std::string_view text);

    const Values& values() const { return values_; }
    // The store page of this app: the store link followed by the package identifier; empty
    // unless both are set.
    std::string rateUsURL() const;
    const std::string& feedbackAddress() const { return values_.feedbackAddress; }
    const std::string& packageIdentifier() const { return values_.packageIdentifier; }
    const std::string& moreGamesLink() const { return values_.moreGamesLink; }

protected:
    void Awake() override;
    void Describe(engine::Describer& d) override;

private:
    void Load();

    Values values_;
};

}  // namespace game

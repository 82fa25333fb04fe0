#pragma once
// The rate-us pop-up (state RateUsPopUp): stars to pick, the store page, a feedback e-mail, or
// "not now". The store page and the feedback address are settings (GameSettings); an empty one
// opens nothing. Game_Rated is the only trace a rating leaves. No handler plays the click sound.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/navigation/BasePanel.h"

namespace engine {
class Node;
struct Texture;
}  // namespace engine

namespace game {

class RateScript final : public BasePanel {
public:
    static constexpr std::string_view kTypeName = "RateScript";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("btnStarClicked", engine::Fn<&RateScript::btnStarClickedNamed>);
        d.Method("btnRate", engine::Fn<&RateScript::btnRate>);
        d.Method("btnNotNow", engine::Fn<&RateScript::btnNotNow>);
        d.Method("SendEmail", engine::Fn<&RateScript::SendEmail>);
    }

    static constexpr std::string_view kMailSubject = "Deficiencies in Velmira";
    static constexpr std::string_view kMailBody = "Hello! Following is what you think can improve the game Velmira\n";

    std::shared_ptr<const engine::Texture> emptyStar, fullStar;
    // Parent of the star buttons: children named "1" to the number of stars, in that order, each
    // with a texture widget.
    engine::Ref<engine::Node> starsRoot;

    // Fills stars 1 to the number in the star's name; a name that is not a number changes nothing.
    void btnStarClicked(engine::Node* star);
    // The star buttons' form: the star by its name below starsRoot.
    void btnStarClickedNamed(std::string_view name);
    void btnRate();
    void btnNotNow();
    void SendEmail();

    // Escapes text for a mail link byte by byte (UTF-8): blanks become %20, control bytes, bytes
    // from 0x7f and the URL's reserved characters become % and two lower-case hex digits.
    static std::string MyEscapeURL(std::string_view url);
    // "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped body; empty
    // without an address.
    static std::string FeedbackMailLink(std::string_view address);

protected:
    void Start() override;
    void Describe(engine::Describer& d) override;

private:
    void Open(std::string_view what, const std::string& link);

    std::vector<engine::Ref<engine::Node>> stars;
    std::string rateUsURL;
    std::string feedbackAddress;
};

}  // namespace game

#include "game/menus/RateScript.h"

#include <array>
#include <charconv>

#include "engine/core/Node.h"
#include "engine/services/Log.h"
#include "engine/services/Resources.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/menus/GameSettings.h"
#include "game/menus/GrownUpsGate.h"
#include "game/menus/MenuCalls.h"
#include "game/services/Constants.h"
#include "game/services/GoogleAnalytics.h"

namespace game {
namespace {

// Of the printable ASCII punctuation only ( ) * - . _ ~ is left out and stays as it is. The % must
// be listed, or text that holds "%20" would come back as a blank; the second pass of MyEscapeURL
// relies on the + being listed.
constexpr std::string_view kEscapedBytes = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
static_assert(kEscapedBytes.size() == 25);

// A star without a texture widget is passed over silently.
void ShowTexture(engine::Node& star, const std::shared_ptr<const engine::Texture>& texture) {
    if (auto* widget = star.GetComponent<engine::TextureWidget>()) widget->SetTexture(texture);
}

nlohmann::json TexturePath(const std::shared_ptr<const engine::Texture>& texture) {
    return texture ? nlohmann::json(texture->path) : nlohmann::json(nullptr);
}

}  // namespace

// Works in two passes: the first writes a blank as + and escapes a real plus, the second turns
// each + into %20. "a b+c" becomes "a+b%2bc" and then "a%20b%2bc".
std::string RateScript::MyEscapeURL(std::string_view url) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(url.size() * 3);
    for (const char c : url) {
        // Unsigned, because a negative char shifted right by four would index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0x20) {
            escaped += '+';
        } else if (byte < 0x20 || byte >= 0x7f || kEscapedBytes.find(c) != std::string_view::npos) {
            escaped += '%';
            // High half first: the line break that ends kMailBody is 0x0a and becomes "%0a".
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0f];
        } else {
            escaped += c;
        }
    }
    // A plus of the text is %2b by now, so every plus left stands for a blank.
    std::string result;
    result.reserve(escaped.size());
    for (const char c : escaped) {
        if (c == '+') {
            result += "%20";
        } else {
            result += c;
        }
    }
    return result;
}

std::string RateScript::FeedbackMailLink(std::string_view address) {
    if (address.empty()) return {};
    // The address is not escaped, as MyEscapeURL would turn its @ into %40. It relies on
    // GameSettings having refused the characters that would break the link.
    return "mailto:" + std::string(address) + "?subject=" + MyEscapeURL(kMailSubject) +
           "&body=" + MyEscapeURL(kMailBody);
}

void RateScript::Start() {
    // Emptied first so that a second run would not list the stars twice. The children's order sets
    // the index: star "1" is stars[0].
    stars.clear();
    if (engine::Node* root = starsRoot.get()) {
        for (const auto& child : root->children()) stars.emplace_back(child.get());
    } else {
        log().Error("RateScript: no starsRoot is set");
    }
    // Without the settings component both strings stay empty, and Open then only logs a warning.
    if (GameSettings* settings = Singleton<GameSettings>::Instance(world())) {
        rateUsURL = settings->rateUsURL();
        feedbackAddress = settings->feedbackAddress();
    }
}

void RateScript::btnStarClicked(engine::Node* star) {
    if (!star) {
        log().Error("RateScript: a star button passed no star");
        return;
    }
    const std::string& name = star->name();
    int n = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (ec != std::errc() || end != name.data() + name.size()) {
        log().Error("RateScript: the star named " + engine::Quoted(name) + " is not named by its number");
        return;
    }
    for (const engine::Ref<engine::Node>& s : stars)
        if (s) ShowTexture(*s, emptyStar);
    for (int i = 0; i < n; ++i) {
        if (static_cast<std::size_t>(i) >= stars.size()) {
            log().Error("RateScript: star " + name + " is beyond the " + std::to_string(stars.size()) + " stars");
            return;
        }
        if (engine::Node* s = stars[static_cast<std::size_t>(i)].get()) ShowTexture(*s, fullStar);
    }
}

void RateScript::btnStarClickedNamed(std::string_view name) {
    engine::Node* root = starsRoot.get();
    engine::Node* star = root && !name.empty() ? root->Find(name) : nullptr;
    if (!star) {
        log().Error("RateScript: no star " + engine::Quoted(name) + " below starsRoot");
        return;
    }
    btnStarClicked(star);
}

void RateScript::btnRate() {
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PopMenu();
    if (GameManager* gm = Singleton<GameManager>::Instance(world())) gm->SetGame_Rated(true);
    GrownUpsGate::OpenLink(world(), "store page", rateUsURL);
}

void RateScript::btnNotNow() {
    // Game_Rated is left alone here; the press leaves only this analytics event.
    GoogleAnalytics::LogEvent(world(), Constants::GA_CATEGORY_FEEDBACK, Constants::GA_ACTION_NOTNOW,
                              Constants::GA_LABEL_NO_FEEDBACK, 0);
    if (auto* nav = menus::Navigation(world(), kTypeName)) nav->PopMenu();
}

// The gate opens over this pop-up, which is there again when the gate closes.
void RateScript::SendEmail() {
    GrownUpsGate::OpenLink(world(), "feedback mail", FeedbackMailLink(feedbackAddress));
}

void RateScript::Describe(engine::Describer& d) {
    d.fields().emplace("emptyStar", [this] { return TexturePath(emptyStar); });
    d.fields().emplace("fullStar", [this] { return TexturePath(fullStar); });
    d.Field("starsRoot", starsRoot);
    d.Field("stars", stars);
    d.Field("rateUsURL", rateUsURL);
    d.Field("feedbackAddress", feedbackAddress);
    DescribeMethods(d);
    BasePanel::Describe(d);
}

}  // namespace game

#include "game/menus/GameSettings.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/services/Log.h"

namespace game {
namespace {

// A settings file is a few hundred bytes; anything this large is not one.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
// count as below 0x20. As unsigned it is 195 and passes.
bool IsBlankOrControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
}

// Links go to the URL opener as they are, so none of them may hold a blank or a control byte.
std::string CheckLinkText(std::string_view key, std::string_view value) {
    if (value.empty()) return std::string(key) + " is empty";
    if (std::any_of(value.begin(), value.end(), IsBlankOrControl))
        return std::string(key) + " " + engine::Quoted(value) + " holds a blank or a control character";
    return {};
}

std::string CheckPackageIdentifier(std::string_view value) {
    if (std::string error = CheckLinkText("packageIdentifier", value); !error.empty()) return error;
    const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    });
    if (!plain) return "packageIdentifier " + engine::Quoted(value) + " is not letters, digits, dots and underscores";
    return {};
}

// The address becomes the start of a mailto link, before "?subject=": it must not open a query
// or a fragment of its own.
std::string CheckFeedbackAddress(std::string_view value) {
    if (std::string error = CheckLinkText("feedbackAddress", value); !error.empty()) return error;
    const std::size_t at = value.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 == value.size() ||
        value.find('@', at + 1) != std::string_view::npos)
        return "feedbackAddress " + engine::Quoted(value) + " is not an e-mail address";
    if (value.find_first_of("?&#%/:") != std::string_view::npos)
        return "feedbackAddress " + engine::Quoted(value) + " holds a character a mail link cannot carry";
    return {};
}

}  // namespace

// Stops at the first fault, so a text with several is reported one at a time. Keys that are not
// looked up here are ignored.
std::variant<GameSettings::Values, std::string> GameSettings::Parse(std::string_view text) {
    // With exceptions off, a syntax error gives a discarded value instead of a throw. It is tested
    // before is_object, which is false for it too and would give the wrong message.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return std::string("the text is not JSON");
    if (!json.is_object()) return std::string("the text is not a JSON object");

    Values values;
    // Each required key is paired with the member it fills. The pointers lead into the local
    // values, so the table is of use only within this call.
    const std::pair<const char*, std::string*> fields[] = {
        {"storePageLink", &values.storePageLink},
        {"packageIdentifier", &values.packageIdentifier},
        {"feedbackAddress", &values.feedbackAddress},
    };
    for (const auto& [key, target] : fields) {
        const auto it = json.find(key);
        if (it == json.end()) return std::string(key) + " is missing";
        // dump writes the value back as JSON, so the number 5 under packageIdentifier reads
        // "packageIdentifier is not a string but 5".
        if (!it->is_string()) return std::string(key) + " is not a string but " + it->dump();
        *target = it->get<std::string>();
    }
    if (std::string error = CheckLinkText("storePageLink", values.storePageLink); !error.empty()) return error;
    if (std::string error = CheckPackageIdentifier(values.packageIdentifier); !error.empty()) return error;
    if (std::string error = CheckFeedbackAddress(values.feedbackAddress); !error.empty()) return error;
    // An absent key leaves the link empty, the same as an explicit "". A null does not: the key is
    // there and its value is no string, so the whole text is refused.
    if (const auto it = json.find("moreGamesLink"); it != json.end()) {
        if (!it->is_string()) return "moreGamesLink is not a string but " + it->dump();
        values.moreGamesLink = it->get<std::string>();
        // Empty says there are no other games to show.
        if (!values.moreGamesLink.empty())
            if (std::string error = CheckLinkText("moreGamesLink", values.moreGamesLink); !error.empty()) return error;
    }
    return values;
}

std::string GameSettings::rateUsURL() const {
    // Half a link is never handed out. The two parts are joined with nothing between them, so
    // storePageLink has to end exactly where the identifier begins, for instance with "id=".
    if (values_.storePageLink.empty() || values_.packageIdentifier.empty()) return {};
    return values_.storePageLink + values_.packageIdentifier;
}

void GameSettings::Awake() {
    node().dontDestroyOnLoad = true;
    Load();
}

void GameSettings::Load() {
    values_ = {};
    const std::filesystem::path& file = services().settingsFile;
    if (file.empty()) {
        // Only test set-ups come without one; the app always names the file it expects.
        log().Log("GameSettings: no settings file is set; the store and feedback links stay empty");
        return;
    }
    // The error_code overload reports a missing file through ec, where the other one would throw.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        log().Error("GameSettings: cannot read " + file.string() + " (" + ec.message() +
                    "); the store and feedback links stay empty");
        return;
    }
    // Tested before the buffer is allocated, so a huge file costs no memory. A file of exactly
    // 65536 bytes is still read.
    if (size > kMaxFileBytes) {
        log().Error("GameSettings: " + file.string() + " is " + std::to_string(size) +
                    " bytes, too large for a settings file; the store and feedback links stay empty");
        return;
    }
    // Binary mode keeps the byte count equal to file_size. Where text mode turns CR LF into LF,
    // the read would come up short and count as failed.
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // read fails when it gets fewer bytes than asked for, so this covers a file that did not open
    // as well as one that shrank since its size was taken. An empty file gets past here and Parse
    // refuses it as not JSON.
    if (!in) {
        log().Error("GameSettings: cannot read " + file.string() + "; the store and feedback links stay empty");
        return;
    }
    auto parsed = Parse(text);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        log().Error("GameSettings: " + file.string() + ": " + *error + "; the store and feedback links stay empty");
        return;
    }
    values_ = std::get<Values>(std::move(parsed));
}

void GameSettings::Describe(engine::Describer& d) {
    d.Field("storePageLink", values_.storePageLink);
    d.Field("packageIdentifier", values_.packageIdentifier);
    d.Field("feedbackAddress", values_.feedbackAddress);
    d.Field("moreGamesLink", values_.moreGamesLink);
    // This link is put together on demand and has no member to point at, so it is described by a
    // function that builds it when asked.
    d.fields().emplace("rateUsURL", [this] { return nlohmann::json(rateUsURL()); });
}

}  // namespace game

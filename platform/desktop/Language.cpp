#include "platform/desktop/Language.h"

#include <libintl.h>

#include <array>
#include <cctype>
#include <clocale>
#include <system_error>

#include "engine/services/Log.h"
#include "engine/services/Translate.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::array<Language, 6> kLanguages = {{
    {"en", "English"},
    {"es", "Español"},
    {"fr", "Français"},
    {"de", "Deutsch"},
    {"pt_BR", "Português (Brasil)"},
    {"it", "Italiano"},
}};

std::string Codes() {
    std::string codes;
    for (const Language& language : kLanguages) codes += (codes.empty() ? "" : ", ") + std::string(language.code);
    return codes;
}

// "de_DE.UTF-8@euro" and "de-de" both name "de_DE": the language in small letters, the territory in
// capitals, without the codeset and the modifier.
std::string LanguagePart(std::string_view locale) {
    std::string name(locale.substr(0, locale.find_first_of(".@")));
    bool territory = false;
    for (char& c : name) {
        if (c == '-') c = '_';
        if (c == '_') territory = true;
        const auto byte = static_cast<unsigned char>(c);
        c = static_cast<char>(territory ? std::toupper(byte) : std::tolower(byte));
    }
    return name;
}

// The language itself ("pt_BR"), else its language without the territory ("de_AT" is "de").
const Language* Find(std::string_view locale) {
    const std::string name = LanguagePart(locale);
    for (const Language& language : kLanguages)
        if (language.code == name) return &language;
    const std::string_view bare = std::string_view(name).substr(0, name.find('_'));
    for (const Language& language : kLanguages)
        if (language.code == bare) return &language;
    return nullptr;
}

bool IsCLocale(std::string_view locale) {
    return locale == "C" || locale == "POSIX";
}

// A locale under which gettext reads LANGUAGE.
bool SetMessagesLocale() {
    for (const char* name : {"C.UTF-8", "C.utf8"})
        if (std::setlocale(LC_MESSAGES, name)) return true;
    const char* own = std::setlocale(LC_MESSAGES, "");
    return own && !IsCLocale(own);
}

}  // namespace

std::span<const Language> Languages() {
    return kLanguages;
}

const Language& English() {
    return kLanguages.front();
}

fs::path CatalogueFile(const fs::path& catalogues, const Language& language) {
    return catalogues / std::string(language.code) / "LC_MESSAGES" / (std::string(engine::kTextDomain) + ".mo");
}

LanguageChoice ChooseLanguage(const std::optional<std::string>& asked, const Getenv& env) {
    if (asked) {
        if (const Language* language = Find(*asked)) return {language, "--lang " + *asked, {}};
        return {&English(), "--lang " + *asked,
                "--lang '" + *asked + "' is not a language of the game (" + Codes() + "); playing in English"};
    }
    std::string locale, from;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = env(name); value && *value) {
            locale = value;
            from = std::string(name) + "=" + value;
            break;
        }
    }
    if (locale.empty()) return {&English(), "no locale set", {}};
    if (IsCLocale(locale)) return {&English(), from, {}};
    if (const char* list = env("LANGUAGE"); list && *list) {
        const std::string_view preferences(list);
        for (std::size_t at = 0; at <= preferences.size();) {
            const std::size_t end = std::min(preferences.find(':', at), preferences.size());
            const std::string_view entry = preferences.substr(at, end - at);
            if (!entry.empty())
                if (const Language* language = Find(entry)) return {language, "LANGUAGE=" + std::string(list), {}};
            at = end + 1;
        }
        return {&English(), "LANGUAGE=" + std::string(list), {}};
    }
    if (const Language* language = Find(locale)) return {language, from, {}};
    return {&English(), from, {}};
}

bool UseLanguage(const Language& language, const fs::path& catalogues, engine::Logger& log) {
    const auto english = [&](const std::string& why) {
        log.Warning(why + "; playing in English");
        std::setlocale(LC_MESSAGES, "C");
        return false;
    };
    if (language.code == English().code) {
        std::setlocale(LC_MESSAGES, "C");  // every text as written
        return true;
    }
    const std::string name(language.name);
    const fs::path file = CatalogueFile(catalogues, language);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return english("The " + name + " catalogue " + file.string() + " is missing");
    bindtextdomain(engine::kTextDomain, catalogues.c_str());
    bind_textdomain_codeset(engine::kTextDomain, "UTF-8");
    ::setenv("LANGUAGE", std::string(language.code).c_str(), 1);
    if (!SetMessagesLocale()) return english("No locale can show the " + name + " texts (C.UTF-8 is not installed)");
    // Setting the domain makes gettext forget the texts it has looked up, so a switch takes at once.
    textdomain(engine::kTextDomain);
    // The catalogue is read at the first lookup; its header is there only when that worked.
    const char* header = dgettext(engine::kTextDomain, "");
    if (!header || !*header) return english("The " + name + " catalogue " + file.string() + " cannot be read");
    return true;
}

}  // namespace platform

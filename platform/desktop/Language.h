#pragma once
// The language the game speaks, one for the whole process: English (the texts as written) or a
// language with a catalogue, po/<code>.po built to <catalogues>/<code>/LC_MESSAGES/velmira.mo.
//
// It comes from --lang, else from the desktop's locale as gettext reads it: LANGUAGE, a list of
// preferences, unless the locale is "C" or "POSIX"; otherwise the first of LC_ALL, LC_MESSAGES and
// LANG that is set. A language with no catalogue is English.
//
// glibc's gettext ignores LANGUAGE under the "C" locale, and setlocale fails for a locale that is
// not generated on the machine (a child's computer may have only C.UTF-8), so the game asks for
// none of the player's: it sets LC_MESSAGES to C.UTF-8, which Debian's libc-bin always installs
// (else to the desktop's own locale, when that one works), and LANGUAGE to the language chosen.
// Only LC_MESSAGES changes: numbers and dates keep the "C" form the game writes and reads.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class Logger;
}

namespace platform {

struct Language {
    std::string_view code;  // "pt_BR", as the catalogue's folder is named
    std::string_view name;  // in the language itself, for the log
};

// English first, then each language with a catalogue.
std::span<const Language> Languages();
const Language& English();

struct LanguageChoice {
    const Language* language = nullptr;  // never null
    std::string reason;                  // where it came from, for the log: "--lang de", "LANG=de_DE.UTF-8"
    std::string warning;                 // set when --lang names no language of the game
};
using Getenv = std::function<const char*(const char*)>;
LanguageChoice ChooseLanguage(const std::optional<std::string>& asked, const Getenv& env = ::getenv);

// Switches the process to `language`, its catalogue read from `catalogues`. False, with a
// warning, when the catalogue is missing or unreadable or no locale can show it: then English.
bool UseLanguage(const Language& language, const std::filesystem::path& catalogues, engine::Logger& log);

// The catalogue of a language under `catalogues`.
std::filesystem::path CatalogueFile(const std::filesystem::path& catalogues, const Language& language);

}  // namespace platform

#pragma once
// Every text a player or a parent reads goes through here; log lines, analytics texts, prefs keys
// and the mail to the maker never do. The English text is its own key in the catalogues
// (po/<language>.po, built with gettext's tools), so an English game, a text with no translation
// and a game whose language was never chosen all read the English text as written.
//
//   Tr("I agree")                          the text in the player's language
//   TrLater("Princess gown")               marks a text kept in a table or handed on; Tr(it) where
//                                          it is shown
//   TrN("in {n} hour", "in {n} hours", 6)  a text whose wording follows a number
//   Fill(Tr("Day {day}"), fmt::arg("day", 3))
//                                          a sentence with values in its {slots}, one text, so each
//                                          language orders its own words
//
// A text with {slots} has the comment "// xgettext:python-brace-format" on the line before, so
// msgfmt checks that each translation keeps its slots. A comment starting "TRANSLATORS:" there
// goes into the catalogues beside the text. The language is one for the whole process, chosen at
// start (platform/desktop/Language.h).
#include <fmt/args.h>
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace engine {

inline constexpr const char* kTextDomain = "velmira";

// The text in the player's language; the empty text stays empty.
std::string Tr(std::string_view english);
std::string TrN(std::string_view one, std::string_view many, unsigned long n);
// Only a mark for the catalogues: the text as it is.
constexpr const char* TrLater(const char* english) {
    return english;
}

// `text` with its {slots} filled from fmt::arg values. A text whose slots do not match (which
// msgfmt's check keeps out of the catalogues) is shown as it is rather than stopping the game.
template <class... Args>
std::string Fill(std::string_view text, const Args&... args) {
    try {
        return fmt::vformat(text, fmt::make_format_args(args...));
    } catch (const fmt::format_error&) {
        return std::string(text);
    }
}

}  // namespace engine

#include "platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <memory>
#include <string>
#include <system_error>

namespace platform {
namespace {

bool IsFile(const std::filesystem::path& file) {
    std::error_code error;
    return !file.empty() && std::filesystem::is_regular_file(file, error);
}

// Only the file name counts, not its folders, and case is ignored: ComicNeue-Bold.otf passes,
// DejaVuSans-Bold.ttf does not.
bool LooksLikeComicNeue(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.find("comicneue") != std::string::npos || name.find("comic") != std::string::npos;
}

std::optional<std::filesystem::path> FirstFile(std::initializer_list<const char*> files) {
    for (const char* file : files)
        if (IsFile(file)) return std::filesystem::path(file);
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> FcMatch(const char* pattern) {
    // A configuration of its own, gone with the call: fontconfig's shared current one would stay
    // for the whole run, for a lookup made once at start.
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(), &FcConfigDestroy);
    using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
    const Pattern asked(FcNameParse(reinterpret_cast<const FcChar8*>(pattern)), &FcPatternDestroy);
    if (!config || !asked || !FcConfigSubstitute(config.get(), asked.get(), FcMatchPattern)) return std::nullopt;
    FcDefaultSubstitute(asked.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(config.get(), asked.get(), &result), &FcPatternDestroy);
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    std::filesystem::path path(reinterpret_cast<const char*>(file));
    if (!IsFile(path)) return std::nullopt;
    return path;
}

std::optional<FontFiles> LocateFonts() {
    auto comicBold = FirstFile({"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                                "/usr/share/fonts/truetype/comic-neue/ComicNeue-Bold.ttf"});
    auto comicRegular = FirstFile({"/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf",
                                   "/usr/share/fonts/truetype/comic-neue/ComicNeue-Regular.ttf"});
    if (!comicBold) {
        // Another distribution may keep it elsewhere; fontconfig knows, but it answers every
        // pattern with something, so only take a match that is really the family asked for.
        if (auto match = FcMatch("Comic Neue:bold"); match && LooksLikeComicNeue(*match)) comicBold = match;
        if (auto match = FcMatch("Comic Neue:regular"); match && LooksLikeComicNeue(*match)) comicRegular = match;
    }
    if (comicBold) return FontFiles{*comicBold, comicRegular.value_or(*comicBold)};

    auto dejaVuBold = FirstFile({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
    auto dejaVuRegular = FirstFile({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    if (!dejaVuBold) dejaVuBold = FcMatch("DejaVu Sans:bold");
    if (!dejaVuRegular) dejaVuRegular = FcMatch("DejaVu Sans");
    if (dejaVuBold || dejaVuRegular) {
        const auto& any = dejaVuBold ? *dejaVuBold : *dejaVuRegular;
        return FontFiles{dejaVuBold.value_or(any), dejaVuRegular.value_or(any)};
    }
    if (auto match = FcMatch("sans:bold")) return FontFiles{*match, FcMatch("sans").value_or(*match)};
    return std::nullopt;
}

}  // namespace platform

#pragma once
// Label text as SDL textures of one renderer, rendered by SDL2_ttf at the pixel size the label
// takes on screen. Kept by text, size and colours in a small least-recently-used cache; the
// label's alpha is applied when drawing, so fades do not render the text again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/Widget.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/TextureCache.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace platform {

struct TextStyle {
    int pixelSize = 48;
    bool bold = true;
    std::uint8_t fill[3] = {255, 255, 255};
    std::uint8_t outline[4] = {0, 0, 0, 0};
    int outlinePixels = 0;  // 0: no outline
    int wrapPixels = 0;     // lines longer than this wrap; 0: only at line breaks
    engine::TextAlign align = engine::TextAlign::Center;
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, engine::Logger& log, std::size_t maxEntries = 256);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The rendered text; null for empty text or when no font could be opened (warned once).
    // The pointer is good until the next call.
    const RasterTexture* Get(std::string_view text, const TextStyle& style);
    void Clear();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        RasterTexture picture;
        std::list<std::string>::iterator age;
    };
    bool OpenFonts();
    TTF_Font* Font(bool bold, int pixelSize);
    // The font file read into `data`, which must outlive the font.
    static TTF_Font* OpenFromMemory(const std::filesystem::path& file, std::vector<char>& data);
    SDL_Surface* Render(TTF_Font* font, std::string_view text, const TextStyle& style, int outline);

    SDL_Renderer* renderer_;
    engine::Logger& log_;
    std::size_t maxEntries_;
    bool triedFonts_ = false;
    TTF_Font* bold_ = nullptr;
    TTF_Font* regular_ = nullptr;
    std::vector<char> boldData_, regularData_;
    int boldSize_ = 0;
    int regularSize_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> ages_;  // most recently used first
};

}  // namespace platform

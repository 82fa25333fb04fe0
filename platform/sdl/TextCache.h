#pragma once
// Label text as SDL textures of one renderer, rendered by SDL2_ttf at the pixel size the label
// takes on screen. Kept by text, size and colours in a least-recently-used cache bounded by
// entries and bytes; the label's alpha is applied when drawing, so fades do not render the text
// again. As with pictures, a text whose size keeps changing (a label on a panel that scales in)
// is drawn from the closest size already rendered until the size has held for kSettleFrames.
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

// How a label is drawn at `scaleX` by `scaleY` pixels per design pixel: its font size, weight,
// colours (opaque; the label's alpha is applied when drawing), outline, wrap width and alignment.
TextStyle LabelTextStyle(const engine::LabelWidget& label, float scaleX, float scaleY);

class TextCache {
public:
    static constexpr int kSettleFrames = 3;

    // In `exact` mode every size is rendered at once (screenshots).
    TextCache(SDL_Renderer* renderer, engine::Logger& log, std::size_t maxEntries = 256,
              std::size_t budgetBytes = std::size_t{8} << 20, bool exact = false);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Starts a frame (sizes settle over frames).
    void BeginFrame() { ++frame_; }
    // The rendered text; null for empty text or when no font could be opened (warned once).
    // `renderedSize` gets the pixel size it was rendered at, which differs from the style's
    // while a stand-in is drawn. The pointer is good until the next call.
    const RasterTexture* Get(std::string_view text, const TextStyle& style, int* renderedSize = nullptr);
    void Clear();
    // Whether the label font has a glyph for every character of the text, in that weight (a
    // character without one is drawn as an empty box). False when no font can be opened.
    bool HasGlyphs(std::string_view text, bool bold);
    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }

private:
    struct Entry {
        RasterTexture picture;
        std::list<std::string>::iterator age;
        std::string family;  // the same text and colours at any size
        int pixelSize = 0;
    };
    // The sizes of one text in the cache, and the size asked for in every frame since `since`.
    struct Family {
        std::vector<std::string> keys;
        int asked = 0;
        std::uint64_t since = 0, last = 0;
    };
    void Drop(const std::string& key);
    bool OpenFonts();
    TTF_Font* Font(bool bold, int pixelSize);
    // The font file read into `data`, which must outlive the font.
    static TTF_Font* OpenFromMemory(const std::filesystem::path& file, std::vector<char>& data);
    SDL_Surface* Render(TTF_Font* font, std::string_view text, const TextStyle& style, int outline);

    SDL_Renderer* renderer_;
    engine::Logger& log_;
    std::size_t maxEntries_;
    std::size_t budgetBytes_;
    bool exact_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, Family> families_;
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

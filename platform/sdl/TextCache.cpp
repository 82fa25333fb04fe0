#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/services/Log.h"

namespace platform {
namespace {

constexpr int kMaxPixelSize = 512;

// The text and what does not scale with its size.
std::string FamilyKey(std::string_view text, const TextStyle& s) {
    std::string key(text);
    key.push_back('\0');
    const int fields[] = {s.bold,       s.fill[0],    s.fill[1],
                          s.fill[2],    s.outline[0], s.outline[1],
                          s.outline[2], s.outline[3], static_cast<int>(s.align)};
    for (int field : fields) key += std::to_string(field) + ',';
    return key;
}

std::string Key(const std::string& family, const TextStyle& s) {
    return family + std::to_string(s.pixelSize) + ',' + std::to_string(s.outlinePixels) + ',' +
           std::to_string(s.wrapPixels);
}

int WrappedAlign(engine::TextAlign align) {
    switch (align) {
        case engine::TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case engine::TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case engine::TextAlign::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

TextStyle LabelTextStyle(const engine::LabelWidget& label, float scaleX, float scaleY) {
    TextStyle style;
    style.pixelSize = std::clamp(static_cast<int>(std::lround(label.fontSize * scaleY)), 1, kMaxPixelSize);
    style.bold = label.bold;
    style.fill[0] = Channel(label.color.r), style.fill[1] = Channel(label.color.g),
    style.fill[2] = Channel(label.color.b);
    if (label.outlineWidth > 0 && label.outlineColor.a > 0) {
        const engine::Color& o = label.outlineColor;
        style.outline[0] = Channel(o.r), style.outline[1] = Channel(o.g), style.outline[2] = Channel(o.b);
        style.outline[3] = Channel(o.a);
        style.outlinePixels = std::max(1, static_cast<int>(std::lround(label.outlineWidth * scaleY)));
    }
    style.wrapPixels = label.width() > 0 ? static_cast<int>(std::lround(label.width() * scaleX)) : 0;
    style.align = label.alignment;
    return style;
}

TextCache::TextCache(SDL_Renderer* renderer, engine::Logger& log, std::size_t maxEntries, std::size_t budgetBytes,
                     bool exact)
    : renderer_(renderer),
      log_(log),
      maxEntries_(std::max<std::size_t>(maxEntries, 1)),
      budgetBytes_(budgetBytes),
      exact_(exact) {
    if (TTF_Init() != 0) {
        log_.Warning(std::string("Text cannot be drawn: SDL_ttf did not start (") + TTF_GetError() + ")");
        triedFonts_ = true;  // never try to open a font without the library
    }
}

// Fonts must be closed before SDL_ttf shuts down, and a shared handle only once. The font data is
// a member, so it outlives this body and is still there when the fonts close.
TextCache::~TextCache() {
    Clear();
    if (bold_) TTF_CloseFont(bold_);
    if (regular_ && regular_ != bold_) TTF_CloseFont(regular_);
    if (TTF_WasInit()) TTF_Quit();
}

void TextCache::Clear() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.picture.texture);
    entries_.clear();
    ages_.clear();
    families_.clear();
    bytes_ = 0;
}

void TextCache::Drop(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    SDL_DestroyTexture(it->second.picture.texture);
    bytes_ -= static_cast<std::size_t>(it->second.picture.width) * it->second.picture.height * 4;
    if (auto family = families_.find(it->second.family); family != families_.end()) {
        std::erase(family->second.keys, key);
        if (family->second.keys.empty()) families_.erase(family);
    }
    // `key` may refer to the string inside this very list node, as it does when Get evicts the
    // oldest entry. It must not be used after this line, so the entry is erased by iterator.
    ages_.erase(it->second.age);
    entries_.erase(it);
}

bool TextCache::OpenFonts() {
    // One attempt only: a missing font is warned about once and not searched for again on every
    // label.
    if (triedFonts_) return bold_ != nullptr;
    triedFonts_ = true;
    const auto files = LocateFonts();
    if (!files) {
        log_.Warning("No font found for labels (install fonts-comic-neue or fonts-dejavu-core): text is not drawn");
        return false;
    }
    bold_ = OpenFromMemory(files->bold, boldData_);
    // When both styles name the same file they share one handle, and below a style that failed to
    // open borrows the other's.
    regular_ = files->regular == files->bold ? bold_ : OpenFromMemory(files->regular, regularData_);
    if (!bold_ && regular_) bold_ = regular_;
    if (!regular_) regular_ = bold_;
    if (!bold_) {
        log_.Warning("Could not open the label font " + files->bold.string() + ": " + TTF_GetError());
        return false;
    }
    boldSize_ = regularSize_ = 48;
    return true;
}

bool TextCache::HasGlyphs(std::string_view text, bool bold) {
    if (!OpenFonts()) return false;
    TTF_Font* font = bold ? bold_ : regular_;
    const std::string utf8(text);
    // The code points, by SDL's own converter.
    char* converted = SDL_iconv_string("UTF-32LE", "UTF-8", utf8.c_str(), utf8.size() + 1);
    if (!converted) return false;
    bool all = true;
    for (const char* at = converted;; at += 4) {
        Uint32 c = 0;
        SDL_memcpy(&c, at, 4);
        c = SDL_SwapLE32(c);
        if (c == 0) break;
        if (c >= 0x20 && !TTF_GlyphIsProvided32(font, c)) all = false;
    }
    SDL_free(converted);
    return all;
}

TTF_Font* TextCache::OpenFromMemory(const std::filesystem::path& file, std::vector<char>& data) {
    // FreeType reads glyphs through the stream a few bytes at a time: from a file that is a
    // system call or two for every glyph; from memory it is nothing.
    std::ifstream in(file, std::ios::binary);
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (data.empty()) return TTF_OpenFont(file.c_str(), 48);  // let SDL_ttf say what is wrong
    // The stream does not copy the data, so `data` must stay untouched while the font is open. The
    // 1 lets SDL_ttf close the stream along with the font.
    SDL_RWops* stream = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    return stream ? TTF_OpenFontRW(stream, 1, 48) : nullptr;
}

TTF_Font* TextCache::Font(bool bold, int pixelSize) {
    TTF_Font* font = bold ? bold_ : regular_;
    // A shared handle is tracked under boldSize_ for both styles, so the recorded size cannot
    // disagree with the font's. It changes only when setting the size succeeds.
    int& size = font == bold_ ? boldSize_ : regularSize_;
    if (size != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) size = pixelSize;
    return font;
}

SDL_Surface* TextCache::Render(TTF_Font* font, std::string_view text, const TextStyle& style, int outline) {
    const std::string line(text);
    SDL_Color color = outline > 0 ? SDL_Color{style.outline[0], style.outline[1], style.outline[2], style.outline[3]}
                                  : SDL_Color{style.fill[0], style.fill[1], style.fill[2], 255};
    TTF_SetFontOutline(font, outline);
    bool wrap = line.find('\n') != std::string::npos;
    int wrapLength = 0;
    if (style.wrapPixels > 0) {
        int width = 0, height = 0;
        if (TTF_SizeUTF8(font, line.c_str(), &width, &height) == 0 && width > style.wrapPixels + 2 * outline) {
            wrap = true;
            wrapLength = style.wrapPixels + 2 * outline;
        }
    }
    SDL_Surface* surface =
        wrap ? TTF_RenderUTF8_Blended_Wrapped(font, line.c_str(), color, static_cast<Uint32>(wrapLength))
             : TTF_RenderUTF8_Blended(font, line.c_str(), color);
    TTF_SetFontOutline(font, 0);
    return surface;
}

const RasterTexture* TextCache::Get(std::string_view text, const TextStyle& style, int* renderedSize) {
    if (text.empty() || style.pixelSize <= 0) return nullptr;
    const std::string familyKey = FamilyKey(text, style);
    const std::string key = Key(familyKey, style);
    Family& family = families_[familyKey];
    if (family.asked == style.pixelSize && family.last + 1 >= frame_) {
        family.last = frame_;
    } else {
        family.asked = style.pixelSize;
        family.since = family.last = frame_;
    }
    const bool settled = exact_ || frame_ - family.since >= static_cast<std::uint64_t>(kSettleFrames);
    auto use = [&](Entry& entry) {
        ages_.splice(ages_.begin(), ages_, entry.age);
        if (renderedSize) *renderedSize = entry.pixelSize;
        return &entry.picture;
    };
    if (auto it = entries_.find(key); it != entries_.end()) return use(it->second);
    if (!settled) {
        // A size in motion: the closest one rendered stands in, scaled.
        Entry* closest = nullptr;
        for (const std::string& member : family.keys) {
            Entry& entry = entries_.at(member);
            if (!closest ||
                std::abs(entry.pixelSize - style.pixelSize) < std::abs(closest->pixelSize - style.pixelSize))
                closest = &entry;
        }
        if (closest) return use(*closest);
    }
    if (!OpenFonts()) return nullptr;

    TTF_Font* font = Font(style.bold, std::min(style.pixelSize, kMaxPixelSize));
    TTF_SetFontWrappedAlign(font, WrappedAlign(style.align));
    SDL_Surface* surface = Render(font, text, style, 0);
    if (surface && style.outlinePixels > 0 && style.outline[3] > 0) {
        // The outline is the same text rendered fatter, with the plain text laid over it.
        if (SDL_Surface* outlined = Render(font, text, style, style.outlinePixels)) {
            SDL_Rect at{style.outlinePixels, style.outlinePixels, surface->w, surface->h};
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(surface, nullptr, outlined, &at);
            SDL_FreeSurface(surface);
            surface = outlined;
        }
    }
    if (!surface) return nullptr;  // nothing visible to draw, e.g. only blanks
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int width = surface->w, height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    while (!ages_.empty() && (entries_.size() >= maxEntries_ || bytes_ + bytes > budgetBytes_)) Drop(ages_.back());
    ages_.push_front(key);
    auto& entry = entries_[key];
    entry.picture = {texture, width, height};
    entry.age = ages_.begin();
    entry.family = familyKey;
    entry.pixelSize = style.pixelSize;
    bytes_ += bytes;
    families_[familyKey].keys.push_back(key);
    if (renderedSize) *renderedSize = style.pixelSize;
    return &entry.picture;
}

}  // namespace platform

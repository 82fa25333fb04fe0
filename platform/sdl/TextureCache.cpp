#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/services/Log.h"

namespace platform {
namespace {

// Smallest raster edge: below it every frame of a pop-in tween would ask for a new size.
constexpr int kMinRasterEdge = 8;
// A raster serves on-screen sizes within this factor of its own.
constexpr double kReuseTolerance = 1.1;

bool HasSvgExtension(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, engine::Logger& log, std::size_t budgetBytes)
    : renderer_(renderer), log_(log), budgetBytes_(budgetBytes) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        maxTextureSize_ = std::min({maxTextureSize_, info.max_texture_width, info.max_texture_height});
}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    for (auto& [file, entry] : files_)
        for (Raster& raster : entry.rasters) SDL_DestroyTexture(raster.picture.texture);
    files_.clear();
    bytes_ = 0;
}

void TextureCache::BeginFrame(double rasterBudgetMs) {
    ++frame_;
    budgetMs_ = rasterBudgetMs;
    spentMs_ = 0;
    substituted_ = false;
}

TextureCacheStats TextureCache::stats() const {
    TextureCacheStats s;
    for (const auto& [file, entry] : files_) s.rasters += entry.rasters.size();
    s.bytes = bytes_;
    s.rasterisations = rasterisations_;
    return s;
}

void TextureCache::Warn(const std::string& key, const std::string& message) {
    if (failed_.insert(key).second) log_.Warning(message);
}

TextureCache::FileEntry* TextureCache::Entry(const engine::Texture& texture) {
    const std::string key = texture.file.string();
    if (auto it = files_.find(key); it != files_.end()) return &it->second;
    if (failed_.count(key)) return nullptr;

    FileEntry entry;
    entry.svg = HasSvgExtension(texture.file);
    if (entry.svg) {
        std::ifstream in(texture.file, std::ios::binary);
        entry.source.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) entry.source.clear();
        if (entry.source.empty()) {
            Warn(key, "Could not read picture \"" + texture.path + "\" from " + key);
            return nullptr;
        }
    } else if (!LoadPng(entry, texture)) {
        return nullptr;
    }
    return &files_.emplace(key, std::move(entry)).first->second;
}

bool TextureCache::LoadPng(FileEntry& entry, const engine::Texture& texture) {
    const std::string key = texture.file.string();
    SDL_Surface* surface = IMG_Load(key.c_str());
    SDL_Texture* sdlTexture = surface ? MakeTexture(renderer_, surface) : nullptr;
    if (!sdlTexture) {
        Warn(key, "Could not decode picture \"" + texture.path + "\" from " + key + ": " + IMG_GetError());
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    entry.rasters.push_back({{sdlTexture, surface->w, surface->h}, frame_});
    bytes_ += static_cast<std::size_t>(surface->w) * surface->h * 4;
    ++rasterisations_;
    SDL_FreeSurface(surface);
    Evict();
    return true;
}

bool TextureCache::Rasterise(FileEntry& entry, const engine::Texture& texture, int width, int height) {
    const auto start = std::chrono::steady_clock::now();
    SDL_RWops* source = SDL_RWFromConstMem(entry.source.data(), static_cast<int>(entry.source.size()));
    SDL_Surface* surface = source ? IMG_LoadSizedSVG_RW(source, width, height) : nullptr;
    if (source) SDL_RWclose(source);
    SDL_Texture* sdlTexture = surface && surface->w > 0 && surface->h > 0 ? MakeTexture(renderer_, surface) : nullptr;
    spentMs_ += MillisecondsSince(start);
    if (!sdlTexture) {
        const std::string key = texture.file.string();
        Warn(key, "Could not rasterise picture \"" + texture.path + "\" from " + key + ": " + IMG_GetError());
        if (surface) SDL_FreeSurface(surface);
        // A picture that cannot be drawn at one size cannot be drawn at any: forget it for good.
        for (Raster& raster : entry.rasters) {
            bytes_ -= static_cast<std::size_t>(raster.picture.width) * raster.picture.height * 4;
            SDL_DestroyTexture(raster.picture.texture);
        }
        entry.rasters.clear();
        return false;
    }
    entry.rasters.push_back({{sdlTexture, surface->w, surface->h}, frame_});
    bytes_ += static_cast<std::size_t>(surface->w) * surface->h * 4;
    ++rasterisations_;
    SDL_FreeSurface(surface);
    return true;
}

const RasterTexture* TextureCache::Get(const engine::Texture& texture, float pixelWidth, float pixelHeight) {
    if (texture.file.empty()) {
        Warn("\x01" + texture.path, "Picture \"" + texture.path + "\" has no file to draw");
        return nullptr;
    }
    FileEntry* entry = Entry(texture);
    if (!entry) return nullptr;
    if (!entry->svg) {
        if (entry->rasters.empty()) return nullptr;
        entry->rasters.front().lastUsed = frame_;
        return &entry->rasters.front().picture;
    }

    // The SVG keeps its own aspect when rasterised, so the raster is sized by whichever edge
    // needs more pixels and the other edge follows.
    double aspect = texture.width > 0 && texture.height > 0 ? double(texture.width) / texture.height : 0.0;
    if (aspect <= 0 && !entry->rasters.empty())
        aspect = double(entry->rasters.front().picture.width) / entry->rasters.front().picture.height;
    const bool byWidth = aspect <= 0 || pixelWidth / aspect >= pixelHeight;
    double edge = std::ceil(byWidth ? pixelWidth : pixelHeight);
    double otherEdge = aspect <= 0 ? 0.0 : byWidth ? edge / aspect : edge * aspect;
    double limit = maxTextureSize_;
    if (otherEdge > limit) edge *= limit / otherEdge;
    edge = std::clamp(edge, double(kMinRasterEdge), limit);
    const int wantEdge = static_cast<int>(edge);

    Raster* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (Raster& raster : entry->rasters) {
        const int have = byWidth ? raster.picture.width : raster.picture.height;
        const double distance = std::abs(std::log(double(have) / wantEdge));
        if (distance < bestDistance) bestDistance = distance, best = &raster;
    }
    const bool fits = best && bestDistance <= std::log(kReuseTolerance) + 1e-9;
    const bool mayRasterise = !best || budgetMs_ <= 0 || spentMs_ < budgetMs_;
    if (!fits && mayRasterise) {
        if (!Rasterise(*entry, texture, byWidth ? wantEdge : 0, byWidth ? 0 : wantEdge)) {
            files_.erase(texture.file.string());
            return nullptr;
        }
        SDL_Texture* fresh = entry->rasters.back().picture.texture;
        Evict();  // never takes a raster used in this frame, so the fresh one stays
        for (Raster& raster : entry->rasters)
            if (raster.picture.texture == fresh) return &raster.picture;
        return nullptr;
    }
    if (!fits) substituted_ = true;
    best->lastUsed = frame_;
    return &best->picture;
}

void TextureCache::Evict() {
    while (bytes_ > budgetBytes_) {
        FileEntry* oldestEntry = nullptr;
        std::size_t oldestIndex = 0;
        std::uint64_t oldest = frame_;
        for (auto& [file, entry] : files_)
            for (std::size_t i = 0; i < entry.rasters.size(); ++i)
                if (entry.rasters[i].lastUsed < oldest)
                    oldest = entry.rasters[i].lastUsed, oldestEntry = &entry, oldestIndex = i;
        if (!oldestEntry) return;  // everything left is in use this frame
        const RasterTexture& picture = oldestEntry->rasters[oldestIndex].picture;
        bytes_ -= static_cast<std::size_t>(picture.width) * picture.height * 4;
        SDL_DestroyTexture(picture.texture);
        oldestEntry->rasters.erase(oldestEntry->rasters.begin() + static_cast<std::ptrdiff_t>(oldestIndex));
    }
}

}  // namespace platform

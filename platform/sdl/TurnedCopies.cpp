#include "platform/sdl/TurnedCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform {

TurnedCopies::TurnedCopies(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

TurnedCopies::~TurnedCopies() {
    Clear();
    if (scratch_) SDL_DestroyTexture(scratch_);
}

int TurnedCopies::EdgeOf(float size) {
    if (!(size >= 1.0f)) return 1;
    const double step = std::round(std::log(double(size)) / std::log(kSizeRatio));
    return std::max(1, static_cast<int>(std::lround(std::pow(kSizeRatio, step))));
}

int TurnedCopies::StepOf(double turnDeg) {
    const double turns = turnDeg / 360.0;
    const long step = std::lround((turns - std::floor(turns)) * kAngleSteps);
    return static_cast<int>(step % kAngleSteps);
}

std::size_t TurnedCopies::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>{}(k.picture);
    h = h * 1099511628211u ^ std::hash<const void*>{}(k.source);
    return h * 1099511628211u ^ std::hash<int>{}(k.edge * kAngleSteps + k.step);
}

void TurnedCopies::Clear() {
    for (auto& [key, entry] : entries_)
        if (entry.copy.texture) SDL_DestroyTexture(entry.copy.texture);
    entries_.clear();
    ages_.clear();
    bytes_ = 0;
}

const TurnedCopies::Copy* TurnedCopies::Get(const void* picture, SDL_Texture* source, int edge, int step) {
    if (!source || edge < 1 || failed_) return nullptr;
    const Key key{picture, source, edge, step};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.usedIn = frame_;
        ages_.splice(ages_.end(), ages_, it->second.age);
        return &it->second.copy;
    }
    Copy copy;
    if (!Make(key, copy)) return nullptr;
    const std::size_t bytes = std::size_t(copy.width) * std::size_t(copy.height) * 4 + sizeof(Entry);
    if (!MakeRoom(bytes)) {
        if (copy.texture) SDL_DestroyTexture(copy.texture);
        return nullptr;
    }
    ages_.push_back(key);
    Entry& entry = entries_[key];
    entry = {copy, bytes, frame_, std::prev(ages_.end())};
    bytes_ += bytes;
    return &entry.copy;
}

bool TurnedCopies::MakeRoom(std::size_t bytes) {
    while (bytes_ + bytes > budget_ && !ages_.empty()) {
        auto it = entries_.find(ages_.front());
        if (it->second.usedIn == frame_) return false;  // all that is left is drawn this frame
        if (it->second.copy.texture) SDL_DestroyTexture(it->second.copy.texture);
        bytes_ -= it->second.bytes;
        entries_.erase(it);
        ages_.pop_front();
    }
    return bytes_ + bytes <= budget_;
}

bool TurnedCopies::Make(const Key& key, Copy& copy) {
    const double rad = TurnOf(key.step) * M_PI / 180.0;
    const double reach = double(key.edge) * (std::abs(std::cos(rad)) + std::abs(std::sin(rad)));
    // A margin of a pixel each side for the nearest-pixel turn, and the same on both sides, so
    // the square sits at the middle of the copy.
    const int margin = static_cast<int>(std::ceil((reach - key.edge) * 0.5)) + 1;
    const int side = key.edge + 2 * margin;
    if (side > scratchSide_) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratchSide_ = std::max(side, 2 * scratchSide_);
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, scratchSide_,
                                     scratchSide_);
        if (!scratch_) {
            scratchSide_ = 0;
            failed_ = true;
            return false;
        }
    }
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, scratch_) != 0) {
        failed_ = true;
        return false;
    }
    const SDL_Rect area{0, 0, side, side};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The picture's own pixels, alpha and all: blended onto the cleared copy they would darken.
    SDL_SetTextureBlendMode(key.source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(key.source, 255, 255, 255);
    SDL_SetTextureAlphaMod(key.source, 255);
    // Nearest pixels, as a turned copy drawn in the frame samples them.
    SDL_SetTextureScaleMode(key.source, SDL_ScaleModeNearest);
    const SDL_Rect to{margin, margin, key.edge, key.edge};
    SDL_RenderCopyEx(renderer_, key.source, nullptr, &to, TurnOf(key.step), nullptr, SDL_FLIP_NONE);
    SDL_SetTextureScaleMode(key.source, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(key.source, SDL_BLENDMODE_BLEND);
    pixels_.resize(std::size_t(side) * std::size_t(side));
    const int read = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), side * 4);
    SDL_SetRenderTarget(renderer_, target);
    if (read != 0) {
        failed_ = true;
        return false;
    }

    int x0 = side, y0 = side, x1 = 0, y1 = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (pixels_[std::size_t(y) * side + x] >> 24) {
                x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
            }
    const int half = side / 2;  // side and edge are of one parity: the centre is a pixel corner
    copy = {nullptr, x0 - half, y0 - half, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (x1 <= x0 || y1 <= y0) return true;  // all clear
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, copy.width, copy.height);
    if (!texture) return false;
    SDL_UpdateTexture(texture, nullptr, pixels_.data() + std::size_t(y0) * side + x0, side * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    copy.texture = texture;
    return true;
}

}  // namespace platform

#include "platform/sdl/WorldRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/fx/ParticleEmitter.h"
#include "engine/services/Log.h"
#include "engine/ui/Widget.h"
#include "platform/sdl/FillGeometry.h"

namespace platform {
namespace {

std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color Tint(engine::Color c, float opacity) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a * opacity)};
}

float Length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

WorldRenderer::WorldRenderer(SDL_Renderer* renderer, engine::Logger& log, WorldRendererOptions options)
    : renderer_(renderer),
      log_(log),
      options_(options),
      textures_(renderer, log, options.textureBudgetBytes),
      texts_(renderer, log) {
    SDL_assert(renderer_ && "WorldRenderer needs a renderer");
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::DropTextures() {
    textures_.Clear();
    texts_.Clear();
}

WorldRenderer::Mapping WorldRenderer::MappingOf(const engine::DrawItem& item, const engine::Viewport& viewport) {
    // Orthographic: the full 3D transform is applied and z dropped, so turns about x or y
    // foreshorten and a half turn mirrors.
    auto screen = [&](engine::Vec3 local) {
        const engine::Vec3 world = item.transform.Point(local);
        return viewport.WorldToScreen({world.x, world.y});
    };
    const engine::Vec2 origin = screen({0, 0, 0});
    const float k = engine::kWorldPerDesignPixel;
    return {origin, screen({k, 0, 0}) - origin, screen({0, k, 0}) - origin};
}

bool WorldRenderer::OnScreen(const Mapping& m, float halfWidth, float halfHeight) const {
    const float reachX = std::abs(m.axisX.x) * halfWidth + std::abs(m.axisY.x) * halfHeight;
    const float reachY = std::abs(m.axisX.y) * halfWidth + std::abs(m.axisY.y) * halfHeight;
    return m.origin.x + reachX >= 0 && m.origin.x - reachX <= viewport_.width &&
           m.origin.y + reachY >= 0 && m.origin.y - reachY <= viewport_.height;
}

void WorldRenderer::Draw(const engine::World& world, const engine::Viewport& viewport) {
    Draw(world.CollectDrawList(), viewport);
}

void WorldRenderer::Draw(const std::vector<engine::DrawItem>& items, const engine::Viewport& viewport) {
    viewport_ = viewport;
    textures_.BeginFrame(options_.rasterBudgetMs);
    const SDL_Color clear = Tint(options_.clearColor, 1.0f);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);

    for (const engine::DrawItem& item : items) {
        if (!item.widget || item.opacity <= 0.0f) continue;
        if (const auto* emitter = dynamic_cast<const engine::ParticleEmitter*>(item.widget)) {
            DrawParticles(*emitter, item);
            continue;
        }
        const Mapping m = MappingOf(item, viewport);
        if (const auto* texture = dynamic_cast<const engine::TextureWidget*>(item.widget))
            DrawTexture(*texture, item, m);
        else if (const auto* label = dynamic_cast<const engine::LabelWidget*>(item.widget))
            DrawLabel(*label, item, m);
    }
}

void WorldRenderer::DrawTexture(const engine::TextureWidget& widget, const engine::DrawItem& item, const Mapping& m) {
    const auto& texture = widget.texture();
    if (!texture || widget.fillAmount <= 0.0f) return;
    const float w = static_cast<float>(widget.width()), h = static_cast<float>(widget.height());
    const float pixelWidth = Length(m.axisX) * w, pixelHeight = Length(m.axisY) * h;
    if (pixelWidth < 0.5f || pixelHeight < 0.5f) return;  // edge-on or shrunk away
    const SDL_Color tint = Tint(widget.color, item.opacity);
    if (tint.a == 0 || !OnScreen(m, w * 0.5f, h * 0.5f)) return;

    const RasterTexture* raster = textures_.Get(*texture, pixelWidth, pixelHeight);
    if (!raster) return;

    auto vertex = [&](engine::Vec2 st) {
        const engine::Vec2 p = m.At((st.x - 0.5f) * w, (0.5f - st.y) * h);
        return SDL_Vertex{{p.x, p.y}, tint, {st.x, st.y}};
    };
    if (widget.fillAmount >= 1.0f) {
        const SDL_Vertex quad[4] = {vertex({0, 0}), vertex({1, 0}), vertex({1, 1}), vertex({0, 1})};
        SDL_RenderGeometry(renderer_, raster->texture, quad, 4, kQuadIndices, 6);
        return;
    }
    fillScratch_.clear();
    AppendFillTriangles(widget.fillDirection, widget.fillAmount, widget.invertFill, fillScratch_);
    vertexScratch_.clear();
    for (engine::Vec2 st : fillScratch_) vertexScratch_.push_back(vertex(st));
    if (!vertexScratch_.empty())
        SDL_RenderGeometry(renderer_, raster->texture, vertexScratch_.data(),
                           static_cast<int>(vertexScratch_.size()), nullptr, 0);
}

void WorldRenderer::DrawLabel(const engine::LabelWidget& label, const engine::DrawItem& item, const Mapping& m) {
    if (label.text.empty() || label.fontSize <= 0) return;
    const float scaleX = Length(m.axisX), scaleY = Length(m.axisY);  // pixels per design pixel
    if (scaleX < 1e-4f || scaleY < 1e-4f) return;
    const SDL_Color tint = Tint(label.color, item.opacity);
    if (tint.a == 0) return;

    TextStyle style;
    const float wantPixels = label.fontSize * scaleY;
    style.pixelSize = std::clamp(static_cast<int>(std::lround(wantPixels)), 1, 512);
    style.bold = label.bold;
    style.fill[0] = tint.r, style.fill[1] = tint.g, style.fill[2] = tint.b;
    if (label.outlineWidth > 0 && label.outlineColor.a > 0) {
        const SDL_Color outline = Tint(label.outlineColor, 1.0f);
        style.outline[0] = outline.r, style.outline[1] = outline.g, style.outline[2] = outline.b;
        style.outline[3] = outline.a;
        style.outlinePixels = std::max(1, static_cast<int>(std::lround(label.outlineWidth * scaleY)));
    }
    style.wrapPixels = label.width() > 0 ? static_cast<int>(std::lround(label.width() * scaleX)) : 0;
    style.align = label.alignment;
    const RasterTexture* text = texts_.Get(label.text, style);
    if (!text) return;

    // Back into the label's design pixels, so the node's transform turns and mirrors the text too.
    const float sizeRatio = wantPixels / static_cast<float>(style.pixelSize);
    const float textWidth = text->width * sizeRatio / scaleX;
    const float textHeight = text->height * sizeRatio / scaleY;
    const float halfWidth = label.width() * 0.5f;
    float left = -textWidth * 0.5f;
    if (label.alignment == engine::TextAlign::Left) left = -halfWidth;
    if (label.alignment == engine::TextAlign::Right) left = halfWidth - textWidth;
    const float top = textHeight * 0.5f;
    if (!OnScreen(Mapping{m.At(left + textWidth * 0.5f, 0), m.axisX, m.axisY}, textWidth * 0.5f, top)) return;

    const SDL_Color alpha{255, 255, 255, tint.a};
    auto vertex = [&](float x, float y, float s, float t) {
        const engine::Vec2 p = m.At(x, y);
        return SDL_Vertex{{p.x, p.y}, alpha, {s, t}};
    };
    const SDL_Vertex quad[4] = {vertex(left, top, 0, 0), vertex(left + textWidth, top, 1, 0),
                                vertex(left + textWidth, top - textHeight, 1, 1),
                                vertex(left, top - textHeight, 0, 1)};
    SDL_RenderGeometry(renderer_, text->texture, quad, 4, kQuadIndices, 6);
}

void WorldRenderer::DrawParticles(const engine::ParticleEmitter& emitter, const engine::DrawItem& item) {
    const auto& particles = emitter.particles();
    if (particles.empty()) return;
    // texture() loads the picture on first use, which is why it is not const; the emitter is
    // never a const object, only seen through the draw list's const pointer.
    const auto& texture = const_cast<engine::ParticleEmitter&>(emitter).texture();
    if (!texture) return;

    const float pixelsPerDesign = engine::kWorldPerDesignPixel / viewport_.unitsPerPixel();
    float largest = 0;
    for (const engine::Particle& p : particles) largest = std::max(largest, p.size);
    const float largestPixels = largest * pixelsPerDesign;
    if (largestPixels < 0.5f) return;
    // One raster at the largest particle's size serves them all; smaller ones scale it down.
    const RasterTexture* raster = textures_.Get(*texture, largestPixels, largestPixels);
    if (!raster) return;

    vertexScratch_.clear();
    indexScratch_.clear();
    for (const engine::Particle& p : particles) {
        const float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
        const SDL_Color tint = Tint(engine::Color::Lerp(emitter.color, emitter.endColor, t), item.opacity);
        if (tint.a == 0) continue;
        const engine::Vec2 centre = viewport_.WorldToScreen({p.position.x, p.position.y});
        const float half = p.size * pixelsPerDesign * 0.5f;
        // A positive angle turns counter-clockwise in the world, which is clockwise on a screen
        // whose y grows downwards.
        const float c = std::cos(p.angle * engine::kDegToRad) * half;
        const float s = std::sin(p.angle * engine::kDegToRad) * half;
        const int base = static_cast<int>(vertexScratch_.size());
        const float corners[4][4] = {{-1, -1, 0, 0}, {1, -1, 1, 0}, {1, 1, 1, 1}, {-1, 1, 0, 1}};
        for (const auto& k : corners) {
            // (k[0], k[1]) is the corner in screen orientation: x right, y down.
            const float x = k[0] * c + k[1] * s;
            const float y = -k[0] * s + k[1] * c;
            vertexScratch_.push_back(SDL_Vertex{{centre.x + x, centre.y + y}, tint, {k[2], k[3]}});
        }
        for (int index : kQuadIndices) indexScratch_.push_back(base + index);
    }
    if (!indexScratch_.empty())
        SDL_RenderGeometry(renderer_, raster->texture, vertexScratch_.data(), static_cast<int>(vertexScratch_.size()),
                           indexScratch_.data(), static_cast<int>(indexScratch_.size()));
}

void WorldRenderer::DrawScreenText(std::string_view text, float x, float y, int pixelSize, engine::Color color,
                                   engine::Color outline) {
    TextStyle style;
    style.pixelSize = pixelSize;
    const SDL_Color fill = Tint(color, 1.0f);
    style.fill[0] = fill.r, style.fill[1] = fill.g, style.fill[2] = fill.b;
    if (outline.a > 0) {
        const SDL_Color o = Tint(outline, 1.0f);
        style.outline[0] = o.r, style.outline[1] = o.g, style.outline[2] = o.b, style.outline[3] = o.a;
        style.outlinePixels = std::max(1, pixelSize / 8);
    }
    style.align = engine::TextAlign::Left;
    const RasterTexture* raster = texts_.Get(text, style);
    if (!raster) return;
    SDL_SetTextureAlphaMod(raster->texture, fill.a);
    const SDL_FRect at{x, y, static_cast<float>(raster->width), static_cast<float>(raster->height)};
    SDL_RenderCopyF(renderer_, raster->texture, nullptr, &at);
    SDL_SetTextureAlphaMod(raster->texture, 255);
}

}  // namespace platform

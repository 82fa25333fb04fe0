#include "platform/sdl/WorldRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/fx/ParticleEmitter.h"
#include "engine/services/Log.h"
#include "engine/ui/Widget.h"
#include "platform/sdl/FillGeometry.h"
#include "platform/sdl/ItemLook.h"

namespace platform {
namespace {

// Hidden pictures larger than this share of the window are not made ahead (see PrefetchFrom).
constexpr float kLargeShare = 1.0f / 8;

// An opaque copy over at least this share of a repainted box hides what lies beneath it: that
// is painted only around it (see Paint).
constexpr double kCoverShare = 0.25;

// A stretched picture is copied as its opaque middle and the edge around it when the middle is at
// least this share of it.
constexpr double kStretchedMiddleShare = 0.5;

// SDL's software triangle filler overflows on triangles this large drawn from large
// textures (and then crashes), so they are cut smaller first.
constexpr float kSoftwareTriangleEdge = 128.0f;

std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color Tint(engine::Color c, float opacity) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a * opacity)};
}

std::uint32_t Packed(SDL_Color c) {
    return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
}

float Length(engine::Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mix = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {
        {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
        {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
        {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

// The pixels a list of triangles may touch: their hull, a pixel wider for edge rounding.
PixelBox HullOf(const SDL_Vertex* vertices, std::size_t count) {
    if (count == 0) return {};
    float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
    for (std::size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
    }
    auto low = [](float v) { return static_cast<int>(std::clamp(std::floor(v) - 1.0f, -1e8f, 1e8f)); };
    auto high = [](float v) { return static_cast<int>(std::clamp(std::ceil(v) + 1.0f, -1e8f, 1e8f)); };
    return {low(x0), low(y0), high(x1), high(y1)};
}

SDL_Rect ToSdl(const PixelBox& box) {
    return {box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
}

float EdgeLength(const SDL_Vertex& a, const SDL_Vertex& b) {
    return Length({a.position.x - b.position.x, a.position.y - b.position.y});
}

void Split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, std::vector<SDL_Vertex>& out, int depth) {
    const float longest = std::max({EdgeLength(a, b), EdgeLength(b, c), EdgeLength(c, a)});
    if (longest <= kSoftwareTriangleEdge || depth == 0) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    const SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    Split(a, ab, ca, out, depth - 1);
    Split(ab, b, bc, out, depth - 1);
    Split(ca, bc, c, out, depth - 1);
    Split(ab, bc, ca, out, depth - 1);
}

}  // namespace

WorldRenderer::WorldRenderer(SDL_Renderer* renderer, engine::Logger& log, WorldRendererOptions options)
    : renderer_(renderer),
      log_(log),
      options_(options),
      textures_(renderer, log, options.textureBudgetBytes, options.rasterCacheDir, options.exactRasters,
                options.primedRasterDirs),
      texts_(renderer, log, 256, options.textBudgetBytes, options.exactRasters),
      turned_(renderer, options.turnedBudgetBytes) {
    SDL_assert(renderer_ && "WorldRenderer needs a renderer");
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::DropTextures() {
    turned_.Clear();
    textures_.Clear();
    texts_.Clear();
}

WorldRenderer::Mapping WorldRenderer::MappingOf(const engine::DrawItem& item, const engine::Viewport& viewport) {
    // Orthographic: the full 3D transform is applied and z dropped, so turns about x or y
    // foreshorten and a half turn mirrors.
    const engine::Vec3 centre = item.transform.Translation();
    // The axes come straight from the transform's columns: differences of two screen points
    // lose enough to turn an exact 1280-pixel backdrop into 1280.1 pixels.
    const float pixels = engine::kWorldPerDesignPixel / viewport.unitsPerPixel();
    const engine::Vec3 x = item.transform.Direction({pixels, 0, 0});
    const engine::Vec3 y = item.transform.Direction({0, pixels, 0});
    Mapping m{viewport.WorldToScreen({centre.x, centre.y}), {x.x, -x.y}, {y.x, -y.y}};
    // Rounding leaves unturned axes a hair off true; snapped, an upright picture is recognised
    // as one and copied as a rectangle.
    for (float* v : {&m.axisX.x, &m.axisX.y, &m.axisY.x, &m.axisY.y})
        if (std::abs(*v) < 1e-5f) *v = 0.0f;
    return m;
}

bool WorldRenderer::Upright(const Mapping& m) {
    return m.axisX.y == 0 && m.axisY.x == 0 && m.axisX.x > 0 && m.axisY.y < 0;
}

bool WorldRenderer::OnScreen(const Mapping& m, float halfWidth, float halfHeight) const {
    const float reachX = std::abs(m.axisX.x) * halfWidth + std::abs(m.axisY.x) * halfHeight;
    const float reachY = std::abs(m.axisX.y) * halfWidth + std::abs(m.axisY.y) * halfHeight;
    return m.origin.x + reachX >= 0 && m.origin.x - reachX <= viewport_.width && m.origin.y + reachY >= 0 &&
           m.origin.y - reachY <= viewport_.height;
}

void WorldRenderer::PrefetchFrom(const engine::World& world, const engine::Viewport& viewport) {
    viewport_ = viewport;
    requests_.clear();
    world.ForEachNode([&](engine::Node& node) {
        if (node.destroyPending()) return;
        for (const auto& component : node.components()) {
            const auto* widget = dynamic_cast<const engine::TextureWidget*>(component.get());
            if (!widget || widget->solid) continue;
            engine::DrawItem item;
            item.widget = widget;
            item.transform = node.LocalToWorld();
            const Mapping m = MappingOf(item, viewport);
            const float w = static_cast<float>(widget->width()), h = static_cast<float>(widget->height());
            const float pixelWidth = Length(m.axisX) * w, pixelHeight = Length(m.axisY) * h;
            if (pixelWidth < 0.5f || pixelHeight < 0.5f) continue;
            const std::uint32_t tint = Packed(Tint(widget->color, 1.0f));
            // A hidden part of the screen (a grid that comes in later, a tool's next step), unless
            // it is large: those are primed at build time, and some are never shown at all (the
            // other seams of the stitching), while each costs the frames it is made in. A repaint
            // is never primed, and is hidden only to be readied for a screen to come.
            const bool drawn = widget->isActiveAndEnabled() && OnScreen(m, w * 0.5f, h * 0.5f);
            // At the size it will rest at once shown: a tool that pops in is made at its full size.
            const engine::Vec2 rest = widget->texture() && !drawn ? RestScale(node) : engine::Vec2{1, 1};
            const float restWidth = pixelWidth * rest.x, restHeight = pixelHeight * rest.y;
            if (widget->texture() && !drawn &&
                (restWidth * restHeight <= kLargeShare * viewport.width * viewport.height || !widget->repaint.empty()))
                requests_.push_back({widget->texture().get(), restWidth, restHeight, tint, &widget->repaint});
            // The pictures it may be given, at the size its own has settled at (not at every
            // size of a scale tween).
            const bool settled =
                !widget->texture() || !drawn ||
                textures_.HasExact(*widget->texture(), pixelWidth, pixelHeight, tint, &widget->repaint);
            if (!settled) continue;
            for (const auto& next : widget->upcoming)
                if (next) requests_.push_back({next.get(), pixelWidth, pixelHeight, tint});
            if (widget->texture())
                for (const engine::Repaint& next : widget->upcomingRepaints)
                    requests_.push_back({widget->texture().get(), pixelWidth, pixelHeight, tint, &next});
        }
    });
    textures_.Prefetch(requests_);
}

bool WorldRenderer::Draw(const engine::World& world, const engine::Viewport& viewport) {
    return Draw(world.CollectDrawList(), viewport);
}

bool WorldRenderer::Draw(const std::vector<engine::DrawItem>& items, const engine::Viewport& viewport) {
    const std::uint64_t start = SDL_GetPerformanceCounter();
    auto msSince = [](std::uint64_t from) {
        return double(SDL_GetPerformanceCounter() - from) * 1000.0 / double(SDL_GetPerformanceFrequency());
    };
    viewport_ = viewport;
    if (viewport.width != budgetedFor_.width || viewport.height != budgetedFor_.height) {
        budgetedFor_ = viewport;
        const double screens = std::max(1.0, double(viewport.width) * viewport.height / (1920.0 * 1080.0));
        textures_.SetBudgets(static_cast<std::size_t>(double(options_.textureBudgetBytes) * screens),
                             static_cast<std::uintmax_t>(double(options_.diskBudgetBytes) * screens), screens);
        turned_.SetBudget(static_cast<std::size_t>(double(options_.turnedBudgetBytes) * screens));
    }
    turned_.BeginFrame();
    textures_.BeginFrame();
    texts_.BeginFrame();
    lastStretchedCopies_ = 0;

    // Every picture the frame needs is rasterised first, together, before anything is planned.
    mappings_.clear();
    requests_.clear();
    for (const engine::DrawItem& item : items) {
        mappings_.push_back(MappingOf(item, viewport));
        if (!item.widget || item.opacity <= 0.0f) continue;
        if (const auto* emitter = dynamic_cast<const engine::ParticleEmitter*>(item.widget))
            requests_.push_back(RequestFor(*emitter));
        else if (const auto* texture = dynamic_cast<const engine::TextureWidget*>(item.widget))
            requests_.push_back(RequestFor(*texture, item, mappings_.back()));
    }
    textures_.Prepare(requests_);
    lastPrepareMs_ = msSince(start);

    const PixelBox screen{0, 0, static_cast<int>(viewport.width), static_cast<int>(viewport.height)};
    commands_.clear();
    vertices_.clear();
    things_.clear();
    // A backdrop that fills the screen with opaque pixels makes clearing a wasted pass. The
    // clearing is a thing of its own: when it starts or stops, the whole screen changes.
    const bool clear = items.empty() || !CoversViewport(items.front(), mappings_.front());
    things_.push_back({this, clear ? 1u : 0u, clear ? screen : PixelBox{}, true});
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].widget) continue;
        const std::size_t first = commands_.size();
        particleThings_.clear();
        things_.push_back(PlanItem(items[i], mappings_[i]));
        PixelBox clip;
        if (items[i].clipped) clip = ClipCommands(items[i].clip, first, things_.back());
        for (DrawnThing& particle : particleThings_) {
            if (items[i].clipped) ClipThing(clip, particle);
            things_.push_back(particle);
        }
    }
    if (!overlay_.text.empty()) things_.push_back(PlanOverlay());

    covers_.clear();
    for (std::size_t i = 0; i < commands_.size(); ++i)
        if (!CoverOf(commands_[i]).empty()) covers_.push_back(i);
    damage_.Update(things_, screen);
    bool painted = true;
    if (damage_.whole() || (!options_.keepsPixels && !damage_.boxes().empty())) {
        Paint(nullptr, clear);
        lastPaintedPixels_ = screen.area();
    } else if (damage_.boxes().empty()) {
        painted = false;
        lastPaintedPixels_ = 0;
    } else {
        lastPaintedPixels_ = 0;
        for (const PixelBox& box : damage_.boxes()) {
            Paint(&box, clear);
            lastPaintedPixels_ += box.area();
        }
    }
    lastDrawMs_ = msSince(start);
    return painted;
}

PixelBox WorldRenderer::CoverOf(const Command& c) {
    // A copy that replaces every pixel of its rectangle: an opaque raster, or a solid colour.
    const bool opaque = !c.blend && !c.triangles && !c.turned && (c.solid || c.texture);
    if (!opaque) return {};
    return c.clipped ? c.to.Clipped(c.clip) : c.to;
}

std::size_t WorldRenderer::TopmostCover(const PixelBox& box, std::size_t end) const {
    for (std::size_t i = end; i-- > 0;)
        if (const PixelBox cover = CoverOf(commands_[i]); !cover.empty() && cover.Contains(box)) return i;
    return end;
}

std::size_t WorldRenderer::PartCover(const PixelBox& box, std::size_t above, PixelBox& covered) const {
    // The topmost one hides the most beneath it.
    for (std::size_t i = commands_.size(); i-- > above;) {
        covered = CoverOf(commands_[i]).Clipped(box);
        if (double(covered.area()) >= kCoverShare * double(box.area())) return i;
    }
    covered = {};
    return commands_.size();
}

PixelBox WorldRenderer::Uncovered(PixelBox area, std::size_t command) const {
    for (std::size_t j : covers_) {
        if (j <= command) continue;
        const PixelBox cover = CoverOf(commands_[j]);
        if (cover.Contains(area)) return {};
        if (cover.x0 <= area.x0 && cover.x1 >= area.x1) {  // a band across it
            if (cover.y0 <= area.y0 && cover.y1 > area.y0) area.y0 = cover.y1;
            if (cover.y1 >= area.y1 && cover.y0 < area.y1) area.y1 = cover.y0;
        }
        if (cover.y0 <= area.y0 && cover.y1 >= area.y1) {  // a band down it
            if (cover.x0 <= area.x0 && cover.x1 > area.x0) area.x0 = cover.x1;
            if (cover.x1 >= area.x1 && cover.x0 < area.x1) area.x1 = cover.x0;
        }
        if (area.empty()) return {};
    }
    return area;
}

void WorldRenderer::Paint(const PixelBox* box, bool clear) {
    const PixelBox area =
        box ? *box : PixelBox{0, 0, static_cast<int>(viewport_.width), static_cast<int>(viewport_.height)};
    const std::size_t end = commands_.size();
    const std::size_t whole = TopmostCover(area, end);
    PixelBox covered;
    const std::size_t cover = PartCover(area, whole == end ? 0 : whole + 1, covered);
    if (cover == end) {
        PaintPart(area, box != nullptr, clear, 0, end);
        return;
    }
    // Under an opaque copy over much of the box (a pop-up's card), what lies beneath it is
    // painted only around it: there first, then everything from that copy on over the whole box.
    const PixelBox around[] = {{area.x0, area.y0, area.x1, covered.y0},
                               {area.x0, covered.y0, covered.x0, covered.y1},
                               {covered.x1, covered.y0, area.x1, covered.y1},
                               {area.x0, covered.y1, area.x1, area.y1}};
    for (const PixelBox& part : around)
        if (!part.empty()) PaintPart(part, true, clear, 0, cover);
    PaintPart(area, box != nullptr, false, cover, end);
}

void WorldRenderer::PaintPart(const PixelBox& area, bool clipped, bool clear, std::size_t from, std::size_t end) {
    const SDL_Rect clip = ToSdl(area);
    if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
    // What lies under the topmost opaque copy over the whole box would only be painted over.
    const std::size_t cover = TopmostCover(area, end);
    const std::size_t first = cover < end ? std::max(cover, from) : from;
    if (cover < end && cover >= from) clear = false;
    if (clear) {
        const SDL_Color colour = Tint(options_.clearColor, 1.0f);
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, 255);
        if (clipped) {
            // RenderClear ignores the clip box; a fill that replaces the pixels honours it.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer_, &clip);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        } else {
            SDL_RenderClear(renderer_);
        }
    }
    for (std::size_t i = first; i < end; ++i) {
        const Command& command = commands_[i];
        if (clipped && !command.bounds.Intersects(area)) continue;
        PixelBox inside = command.clipped ? command.clip.Clipped(area) : area;
        // A copy a clip box cuts exactly is left out where a later opaque copy covers a band of
        // it whole (the wall's backdrop under the table): what it would paint there is painted over.
        const bool exact = !command.triangles && !command.turned &&
                           (command.solid || (command.to.x1 - command.to.x0 == command.from.x1 - command.from.x0 &&
                                              command.to.y1 - command.to.y0 == command.from.y1 - command.from.y0));
        bool cut = command.clipped;
        if (exact) {
            const PixelBox drawn = command.bounds.Clipped(inside);
            const PixelBox left = Uncovered(drawn, i);
            if (!(left == drawn)) inside = left, cut = true;
        }
        // An empty clip rectangle would switch SDL's clipping off, not cut everything.
        if (inside.empty() || command.bounds.empty()) continue;
        if (!cut) {
            Run(command);
            continue;
        }
        const SDL_Rect rect = ToSdl(inside);
        SDL_RenderSetClipRect(renderer_, &rect);
        Run(command);
        SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
}

PixelBox WorldRenderer::ClipCommands(const engine::Rect& clip, std::size_t first, DrawnThing& thing) {
    const engine::Vec2 topLeft = viewport_.WorldToScreen({clip.min.x, clip.max.y});
    const engine::Vec2 bottomRight = viewport_.WorldToScreen({clip.max.x, clip.min.y});
    auto at = [](float v) { return static_cast<int>(std::lround(std::clamp(v, -1e8f, 1e8f))); };
    const PixelBox box{at(topLeft.x), at(topLeft.y), at(bottomRight.x), at(bottomRight.y)};
    for (std::size_t i = first; i < commands_.size(); ++i) {
        commands_[i].clipped = true;
        commands_[i].clip = box;
        commands_[i].bounds = commands_[i].bounds.Clipped(box);
    }
    ClipThing(box, thing);
    return box;
}

void WorldRenderer::ClipThing(const PixelBox& box, DrawnThing& thing) {
    thing.bounds = thing.bounds.Clipped(box);
    // A list scrolling under a still clip changes its pixels; a clip that moves does too.
    thing.look = MixLookBytes(thing.look, &box, sizeof box);
}

void WorldRenderer::Run(const Command& c) {
    if (c.solid) {
        const SDL_Rect to = ToSdl(c.to);
        SDL_SetRenderDrawBlendMode(renderer_, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.mod[0], c.mod[1], c.mod[2], c.mod[3]);
        SDL_RenderFillRect(renderer_, &to);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    if (c.texture) {  // triangles of a solid colour have none
        SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(c.texture, c.mod[0], c.mod[1], c.mod[2]);
        SDL_SetTextureAlphaMod(c.texture, c.mod[3]);
    }
    if (c.turned) {
        const SDL_Rect from = ToSdl(c.from), to = ToSdl(c.to);
        const SDL_Point pivot{c.pivotX, c.pivotY};
        // Nearest pixels, as the software renderer's triangles sample: a smooth turn costs four
        // times as much.
        SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeNearest);
        SDL_RenderCopyEx(renderer_, c.texture, &from, &to, c.turnDeg, &pivot,
                         c.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
        return;
    }
    if (!c.triangles) {
        const SDL_Rect from = ToSdl(c.from), to = ToSdl(c.to);
        if (c.nearest) SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeNearest);
        SDL_RenderCopy(renderer_, c.texture, &from, &to);
        if (c.nearest) SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
        return;
    }
    if (!software_) {
        SDL_RenderGeometry(renderer_, c.texture, vertices_.data() + c.first, static_cast<int>(c.count), nullptr, 0);
        return;
    }
    // One triangle a call: given two, the software renderer guesses whether they form an
    // upright rectangle, and for some pairs of a cut-up fan it guesses wrong and drops them.
    for (std::size_t i = c.first; i + 2 < c.first + c.count; i += 3)
        SDL_RenderGeometry(renderer_, c.texture, vertices_.data() + i, 3, nullptr, 0);
}

void WorldRenderer::Add(Command command, const RasterTexture& raster, DrawnThing& thing) {
    command.texture = raster.texture;
    thing.bounds = thing.bounds.United(command.bounds);
    // The look is what the commands do, in whole pixels: an item that moved by less than a
    // pixel, or whose tween came to rest, paints the very same pixels and needs no repaint. A
    // new raster of the same picture (another size, or made again) may differ in its pixels.
    std::uint64_t look = MixLook(thing.look, reinterpret_cast<std::uintptr_t>(raster.texture));
    look = MixLook(look, (std::uint64_t(raster.width) << 32) | std::uint32_t(raster.height));
    look = MixLookBytes(look, &command.from, sizeof command.from);
    look = MixLookBytes(look, &command.to, sizeof command.to);
    look = MixLookBytes(look, command.mod, sizeof command.mod);
    look = MixLook(look, (command.blend ? 1u : 0u) | (command.triangles ? 2u : 0u) | (command.solid ? 4u : 0u) |
                             (command.turned ? 8u : 0u) | (command.mirrored ? 16u : 0u) | (command.nearest ? 32u : 0u));
    if (command.turned) {
        look = MixLookBytes(look, &command.turnDeg, sizeof command.turnDeg);
        look = MixLook(look, (std::uint64_t(std::uint32_t(command.pivotX)) << 32) | std::uint32_t(command.pivotY));
    }
    if (command.triangles)
        look = MixLookBytes(look, vertices_.data() + command.first, command.count * sizeof(SDL_Vertex));
    thing.look = look;
    commands_.push_back(command);
}

void WorldRenderer::AddCopy(Command c, const RasterTexture& raster, DrawnThing& thing) {
    const PixelBox inside = c.from.Clipped(raster.opaqueBox);
    const bool plain = c.mod[0] == 255 && c.mod[1] == 255 && c.mod[2] == 255 && c.mod[3] == 255;
    const bool oneToOne = c.to.x1 - c.to.x0 == c.from.x1 - c.from.x0 && c.to.y1 - c.to.y0 == c.from.y1 - c.from.y0;
    // A few extra calls cost more than blending a small middle would.
    if (!c.blend || !plain || inside.area() < kOpaqueInteriorMinPixels / 4) {
        Add(c, raster, thing);
        return;
    }
    if (!oneToOne) {
        // Stretched, each of the five parts costs a pass of its own: worth it for a card, whose
        // middle is most of it, not for a shape whose middle is a narrow part of it (a dress).
        if (software_ && double(inside.area()) >= kStretchedMiddleShare * double(c.from.area()))
            AddStretchedCopy(c, inside, raster, thing);
        else
            Add(c, raster, thing);
        return;
    }
    const int dx = c.to.x0 - c.from.x0, dy = c.to.y0 - c.from.y0;
    auto part = [&](PixelBox from, bool blend) {
        if (from.empty()) return;
        Command p = c;
        p.from = from;
        p.to = p.bounds = {from.x0 + dx, from.y0 + dy, from.x1 + dx, from.y1 + dy};
        p.blend = blend;
        Add(p, raster, thing);
    };
    part(inside, false);
    part({c.from.x0, c.from.y0, c.from.x1, inside.y0}, true);  // above the middle
    part({c.from.x0, inside.y1, c.from.x1, c.from.y1}, true);  // below it
    part({c.from.x0, inside.y0, inside.x0, inside.y1}, true);  // left of it
    part({inside.x1, inside.y0, c.from.x1, inside.y1}, true);  // right of it
}

void WorldRenderer::AddStretchedCopy(const Command& c, const PixelBox& inside, const RasterTexture& raster,
                                     DrawnThing& thing) {
    // Raster pixels to target pixels, as the whole copy maps them.
    const int fw = c.from.x1 - c.from.x0, fh = c.from.y1 - c.from.y0;
    const int tw = c.to.x1 - c.to.x0, th = c.to.y1 - c.to.y0;
    auto toX = [&](int x) { return c.to.x0 + static_cast<int>((std::int64_t{x - c.from.x0} * tw + fw / 2) / fw); };
    auto toY = [&](int y) { return c.to.y0 + static_cast<int>((std::int64_t{y - c.from.y0} * th + fh / 2) / fh); };
    const PixelBox middle{toX(inside.x0), toY(inside.y0), toX(inside.x1), toY(inside.y1)};
    auto part = [&](PixelBox from, PixelBox to, bool blend) {
        if (from.empty() || to.empty()) return;
        Command p = c;
        p.from = from;
        p.to = p.bounds = to;
        p.blend = blend;
        // A picture is stretched only while it scales or its own raster is still being made: for
        // those frames its opaque middle is sampled by the nearest pixel (a smooth stretch costs
        // the software renderer three times as much), its edge smoothly as before.
        p.nearest = !blend;
        Add(p, raster, thing);
    };
    part(inside, middle, false);
    part({c.from.x0, c.from.y0, c.from.x1, inside.y0}, {c.to.x0, c.to.y0, c.to.x1, middle.y0}, true);
    part({c.from.x0, inside.y1, c.from.x1, c.from.y1}, {c.to.x0, middle.y1, c.to.x1, c.to.y1}, true);
    part({c.from.x0, inside.y0, inside.x0, inside.y1}, {c.to.x0, middle.y0, middle.x0, middle.y1}, true);
    part({inside.x1, inside.y0, c.from.x1, inside.y1}, {middle.x1, middle.y0, c.to.x1, middle.y1}, true);
}

bool WorldRenderer::CoversViewport(const engine::DrawItem& item, const Mapping& m) {
    const auto* widget = dynamic_cast<const engine::TextureWidget*>(item.widget);
    if (!widget || !Upright(m) || widget->fillAmount < 1.0f) return false;
    const SDL_Color tint = Tint(widget->color, item.opacity);
    if (tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255) return false;
    const RasterRequest request = RequestFor(*widget, item, m);
    if (!request.texture) return false;
    const RasterTexture* raster = textures_.Get(*request.texture, request.pixelWidth, request.pixelHeight, kNoTint,
                                                request.repaint, request.node);
    if (!raster || !raster->opaque) return false;
    const float w = static_cast<float>(widget->width()), h = static_cast<float>(widget->height());
    const engine::Vec2 topLeft = m.At(-w * 0.5f, h * 0.5f), bottomRight = m.At(w * 0.5f, -h * 0.5f);
    // Rounded as PlanUpright rounds; a half-pixel margin keeps an edge from showing stale pixels.
    return topLeft.x <= 0.5f && topLeft.y <= 0.5f && bottomRight.x >= viewport_.width - 0.5f &&
           bottomRight.y >= viewport_.height - 0.5f;
}

void WorldRenderer::PlanUpright(const RasterTexture* raster, const Mapping& m, float left, float top, float width,
                                float height, float s0, float t0, float s1, float t1, SDL_Color tint,
                                DrawnThing& thing) {
    const engine::Vec2 corner = m.At(left, top);
    float w = m.axisX.x * width, h = -m.axisY.y * height;
    // A raster made for this size is copied pixel for pixel: crisp, and the fastest copy.
    if (raster && std::abs(w - raster->width) <= 1.0f) w = static_cast<float>(raster->width);
    if (raster && std::abs(h - raster->height) <= 1.0f) h = static_cast<float>(raster->height);
    const float x = std::round(corner.x), y = std::round(corner.y);
    auto at = [](float v) { return static_cast<int>(std::lround(v)); };
    Command c;
    c.to = {at(x + s0 * w), at(y + t0 * h), at(x + s1 * w), at(y + t1 * h)};
    if (c.to.empty()) return;
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if (raster) {
        c.from = {at(s0 * raster->width), at(t0 * raster->height), at(s1 * raster->width), at(t1 * raster->height)};
        if (c.from.empty()) return;
        c.blend = !(plain && raster->opaque);
        const bool oneToOne = c.to.x1 - c.to.x0 == c.from.x1 - c.from.x0 && c.to.y1 - c.to.y0 == c.from.y1 - c.from.y0;
        thing.clipExact = thing.clipExact && oneToOne;
        if (!oneToOne) ++lastStretchedCopies_;
    } else {
        c.solid = true;
        c.blend = tint.a != 255;
    }
    c.mod[0] = tint.r, c.mod[1] = tint.g, c.mod[2] = tint.b, c.mod[3] = tint.a;
    c.bounds = c.to;
    if (raster)
        AddCopy(c, *raster, thing);
    else
        Add(c, RasterTexture{}, thing);
}

bool WorldRenderer::PlanSheared(const RasterTexture& raster, const Mapping& m, float width, float height, float s0,
                                float t0, float s1, float t1, SDL_Color tint, DrawnThing& thing) {
    const float sx = Length(m.axisX), sy = Length(m.axisY);
    if (sx <= 0 || sy <= 0) return false;
    // A plain turn: equal scales, square axes, no mirror, within the limit.
    const float cross = m.axisX.x * m.axisY.y - m.axisX.y * m.axisY.x;
    const float dot = m.axisX.x * m.axisY.x + m.axisX.y * m.axisY.y;
    if (std::abs(sx - sy) > 0.01f * sx || std::abs(dot) > 0.01f * sx * sy || cross >= 0) return false;
    const float turnDeg = std::atan2(-m.axisX.y, m.axisX.x) * engine::kRadToDeg;
    if (std::abs(turnDeg) > engine::TextureWidget::kShearTurnLimitDeg) return false;
    if (std::abs(raster.width - sx * width) > 1.0f || std::abs(raster.height - sy * height) > 1.0f) return false;

    const int W = raster.width, H = raster.height;
    const int c0 = static_cast<int>(std::lround(s0 * W)), c1 = static_cast<int>(std::lround(s1 * W));
    const int r0 = static_cast<int>(std::lround(t0 * H)), r1 = static_cast<int>(std::lround(t1 * H));
    if (c1 <= c0 || r1 <= r0) return true;  // cut away: nothing to draw
    // Where a point of the centre column at raster row `row` (0 the top edge) lands on screen.
    auto centreAt = [&](float row) { return m.At(0, height * 0.5f - row * height / static_cast<float>(H)); };
    const engine::Vec2 top = centreAt(0), bottom = centreAt(static_cast<float>(H));
    const float rowStepY = (bottom.y - top.y) / static_cast<float>(H);
    if (rowStepY <= 0) return false;

    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    // Each screen row shows the raster row whose centre is nearest; runs of rows that keep their
    // shift and follow on in the raster are one strip. Every copy is 1:1, so a clip box cuts it
    // exactly.
    const int firstY = std::max(0, static_cast<int>(std::ceil(top.y + r0 * rowStepY - 0.5f)));
    const int endY =
        std::min(static_cast<int>(viewport_.height), static_cast<int>(std::ceil(top.y + r1 * rowStepY - 0.5f)));
    auto shiftAt = [&](int y, int& row) {
        const float exact = (static_cast<float>(y) + 0.5f - top.y) / rowStepY;
        row = std::clamp(static_cast<int>(std::floor(exact)), r0, r1 - 1);
        return static_cast<int>(std::lround(centreAt(exact).x - W * 0.5f)) + c0;
    };
    auto flush = [&](int y, int row, int x, int rows) {
        if (rows <= 0 || x >= viewport_.width || x + (c1 - c0) <= 0) return;
        Command c;
        c.from = {c0, row, c1, row + rows};
        c.to = {x, y, x + (c1 - c0), y + rows};
        c.blend = !(plain && raster.opaque);
        c.mod[0] = tint.r, c.mod[1] = tint.g, c.mod[2] = tint.b, c.mod[3] = tint.a;
        c.bounds = c.to;
        AddCopy(c, raster, thing);
    };
    int stripY = firstY, stripRow = 0, stripX = 0, rows = 0;
    for (int y = firstY; y < endY; ++y) {
        int row = 0;
        const int x = shiftAt(y, row);
        if (rows > 0 && x == stripX && row == stripRow + rows) {
            ++rows;
            continue;
        }
        flush(stripY, stripRow, stripX, rows);
        stripY = y, stripRow = row, stripX = x, rows = 1;
    }
    flush(stripY, stripRow, stripX, rows);
    return true;
}

bool WorldRenderer::PlanTurned(const RasterTexture& raster, const Mapping& m, float width, float height, float s0,
                               float t0, float s1, float t1, SDL_Color tint, DrawnThing& thing) {
    const float sx = Length(m.axisX), sy = Length(m.axisY);
    if (sx <= 0 || sy <= 0) return false;
    const float dot = m.axisX.x * m.axisY.x + m.axisX.y * m.axisY.y;
    if (std::abs(dot) > 0.01f * sx * sy) return false;  // skewed
    // Screen y grows downwards: a mapping that keeps the picture's handedness has a negative cross.
    const bool mirrored = m.axisX.x * m.axisY.y - m.axisX.y * m.axisY.x > 0;
    const engine::Vec2 across = mirrored ? engine::Vec2{-m.axisX.x, -m.axisX.y} : m.axisX;
    const double turnDeg = std::atan2(double(across.y), double(across.x)) * double(engine::kRadToDeg);
    const float pw = sx * width, ph = sy * height;
    // The fill's part of the unturned picture, in pixels from its top-left corner; a mirror
    // shows the part at the other side.
    const float left = (mirrored ? 1 - s1 : s0) * pw, top = t0 * ph;
    auto at = [](float v) { return static_cast<int>(std::lround(v)); };
    const PixelBox from{at(s0 * raster.width), at(t0 * raster.height), at(s1 * raster.width), at(t1 * raster.height)};
    if (from.empty()) return true;
    AddTurnedCopy(raster, m.origin, pw, ph, turnDeg, mirrored, from, left, top, tint, thing);
    // A turned copy costs the whole picture however little of it a clip box lets through: boxes
    // that touch it take all of it, and are joined, so that it is turned once a frame.
    thing.clipExact = false;
    return true;
}

void WorldRenderer::AddTurnedCopy(const RasterTexture& raster, engine::Vec2 centre, float width, float height,
                                  double turnDeg, bool mirrored, PixelBox from, float left, float top, SDL_Color tint,
                                  DrawnThing& thing) {
    auto at = [](float v) { return static_cast<int>(std::lround(v)); };
    const float partWidth = width * float(from.x1 - from.x0) / float(raster.width);
    const float partHeight = height * float(from.y1 - from.y0) / float(raster.height);
    // The unturned part's box in whole pixels, and the picture's centre from its corner.
    const int x0 = at(centre.x - width * 0.5f + left), y0 = at(centre.y - height * 0.5f + top);
    Command c;
    c.turned = true;
    c.mirrored = mirrored;
    c.turnDeg = turnDeg;
    c.from = from;
    c.to = {x0, y0, x0 + std::max(1, at(partWidth)), y0 + std::max(1, at(partHeight))};
    c.pivotX = at(centre.x) - x0;
    c.pivotY = at(centre.y) - y0;
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    c.blend = !(plain && raster.opaque) || std::fmod(std::abs(turnDeg), 90.0) != 0;  // turned corners show through
    c.mod[0] = tint.r, c.mod[1] = tint.g, c.mod[2] = tint.b, c.mod[3] = tint.a;
    // Every pixel the turned box may touch: its corners turned about the pivot, and a pixel more.
    const double rad = turnDeg * double(engine::kDegToRad), cs = std::cos(rad), sn = std::sin(rad);
    const float px = float(x0 + c.pivotX), py = float(y0 + c.pivotY);
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const auto& [cx, cy] :
         {std::pair{c.to.x0, c.to.y0}, {c.to.x1, c.to.y0}, {c.to.x1, c.to.y1}, {c.to.x0, c.to.y1}}) {
        const float dx = float(cx) - px, dy = float(cy) - py;
        const float x = px + float(dx * cs - dy * sn), y = py + float(dx * sn + dy * cs);
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    c.bounds = {static_cast<int>(std::floor(minX)) - 2, static_cast<int>(std::floor(minY)) - 2,
                static_cast<int>(std::ceil(maxX)) + 2, static_cast<int>(std::ceil(maxY)) + 2};
    Add(c, raster, thing);
}

void WorldRenderer::PlanTriangles(const RasterTexture& raster, DrawnThing& thing) {
    if (vertexScratch_.empty()) return;
    Command c;
    c.triangles = true;
    c.first = vertices_.size();
    if (software_) {
        for (std::size_t i = 0; i + 2 < vertexScratch_.size(); i += 3)
            Split(vertexScratch_[i], vertexScratch_[i + 1], vertexScratch_[i + 2], vertices_, 8);
    } else {
        vertices_.insert(vertices_.end(), vertexScratch_.begin(), vertexScratch_.end());
    }
    c.count = vertices_.size() - c.first;
    c.bounds = HullOf(vertices_.data() + c.first, c.count);
    thing.clipExact = false;
    Add(c, raster, thing);
}

RasterRequest WorldRenderer::RequestFor(const engine::TextureWidget& widget, const engine::DrawItem& item,
                                        const Mapping& m) const {
    const auto& texture = widget.texture();
    if (!texture || widget.fillAmount <= 0.0f) return {};
    const float w = static_cast<float>(widget.width()), h = static_cast<float>(widget.height());
    const float pixelWidth = Length(m.axisX) * w, pixelHeight = Length(m.axisY) * h;
    if (pixelWidth < 0.5f || pixelHeight < 0.5f) return {};  // edge-on or shrunk away
    // A picture drawn clear is rasterised all the same: it waits to fade in or to be shown (the
    // girl's blink), and making its raster then would stall that frame.
    if (!OnScreen(m, w * 0.5f, h * 0.5f)) return {};
    return {texture.get(), pixelWidth, pixelHeight, Packed(Tint(widget.color, 1.0f)), &widget.repaint, &widget.node()};
}

DrawnThing WorldRenderer::PlanItem(const engine::DrawItem& item, const Mapping& m) {
    DrawnThing thing;
    thing.key = item.widget;
    thing.look = ItemLook(item);
    if (item.opacity <= 0.0f) return thing;
    if (const auto* emitter = dynamic_cast<const engine::ParticleEmitter*>(item.widget))
        PlanParticles(*emitter, item, thing);
    else if (const auto* texture = dynamic_cast<const engine::TextureWidget*>(item.widget))
        PlanTexture(*texture, item, m, thing);
    else if (const auto* label = dynamic_cast<const engine::LabelWidget*>(item.widget))
        PlanLabel(*label, item, m, thing);
    return thing;
}

void WorldRenderer::PlanTexture(const engine::TextureWidget& widget, const engine::DrawItem& item, const Mapping& m,
                                DrawnThing& thing) {
    if (widget.solid) {
        const float w = static_cast<float>(widget.width()), h = static_cast<float>(widget.height());
        if (Tint(widget.color, item.opacity).a == 0 || widget.fillAmount <= 0.0f || !OnScreen(m, w * 0.5f, h * 0.5f))
            return;
        PlanFilled(widget, item, m, nullptr, thing);
        return;
    }
    const RasterRequest request = RequestFor(widget, item, m);
    if (!request.texture) return;
    const RasterTexture* got = textures_.Get(*request.texture, request.pixelWidth, request.pixelHeight, request.tint,
                                             request.repaint, request.node);
    // Fetched all the same, so its raster stays while it waits to fade in; a copy of no alpha
    // would cost a whole modulated blend and change no pixel (a dried water dot, a crease ironed away).
    if (!got || Tint(widget.color, item.opacity).a == 0) return;
    const RasterTexture raster = *got;  // the cache's pointer is only good until its next call
    PlanFilled(widget, item, m, &raster, thing);
}

void WorldRenderer::PlanFilled(const engine::TextureWidget& widget, const engine::DrawItem& item, const Mapping& m,
                               const RasterTexture* raster, DrawnThing& thing) {
    SDL_Color tint = Tint(widget.color, item.opacity);
    // A colour already in the raster's pixels is not applied again: the copy is a plain one.
    if (raster && raster->tint != kNoTint && raster->tint == Packed(tint)) tint.r = tint.g = tint.b = 255;
    const float w = static_cast<float>(widget.width()), h = static_cast<float>(widget.height());
    const float fill = std::min(widget.fillAmount, 1.0f);
    const bool radial = fill < 1.0f && widget.fillDirection == engine::FillDirection::Radial360;
    float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
    if (fill < 1.0f && widget.fillDirection == engine::FillDirection::Horizontal)
        widget.invertFill ? (s0 = 1 - fill) : (s1 = fill);
    if (fill < 1.0f && widget.fillDirection == engine::FillDirection::Vertical)
        widget.invertFill ? (t1 = fill) : (t0 = 1 - fill);
    if (Upright(m) && !radial) {
        PlanUpright(raster, m, -w * 0.5f, h * 0.5f, w, h, s0, t0, s1, t1, tint, thing);
        return;
    }
    // Triangles are what a turned picture costs most on the software renderer.
    if (software_ && raster && widget.shearWhenTurned && !radial &&
        PlanSheared(*raster, m, w, h, s0, t0, s1, t1, tint, thing))
        return;
    if (software_ && raster && !radial && PlanTurned(*raster, m, w, h, s0, t0, s1, t1, tint, thing)) return;

    fillScratch_.clear();
    AppendFillTriangles(widget.fillDirection, fill, widget.invertFill, fillScratch_);
    vertexScratch_.clear();
    for (engine::Vec2 st : fillScratch_) {
        const engine::Vec2 p = m.At((st.x - 0.5f) * w, (0.5f - st.y) * h);
        vertexScratch_.push_back(SDL_Vertex{{p.x, p.y}, tint, {st.x, st.y}});
    }
    PlanTriangles(raster ? *raster : RasterTexture{}, thing);
}

void WorldRenderer::PlanLabel(const engine::LabelWidget& label, const engine::DrawItem& item, const Mapping& m,
                              DrawnThing& thing) {
    if (label.text.empty() || label.fontSize <= 0) return;
    const float scaleX = Length(m.axisX), scaleY = Length(m.axisY);  // pixels per design pixel
    if (scaleX < 1e-4f || scaleY < 1e-4f) return;
    const SDL_Color tint = Tint(label.color, item.opacity);
    if (tint.a == 0) return;

    const TextStyle style = LabelTextStyle(label, scaleX, scaleY);
    const float wantPixels = label.fontSize * scaleY;
    int renderedSize = style.pixelSize;
    const RasterTexture* got = texts_.Get(label.text, style, &renderedSize);
    if (!got) return;
    const RasterTexture text = *got;

    // Back into the label's design pixels, so the node's transform turns and mirrors the text too.
    const float sizeRatio = wantPixels / static_cast<float>(renderedSize);
    const float textWidth = text.width * sizeRatio / scaleX;
    const float textHeight = text.height * sizeRatio / scaleY;
    const float halfWidth = label.width() * 0.5f;
    float left = -textWidth * 0.5f;
    if (label.alignment == engine::TextAlign::Left) left = -halfWidth;
    if (label.alignment == engine::TextAlign::Right) left = halfWidth - textWidth;
    const float top = textHeight * 0.5f;
    if (!OnScreen(Mapping{m.At(left + textWidth * 0.5f, 0), m.axisX, m.axisY}, textWidth * 0.5f, top)) return;

    // The text was rendered in its colour; only the alpha is applied here.
    const SDL_Color alpha{255, 255, 255, tint.a};
    if (Upright(m)) {
        PlanUpright(&text, m, left, top, textWidth, textHeight, 0, 0, 1, 1, alpha, thing);
        return;
    }
    auto vertex = [&](float x, float y, float s, float t) {
        const engine::Vec2 p = m.At(x, y);
        return SDL_Vertex{{p.x, p.y}, alpha, {s, t}};
    };
    const SDL_Vertex a = vertex(left, top, 0, 0), b = vertex(left + textWidth, top, 1, 0),
                     c = vertex(left + textWidth, top - textHeight, 1, 1), d = vertex(left, top - textHeight, 0, 1);
    vertexScratch_.assign({a, b, c, a, c, d});
    PlanTriangles(text, thing);
}

RasterRequest WorldRenderer::RequestFor(const engine::ParticleEmitter& emitter) const {
    if (emitter.particles().empty()) return {};
    // texture() loads the picture on first use, which is why it is not const; the emitter is
    // never a const object, only seen through the draw list's const pointer.
    const auto& texture = const_cast<engine::ParticleEmitter&>(emitter).texture();
    if (!texture) return {};
    float largest = 0;
    for (const engine::Particle& p : emitter.particles()) largest = std::max(largest, p.size);
    // One raster at the largest size a particle may have serves them all, smaller ones made from
    // it; a size that followed the particles alive would make the turned copies over and over.
    largest = std::max(largest, emitter.sizeMax);
    const float pixels = largest * engine::kWorldPerDesignPixel / viewport_.unitsPerPixel();
    if (pixels < 0.5f) return {};
    return {texture.get(), pixels, pixels};
}

void WorldRenderer::PlanParticles(const engine::ParticleEmitter& emitter, const engine::DrawItem& item,
                                  DrawnThing& thing) {
    const RasterRequest request = RequestFor(emitter);
    if (!request.texture) return;
    const RasterTexture* got = textures_.Get(*request.texture, request.pixelWidth, request.pixelHeight);
    if (!got) return;
    const RasterTexture raster = *got;
    const float pixelsPerDesign = engine::kWorldPerDesignPixel / viewport_.unitsPerPixel();

    if (software_) {
        // Each particle a 1:1 copy of the raster made ahead at its size and turn (TurnedCopies);
        // turned in the frame only when that copy cannot be had. Each is a thing of its own, so
        // a frame repaints where the particles were and are rather than the box around them all;
        // a particle's place in the emitter's list is its key.
        const PixelBox whole{0, 0, raster.width, raster.height};
        for (const engine::Particle& p : emitter.particles()) {
            DrawnThing& particle = particleThings_.emplace_back();
            particle.key = &p;
            particle.look = thing.look;
            const float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
            const SDL_Color tint = Tint(engine::Color::Lerp(emitter.color, emitter.endColor, t), item.opacity);
            if (tint.a == 0) continue;
            const engine::Vec2 centre = viewport_.WorldToScreen({p.position.x, p.position.y});
            const float size = p.size * pixelsPerDesign;
            // A positive angle turns counter-clockwise in the world, which is clockwise on a
            // screen whose y grows downwards.
            const double turnDeg = -std::fmod(double(p.angle), 360.0);
            const int edge = TurnedCopies::EdgeOf(size);
            if (const TurnedCopies::Copy* copy =
                    turned_.Get(request.texture, raster.texture, edge, TurnedCopies::StepOf(turnDeg))) {
                if (!copy->texture) continue;  // clear all over
                Command c;
                const int x0 = static_cast<int>(std::lround(centre.x)) + copy->left;
                const int y0 = static_cast<int>(std::lround(centre.y)) + copy->top;
                c.from = {0, 0, copy->width, copy->height};
                c.to = c.bounds = {x0, y0, x0 + copy->width, y0 + copy->height};
                c.mod[0] = tint.r, c.mod[1] = tint.g, c.mod[2] = tint.b, c.mod[3] = tint.a;
                RasterTexture made;
                made.texture = copy->texture;
                made.width = copy->width;
                made.height = copy->height;
                Add(c, made, particle);
            } else {
                AddTurnedCopy(raster, centre, float(edge), float(edge), turnDeg, false, whole, 0, 0, tint, particle);
                particle.clipExact = false;  // a turned copy
            }
        }
        return;
    }

    vertexScratch_.clear();
    for (const engine::Particle& p : emitter.particles()) {
        const float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
        const SDL_Color tint = Tint(engine::Color::Lerp(emitter.color, emitter.endColor, t), item.opacity);
        if (tint.a == 0) continue;
        const engine::Vec2 centre = viewport_.WorldToScreen({p.position.x, p.position.y});
        const float half = p.size * pixelsPerDesign * 0.5f;
        // A positive angle turns counter-clockwise in the world, which is clockwise on a screen
        // whose y grows downwards.
        const float c = std::cos(p.angle * engine::kDegToRad) * half;
        const float s = std::sin(p.angle * engine::kDegToRad) * half;
        SDL_Vertex corners[4];
        const float unit[4][4] = {{-1, -1, 0, 0}, {1, -1, 1, 0}, {1, 1, 1, 1}, {-1, 1, 0, 1}};
        for (int i = 0; i < 4; ++i) {
            // (unit[i][0], unit[i][1]) is the corner in screen orientation: x right, y down.
            const float x = unit[i][0] * c + unit[i][1] * s;
            const float y = -unit[i][0] * s + unit[i][1] * c;
            corners[i] = SDL_Vertex{{centre.x + x, centre.y + y}, tint, {unit[i][2], unit[i][3]}};
        }
        vertexScratch_.insert(vertexScratch_.end(),
                              {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
    }
    PlanTriangles(raster, thing);
}

DrawnThing WorldRenderer::PlanOverlay() {
    DrawnThing thing;
    thing.key = &overlay_;
    thing.look = std::hash<std::string>{}(overlay_.text);
    for (float v : {overlay_.x, overlay_.y, overlay_.color.r, overlay_.color.g, overlay_.color.b, overlay_.color.a,
                    overlay_.outline.r, overlay_.outline.g, overlay_.outline.b, overlay_.outline.a})
        thing.look = MixLook(thing.look, std::hash<float>{}(v));
    thing.look = MixLook(thing.look, static_cast<std::uint64_t>(overlay_.pixelSize));

    TextStyle style;
    style.pixelSize = std::clamp(overlay_.pixelSize, 1, 512);
    const SDL_Color fill = Tint(overlay_.color, 1.0f);
    style.fill[0] = fill.r, style.fill[1] = fill.g, style.fill[2] = fill.b;
    if (overlay_.outline.a > 0) {
        const SDL_Color o = Tint(overlay_.outline, 1.0f);
        style.outline[0] = o.r, style.outline[1] = o.g, style.outline[2] = o.b, style.outline[3] = o.a;
        style.outlinePixels = std::max(1, style.pixelSize / 8);
    }
    style.align = engine::TextAlign::Left;
    const RasterTexture* got = texts_.Get(overlay_.text, style);
    if (!got) return thing;
    const RasterTexture raster = *got;
    Command c;
    const int x = static_cast<int>(std::lround(overlay_.x)), y = static_cast<int>(std::lround(overlay_.y));
    c.from = {0, 0, raster.width, raster.height};
    c.to = {x, y, x + raster.width, y + raster.height};
    c.mod[3] = fill.a;
    c.bounds = c.to;
    Add(c, raster, thing);
    return thing;
}

}  // namespace platform

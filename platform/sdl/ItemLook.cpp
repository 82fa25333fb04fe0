#include "platform/sdl/ItemLook.h"

#include <cstring>
#include <string_view>
#include <type_traits>

#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/Widget.h"

namespace platform {
namespace {

// FNV-1a over the bytes of each value.
class Hasher {
public:
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ull;
    }
    void Add(std::string_view text) {
        Add(text.size());
        for (unsigned char b : text) hash_ = (hash_ ^ b) * 1099511628211ull;
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t ItemLook(const engine::DrawItem& item) {
    Hasher h;
    // Placement, size, tint, opacity, fill and particles all show in the planned commands.
    const engine::Widget* w = item.widget;
    h.Add(w);
    if (!w) return h.value();
    if (const auto* t = dynamic_cast<const engine::TextureWidget*>(w)) {
        h.Add(t->texture().get());
        if (t->texture()) h.Add(std::string_view(t->texture()->file.native()));
        h.Add(t->solid);
        if (!t->repaint.empty()) h.Add(std::string_view(t->repaint.Key()));
    } else if (const auto* l = dynamic_cast<const engine::LabelWidget*>(w)) {
        // The text's raster is looked up by these; kept here too, so a raster freed and another
        // made at the same address for other text still counts as a change.
        h.Add(w->color);
        h.Add(w->width());
        h.Add(std::string_view(l->text));
        h.Add(l->fontSize);
        h.Add(l->bold);
        h.Add(l->alignment);
        h.Add(l->outlineColor);
        h.Add(l->outlineWidth);
    } else if (const auto* e = dynamic_cast<const engine::ParticleEmitter*>(w)) {
        h.Add(std::string_view(e->texturePath));
    }
    return h.value();
}

std::uint64_t MixLook(std::uint64_t look, std::uint64_t value) {
    Hasher h;
    h.Add(look);
    h.Add(value);
    return h.value();
}

std::uint64_t MixLookBytes(std::uint64_t look, const void* bytes, std::size_t size) {
    Hasher h;
    h.Add(look);
    h.Add(std::string_view(static_cast<const char*>(bytes), size));
    return h.value();
}

}  // namespace platform

#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

void Widget::SetSize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Width wins here and the given height is dropped: with ratio 2, SetSize(100, 80) gives 100 x
    // 50. The ratio check keeps the division away from zero.
    if (keepAspectRatio == AspectLock::BasedOnWidth && aspectRatio > 0)
        height_ = static_cast<int>(std::lround(width_ / aspectRatio));
    else if (keepAspectRatio == AspectLock::BasedOnHeight)
        width_ = static_cast<int>(std::lround(height_ * aspectRatio));
}

void Widget::SetWidth(int width) {
    SetSize(width, height_);
}
void Widget::SetHeight(int height) {
    if (keepAspectRatio == AspectLock::BasedOnWidth && aspectRatio > 0)
        SetSize(static_cast<int>(std::lround(height * aspectRatio)), height);
    else
        SetSize(width_, height);
}

void Widget::Describe(Describer& d) {
    d.Field("depth", depth);
    d.Field("color", color);
    d.Field("width", width_);
    d.Field("height", height_);
}

void TextureWidget::SetTexture(std::shared_ptr<const Texture> texture) {
    texture_ = std::move(texture);
    texturePathForDescribe_ = texture_ ? texture_->path : std::string();
}

bool TextureWidget::SetTexture(std::string_view resourcePath) {
    SetTexture(services().resources->LoadTexture(resourcePath));
    return texture_ != nullptr;
}

void TextureWidget::MakePixelPerfect() {
    if (!texture_ || texture_->width <= 0 || texture_->height <= 0) return;
    // Written directly because SetSize would bend the native size to the old ratio.
    width_ = texture_->width;
    height_ = texture_->height;
    aspectRatio = static_cast<float>(width_) / static_cast<float>(height_);
}

void TextureWidget::Describe(Describer& d) {
    Widget::Describe(d);
    d.Field("fillAmount", fillAmount);
    d.Field("solid", solid);
    d.Field("shearWhenTurned", shearWhenTurned);
    d.Field("texture", texturePathForDescribe_);
    d.fields().emplace("repaint", [this] { return nlohmann::json(repaint.Key()); });
}

void SpriteWidget::SetSpriteName(std::string_view name) {
    spriteName_ = std::string(name);
    SetTexture(name);
}

void SpriteWidget::Describe(Describer& d) {
    TextureWidget::Describe(d);
    d.Field("spriteName", spriteName_);
}

void LabelWidget::Describe(Describer& d) {
    Widget::Describe(d);
    d.Field("text", text);
    d.Field("fontSize", fontSize);
}

}  // namespace engine

#pragma once
// Drawable widgets. Sizes are in design pixels (a 1080-tall frame), centred on the node; the
// node's transform places, turns and scales them. Higher depth draws in front and takes touches
// first; equal depths follow tree order.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/Resources.h"
#include "engine/ui/Repaint.h"

namespace engine {

enum class FillDirection { Horizontal, Vertical, Radial360 };
enum class AspectLock { Free, BasedOnWidth, BasedOnHeight };

class Widget : public Component {
public:
    int depth = 0;
    Color color;
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    int width() const { return width_; }
    int height() const { return height_; }
    // Keeps the aspect lock: with BasedOnWidth the height follows the width, and so on.
    void SetSize(int width, int height);
    void SetWidth(int width);
    void SetHeight(int height);
    AspectLock keepAspectRatio = AspectLock::Free;
    float aspectRatio = 1.0f;  // width / height, used by the aspect lock

protected:
    void Describe(Describer& d) override;
    int width_ = 100;
    int height_ = 100;
};

class TextureWidget : public Widget {
public:
    std::string_view TypeName() const override { return "TextureWidget"; }

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Texture> texture);
    // Loads by resource path; a missing picture leaves the widget empty (drawn as nothing).
    bool SetTexture(std::string_view resourcePath);
    // Sizes the widget to its texture's native size.
    void MakePixelPerfect();

    float fillAmount = 1.0f;  // 0..1
    FillDirection fillDirection = FillDirection::Horizontal;
    bool invertFill = false;  // fill from the right / top / counter-clockwise
    // Drawn as a plain rectangle of its colour, with no picture (a dimming veil).
    bool solid = false;
    // Turned a little (up to kShearTurnLimitDeg) on a renderer without a graphics card, the picture
    // may be drawn as upright strips shifted along the turn, a shear that costs about as much as
    // an upright copy: its upright lines lean exactly, its level lines stay level.
    bool shearWhenTurned = false;
    static constexpr float kShearTurnLimitDeg = 15.0f;
    // Pictures the game may give this widget next (a chosen item, the next dress of a show): a
    // renderer may rasterise them ahead at the widget's size, so the swap costs a plain copy.
    std::vector<std::shared_ptr<const Texture>> upcoming;
    // Drawn in other colours and with a print (a fabric); its colour still tints the result. A
    // renderer never makes a repaint within a frame: until its raster is made in the background,
    // the repaint this picture last showed at this size stands in, else the plain picture. A
    // hidden widget's repaint is made ahead at its size, however large: a screen can ready the
    // fabric of a picture the next screen shows at that size.
    Repaint repaint;
    // Repaints of this widget's own picture it may be given next (a chooser's swatches): made
    // ahead at the widget's size once its picture has settled, so a tap shows the choice at once.
    std::vector<Repaint> upcomingRepaints;

protected:
    void Describe(Describer& d) override;
    std::shared_ptr<const Texture> texture_;

private:
    std::string texturePathForDescribe_;
};

// A texture widget addressed by sprite name (the picture's resource path).
class SpriteWidget final : public TextureWidget {
public:
    std::string_view TypeName() const override { return "SpriteWidget"; }
    const std::string& spriteName() const { return spriteName_; }
    void SetSpriteName(std::string_view name);

protected:
    void Describe(Describer& d) override;

private:
    std::string spriteName_;
};

enum class TextAlign { Left, Center, Right };

class LabelWidget final : public Widget {
public:
    std::string_view TypeName() const override { return "LabelWidget"; }
    std::string text;
    int fontSize = 48;  // design pixels
    bool bold = true;
    TextAlign alignment = TextAlign::Center;
    Color outlineColor = {0, 0, 0, 0};  // alpha 0: no outline
    int outlineWidth = 0;

protected:
    void Describe(Describer& d) override;
};

}  // namespace engine

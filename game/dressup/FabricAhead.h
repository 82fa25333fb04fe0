#pragma once
// Her fabric on the coming screens from their first frame. A renderer makes a repaint in the
// background, never within a frame, and makes a hidden picture's repaint ahead at the size it
// stands at; so a screen keeps hidden copies of the pictures the coming screens show in her
// fabric, each at the size it is drawn there, in the stored fabric of the dress being made
// (GameManager::dressSelectionIndex). With the default fabric they hold no picture: the plain
// ones need nothing made.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class TextureWidget;
}

namespace game {

class FabricAhead final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "FabricAhead";
    std::string_view TypeName() const override { return kTypeName; }

    // The hidden copies, and the picture each shows: a path ending in '/' is the dress's own
    // picture in that folder ("Dressup/" is "Dressup/3" for dress 3).
    std::vector<engine::Ref<engine::TextureWidget>> pictures;
    std::vector<std::string> paths;

    // Takes the stored fabric again (the chooser, after each tap).
    void Refresh();

protected:
    void Start() override { Refresh(); }
    void Describe(engine::Describer& d) override;
};

}  // namespace game

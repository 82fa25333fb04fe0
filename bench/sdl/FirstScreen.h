#pragma once
// A scene shaped like the game's first screen (backdrop, girl, logo, a play pill with its label,
// round corner buttons with icons), loaded from the real assets. Shared by the frame-cost and
// start-up benchmarks so both measure the same picture.
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/Widget.h"
#include "platform/desktop/DesktopResources.h"
#include "platform/null/NullServices.h"

namespace bench {

// Null services with the real pictures from the asset folder.
struct FirstScreenServices {
    explicit FirstScreenServices(std::filesystem::path assetDir)
        : resources(std::vector<std::filesystem::path>{std::move(assetDir)}, &null.log) {
        services = null.services();
        services.resources = &resources;
    }
    platform::NullServices null;
    platform::DesktopResources resources;
    engine::Services services;
};

namespace detail {

inline engine::Node& Picture(engine::World& world, engine::Node* parent, std::string_view name,
                             std::string_view resource, float x, float y, int width, int height, int depth) {
    engine::Node& node = parent ? parent->AddChild(std::string(name)) : world.CreateNode(std::string(name));
    node.localPosition = {x * engine::kWorldPerDesignPixel, y * engine::kWorldPerDesignPixel, 0};
    auto& widget = node.AddComponent<engine::TextureWidget>();
    widget.SetTexture(resource);
    widget.SetSize(width, height);
    widget.depth = depth;
    return node;
}

inline engine::LabelWidget& Label(engine::Node& parent, std::string_view text, int fontSize, int width, int depth) {
    engine::Node& node = parent.AddChild("Label");
    auto& label = node.AddComponent<engine::LabelWidget>();
    label.text = std::string(text);
    label.fontSize = fontSize;
    label.SetSize(width, fontSize + 16);
    label.color = engine::Color::Hex("#FFFFFF");
    label.outlineColor = engine::Color::Hex("#4E2F55");
    label.outlineWidth = 5;
    label.depth = depth;
    return label;
}

}  // namespace detail

// Positions are in design pixels of the 1080-tall frame, centred on the screen.
inline void BuildFirstScreen(engine::World& world) {
    using detail::Picture;
    engine::Node& root = world.CreateNode("MainMenu");
    Picture(world, &root, "Background", "UI/Background", 0, 0, 1920, 1080, 0);
    Picture(world, &root, "Girl", "Girl/Girl", -430, -60, 540, 900, 10);
    // Her eyes are a picture of their own, as in the game.
    Picture(world, &root, "Eyes", "Girl/Eyes", -430, 157, 180, 81, 11);
    Picture(world, &root, "Logo", "UI/Logo", 380, 290, 760, 304, 20);

    engine::Node& play = Picture(world, &root, "PlayButton", "UI/ButtonPill", 380, -150, 420, 140, 30);
    Picture(world, &play, "Icon", "UI/Icons/Play", -130, 4, 90, 90, 31);
    detail::Label(play, "Play", 72, 240, 32).node().localPosition = {40 * engine::kWorldPerDesignPixel, 0, 0};

    struct Corner {
        const char* name;
        const char* icon;
        float x, y;
    };
    const Corner corners[] = {{"Settings", "UI/Icons/Settings", -840, 430},
                              {"Sound", "UI/Icons/SoundOn", 840, 430},
                              {"MoreGames", "UI/Icons/MoreGames", 660, 430},
                              {"Privacy", "UI/Icons/Privacy", 840, -430}};
    for (const Corner& c : corners) {
        engine::Node& button = Picture(world, &root, c.name, "UI/ButtonRound", c.x, c.y, 150, 150, 40);
        Picture(world, &button, "Icon", c.icon, 0, 4, 96, 96, 41);
    }
    auto& version = detail::Label(root, "Sew a dress, dress her up!", 40, 900, 50);
    version.node().localPosition = {380 * engine::kWorldPerDesignPixel, 60 * engine::kWorldPerDesignPixel, 0};
    version.color = engine::Color::Hex("#E8649A");
    version.outlineColor = engine::Color::Hex("#FFFFFF");
    version.outlineWidth = 4;
}

}  // namespace bench

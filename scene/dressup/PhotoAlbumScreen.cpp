// The photo album over the dimmed main menu: a large card with one photo on its mount, the
// arrows either side, the counter under it, the grown-ups' delete in the corner; the photo full
// screen over everything; and the question once more before a photo is deleted.
#include <array>

#include "engine/core/World.h"
#include "engine/input/Swipe.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipArea.h"
#include "engine/ui/Widget.h"
#include "game/dressup/PhotoAlbumPanel.h"
#include "scene/Builder.h"
#include "scene/Toolkit.h"

namespace scene {
namespace {

using engine::Vec2;
using Panel = game::PhotoAlbumPanel;

// A page's photo fits 840 x 473 (a 16:9 window's photo fills it), centred on the card and the
// frame, so a swipe across it is a drag through the frame's centre.
constexpr Vec2 kPhotoBox = {840, 473};
constexpr float kPhotoGap = 90;  // between the photos of neighbouring pages as they slide
// UI/PhotoMount: the photo's place on it is 840 x 473 at (48, 32) of its 936 x 550.
constexpr Size kMountSize = {936, 550};
constexpr Vec2 kMountOffset = {0, 550 * 0.5f - 32 - 473 * 0.5f};
// UI/PhotoCorner, 80 px, holds the photo's corner at (20, 20) of it.
constexpr int kCornerSize = 80;
constexpr float kCornerInset = 20;

// Everything whole inside a 900 x 700 window, which keeps x 266..1654 of the frame.
constexpr Vec2 kTitleAt = {0, -330}, kCounterAt = {0, 318};
constexpr Vec2 kArrowAt = {560, 0}, kCloseAt = {600, -390}, kDeleteAt = {530, 318};
constexpr float kArrowScale = 0.7f, kCloseScale = 0.7f, kDeleteScale = 0.55f;
constexpr Vec2 kEmptyIconAt = {0, -90}, kEmptyTextAt = {0, 60}, kEmptyHintAt = {0, 140};
constexpr int kEmptyIconSize = 200;

// The question once more, on the small card.
constexpr Vec2 kAskTitleAt = {0, -200}, kAskPhotoAt = {0, -50}, kAskTextAt = {0, 90};
constexpr Vec2 kKeepAt = {-170, 190}, kDeleteItAt = {170, 190};
constexpr Vec2 kAskPhotoBox = {320, 180};
constexpr float kAskButtonScale = 0.75f;

// Layers above the pop-up's veil: the card, the mount, the photos, the corners and buttons; the
// question's veil and card; the photo full screen over all of it.
constexpr int kCard = layout::kPopupDepth;
constexpr int kMountDepth = kCard + 12, kPhotoDepth = kCard + 14, kCornerDepth = kCard + 16,
              kButtonDepth = kCard + 20, kAskDepth = kCard + 60, kFullScreenDepth = kCard + 100;

engine::TextureWidget& PhotoWidget(engine::Node& parent, std::string name, engine::Vec3 position, int depth) {
    engine::Node& node = parent.AddChild(std::move(name));
    node.localPosition = position;
    auto& widget = node.AddComponent<engine::TextureWidget>();
    widget.depth = depth;
    return widget;
}

// The node takes taps (a button that does not swell) and swipes across it.
engine::Swipe& Touchable(engine::Node& node, Vec2 sizePx, Panel& panel) {
    engine::FitColliderToPixels(node.AddComponent<engine::BoxCollider>(), sizePx.x, sizePx.y);
    node.AddComponent<engine::Button>().pressedScale = 1;
    auto& swipe = node.AddComponent<engine::Swipe>();
    swipe.onSwipeLeft.push_back(engine::Bind<&Panel::OnSwipedLeft>(panel));
    swipe.onSwipeRight.push_back(engine::Bind<&Panel::OnSwipedRight>(panel));
    swipe.onLetGo.push_back(engine::Bind<&Panel::OnLetGo>(panel));
    return swipe;
}

void BuildPage(engine::Node& root, Panel& panel) {
    Picture(root, {.name = "Mount",
                   .path = "UI/PhotoMount",
                   .position = Px(kMountOffset.x, kMountOffset.y),
                   .size = kMountSize,
                   .depth = kMountDepth});
    // The photo's place takes the page's taps and swipes, and shows only what is on it.
    engine::Node& view = root.AddChild("Page");
    panel.swipe = &Touchable(view, kPhotoBox, panel);
    OnClick<&Panel::OnPhotoTapped>(view, panel);
    auto& clip = view.AddComponent<engine::ClipArea>();
    clip.width = static_cast<int>(kPhotoBox.x);
    clip.height = static_cast<int>(kPhotoBox.y);
    engine::Node& strip = view.AddChild("Strip");
    const float pitch = (kPhotoBox.x + kPhotoGap) * kPx;
    panel.strip = &strip;
    panel.pitch = pitch;
    panel.photoSize = kPhotoBox;
    panel.previousPhoto = &PhotoWidget(strip, "PreviousPhoto", {-pitch, 0, 0}, kPhotoDepth);
    panel.currentPhoto = &PhotoWidget(strip, "Photo", {}, kPhotoDepth);
    panel.nextPhoto = &PhotoWidget(strip, "NextPhoto", {pitch, 0, 0}, kPhotoDepth);

    // The paper corners over the photo's corners: drawn as they are at the top left, turned a
    // quarter more at each corner clockwise.
    constexpr std::array<Vec2, 4> kCorners = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    const float reach = kCornerSize * 0.5f - kCornerInset;
    for (std::size_t i = 0; i < kCorners.size(); ++i) {
        const Vec2 c = kCorners[i];
        engine::Node& corner =
            Picture(root, {.name = "Corner" + std::to_string(i),
                           .path = "UI/PhotoCorner",
                           .position = Px(c.x * (kPhotoBox.x * 0.5f - reach), c.y * (kPhotoBox.y * 0.5f - reach)),
                           .size = {kCornerSize, kCornerSize},
                           .depth = kCornerDepth});
        corner.SetLocalEulerAngles({0, 0, -90.0f * static_cast<float>(i)});
    }
}

void BuildEmptyPage(engine::Node& root, Panel& panel) {
    engine::Node& empty = root.AddChild("EmptyPage");
    Picture(empty, {.name = "Camera",
                    .path = "UI/Icons/Camera",
                    .position = Px(kEmptyIconAt.x, kEmptyIconAt.y),
                    .size = {kEmptyIconSize, kEmptyIconSize},
                    .depth = kPhotoDepth});
    Label(empty, {.name = "NoPhotos",
                  .text = Tr("No photos yet"),
                  .position = Px(kEmptyTextAt.x, kEmptyTextAt.y),
                  .size = {900, 80},
                  .style = BoldCardText(56),
                  .depth = kPhotoDepth});
    Label(empty, {.name = "HowToTakeOne",
                  // TRANSLATORS: the empty photo album; the camera is the photo button of the last screen.
                  .text = Tr("Sew a dress, then tap the camera to take a photo."),
                  .position = Px(kEmptyHintAt.x, kEmptyHintAt.y),
                  .size = {1000, 110},
                  .style = CardText(40),
                  .depth = kPhotoDepth});
    panel.emptyPage = &empty;
}

void BuildQuestion(engine::Node& root, Panel& panel) {
    engine::Node& ask = root.AddChild("Confirm");
    PopupCard(ask, kAskDepth, CardSize::Small);
    Label(ask, {.name = "Title",
                .text = Tr("Delete this photo?"),
                .position = Px(kAskTitleAt.x, kAskTitleAt.y),
                .size = {760, 80},
                .style = TitleText(56),
                .depth = kAskDepth + 11});
    panel.confirmPhoto = &PhotoWidget(ask, "Photo", Px(kAskPhotoAt.x, kAskPhotoAt.y), kAskDepth + 11);
    panel.confirmSize = kAskPhotoBox;
    Label(ask, {.name = "Text",
                .text = Tr("It will be gone for good."),
                .position = Px(kAskTextAt.x, kAskTextAt.y),
                .size = {760, 60},
                .style = CardText(40),
                .depth = kAskDepth + 11});
    engine::Node& keep = PillButton(ask, {.name = "KeepButton",
                                          // TRANSLATORS: keeps the photo instead of deleting it.
                                          .text = Tr("Keep it"),
                                          .position = Px(kKeepAt.x, kKeepAt.y),
                                          .scale = kAskButtonScale,
                                          .depth = kAskDepth + 20});
    OnClick<&Panel::OnKeepClicked>(keep, panel);
    engine::Node& remove = PillButton(ask, {.name = "DeleteButton",
                                            .text = Tr("Delete"),
                                            .position = Px(kDeleteItAt.x, kDeleteItAt.y),
                                            .scale = kAskButtonScale,
                                            .depth = kAskDepth + 20});
    OnClick<&Panel::OnDeleteConfirmed>(remove, panel);
    panel.confirm = &ask;
}

void BuildFullScreen(engine::Node& root, Panel& panel) {
    engine::Node& full = root.AddChild("FullScreen");
    engine::TextureWidget& backdrop = AddVeil(full, kFullScreenDepth);
    backdrop.color.a = 1;
    Touchable(full, {static_cast<float>(backdrop.width()), static_cast<float>(backdrop.height())}, panel);
    OnClick<&Panel::OnFullScreenTapped>(full, panel);
    panel.fullScreenPhoto = &PhotoWidget(full, "Photo", {}, kFullScreenDepth + 1);
    panel.fullScreen = &full;
}

}  // namespace

engine::Node& BuildPhotoAlbumPanel(engine::World& world, engine::Node& parent) {
    auto& panel = ScreenRoot<Panel>(world, parent, "PhotoAlbumPanel");
    engine::Node& root = panel.node();

    PopupCard(root, kCard, CardSize::Large);
    Label(root, {.name = "Title",
                 // TRANSLATORS: the photo album's title, as the child would say it.
                 .text = Tr("My photos"),
                 .position = Px(kTitleAt.x, kTitleAt.y),
                 .size = {700, 76},
                 .style = TitleText(),
                 .depth = kCard + 11});
    BuildPage(root, panel);
    BuildEmptyPage(root, panel);
    panel.counterLabel = &Label(root, {.name = "Counter",
                                       .position = Px(kCounterAt.x, kCounterAt.y),
                                       .size = {300, 60},
                                       .style = BoldCardText(40),
                                       .depth = kCard + 11});

    engine::Node& previous = RoundButton(root, {.name = "PreviousPage",
                                                .icon = "UI/Icons/Back",
                                                .position = Px(-kArrowAt.x, kArrowAt.y),
                                                .scale = kArrowScale,
                                                .depth = kButtonDepth});
    OnClick<&Panel::PreviousPage>(previous, panel);
    engine::Node& next = RoundButton(root, {.name = "NextPage",
                                            .icon = "UI/Icons/Next",
                                            .position = Px(kArrowAt.x, kArrowAt.y),
                                            .scale = kArrowScale,
                                            .depth = kButtonDepth});
    OnClick<&Panel::NextPage>(next, panel);
    panel.previousArrow = &previous;
    panel.nextArrow = &next;

    // The grown-ups' corner of the card: small, and behind the gate.
    engine::Node& remove = RoundButton(root, {.name = "DeleteButton",
                                              .icon = "UI/Icons/Bin",
                                              .position = Px(kDeleteAt.x, kDeleteAt.y),
                                              .scale = kDeleteScale,
                                              .depth = kButtonDepth});
    OnClick<&Panel::OnDeleteClicked>(remove, panel);
    panel.deleteButton = &remove;

    engine::Node& close = RoundButton(root, {.name = "CloseButton",
                                             .icon = "UI/Icons/Close",
                                             .position = Px(kCloseAt.x, kCloseAt.y),
                                             .scale = kCloseScale,
                                             .depth = kButtonDepth});
    OnClick<&Panel::OnCloseClicked>(close, panel);

    BuildQuestion(root, panel);
    BuildFullScreen(root, panel);
    return root;
}

}  // namespace scene

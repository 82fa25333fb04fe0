// The photo album over the dimmed room: a large card with one photo on its mount, the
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
constexpr engine::Color kPlaceColour{0xF3 / 255.0f, 0xDE / 255.0f, 0xC8 / 255.0f, 1};  // Cream Shade
// The photo on its page: an Ink line and a soft shadow round it, and paper corners over its
// corners (UI/PhotoCorner*, 80 px, the photo's corner 20 px in from the picture's outer edges),
// which also hide where the lines meet. None of it lies on the photo, so a page sliding repaints
// the photo's place alone.
constexpr int kCornerSize = 80;
constexpr float kCornerInset = 20;
constexpr float kLinePx = 5, kShadowPx = 12;
constexpr engine::Color kInk{0x4E / 255.0f, 0x2F / 255.0f, 0x55 / 255.0f, 1};
constexpr engine::Color kShadow{0x4E / 255.0f, 0x2F / 255.0f, 0x55 / 255.0f, 0.16f};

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

// Layers above the veil: the card, the photo's edges, the photos, the corners and buttons; the
// question's veil and card; the photo full screen over all of it.
constexpr int kCard = layout::kPopupDepth;
constexpr int kEdgeDepth = kCard + 12, kPhotoDepth = kCard + 14, kCornerDepth = kCard + 16, kButtonDepth = kCard + 20,
              kAskDepth = kCard + 60, kFullScreenDepth = kCard + 100;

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

// A rectangle of one colour, w x h design pixels centred at (x, y) from the parent.
void Solid(engine::Node& parent, std::string name, Vec2 at, Vec2 size, engine::Color colour, int depth) {
    engine::Node& node = parent.AddChild(std::move(name));
    node.localPosition = Px(at.x, at.y);
    auto& widget = node.AddComponent<engine::TextureWidget>();
    widget.solid = true;
    widget.color = colour;
    widget.SetSize(static_cast<int>(size.x + 0.5f), static_cast<int>(size.y + 0.5f));
    widget.depth = depth;
}

void BuildPage(engine::Node& root, Panel& panel) {
    engine::Node& page = root.AddChild("Page");
    panel.page = &page;
    const Vec2 half = {kPhotoBox.x * 0.5f, kPhotoBox.y * 0.5f};
    Solid(page, "ShadowRight", {half.x + kShadowPx * 0.5f, kShadowPx}, {kShadowPx, kPhotoBox.y}, kShadow, kEdgeDepth);
    Solid(page, "ShadowBelow", {kShadowPx, half.y + kShadowPx * 0.5f}, {kPhotoBox.x - kShadowPx, kShadowPx}, kShadow,
          kEdgeDepth);
    const float line = kLinePx * 0.5f;
    Solid(page, "LineTop", {0, -half.y - line}, {kPhotoBox.x + 2 * kLinePx, kLinePx}, kInk, kEdgeDepth + 1);
    Solid(page, "LineBottom", {0, half.y + line}, {kPhotoBox.x + 2 * kLinePx, kLinePx}, kInk, kEdgeDepth + 1);
    Solid(page, "LineLeft", {-half.x - line, 0}, {kLinePx, kPhotoBox.y}, kInk, kEdgeDepth + 1);
    Solid(page, "LineRight", {half.x + line, 0}, {kLinePx, kPhotoBox.y}, kInk, kEdgeDepth + 1);

    // The photo's place takes the page's taps and swipes, and shows only what is on it.
    engine::Node& view = page.AddChild("View");
    panel.swipe = &Touchable(view, kPhotoBox, panel);
    OnClick<&Panel::OnPhotoTapped>(view, panel);
    auto& clip = view.AddComponent<engine::ClipArea>();
    clip.width = static_cast<int>(kPhotoBox.x);
    clip.height = static_cast<int>(kPhotoBox.y);
    // Cream Shade until a photo shows on it; opaque, so a renderer may repaint a sliding page
    // from here up, without the card and the room beneath.
    auto& place = view.AddComponent<engine::TextureWidget>();
    place.solid = true;
    place.color = kPlaceColour;
    place.SetSize(static_cast<int>(kPhotoBox.x), static_cast<int>(kPhotoBox.y));
    place.depth = kPhotoDepth - 1;
    engine::Node& strip = view.AddChild("Strip");
    const float pitch = (kPhotoBox.x + kPhotoGap) * kPx;
    panel.strip = &strip;
    panel.pitch = pitch;
    panel.photoSize = kPhotoBox;
    // The page's own photo first: of the photos asked for in one frame, it is made first.
    panel.currentPhoto = &PhotoWidget(strip, "Photo", {}, kPhotoDepth);
    panel.previousPhoto = &PhotoWidget(strip, "PreviousPhoto", {-pitch, 0, 0}, kPhotoDepth);
    panel.nextPhoto = &PhotoWidget(strip, "NextPhoto", {pitch, 0, 0}, kPhotoDepth);

    struct Corner {
        std::string_view picture;
        Vec2 side;  // which corner of the photo
    };
    constexpr std::array<Corner, 4> kCorners = {{{"UI/PhotoCornerTopLeft", {-1, -1}},
                                                 {"UI/PhotoCornerTopRight", {1, -1}},
                                                 {"UI/PhotoCornerBottomRight", {1, 1}},
                                                 {"UI/PhotoCornerBottomLeft", {-1, 1}}}};
    const float reach = kCornerSize * 0.5f - kCornerInset;
    for (const Corner& c : kCorners)
        Picture(page, {.name = std::string(c.picture.substr(3)),
                       .path = c.picture,
                       .position = Px(c.side.x * (half.x - reach), c.side.y * (half.y - reach)),
                       .size = {kCornerSize, kCornerSize},
                       .depth = kCornerDepth});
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

    // The room stands still behind the album: a page sliding repaints only itself.
    Backdrop(root);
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

// The grown-ups' gate: a sum in words on the left, its answer and the number pad on the right.
#include "engine/core/World.h"
#include "engine/ui/Widget.h"
#include "game/menus/GrownUpsGate.h"
#include "scene/Toolkit.h"
#include "scene/menus/MenuPanels.h"

namespace scene {
namespace {

using Gate = game::GrownUpsGate;

constexpr float kPadScale = 0.75f;
constexpr float kPadSpacing = 150;
// Columns and rows count from 0 and y grows downwards, so key centres fall at x 200, 350 and 500
// and at y -250, -100, 50 and 200.
constexpr engine::Vec2 kPadTopLeft = {200, -250};  // the "1" key, from the card's centre
constexpr int kKeyFontSize = 80;

constexpr engine::Vec2 kQuestionAt = {-290, -90}, kAnswerAt = {-290, 160};
constexpr int kAnswerBoxSize = 220, kAnswerFontSize = 110;
constexpr engine::Vec2 kCloseAt = {600, -390};

// A key of the pad: a round face with a digit on it, or with an icon.
engine::Node& Key(engine::Node& parent, std::string name, std::string_view icon, std::string digit, int column, int row,
                  int depth) {
    const engine::Vec3 at = Px(kPadTopLeft.x + column * kPadSpacing, kPadTopLeft.y + row * kPadSpacing);
    engine::Node& key = RoundButton(
        parent, {.name = std::move(name), .icon = icon, .position = at, .scale = kPadScale, .depth = depth});
    if (!digit.empty())
        Label(RoundButtonIcon(key), {.name = "Digit",
                                     .text = std::move(digit),
                                     .size = {layout::kIconSize, layout::kIconSize},
                                     .style = ButtonLabel(kKeyFontSize),
                                     .depth = depth + 1});
    return key;
}

}  // namespace

engine::Node& BuildGrownUpsGatePanel(engine::World& world, engine::Node& parent) {
    auto& gate = ScreenRoot<Gate>(world, parent, "GrownUpsGatePanel");
    engine::Node& root = gate.node();

    const int depth = layout::kPopupDepth;
    PopupCard(root, depth, CardSize::Large);
    Label(root, {.name = "Title",
                 .text = Tr("For grown-ups"),
                 .position = Px(-290, -300),
                 .size = {600, 80},
                 .style = TitleText(),
                 .depth = depth + 11});
    Label(root, {.name = "Hint",
                 .text = Tr("Please answer to go on:"),
                 .position = Px(-290, -220),
                 .size = {600, 60},
                 .style = CardText(40),
                 .depth = depth + 11});
    gate.questionLabel = &Label(root, {.name = "Question",
                                       .position = Px(kQuestionAt.x, kQuestionAt.y),
                                       .size = {560, 200},
                                       .style = BoldCardText(56),
                                       .depth = depth + 11});
    Picture(root, {.name = "AnswerBox",
                   .path = "UI/Cells/Cell",
                   .position = Px(kAnswerAt.x, kAnswerAt.y),
                   .size = {kAnswerBoxSize, kAnswerBoxSize},
                   .depth = depth + 11});
    gate.answerLabel = &Label(root, {.name = "Answer",
                                     .position = Px(kAnswerAt.x, kAnswerAt.y - 8),
                                     .size = {kAnswerBoxSize - 40, kAnswerBoxSize - 60},
                                     .style = BoldCardText(kAnswerFontSize),
                                     .depth = depth + 12});

    for (int digit = 1; digit <= 9; ++digit) {
        engine::Node& key = Key(root, "Key" + std::to_string(digit), "", std::to_string(digit), (digit - 1) % 3,
                                (digit - 1) / 3, depth + 20);
        OnClick<&Gate::OnDigitClicked>(key, gate, std::to_string(digit));
    }
    OnClick<&Gate::OnEraseClicked>(Key(root, "EraseKey", "UI/Icons/Back", "", 0, 3, depth + 20), gate);
    OnClick<&Gate::OnDigitClicked>(Key(root, "Key0", "", "0", 1, 3, depth + 20), gate, "0");
    OnClick<&Gate::OnAnswerClicked>(Key(root, "AnswerKey", "UI/Icons/Tick", "", 2, 3, depth + 20), gate);

    engine::Node& close = RoundButton(root, {.name = "CloseButton",
                                             .icon = "UI/Icons/Close",
                                             .position = Px(kCloseAt.x, kCloseAt.y),
                                             .scale = 0.7f,
                                             .depth = depth + 20});
    OnClick<&Gate::OnCloseClicked>(close, gate);
    return root;
}

}  // namespace scene

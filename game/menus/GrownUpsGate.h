#pragma once
// The grown-ups' gate (state GrownUpsGatePopup): before the game opens anything outside itself
// (a store page, a mail, more games, the share sheet) it asks a sum written in words, which a
// reader answers on the number pad and a young child cannot. Only the right answer lets the
// request through, after the gate has closed; a wrong answer or the close button closes the gate
// and drops it, leaving the child where she was.
//
// A request waits in the world until the gate takes it, so it ends with that gate's copy: a gate
// asked again for a later request never runs an earlier one.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Binding.h"
#include "engine/core/Object.h"
#include "game/navigation/BasePanel.h"

namespace engine {
class LabelWidget;
class World;
}  // namespace engine

namespace game {

class GrownUpsGate final : public BasePanel {
public:
    static constexpr std::string_view kTypeName = "GrownUpsGate";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("OnDigitClicked", engine::Fn<&GrownUpsGate::OnDigitClicked>);
        d.Method("OnEraseClicked", engine::Fn<&GrownUpsGate::OnEraseClicked>);
        d.Method("OnAnswerClicked", engine::Fn<&GrownUpsGate::OnAnswerClicked>);
        d.Method("OnCloseClicked", engine::Fn<&GrownUpsGate::OnCloseClicked>);
    }

    // What waits behind the gate: a link for the URL opener, or a described method to call (held
    // weakly: nothing runs when its component is gone). `what` names it in the log.
    struct Request {
        std::string what;
        std::string link;
        engine::Binding call;
    };
    // Keeps the request and shows the gate over the current screen.
    static void Ask(engine::World& world, Request request);
    // Asks for a link; an empty one is a missing setting: logged, and no gate is shown.
    static void OpenLink(engine::World& world, std::string_view what, std::string link);

    static constexpr int kMaxDigits = 2;
    // Two-digit answers: a child tapping at random is right about once in a hundred tries.
    static constexpr int kFirstMin = 11, kFirstMax = 19, kSecondMin = 2, kSecondMax = 9;

    engine::Ref<engine::LabelWidget> questionLabel;  // "What is twelve plus seven?"
    engine::Ref<engine::LabelWidget> answerLabel;    // the digits typed so far

    // The number pad: a digit is typed (at most kMaxDigits), the last one erased, the answer given.
    void OnDigitClicked(int digit);
    void OnEraseClicked();
    void OnAnswerClicked();
    void OnCloseClicked();

    // "What is twelve plus seven?" in the player's language; numbers 0 to 20 in words.
    static std::string Question(int first, int second);

protected:
    // The sum is picked and the request taken as the gate is made, so both are there at once.
    void Awake() override;
    void Describe(engine::Describer& d) override;

private:
    // The request waiting in the world becomes this gate's, replacing any it had.
    void TakeRequest();
    void ShowTyped();
    // Closes the gate, then runs the request when it was let through.
    void Close(bool letThrough);

    int first = 0, second = 0;  // the sum asked
    std::string typed;
    std::optional<Request> request;
};

}  // namespace game

#include "game/menus/GrownUpsGate.h"

#include <array>

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "engine/services/Random.h"
#include "engine/services/Translate.h"
#include "engine/ui/Widget.h"
#include "game/menus/MenuCalls.h"

namespace game {
namespace {

using engine::TrLater;

constexpr std::array<const char*, 21> kNumberWords = {
    // TRANSLATORS: the numbers of the grown-ups' gate, as its question says them (the first of a sum
    // is eleven to nineteen, the second two to nine).
    TrLater("zero"),    TrLater("one"),     TrLater("two"),       TrLater("three"),    TrLater("four"),
    TrLater("five"),    TrLater("six"),     TrLater("seven"),     TrLater("eight"),    TrLater("nine"),
    TrLater("ten"),     TrLater("eleven"),  TrLater("twelve"),    TrLater("thirteen"), TrLater("fourteen"),
    TrLater("fifteen"), TrLater("sixteen"), TrLater("seventeen"), TrLater("eighteen"), TrLater("nineteen"),
    TrLater("twenty")};

// There is one slot per world, so a new request replaces one that no gate has taken yet.
struct PendingGateRequest {
    std::optional<GrownUpsGate::Request> request;
};

std::string Word(int n) {
    return n >= 0 && n < static_cast<int>(kNumberWords.size()) ? engine::Tr(kNumberWords[n]) : std::to_string(n);
}

}  // namespace

std::string GrownUpsGate::Question(int first, int second) {
    // TRANSLATORS: the grown-ups' gate; {first} and {second} are number words ("What is twelve plus
    // seven?"). Say the sum the way your language asks it.
    // xgettext:python-brace-format
    return engine::Fill(engine::Tr("What is {first} plus {second}?"), fmt::arg("first", Word(first)),
                        fmt::arg("second", Word(second)));
}

void GrownUpsGate::Ask(engine::World& world, Request request) {
    GameNavigationController* nav = menus::Navigation(world, kTypeName);
    if (!nav) return;
    // Copied now because the error below still needs the name after the request has been moved
    // away.
    const std::string what = request.what;
    auto& pending = world.State<PendingGateRequest>();
    // The request must be in place before the push: Awake takes it from here and finds nothing if
    // it is stored later.
    pending.request = std::move(request);
    nav->PushPanel(GameState::GrownUpsGatePopup);
    // A gate that was already there (only something over it closed) is not made anew.
    if (pending.request)
        if (auto* shown = dynamic_cast<GrownUpsGate*>(nav->CreatedPanel(GameState::GrownUpsGatePopup)))
            shown->TakeRequest();
    // Either something else is on top or no gate took the request. Dropping it keeps a later gate
    // from picking it up.
    if (nav->NavigationStackPeek() != GameState::GrownUpsGatePopup || pending.request) {
        // No gate could be shown, so nothing may open.
        pending.request.reset();
        world.log().Error("GrownUpsGate: the gate did not open; " + what + " stays closed");
    }
}

void GrownUpsGate::OpenLink(engine::World& world, std::string_view what, std::string link) {
    if (link.empty()) {
        world.log().Warning("GrownUpsGate: no " + std::string(what) + " link is set; nothing to open");
        return;
    }
    Ask(world, {std::string(what), std::move(link), {}});
}

void GrownUpsGate::Awake() {
    TakeRequest();
    engine::Random& random = *services().random;
    first = random.Range(kFirstMin, kFirstMax + 1);
    second = random.Range(kSecondMin, kSecondMax + 1);
    if (questionLabel) questionLabel->text = Question(first, second);
    ShowTyped();
}

void GrownUpsGate::TakeRequest() {
    auto& pending = world().State<PendingGateRequest>();
    request = std::move(pending.request);
    // A moved-from optional still counts as holding a value. Without the reset Ask would take the
    // request for one still waiting and report that the gate did not open.
    pending.request.reset();
}

void GrownUpsGate::ShowTyped() {
    if (!answerLabel) return;
    // One place per digit, "1 _" once the first is typed.
    std::string shown;
    for (int i = 0; i < kMaxDigits; ++i) {
        if (i > 0) shown += ' ';
        shown += i < static_cast<int>(typed.size()) ? typed[static_cast<std::size_t>(i)] : '_';
    }
    answerLabel->text = shown;
}

void GrownUpsGate::OnDigitClicked(int digit) {
    // A refused digit returns before the click, so a third press is silent. The answer has to be
    // erased to be changed.
    if (digit < 0 || digit > 9 || typed.size() >= static_cast<std::size_t>(kMaxDigits)) return;
    menus::PlayClick(world());
    typed += static_cast<char>('0' + digit);
    ShowTyped();
}

void GrownUpsGate::OnEraseClicked() {
    menus::PlayClick(world());
    if (!typed.empty()) typed.pop_back();
    ShowTyped();
}

void GrownUpsGate::OnAnswerClicked() {
    menus::PlayClick(world());
    // The empty test comes first because std::stoi throws on an empty string; two digits at most
    // cannot overflow it. For "twelve plus seven", "19" gives 19 == 12 + 7.
    Close(!typed.empty() && std::stoi(typed) == first + second);
}

void GrownUpsGate::OnCloseClicked() {
    menus::PlayClick(world());
    Close(false);
}

void GrownUpsGate::Close(bool letThrough) {
    // The request leaves the member before anything runs, so a second Close would find nothing to
    // carry out.
    std::optional<Request> asked = std::move(request);
    request.reset();
    // Popped before the request runs: if the call pushes a panel of its own, a later pop would
    // take that one away instead of the gate.
    if (GameNavigationController* nav = menus::Navigation(world(), kTypeName)) nav->PopMenu();
    if (!asked) return;
    if (!letThrough) {
        log().Log("GrownUpsGate: not let through; " + asked->what + " stays closed");
        return;
    }
    log().Log("GrownUpsGate: let through to " + asked->what);
    if (!asked->link.empty()) services().urls->Open(asked->link);
    // The binding is tested first, so a request with only a link does not log that its caller is
    // gone.
    if (asked->call.call && !asked->call.Run())
        log().Warning("GrownUpsGate: what asked for " + asked->what + " is gone; nothing to do");
}

void GrownUpsGate::Describe(engine::Describer& d) {
    d.Field("questionLabel", questionLabel);
    d.Field("answerLabel", answerLabel);
    d.Field("first", first);
    d.Field("second", second);
    d.Field("typed", typed);
    d.fields().emplace("waiting", [this] { return nlohmann::json(request ? request->what : ""); });
    DescribeMethods(d);
    BasePanel::Describe(d);
}

}  // namespace game

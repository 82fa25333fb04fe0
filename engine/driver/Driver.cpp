#include "engine/driver/Driver.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/World.h"
#include "engine/driver/NavigationStack.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipArea.h"

namespace engine {

namespace {

// Splits on whitespace with no quoting, so no argument can contain a space.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::optional<double> Number(const std::string& text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Corners 0 and 2 are taken as opposite, so their midpoint is the centre even when the box is
// rotated: (0,0) and (4,2) give (2,1).
Vec2 Centre(const BoxCollider& collider) {
    Vec2 corners[4];
    collider.WorldCorners(corners);
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

}  // namespace

Driver::Driver(World& world, Hooks hooks) : world_(world), hooks_(std::move(hooks)) {
    // A host can supply its own step to do more around each frame. The default captures this,
    // which ties it to this Driver object.
    if (!hooks_.step) hooks_.step = [this](double s) { world_.Step(s); };
}

nlohmann::json Driver::Ok(nlohmann::json fields) {
    // Written last, so it wins over a field of the same name; indexing a null JSON value turns it
    // into an object first.
    fields["ok"] = true;
    return fields;
}

nlohmann::json Driver::Error(std::string message) {
    return {{"ok", false}, {"error", std::move(message)}};
}

void Driver::StepFrame() {
    hooks_.step(kFrameSeconds);
}

std::optional<Driver::Pick> Driver::ParsePick(std::string_view text) {
    Pick pick;
    auto hash = text.find('#');
    pick.name = std::string(text.substr(0, hash));
    if (pick.name.empty()) return std::nullopt;
    if (hash != std::string_view::npos) {
        auto digits = text.substr(hash + 1);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pick.index);
        if (ec != std::errc() || end != digits.data() + digits.size() || pick.index < 0) return std::nullopt;
    }
    return pick;
}

nlohmann::json Driver::Execute(std::string_view line) {
    auto w = Words(line);
    if (w.empty()) return Error("empty command");
    const std::string& cmd = w[0];
    auto argCount = [&](std::size_t lo, std::size_t hi) { return w.size() >= lo + 1 && w.size() <= hi + 1; };
    if (cmd == "wait") {
        if (!argCount(1, 1)) return Error("usage: wait SECONDS");
        auto s = Number(w[1]);
        if (!s || *s < 0 || *s > 3600) return Error("wait needs seconds from 0 to 3600, got '" + w[1] + "'");
        return Wait(*s);
    }
    if (cmd == "frames") {
        if (!argCount(1, 1)) return Error("usage: frames N");
        auto n = Number(w[1]);
        if (!n || *n < 0 || *n > 216000 || std::floor(*n) != *n)
            return Error("frames needs a whole number from 0 to 216000, got '" + w[1] + "'");
        return Frames(static_cast<int>(*n));
    }
    if (cmd == "click") {
        if (!argCount(1, 2)) return Error("usage: click HANDLER [ARG]");
        return Click(w[1], w.size() > 2 ? w[2] : std::string());
    }
    if (cmd == "drag") {
        if (w.size() == 3) return Drag(w[1], w[2]);
        if (w.size() == 5 && w[3] == "hold") {
            auto s = Number(w[4]);
            if (!s || *s < 0 || *s > 600) return Error("hold needs seconds from 0 to 600, got '" + w[4] + "'");
            return Drag(w[1], w[2], *s);
        }
        return Error("usage: drag COMPONENT[#i] TAG[#j] [hold S]");
    }
    if (cmd == "press") {
        if (!argCount(1, 2)) return Error("usage: press COMPONENT[#i] | press HANDLER [ARG]");
        return Press(w[1], w.size() > 2 ? w[2] : std::string());
    }
    if (cmd == "move") {
        if (w.size() == 2) return MoveToTag(w[1]);
        if (w.size() == 3) {
            auto x = Number(w[1]), y = Number(w[2]);
            if (!x || !y) return Error("move X Y needs two numbers in world units");
            return MoveTo({static_cast<float>(*x), static_cast<float>(*y)});
        }
        return Error("usage: move TAG[#j] | move X Y");
    }
    if (cmd == "release") return w.size() == 1 ? Release() : Error("usage: release");
    if (cmd == "key") {
        if (w.size() == 2 && w[1] == "back") return KeyBack();
        return Error("usage: key back");
    }
    if (cmd == "get") {
        if (!argCount(1, 1)) return Error("usage: get COMPONENT.FIELD");
        return Get(w[1]);
    }
    if (cmd == "stack") return w.size() == 1 ? Stack() : Error("usage: stack");
    if (cmd == "push") return w.size() == 2 ? Push(w[1]) : Error("usage: push STATE");
    if (cmd == "prefs") return w.size() == 1 ? Prefs() : Error("usage: prefs");
    if (cmd == "log") return w.size() == 1 ? Log() : Error("usage: log");
    if (cmd == "shot") {
        if (!argCount(1, 1)) return Error("usage: shot FILE");
        return Shot(w[1]);
    }
    if (cmd == "quit") return w.size() == 1 ? Quit() : Error("usage: quit");
    return Error("unknown command '" + cmd +
                 "' (commands: wait frames click drag press move release key get stack push prefs "
                 "log shot quit)");
}

nlohmann::json Driver::Wait(double seconds) {
    // Rounds to the nearest frame: 2.4 frames' worth of seconds runs 2 and 2.6 runs 3, so a wait
    // under half a frame runs none. The reply reports the count.
    int frames = static_cast<int>(std::lround(seconds / kFrameSeconds));
    for (int i = 0; i < frames; ++i) StepFrame();
    return Ok({{"frames", frames}, {"time", world_.time().unscaledTime}});
}

void Driver::RunFrames(int count) {
    for (int i = 0; i < count; ++i) StepFrame();
}

nlohmann::json Driver::Frames(int count) {
    RunFrames(count);
    return Ok({{"frames", count}, {"time", world_.time().unscaledTime}});
}

std::optional<Vec2> Driver::TouchPoint(const BoxCollider& collider, std::string& error) const {
    if (!collider.isActiveAndEnabled()) {
        error = collider.node().name() + " is not touchable (its collider is disabled)";
        return std::nullopt;
    }
    Vec2 screen = world_.viewport.WorldToScreen(Centre(collider));
    BoxCollider* hit = world_.input().HitTest(screen);
    if (!ClipArea::Shows(collider.node(), Centre(collider))) {
        error = collider.node().name() + " is out of sight in a clip area (page or scroll to it)";
        return std::nullopt;
    }
    if (hit != &collider) {
        error = collider.node().name() + " is covered by " + (hit ? hit->node().name() : "nothing");
        return std::nullopt;
    }
    if (world_.input().ignoringPresses()) {
        error = "the screen takes no touch for a moment (something has just opened by itself)";
        return std::nullopt;
    }
    return screen;
}

Button* Driver::FindButton(std::string_view handler, std::string_view argument, std::string& error, Vec2& point) const {
    std::string firstError;
    for (Button* button : world_.FindObjectsOfType<Button>()) {
        if (!button->BindsHandler(handler, argument)) continue;
        auto* collider = button->node().GetComponent<BoxCollider>();
        std::string why;
        std::optional<Vec2> at;
        if (!collider)
            why = button->node().name() + " has no collider";
        else if (!button->isEnabled())
            why = button->node().name() + " is disabled";
        else
            at = TouchPoint(*collider, why);
        if (at) {
            point = *at;
            return button;
        }
        if (firstError.empty()) firstError = why;
    }
    std::string what(handler);
    if (!argument.empty()) what.append(" ").append(argument);
    error = firstError.empty() ? "no shown button is bound to " + what
                               : "no touchable button for " + what + ": " + firstError;
    return nullptr;
}

nlohmann::json Driver::Click(std::string_view handler, std::string_view argument) {
    std::string error;
    Vec2 point;
    Button* button = FindButton(handler, argument, error, point);
    if (!button) return Error(error);
    // The tap may close the panel that holds the button: name it before.
    std::string name = button->node().name();
    world_.input().PointerDown(point);
    StepFrame();
    world_.input().PointerUp(point);
    StepFrame();
    return Ok({{"button", name}});
}

Component* Driver::FindComponent(const Pick& pick, std::string& error) const {
    auto found = world_.FindComponentsByTypeName(pick.name, false);
    if (pick.index >= static_cast<int>(found.size())) {
        error = "no shown " + pick.name + (pick.index ? " #" + std::to_string(pick.index) : "") + " (" +
                std::to_string(found.size()) + " shown)";
        return nullptr;
    }
    return found[pick.index];
}

Node* Driver::FindTarget(const Pick& pick, std::string& error) const {
    std::vector<Node*> usable;
    for (Node* n : world_.FindAllWithTag(pick.name))
        if (auto* c = n->GetComponent<BoxCollider>(); c && c->isActiveAndEnabled()) usable.push_back(n);
    if (pick.index >= static_cast<int>(usable.size())) {
        error = "no shown node tagged " + pick.name + " with an enabled collider" +
                (pick.index ? " at #" + std::to_string(pick.index) : "") + " (" + std::to_string(usable.size()) +
                " found)";
        return nullptr;
    }
    return usable[pick.index];
}

void Driver::GlideTo(Vec2 screen) {
    // The start is copied because pointer_ changes on every step. With four steps from 0 to 100
    // the pointer visits 25, 50, 75 and 100, one frame each.
    Vec2 from = pointer_;
    for (int i = 1; i <= dragSteps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(dragSteps);
        pointer_ = from + (screen - from) * t;
        world_.input().PointerMove(pointer_);
        StepFrame();
    }
}

nlohmann::json Driver::Press(std::string_view what, std::string_view argument) {
    if (holding_) return Error("a press is already held; release first");
    auto pick = ParsePick(what);
    if (!pick) return Error("bad component '" + std::string(what) + "'");
    std::string error, name;
    std::optional<Vec2> point;
    // A component by its type first; else a button by its handler, held as a finger holds it.
    if (Component* c = argument.empty() ? FindComponent(*pick, error) : nullptr) {
        auto* collider = c->node().GetComponent<BoxCollider>();
        if (!collider) return Error(c->node().name() + " has no collider");
        point = TouchPoint(*collider, error);
        if (!point) return Error(error);
        name = c->node().name();
    } else {
        std::string buttonError;
        Vec2 at;
        Button* button = FindButton(what, argument, buttonError, at);
        if (!button) return Error(argument.empty() ? error + "; " + buttonError : buttonError);
        point = at;
        name = button->node().name();
    }
    pointer_ = *point;
    holding_ = true;
    world_.input().PointerDown(pointer_);
    StepFrame();
    return Ok({{"node", name}});
}

nlohmann::json Driver::MoveToTag(std::string_view tag) {
    if (!holding_) return Error("nothing is pressed");
    auto pick = ParsePick(tag);
    if (!pick) return Error("bad tag '" + std::string(tag) + "'");
    std::string error;
    Node* target = FindTarget(*pick, error);
    if (!target) return Error(error);
    std::string name = target->name();
    // The destination is worked out once, so a target that moves during the glide is not followed.
    // Unlike Press, this does not check whether the target is covered.
    GlideTo(world_.viewport.WorldToScreen(Centre(*target->GetComponent<BoxCollider>())));
    return Ok({{"target", name}});
}

nlohmann::json Driver::MoveTo(Vec2 worldPoint) {
    if (!holding_) return Error("nothing is pressed");
    GlideTo(world_.viewport.WorldToScreen(worldPoint));
    return Ok();
}

nlohmann::json Driver::Release() {
    if (!holding_) return Error("nothing is pressed");
    holding_ = false;
    // Lets go at the last glided position, then steps once so the release is handled before the
    // reply.
    world_.input().PointerUp(pointer_);
    StepFrame();
    return Ok();
}

nlohmann::json Driver::Drag(std::string_view component, std::string_view tag, double holdSeconds) {
    auto targetPick = ParsePick(tag);
    if (!targetPick) return Error("bad tag '" + std::string(tag) + "'");
    std::string error;
    // Find the target before touching anything, so a bad tag leaves the game as it was.
    if (!FindTarget(*targetPick, error)) return Error(error);
    auto pressed = Press(component);
    if (!pressed["ok"].get<bool>()) return pressed;
    // Looks the target up again, because the frame run by Press may have hidden or destroyed the
    // one found earlier.
    auto moved = MoveToTag(tag);
    if (!moved["ok"].get<bool>()) {
        // Without this the failed drag would leave the pointer held and the next press would be
        // refused.
        Release();
        return moved;
    }
    // The pointer stays down over the target meanwhile. A hold of 0 runs no extra frames.
    Wait(holdSeconds);
    Release();
    return Ok({{"node", pressed["node"]}, {"target", moved["target"]}});
}

nlohmann::json Driver::KeyBack() {
    world_.input().KeyDown(kKeyBack);
    StepFrame();
    return Ok();
}

nlohmann::json Driver::Get(std::string_view componentDotField) {
    auto dot = componentDotField.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == componentDotField.size())
        return Error("usage: get COMPONENT.FIELD");
    auto type = componentDotField.substr(0, dot);
    auto field = componentDotField.substr(dot + 1);
    Component* c = world_.FindComponentByTypeName(type, true);
    if (!c) return Error("no live " + std::string(type));
    if (!c->HasField(field)) {
        auto names = c->FieldNames();
        std::string list;
        for (auto& n : names) list += (list.empty() ? "" : ", ") + n;
        return Error(std::string(type) + " has no field " + std::string(field) + " (fields: " + list + ")");
    }
    return Ok({{"value", c->GetField(field)}});
}

nlohmann::json Driver::Stack() {
    const NavigationStack* nav = world_.FindService<NavigationStack>();
    // With no navigation stack registered this still succeeds with an empty list, whereas Push
    // treats that as an error.
    return Ok({{"stack", nav ? nlohmann::json(nav->StackNames()) : nlohmann::json::array()}});
}

nlohmann::json Driver::Push(std::string_view state) {
    NavigationStack* nav = world_.FindService<NavigationStack>();
    if (!nav) return Error("the game has registered no navigation stack");
    // A refused push returns the stack's own message and runs no frame.
    if (auto error = nav->PushStateNamed(state)) return Error(*error);
    StepFrame();  // the new screen starts
    return Ok({{"stack", nav->StackNames()}});
}

nlohmann::json Driver::Prefs() {
    const PrefsStore* prefs = world_.services().prefs;
    // Without a preference store the reply holds an empty object, so callers can read "prefs"
    // either way.
    return Ok({{"prefs", prefs ? prefs->ToJson() : nlohmann::json::object()}});
}

nlohmann::json Driver::Log() {
    return Ok({{"lines", hooks_.takeLog ? hooks_.takeLog() : nlohmann::json::array()}});
}

// Steps no frame. The hook returns an error text on failure and nothing on success.
nlohmann::json Driver::Shot(const std::filesystem::path& file) {
    if (!hooks_.shot) return Error("no renderer: screenshots need the SDL backend");
    if (auto error = hooks_.shot(file)) return Error(*error);
    return Ok({{"file", file.string()}});
}

nlohmann::json Driver::Quit() {
    // Runs the quit callbacks and saves the preferences before quit_ is set; no further frame is
    // stepped here.
    world_.Quit();
    quit_ = true;
    return Ok();
}

}  // namespace engine

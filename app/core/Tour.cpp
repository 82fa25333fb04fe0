#include "app/core/Tour.h"

#include <initializer_list>
#include <ostream>
#include <system_error>

#include "app/core/Runtime.h"
#include "app/core/Signals.h"
#include "engine/driver/Driver.h"
#include "platform/desktop/AtomicFile.h"
#include "platform/desktop/TempFolder.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/Png.h"

namespace app {
namespace fs = std::filesystem;

namespace {

using Steps = std::vector<std::string_view>;
using game::GameState;

Steps Join(std::initializer_list<Steps> parts) {
    Steps all;
    for (const Steps& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Every stop's game starts on this day, so the daily gifts and the pictures are the same run
// after run (unless --clock says otherwise).
constexpr std::string_view kTourClock = "2026-03-02 10:00:00";
// A returning player's launch: far enough on for the first daily gift.
constexpr int kNextDay = 21;

// A fresh installation: the consent dialog, agreed, and the main menu up.
const Steps& Agree() {
    static const Steps steps = {"wait 1", "click OnAgree", "wait 1.2"};
    return steps;
}

}  // namespace

const std::vector<TourStop>& TourStops() {
    static const std::vector<TourStop> stops = [] {
        const Steps& agree = Agree();
        Steps measured = {"push SelectionScene", "wait 1"};
        for (int spot = 0; spot < 5; ++spot)
            measured.insert(measured.end(), {"drag MeasurementTape MeterTape", "wait 5"});
        const Steps dressed = {"push DressupPanel",
                               "wait 0.5",
                               "click OnDressSelectionClicked 1",
                               "click OnShoesButtonClicked",
                               "click OnShoesSelectionClicked 2",
                               "click OnNecklessButtonClicked",
                               "click OnNecklessSelectionClicked 1",
                               "click OnCrownsButtonClicked",
                               "click OnCrownSelectionClicked 2"};
        // The photo screen of that dress: the rate-us pop-up comes 2.5 s after it.
        const Steps photo = Join({dressed, {"wait 0.5", "click OnNextButtonClicked", "wait 3"}});
        // The locked party dress offered from the dress choice, a free one chosen before.
        const Steps offer = {"push DressSelection",     "wait 0.8", "click OnButtonClicked 3", "wait 0.4",
                             "click OnButtonClicked 6", "wait 0.6"};
        // A day later the first gift is granted at launch, and its pop-up has faded by 8 s.
        const Steps gifts = {"wait 8", "click OnDailybonusClicked", "wait 0.8"};
        return std::vector<TourStop>{
            {"consent",
             "The consent dialog of a fresh installation, over the dimmed room",
             GameState::GDPRConsentPopup,
             {},
             {"wait 1"}},
            {"main-menu",
             "The main menu; the girl giggles at a tap",
             GameState::MainMenu,
             {},
             Join({agree, {"press GirlLife", "release", "wait 0.2"}})},
            {"privacy",
             "The privacy notice for grown-ups, over the main menu",
             GameState::PrivacyPolicy,
             {},
             Join({agree, {"click OnPrivacyPolicyButtonClicked", "wait 0.6"}})},
            {"daily-gifts",
             "The daily gifts the next day, the first one ticked, over the main menu",
             GameState::DailyBonusPopup,
             {},
             gifts,
             true,
             kNextDay},
            {"gift-wheel",
             "The gift wheel come to rest on the gift of the day, over the daily gifts",
             GameState::DailyBonusWheel,
             {},
             Join({gifts, {"click OnWheelButtonClicked", "wait 4"}}),
             true,
             kNextDay},
            {"measuring",
             "Measuring: the tape across her shoulders, the scale filling",
             GameState::SelectionScene,
             {},
             Join({agree, {"push SelectionScene", "wait 1", "drag MeasurementTape MeterTape", "wait 1.8"}})},
            // The surprise box comes out 50 s into a first play.
            {"dress-grid",
             "The dress grid after the five measurements, a dress chosen, the surprise box out",
             GameState::SelectionScene,
             {},
             Join({agree, measured, {"wait 22", "click OnButtonClicked 4", "wait 0.4"}})},
            {"dress-selection",
             "The dress choice, a dress just chosen",
             GameState::DressSelection,
             {},
             Join({agree, {"push DressSelection", "wait 0.8", "click OnButtonClicked 3", "wait 0.4"}})},
            {"watch-video",
             "The offer of a locked dress, over the dress choice",
             GameState::WatchVideoPopUp,
             {},
             Join({agree, offer})},
            {"reward-show", "The reward show halfway: the girl twirls through the dresses", GameState::DressSelection,
             "RewardShow", Join({agree, offer, {"click OnWatchVideoButtonClicked", "wait 4"}})},
            {"congratulations",
             "The dress unlocked after the show, over the dress choice",
             GameState::Congratulations,
             {},
             Join({agree, offer, {"click OnWatchVideoButtonClicked", "wait 9"}})},
            {"try-later",
             "No show to watch: try later, over the dress choice",
             GameState::TryLaterVideoPopup,
             {},
             Join({agree, offer, {"click OnWatchVideoButtonClicked", "wait 0.6"}}),
             /*rewardShow=*/false},
            {"gameplay",
             "The gameplay panel mid-spray: water on the cloth, the bar filling",
             GameState::GamePlayPanel,
             {},
             // Held over the right of the cloth, the bottle faces left and sprays onto it.
             Join({agree, {"push GamePlayPanel", "wait 1", "press SprayBottle", "move 0.45 -0.25", "wait 2.5"}})},
            {"consent-withdrawal",
             "Taking consent back from the settings, over the gameplay panel",
             GameState::GDPRConsentWithdrawalPopup,
             {},
             Join({agree,
                   {"push GamePlayPanel", "wait 1", "click OnClick", "wait 0.5", "click OnPopupBtnClicked",
                    "wait 0.6"}})},
            {"machine-set-up",
             "The sewing machine in place, the cloth carried to it",
             GameState::StitchingPanel,
             {},
             Join({agree,
                   {"push StitchingPanel", "wait 1.2", "drag StitchMachine Machine", "wait 1.5", "press MachineCloth",
                    "move Machine", "wait 0.2"}})},
            {"stitching",
             "Stitching: the cloth turned by the arrows and creeping under the needle",
             GameState::ClothStitchingPanel,
             {},
             Join({agree,
                   {"push ClothStitchingPanel", "wait 1", "press EventTrigger", "wait 2.5", "release",
                    "click OnLeftArrowClicked", "click OnLeftArrowClicked", "click OnLeftArrowClicked",
                    "click OnLeftArrowClicked", "click OnLeftArrowClicked", "wait 0.3"}})},
            {"dress-up",
             "Dress-up: dress, shoes, necklace and crown on, sparkles for the crown",
             GameState::DressupPanel,
             {},
             Join({agree, dressed, {"wait 0.3"}})},
            {"final-photo",
             "The photo screen with the balloons in the air",
             GameState::FinalPanel,
             {},
             Join({agree, photo, {"click btnNotNow", "wait 6.5"}})},
            {"rate-us",
             "Rate us, four stars given, over the photo screen",
             GameState::RateUsPopUp,
             {},
             Join({agree, photo, {"click btnStarClicked 4", "wait 0.3"}})},
            {"grown-ups-gate",
             "The grown-ups' gate before sharing, a first digit typed",
             GameState::GrownUpsGatePopup,
             {},
             Join({agree,
                   photo,
                   {"click btnNotNow", "wait 1", "click OnShareButtonClicked", "wait 0.5", "click OnDigitClicked 2",
                    "wait 0.3"}})},
        };
    }();
    return stops;
}

namespace {

std::string Quoted(const fs::path& path) {
    // Appended piece by piece: "'" + text + "'" sets off a false -Wrestrict in g++ 12 at -O2.
    std::string quoted(1, '\'');
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

const char* KindOf(const fs::file_status& status) {
    switch (status.type()) {
        case fs::file_type::regular:
            return " (it is a file)";
        case fs::file_type::fifo:
            return " (it is a named pipe)";
        case fs::file_type::block:
        case fs::file_type::character:
            return " (it is a device)";
        case fs::file_type::socket:
            return " (it is a socket)";
        default:
            return "";
    }
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;  // attributes are in double quotes
            default:
                out += c;
        }
    }
    return out;
}

std::string FileName(const TourStop& stop) {
    return std::string(stop.file) + ".png";
}

// Plays one stop in a game of its own and writes its picture; the reason when it cannot.
std::string PlayStop(const Options& base, const TourStop& stop, const fs::path& picture) {
    const platform::TempFolder saves("velmira-tour-");
    if (!saves) return "cannot make a folder for its saves: " + saves.error();
    Options options = base;
    options.headless = true;
    options.drive = false;
    options.quiet = true;
    options.dataDir = saves.path();
    options.noRewardShow = !stop.rewardShow;
    if (!options.clock) options.clock = engine::ParseTime(kTourClock);
    if (stop.hoursLater > 0) {
        Runtime first(options);
        engine::Driver::Hooks hooks;
        hooks.step = [&](double seconds) { first.Step(seconds); };
        engine::Driver driver(first.world(), hooks);
        for (std::string_view command : Agree())
            if (!driver.Execute(command).value("ok", false))
                return "the first launch did not take '" + std::string(command) + "'";
        first.world().Quit();
        options.clock->seconds += std::int64_t{stop.hoursLater} * 3600;
    }

    Runtime runtime(options);
    engine::World& world = runtime.world();
    engine::Driver::Hooks hooks;
    hooks.step = [&](double seconds) {
        if (!CaughtQuitSignal()) runtime.Step(seconds);
    };
    engine::Driver driver(world, hooks);
    const auto played = [&]() -> std::string {
        driver.Frames(1);
        for (std::string_view command : stop.commands) {
            const nlohmann::json answer = driver.Execute(command);
            if (CaughtQuitSignal()) return "stopped by a signal";
            if (!answer.value("ok", false))
                return "'" + std::string(command) + "' failed: " + answer.value("error", std::string("?"));
        }
        const nlohmann::json stack = driver.Stack()["stack"];
        const std::string want = game::GameStateName(stop.top);
        if (stack.empty() || stack.back() != want)
            return "the screen on top is " + (stack.empty() ? std::string("none") : stack.back().get<std::string>()) +
                   ", not " + want;
        if (!stop.shown.empty() && world.FindComponentsByTypeName(stop.shown, false).empty())
            return std::string(stop.shown) + " is not shown";

        platform::OffscreenRenderer renderer(world.log());
        const std::optional<engine::ImageRGB24> image = renderer.Render(world);
        if (!image) return "the screen could not be drawn";
        const std::vector<std::uint8_t> png = platform::EncodePng(*image);
        if (png.empty()) return "PNG encoding failed";
        const platform::WriteResult written =
            platform::WriteFileAtomic(picture, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
        return written.ok ? std::string() : "cannot write " + Quoted(picture) + ": " + written.error;
    }();
    world.Quit();
    return played;
}

}  // namespace

std::optional<std::string> PrepareTourFolder(const fs::path& dir) {
    if (dir.empty()) return std::string("--tour needs a folder");
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) return Quoted(dir) + " is not a folder" + KindOf(status);
    } else {
        if (fs::is_symlink(fs::symlink_status(dir, ec))) return Quoted(dir) + " is a link to nothing";
        ec.clear();
        fs::create_directories(dir, ec);
        if (ec) return "cannot make the folder " + Quoted(dir) + ": " + ec.message();
    }
    // Asked of the folder itself: permissions, a read-only disk, a full one.
    if (const platform::TempFolder probe(".velmira-tour-", dir); !probe)
        return "cannot write in " + Quoted(dir) + ": " + probe.error();
    return std::nullopt;
}

std::string TourIndexHtml(const std::vector<TourShot>& shots, std::uint64_t seed) {
    std::size_t taken = 0;
    for (const TourShot& shot : shots) taken += shot.error.empty() ? 1 : 0;
    std::string html =
        "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Velmira: every screen</title>\n<style>\n"
        "body { font-family: sans-serif; background: #FFF5E8; color: #4E2F55; margin: 24px; }\n"
        ".sheet { display: grid; grid-template-columns: repeat(auto-fill, minmax(420px, 1fr)); gap: 20px; }\n"
        "figure { margin: 0; background: #FFFFFF; border-radius: 16px; padding: 10px; "
        "box-shadow: 0 4px 10px rgba(78, 47, 85, 0.15); }\n"
        "img { width: 100%; height: auto; border-radius: 10px; display: block; }\n"
        "figcaption { margin-top: 8px; line-height: 1.4; }\n"
        ".name { font-weight: bold; } .state { color: #A27599; }\n"
        ".missed { color: #E8649A; }\n"
        "</style>\n</head>\n<body>\n<h1>Velmira: every screen</h1>\n<p>" +
        std::to_string(taken) + " screens and pop-ups, each played from saves of its own, seed " +
        std::to_string(seed) + ". Click a picture to see it at full size.</p>\n<div class=\"sheet\">\n";
    for (const TourShot& shot : shots) {
        if (!shot.error.empty()) continue;
        const std::string file = Escaped(FileName(*shot.stop));
        const std::string state = Escaped(game::GameStateName(shot.stop->top));
        html += "<figure data-state=\"" + state + "\">\n<a href=\"" + file + "\"><img src=\"" + file + "\" alt=\"" +
                Escaped(shot.stop->caption) + "\" loading=\"lazy\"></a>\n<figcaption><span class=\"name\">" +
                Escaped(shot.stop->file) + "</span> <span class=\"state\">" + state +
                (shot.stop->shown.empty() ? "" : " + " + Escaped(shot.stop->shown)) + "</span><br>" +
                Escaped(shot.stop->caption) + "</figcaption>\n</figure>\n";
    }
    html += "</div>\n";
    if (taken < shots.size()) {
        html += "<h2 class=\"missed\">Not reached</h2>\n<ul class=\"missed\">\n";
        for (const TourShot& shot : shots)
            if (!shot.error.empty())
                html += "<li><span class=\"name\">" + Escaped(shot.stop->file) + "</span>: " + Escaped(shot.error) +
                        "</li>\n";
        html += "</ul>\n";
    }
    html += "</body>\n</html>\n";
    return html;
}

int RunTour(const Options& options, std::ostream& out, std::ostream& err) {
    const fs::path dir = options.tourDir.value_or(fs::path());
    if (const std::optional<std::string> why = PrepareTourFolder(dir)) {
        err << "velmira: --tour: " << *why << "\n";
        return 2;
    }
    std::vector<TourShot> shots;
    bool missed = false;
    for (const TourStop& stop : TourStops()) {
        if (CaughtQuitSignal()) break;
        TourShot shot{&stop, PlayStop(options, stop, dir / FileName(stop))};
        if (shot.error.empty()) {
            out << "tour: " << (dir / FileName(stop)).string() << "\n" << std::flush;
        } else {
            err << "velmira: --tour: " << stop.file << ": " << shot.error << "\n";
            missed = true;
        }
        shots.push_back(std::move(shot));
    }
    const fs::path index = dir / "index.html";
    const platform::WriteResult written = platform::WriteFileAtomic(index, TourIndexHtml(shots, options.seed));
    if (!written.ok) {
        err << "velmira: --tour: cannot write " << Quoted(index) << ": " << written.error << "\n";
        return 1;
    }
    out << "tour: the contact sheet is " << index.string() << "\n";
    return missed ? 1 : 0;
}

}  // namespace app

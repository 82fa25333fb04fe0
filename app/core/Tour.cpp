#include "app/core/Tour.h"

#include <ostream>
#include <system_error>

#include "app/core/Runtime.h"
#include "app/core/Signals.h"
#include "app/play/Child.h"
#include "app/play/Reach.h"
#include "engine/driver/Driver.h"
#include "platform/desktop/AtomicFile.h"
#include "platform/desktop/TempFolder.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/Png.h"

namespace app {
namespace fs = std::filesystem;

namespace {

using game::GameState;

// Every stop's game starts on this day, so the daily gifts and the pictures are the same run
// after run (unless --clock says otherwise).
constexpr std::string_view kTourClock = "2026-03-02 10:00:00";
// The pictures' moments count from a launch that lets the consent dialog show this long before
// agreeing, and the main menu, once it has come, this long before a screen is pushed over it.
constexpr double kConsentShowsSeconds = 1;
constexpr double kMainMenuShowsSeconds = 0.2;

// From a fresh launch to the picture's starting screen; a returning player's picture starts at
// its launch (the daily gifts come by themselves).
void ReachFrom(play::Child& child, GameState from, bool returning) {
    if (returning) return;
    play::Arrive(child, GameState::GDPRConsentPopup);
    if (from == GameState::GDPRConsentPopup) return;
    child.Wait(kConsentShowsSeconds);
    play::Arrive(child, GameState::MainMenu);
    child.Wait(kMainMenuShowsSeconds);
    if (from != GameState::MainMenu) play::Arrive(child, from);
}

}  // namespace

const std::vector<TourStop>& TourStops() {
    static const std::vector<TourStop> stops = [] {
        std::vector<TourStop> all;
        for (const scene::Screen& screen : scene::Screens())
            for (const scene::TourPicture& picture : screen.tour) all.push_back({&picture, screen.state});
        return all;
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

// The text starts with a space so that it can be appended directly, as in "is not a folder (it is
// a file)". Other types add nothing.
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
    return std::string(stop.picture->file) + ".png";
}

}  // namespace

std::string PlayTourStop(const Options& base, const TourStop& stop, const AtTheMoment& atTheMoment) {
    const scene::TourPicture& shot = *stop.picture;
    const platform::TempFolder saves("velmira-tour-");
    if (!saves) return "cannot make a folder for its saves: " + saves.error();
    Options options = base;
    options.headless = true;
    options.drive = false;
    options.quiet = true;
    options.dataDir = saves.path();
    options.photosInDataDir = true;
    options.noRewardShow = !shot.rewardShow;
    if (!options.clock) options.clock = engine::ParseTime(kTourClock);
    if (shot.hoursLater > 0) {
        if (std::string error = PlayFirstLaunch(options); !error.empty()) return error;
        options.clock->seconds += std::int64_t{shot.hoursLater} * 3600;
    }

    Runtime runtime(options);
    engine::World& world = runtime.world();
    world.viewport.width = static_cast<float>(options.tourWidth);
    world.viewport.height = static_cast<float>(options.tourHeight);
    engine::Driver::Hooks hooks;
    hooks.step = [&](double seconds) {
        if (!CaughtQuitSignal()) runtime.Step(seconds);
    };
    engine::Driver driver(world, hooks);
    play::Child child(driver, world);
    child.SetStopped(CaughtQuitSignal);
    const auto played = [&]() -> std::string {
        driver.Frames(1);
        try {
            ReachFrom(child, shot.from, shot.hoursLater > 0);
        } catch (const play::Stuck& stuck) {
            return stuck.Line();
        } catch (const play::Stopped&) {
            return "stopped by a signal";
        }
        for (std::string_view command : shot.moment) {
            const nlohmann::json answer = driver.Execute(command);
            if (CaughtQuitSignal()) return "stopped by a signal";
            if (!answer.value("ok", false)) {
                // Appended piece by piece for the same false -Wrestrict as Quoted's.
                std::string why(1, '\'');
                why += command;
                why += "' failed: ";
                return why + answer.value("error", std::string("?"));
            }
        }
        try {
            child.ExpectOnTop(stop.top);
        } catch (const play::Stuck& stuck) {
            return stuck.reason;
        }
        if (!shot.shown.empty() && world.FindComponentsByTypeName(shot.shown, false).empty())
            return std::string(shot.shown) + " is not shown";
        return atTheMoment(world);
    }();
    world.Quit();
    return played;
}

namespace {

// Plays one stop and writes its picture; the reason when it cannot.
std::string PlayStop(const Options& options, const TourStop& stop, const fs::path& picture) {
    return PlayTourStop(options, stop, [&](engine::World& world) -> std::string {
        platform::OffscreenRenderer renderer(world.log());
        const std::optional<engine::ImageRGB24> image = renderer.Render(world);
        if (!image) return "the screen could not be drawn";
        const std::vector<std::uint8_t> png = platform::EncodePng(*image);
        if (png.empty()) return "PNG encoding failed";
        const platform::WriteResult written =
            platform::WriteFileAtomic(picture, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
        return written.ok ? std::string() : "cannot write " + Quoted(picture) + ": " + written.error;
    });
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
                Escaped(shot.stop->picture->caption) + "\" loading=\"lazy\"></a>\n<figcaption><span class=\"name\">" +
                Escaped(shot.stop->picture->file) + "</span> <span class=\"state\">" + state +
                (shot.stop->picture->shown.empty() ? "" : " + " + Escaped(shot.stop->picture->shown)) + "</span><br>" +
                Escaped(shot.stop->picture->caption) + "</figcaption>\n</figure>\n";
    }
    html += "</div>\n";
    if (taken < shots.size()) {
        html += "<h2 class=\"missed\">Not reached</h2>\n<ul class=\"missed\">\n";
        for (const TourShot& shot : shots)
            if (!shot.error.empty())
                html += "<li><span class=\"name\">" + Escaped(shot.stop->picture->file) +
                        "</span>: " + Escaped(shot.error) + "</li>\n";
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
            err << "velmira: --tour: " << stop.picture->file << ": " << shot.error << "\n";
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

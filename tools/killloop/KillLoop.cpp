// velmira_kill_loop: plays the built game through its driver on one data folder, round after
// round, and kills it with SIGKILL at a random moment of each round, in the middle of consent
// changes (agree, withdraw through the settings menu, agree again) and the saves of start-up.
// After every kill it reads the saved preferences the way the next start will and counts:
//   corrupt    prefs.json or its backup missing or not a store, or a corrupt copy the game made
//   neither    a save that is neither the last good one nor a later one: a key of the last good
//              save gone or of another kind, or an item lock changed (these flows unlock nothing)
//   lost       a consent change the game had answered is not on disk, or the next start shows
//              a screen that disagrees with the file
// Exit status 0 when all three are zero, 1 otherwise, 2 for bad flags.
//
// With --photos it kills the game around the photo instead: each round opens the final screen,
// taps the photo button and is killed at a random moment of the save, with the pictures folder
// in a home of its own. After every kill it looks into the album (Pictures/Velmira), where only
// whole photos under their final names may be; before the first round it leaves there the
// temporary file of a photo a killed game was writing, which the first save must clear. It
// counts whole photos, photos cut short, temporary files and anything else in the album.
//
//   velmira_kill_loop PATH_TO_VELMIRA [--photos] [--kills N] [--seed S] [--data-dir DIR]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/PrefsStore.h"
#include "platform/desktop/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Store = std::map<std::string, engine::PrefsStore::Value, std::less<>>;

// One driven game: commands in, one answer line out per command.
class Game {
public:
    Game(const std::string& velmira, const fs::path& data) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) std::abort();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string dataText = data.string();
        std::vector<std::string> args = {velmira, "--headless", "--drive", "--quiet", "--data-dir", dataText};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, velmira.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            std::cerr << "velmira_kill_loop: cannot start " << velmira << "\n";
            std::exit(2);
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        commands_ = in[1];
        answers_ = ::fdopen(out[0], "r");
    }
    ~Game() {
        ::close(commands_);
        std::fclose(answers_);
    }
    pid_t pid() const { return pid_; }

    // The answer to one command; none once the game is gone.
    std::optional<nlohmann::json> Ask(const std::string& command) {
        const std::string line = command + "\n";
        if (::write(commands_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return std::nullopt;
        char* text = nullptr;
        std::size_t size = 0;
        const ssize_t n = ::getline(&text, &size, answers_);
        std::optional<nlohmann::json> answer;
        if (n > 0) answer = nlohmann::json::parse(text, text + n, nullptr, false);
        std::free(text);
        return answer;
    }
    // Waits for the game to end; true when SIGKILL ended it.
    bool Reap() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = -1;
    int commands_ = -1;
    FILE* answers_ = nullptr;
};

// A command of a round and the consent it makes durable once answered (-1: none).
struct Step {
    std::string command;
    int consent = -1;
};

// From the consent screen (consent 0) or the main menu (consent 1): three changes of consent.
std::vector<Step> Round(int consent) {
    const std::vector<Step> agree = {{"click OnAgree", 1}, {"wait 1.2"}};
    const std::vector<Step> withdraw = {
        {"click OnPlayButtonClicked"}, {"frames 1"},         {"click OnClick"}, {"wait 0.4"},
        {"click OnPopupBtnClicked"},   {"click OnAgree", 0}, {"wait 1.2"}};
    std::vector<Step> steps = {{"stack"}};
    for (int change = 0; change < 3; ++change) {
        const std::vector<Step>& next = consent == 0 ? agree : withdraw;
        steps.insert(steps.end(), next.begin(), next.end());
        consent = 1 - consent;
    }
    return steps;
}

std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Consent(const Store& store) {
    const auto it = store.find("ADS_ENABLED");
    if (it == store.end()) return 0;
    const int* value = std::get_if<int>(&it->second);
    return value && *value != 0 ? 1 : 0;
}

bool IsLock(const engine::PrefsStore::Value& value) {
    const std::string* text = std::get_if<std::string>(&value);
    return text && (*text == "True" || *text == "False");
}

// What in `saved` cannot come from any save after `last`; empty when nothing.
std::string Mixed(const Store& last, const Store& saved) {
    for (const auto& [key, value] : last) {
        const auto now = saved.find(key);
        if (now == saved.end()) return "key " + key + " is gone";
        if (now->second.index() != value.index()) return "key " + key + " changed kind";
        if (IsLock(value) && now->second != value) return "lock " + key + " changed";
    }
    return {};
}

struct Figures {
    int kills = 0;
    int answeredChanges = 0;
    int killsWithAChangeInFlight = 0;
    int changesInFlightOnDisk = 0;
    int corrupt = 0;
    int neither = 0;
    int lost = 0;
};

// Plays one round, killing the game `delay` after its start. The consents answered and the one
// in flight when it died.
struct RoundResult {
    int answered = 0;  // consent changes the game answered
    int durable;
    std::optional<int> inFlight;
    std::optional<std::vector<std::string>> firstStack;
    bool killed;
    Clock::duration took;
};

RoundResult PlayRound(const std::string& velmira, const fs::path& data, int consent,
                      std::optional<Clock::duration> delay) {
    RoundResult result{0, consent, std::nullopt, std::nullopt, false, {}};
    const Clock::time_point start = Clock::now();
    Game game(velmira, data);
    std::thread killer;
    if (delay) {
        killer = std::thread([pid = game.pid(), at = start + *delay] {
            std::this_thread::sleep_until(at);
            ::kill(pid, SIGKILL);
        });
    }
    for (const Step& step : Round(consent)) {
        if (step.consent >= 0) result.inFlight = step.consent;
        const std::optional<nlohmann::json> answer = game.Ask(step.command);
        if (!answer) break;
        if (step.command == "stack" && answer->contains("stack"))
            result.firstStack = answer->at("stack").get<std::vector<std::string>>();
        if (step.consent >= 0 && answer->value("ok", false)) {
            result.durable = step.consent;
            ++result.answered;
        }
        result.inFlight.reset();
    }
    result.took = Clock::now() - start;
    if (killer.joinable()) {
        killer.join();
    } else {
        game.Ask("quit");
    }
    result.killed = game.Reap();
    return result;
}

// --photos: what the album holds after a kill.
struct Album {
    int whole = 0, cutShort = 0, temporary = 0, other = 0;
    std::vector<std::string> odd;  // the names of what is not a whole photo
};

// A PNG that was written to its end: the signature first and the IEND chunk last.
bool WholePng(const fs::path& file) {
    static const std::string kSignature = "\x89PNG\r\n\x1a\n";
    static const std::string kEnd("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    if (size < static_cast<std::streamoff>(kSignature.size() + kEnd.size())) return false;
    std::string head(kSignature.size(), '\0'), tail(kEnd.size(), '\0');
    in.seekg(0);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    in.seekg(size - static_cast<std::streamoff>(tail.size()));
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    return in && head == kSignature && tail == kEnd;
}

// Everything in the album but `planted`.
Album LookInto(const fs::path& album, const fs::path& planted) {
    Album a;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(album, ec)) {
        if (entry.path() == planted) continue;
        const std::string name = entry.path().filename().string();
        const bool photoName = name.starts_with("Velmira ") && name.ends_with(".png");
        if (name.find(".tmp-") != std::string::npos) {
            ++a.temporary;
        } else if (!photoName) {
            ++a.other;
        } else if (WholePng(entry.path())) {
            ++a.whole;
            continue;
        } else {
            ++a.cutShort;
        }
        a.odd.push_back(name);
    }
    return a;
}

std::size_t Photos(const fs::path& album) {
    std::size_t n = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(album, ec)) {
        const std::string name = entry.path().filename().string();
        n += name.starts_with("Velmira ") && name.ends_with(".png") ? 1 : 0;
    }
    return n;
}

// Opens the final screen, takes a photo, and (with a delay) is killed that long after the tap;
// true when the round's commands were all answered. Without a delay, `saved` is when the photo
// appeared under its name, after the tap.
bool PhotoRound(const std::string& velmira, const fs::path& data, const fs::path& album,
                std::optional<Clock::duration> delay, Clock::duration& saved) {
    Game game(velmira, data);
    for (const char* command : {"push FinalPanel", "wait 0.5"})
        if (!game.Ask(command)) return false;
    const Clock::time_point tap = Clock::now();
    std::thread killer;
    std::atomic<bool> done{false};
    if (delay) {
        killer = std::thread([pid = game.pid(), at = tap + *delay] {
            std::this_thread::sleep_until(at);
            ::kill(pid, SIGKILL);
        });
    } else {
        killer = std::thread([&, before = Photos(album)] {
            while (!done && Photos(album) == before) std::this_thread::sleep_for(std::chrono::microseconds(100));
            saved = Clock::now() - tap;
        });
    }
    bool answered = game.Ask("click OnClick") && game.Ask("wait 1");
    done = true;
    if (delay) answered = game.Ask("wait 30") && answered;  // alive until the kill comes
    killer.join();
    if (!delay) game.Ask("quit");
    game.Reap();
    return answered;
}

int PhotoLoop(const std::string& velmira, const fs::path& dataDir, int kills, unsigned seed) {
    // The pictures folder of a home of its own: xdg-user-dir answers $HOME/Pictures there.
    const fs::path home = dataDir / "home";
    fs::create_directories(home / "config");
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    const fs::path album = home / "Pictures" / "Velmira";
    const fs::path data = dataDir / "data";
    fs::create_directories(album);
    {
        Game game(velmira, data);
        game.Ask("click OnAgree");
        game.Ask("wait 1.2");
        game.Ask("quit");
        game.Reap();
    }
    // What a game killed mid-photo left: 2147483000 is beyond any process id.
    const fs::path leftover = album / "Velmira 2020-01-01_10-00-00.png.tmp-2147483000-0";
    std::ofstream(leftover, std::ios::binary) << "\x89PNG half";

    // Whole rounds learn when after the tap the photo gets its name (again every 20 kills, as
    // the machine's load moves it): the kills fall from 20 ms before that moment (the end of the
    // encoding, and the writing) to 5 ms after it.
    const auto learn = [&] {
        Clock::duration saved = Clock::duration::max();
        for (int i = 0; i < 2; ++i) {
            Clock::duration at{};
            PhotoRound(velmira, data, album, std::nullopt, at);
            saved = std::min(saved, at);
        }
        return std::chrono::duration_cast<std::chrono::microseconds>(saved).count();
    };
    long savedMicros = learn();
    const bool leftoverCleared = !fs::exists(leftover);
    long savedLeast = savedMicros, savedMost = savedMicros;
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> offsetMicros(-20000, 5000);

    int killed = 0, roundsAnswered = 0, cutShort = 0, temporary = 0, other = 0, mostTemporary = 0;
    int beforeName = 0, afterName = 0;
    for (int round = 0; round < kills; ++round) {
        if (round > 0 && round % 20 == 0) {
            savedMicros = learn();
            savedLeast = std::min(savedLeast, savedMicros);
            savedMost = std::max(savedMost, savedMicros);
        }
        const std::size_t photosBefore = Photos(album);
        const long delay = std::max(0L, savedMicros + offsetMicros(random));
        Clock::duration unused{};
        roundsAnswered += PhotoRound(velmira, data, album, std::chrono::microseconds(delay), unused) ? 1 : 0;
        ++killed;
        (Photos(album) > photosBefore ? afterName : beforeName) += 1;
        const Album a = LookInto(album, leftover);
        cutShort += a.cutShort;
        temporary += a.temporary > 0 ? 1 : 0;
        other += a.other;
        mostTemporary = std::max(mostTemporary, a.temporary);
        for (const std::string& name : a.odd) std::cerr << "round " << round << ": " << name << "\n";
    }
    const Album end = LookInto(album, leftover);
    int staged = 0;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().find(".png.tmp-") != std::string::npos) ++staged;

    std::cout << "kills: " << killed << " (seed " << seed
              << ", each from 20 ms before to 5 ms after the moment the photo got its name, which came "
              << savedLeast / 1000 << " to " << savedMost / 1000 << " ms after the tap)\n"
              << "kills before the photo had its name: " << beforeName << "; after: " << afterName << "\n"
              << "rounds whose photo was answered before the kill: " << roundsAnswered << "\n"
              << "whole photos in the album: " << end.whole << "\n"
              << "kills after which the album held a temporary file: " << temporary << " (at most " << mostTemporary
              << " at once; " << end.temporary << " at the end)\n"
              << "photos cut short: " << cutShort << "\n"
              << "other files in the album: " << other << "\n"
              << "a killed game's leftover cleared by the next save: " << (leftoverCleared ? "yes" : "no") << "\n"
              << "temporary files left in the data folder for the next save to clear: " << staged << "\n";
    return leftoverCleared && temporary == 0 && cutShort == 0 && other == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: velmira_kill_loop PATH_TO_VELMIRA [--photos] [--kills N] [--seed S] [--data-dir DIR]\n";
        return 2;
    }
    const std::string velmira = fs::absolute(argv[1]).string();
    int kills = 500;
    unsigned seed = std::random_device{}();
    std::optional<fs::path> dataDir;
    bool photos = false;
    for (int i = 2; i < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--photos") {
            photos = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) {
            std::cerr << "velmira_kill_loop: " << flag << " needs a value\n";
            return 2;
        }
        if (flag == "--kills")
            kills = std::atoi(argv[i + 1]);
        else if (flag == "--seed")
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (flag == "--data-dir")
            dataDir = argv[i + 1];
        else {
            std::cerr << "velmira_kill_loop: unknown flag " << flag << "\n";
            return 2;
        }
    }
    if (kills <= 0) {
        std::cerr << "velmira_kill_loop: --kills needs a positive number\n";
        return 2;
    }
    ::signal(SIGPIPE, SIG_IGN);  // a write to a killed game fails instead
    std::optional<platform::TempFolder> ownFolder;
    if (!dataDir) {
        if (!ownFolder.emplace("velmira-kill-loop-")) return 2;
        dataDir = ownFolder->path();
    }
    if (photos) {
        const int code = PhotoLoop(velmira, *dataDir, kills, seed);
        if (ownFolder) fs::remove_all(*dataDir);
        return code;
    }
    const fs::path prefs = *dataDir / "prefs.json";
    const fs::path backup = *dataDir / "prefs.json.bak";

    // Whole rounds first, to learn how long one takes: kills fall anywhere in that span.
    Clock::duration span{};
    int consent = 0;
    for (int i = 0; i < 3; ++i) {
        const RoundResult whole = PlayRound(velmira, *dataDir, consent, std::nullopt);
        span = std::max(span, whole.took);
        consent = whole.durable;
    }
    const auto spanMicros = std::chrono::duration_cast<std::chrono::microseconds>(span * 6 / 5).count();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delayMicros(0, spanMicros);

    Figures f;
    Store lastGood;
    if (const auto text = ReadText(prefs)) lastGood = engine::PrefsStore::Parse(*text).value_or(Store{});
    // The consent the next start should show, while prefs.json is known to hold one.
    int expectedAtStart = Consent(lastGood);
    bool expectationKnown = true;
    for (int round = 0; round < kills; ++round) {
        const RoundResult r = PlayRound(velmira, *dataDir, consent, std::chrono::microseconds(delayMicros(random)));
        ++f.kills;
        if (!r.killed) {
            std::cerr << "round " << round << ": the game ended without being killed\n";
            ++f.corrupt;
        }
        if (r.firstStack && expectationKnown) {
            const std::vector<std::string> shown = *r.firstStack;
            const bool asks = shown == std::vector<std::string>{"GDPRConsentPopup"};
            const bool menu = shown == std::vector<std::string>{"GDPRConsentPopup", "MainMenu"};
            if (!(expectedAtStart == 0 ? asks : menu)) {
                std::cerr << "round " << round << ": start shows " << nlohmann::json(shown).dump() << " with consent "
                          << expectedAtStart << " on disk\n";
                ++f.lost;
            }
        }
        f.answeredChanges += r.answered;
        if (r.inFlight) ++f.killsWithAChangeInFlight;

        const std::optional<std::string> text = ReadText(prefs);
        const std::optional<Store> saved = text ? engine::PrefsStore::Parse(*text) : std::nullopt;
        const std::optional<std::string> backupText = ReadText(backup);
        const bool backupBad = backupText && !engine::PrefsStore::Parse(*backupText);
        if (!saved || backupBad) {
            std::cerr << "round " << round << ": " << (saved ? "prefs.json.bak" : "prefs.json") << " is not a store\n";
            ++f.corrupt;
            expectationKnown = false;
            continue;
        }
        const int onDisk = Consent(*saved);
        const bool inFlightLanded = r.inFlight && onDisk == *r.inFlight;
        if (inFlightLanded && onDisk != r.durable) ++f.changesInFlightOnDisk;
        if (onDisk != r.durable && !inFlightLanded) {
            std::cerr << "round " << round << ": consent " << onDisk << " on disk, answered " << r.durable << "\n";
            ++f.lost;
        }
        if (const std::string mixed = Mixed(lastGood, *saved); !mixed.empty()) {
            std::cerr << "round " << round << ": " << mixed << "\n";
            ++f.neither;
        }
        lastGood = *saved;
        consent = onDisk;
        expectedAtStart = onDisk;
        expectationKnown = true;
    }
    int corruptCopies = 0;
    for (const auto& entry : fs::directory_iterator(*dataDir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++corruptCopies;
    f.corrupt += corruptCopies;

    std::cout << "kills: " << f.kills << " (seed " << seed << ", each within " << spanMicros / 1000
              << " ms of a start)\n"
              << "consent changes answered before a kill: " << f.answeredChanges << "\n"
              << "kills with a consent change in flight: " << f.killsWithAChangeInFlight
              << " (of which already on disk: " << f.changesInFlightOnDisk << ")\n"
              << "corrupt saves: " << f.corrupt << "\n"
              << "saves neither old nor new: " << f.neither << "\n"
              << "consent states lost: " << f.lost << "\n";
    return f.corrupt == 0 && f.neither == 0 && f.lost == 0 ? 0 : 1;
}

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
//   velmira_kill_loop PATH_TO_VELMIRA [--kills N] [--seed S] [--data-dir DIR]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: velmira_kill_loop PATH_TO_VELMIRA [--kills N] [--seed S] [--data-dir DIR]\n";
        return 2;
    }
    const std::string velmira = fs::absolute(argv[1]).string();
    int kills = 500;
    unsigned seed = std::random_device{}();
    std::optional<fs::path> dataDir;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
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
    std::optional<int> expectedAtStart = Consent(lastGood);
    for (int round = 0; round < kills; ++round) {
        const RoundResult r = PlayRound(velmira, *dataDir, consent, std::chrono::microseconds(delayMicros(random)));
        ++f.kills;
        if (!r.killed) {
            std::cerr << "round " << round << ": the game ended without being killed\n";
            ++f.corrupt;
        }
        if (r.firstStack && expectedAtStart) {
            const std::vector<std::string> shown = *r.firstStack;
            const bool asks = shown == std::vector<std::string>{"GDPRConsentPopup"};
            const bool menu = shown == std::vector<std::string>{"GDPRConsentPopup", "MainMenu"};
            if (!(*expectedAtStart == 0 ? asks : menu)) {
                std::cerr << "round " << round << ": start shows " << nlohmann::json(shown).dump() << " with consent "
                          << *expectedAtStart << " on disk\n";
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
            expectedAtStart.reset();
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

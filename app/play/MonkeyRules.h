#pragma once
// The rules the game keeps whatever a child does, checked after every action of the monkey:
//   alive        the game has not quit by itself and its time moves on
//   stack        the navigation stack is never empty and holds no state twice
//   shown        the panel of the state on top is up on the screen, and no panel of a state
//                the stack does not hold
//   touchable    some button or tool can be touched within 30 game seconds
//   no errors    no error line in the log (nothing a player does may cause one)
//   prefs        prefs.json reads back as a store, equal to the game's own once all is saved
//   gate         nothing leaves the game (a link opened, a mail, a share) but right after the
//                grown-ups' gate closed holding its right answer, one thing per answer
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/null/MemoryLogger.h"

namespace engine {
class World;
}

namespace play {

struct BrokenRule {
    std::string rule;
    std::string detail;
};

class MonkeyRules {
public:
    static constexpr double kTouchableWithinSeconds = 30;

    // `newLogLines` gives the lines logged since its last call; `prefsFile` is the store's file
    // (empty: not checked).
    MonkeyRules(engine::World& world, std::function<std::vector<platform::LogLine>()> newLogLines,
                std::filesystem::path prefsFile);

    // How long after the gate closed on its right answer what it let through may leave.
    static constexpr double kGateToLeaveSeconds = 0.1;

    // Notes whether something is touchable now; cheap enough to call during a long wait.
    void Observe();
    // After every frame: what the grown-ups' gate holds while it is up.
    void AfterFrame();
    // Something is leaving the game now (Runtime's `leaving`); breaks "gate" unless the gate let
    // it through.
    void Leaving(const std::string& what);
    // What left the game behind the gate's right answer.
    int letThrough() const { return letThrough_; }
    // Every rule, in the order above; the first broken one.
    std::optional<BrokenRule> Check();

private:
    std::optional<BrokenRule> CheckStack() const;
    std::optional<BrokenRule> CheckPrefs();

    engine::World& world_;
    std::function<std::vector<platform::LogLine>()> newLogLines_;
    std::filesystem::path prefsFile_;
    double lastTouchable_ = 0;
    double lastTime_ = -1;
    // The file as last read (inode, size, change time), and whether it matched the store then.
    struct FileStamp {
        unsigned long long inode = 0, size = 0;
        long long changedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    std::optional<FileStamp> prefsRead_;
    bool prefsMatched_ = false;
    // The gate as last seen up: when, and whether the digits typed were its sum.
    struct GateSeen {
        double at = 0;
        bool right = false;
        bool used = false;
    };
    std::optional<GateSeen> gate_;
    std::optional<BrokenRule> leftUngated_;
    int letThrough_ = 0;
};

}  // namespace play

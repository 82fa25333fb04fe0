#include "app/core/Main.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "app/core/DataLayout.h"
#include "app/core/Headless.h"
#include "app/core/LineReader.h"
#include "app/core/Options.h"
#include "app/core/PlayByItself.h"
#include "app/core/Signals.h"
#include "app/core/Tour.h"
#include "app/core/Windowed.h"
#include "app/core/WindowedDriver.h"
#include "engine/services/Translate.h"
#include "platform/desktop/DataFolderLock.h"
#include "platform/desktop/JsonNotificationScheduler.h"
#include "platform/desktop/Language.h"
#include "platform/desktop/StderrLogger.h"
#include "platform/desktop/XdgPaths.h"
#include "platform/sdl/SdlMessageBox.h"

namespace app {

namespace {

// The folder whose saves this run reads and writes; none for runs that only ever use folders of
// their own (the tour, and a robot not given --data-dir).
std::optional<std::filesystem::path> SavesFolder(const Options& options) {
    if (options.tourDir) return std::nullopt;
    if (PlaysByItself(options) && !options.dataDir) return std::nullopt;
    if (options.dataDir) {
        std::error_code ec;
        std::filesystem::create_directories(*options.dataDir, ec);
        return *options.dataDir;
    }
    return platform::XdgPaths().DataDir();
}

// The language of the whole run, from --lang or the desktop's locale, before anything is shown.
void UseTheLanguage(const Options& options, const std::filesystem::path& catalogues, engine::Logger& log) {
    const platform::LanguageChoice choice = platform::ChooseLanguage(options.lang);
    if (!choice.warning.empty()) log.Warning(choice.warning);
    if (platform::UseLanguage(*choice.language, catalogues, log))
        log.Log("Language: " + std::string(choice.language->name) + " (" + std::string(choice.language->code) +
                "), from " + choice.reason);
}

}  // namespace

int Main(const std::vector<std::string>& args) {
    auto parsed = ParseOptions(args);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "velmira: " << *error << "\n" << UsageText();
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "velmira " << VELMIRA_VERSION << "\n";
        return 0;
    }
    if (options.listNotifications) {
        auto dir = options.dataDir ? *options.dataDir : platform::XdgPaths().DataDir();
        std::cout << platform::JsonNotificationScheduler::ListText(dir);
        return 0;
    }
    // Everything from here on plays the game, which cannot start without its art.
    const std::vector<DataLayout> candidates = DataLayoutCandidates();
    const std::optional<DataLayout> layout = FindDataLayout(candidates);
    if (!layout) {
        std::cerr << "velmira: " << NoArtMessage(candidates) << "\n";
        return 1;
    }
    platform::StderrLogger startLog(options.quiet);
    startLog.Log(DescribeDataLayout(*layout));
    UseTheLanguage(options, layout->catalogues, startLog);
    // One game at a time on the player's saves, taken before anything reads or writes them.
    std::optional<platform::DataFolderLock> lock;
    if (const std::optional<std::filesystem::path> saves = SavesFolder(options)) {
        lock.emplace(*saves);
        if (lock->status() == platform::DataFolderLock::Status::InUse) {
            const std::string running = "Velmira is already running on the saves in " + saves->string() + ".";
            const std::string then = "Close that game first, then start Velmira again.";
            std::cerr << "velmira: " << running << " " << then << "\n";
            if (!options.headless) {
                const std::string where = engine::Fill(
                    // xgettext:python-brace-format
                    engine::Tr("Velmira is already running on the saves in {folder}."),
                    fmt::arg("folder", saves->string()));
                platform::ShowMessageBox(engine::Tr("Velmira is already running"),
                                         where + "\n" + engine::Tr("Close that game first, then start Velmira again."));
            }
            return 1;
        }
        if (lock->status() == platform::DataFolderLock::Status::Unavailable)
            std::cerr << "velmira: " << lock->error() << "; a second game on these saves is not stopped\n";
    }
    InstallQuitSignals();
    int code = 0;
    if (options.tourDir) {
        code = RunTour(options, std::cout, std::cerr);
    } else if (options.autoplay) {
        code = RunAutoplay(options, std::cout, std::cerr);
    } else if (options.monkeyMinutes) {
        code = RunMonkey(options, std::cout, std::cerr);
    } else if (options.headless) {
        LineReader input(STDIN_FILENO);
        code = RunHeadless(
            options, [&input] { return input.Next(); }, std::cout, OffscreenShotWriter());
    } else if (options.drive) {
        LineReader input(STDIN_FILENO);
        code = RunWindowedDriver(options, input, std::cout);
    } else {
        code = RunWindowed(options);
    }
    // The game has quit and saved; the process ends as the signal asked.
    if (const int signal = CaughtQuitSignal()) return EndByQuitSignal(signal);
    return code;
}

}  // namespace app

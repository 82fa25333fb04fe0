#include "app/core/Main.h"

#include <unistd.h>

#include <iostream>

#include "app/core/DataLayout.h"
#include "app/core/Headless.h"
#include "app/core/LineReader.h"
#include "app/core/Options.h"
#include "app/core/PlayByItself.h"
#include "app/core/Signals.h"
#include "app/core/Tour.h"
#include "app/core/Windowed.h"
#include "app/core/WindowedDriver.h"
#include "platform/desktop/JsonNotificationScheduler.h"
#include "platform/desktop/StderrLogger.h"
#include "platform/desktop/XdgPaths.h"

namespace app {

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
    platform::StderrLogger(options.quiet).Log(DescribeDataLayout(*layout));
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

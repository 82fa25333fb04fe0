#include "app/core/Main.h"

#include <iostream>

#include "app/core/Headless.h"
#include "app/core/Options.h"
#include "app/core/Windowed.h"
#include "app/core/WindowedDriver.h"
#include "platform/desktop/JsonNotificationScheduler.h"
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
    if (options.headless) return RunHeadless(options, std::cin, std::cout, OffscreenShotWriter());
    if (options.drive) return RunWindowedDriver(options, std::cin, std::cout);
    return RunWindowed(options);
}

}  // namespace app

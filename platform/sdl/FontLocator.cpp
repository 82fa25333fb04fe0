#include "platform/sdl/FontLocator.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <string>
#include <system_error>

extern char** environ;

namespace platform {
namespace {

bool IsFile(const std::filesystem::path& file) {
    std::error_code error;
    return !file.empty() && std::filesystem::is_regular_file(file, error);
}

bool LooksLikeComicNeue(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.find("comicneue") != std::string::npos || name.find("comic") != std::string::npos;
}

std::optional<std::filesystem::path> FirstFile(std::initializer_list<const char*> files) {
    for (const char* file : files)
        if (IsFile(file)) return std::filesystem::path(file);
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> FcMatch(const char* pattern) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::string format = "%{file}";
    std::array<char*, 5> argv = {const_cast<char*>("fc-match"), const_cast<char*>("-f"), format.data(),
                                 const_cast<char*>(pattern), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "fc-match", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);

    std::string output;
    if (spawned == 0) {
        char buffer[512];
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
            if (n < 0) {
                if (errno == EINTR) continue;
                break;
            }
            output.append(buffer, static_cast<std::size_t>(n));
        }
    }
    close(pipeFds[0]);
    if (spawned != 0) return std::nullopt;

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    if (!IsFile(output)) return std::nullopt;
    return std::filesystem::path(output);
}

std::optional<FontFiles> LocateFonts() {
    auto comicBold = FirstFile({"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                                "/usr/share/fonts/truetype/comic-neue/ComicNeue-Bold.ttf"});
    auto comicRegular = FirstFile({"/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf",
                                   "/usr/share/fonts/truetype/comic-neue/ComicNeue-Regular.ttf"});
    if (!comicBold) {
        // Another distribution may keep it elsewhere; fontconfig knows, but it answers every
        // pattern with something, so only take a match that is really the family asked for.
        if (auto match = FcMatch("Comic Neue:bold"); match && LooksLikeComicNeue(*match)) comicBold = match;
        if (auto match = FcMatch("Comic Neue:regular"); match && LooksLikeComicNeue(*match)) comicRegular = match;
    }
    if (comicBold) return FontFiles{*comicBold, comicRegular.value_or(*comicBold)};

    auto dejaVuBold = FirstFile({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
    auto dejaVuRegular = FirstFile({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    if (!dejaVuBold) dejaVuBold = FcMatch("DejaVu Sans:bold");
    if (!dejaVuRegular) dejaVuRegular = FcMatch("DejaVu Sans");
    if (dejaVuBold || dejaVuRegular) {
        const auto& any = dejaVuBold ? *dejaVuBold : *dejaVuRegular;
        return FontFiles{dejaVuBold.value_or(any), dejaVuRegular.value_or(any)};
    }
    if (auto match = FcMatch("sans:bold")) return FontFiles{*match, FcMatch("sans").value_or(*match)};
    return std::nullopt;
}

}  // namespace platform

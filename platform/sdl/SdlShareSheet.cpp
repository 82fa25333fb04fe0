#include "platform/sdl/SdlShareSheet.h"

#include <SDL.h>

#include "engine/services/Log.h"

namespace platform {

engine::ShareResult SdlShareSheet::Share(const std::filesystem::path& file, std::string_view subject,
                                         std::string_view message, bool mediaIsImage, std::string_view authority) {
    engine::ShareResult result = inner_.Share(file, subject, message, mediaIsImage, authority);
    if (!result) return result;
    if (SDL_SetClipboardText(file.c_str()) != 0) {
        log_.Warning("Could not put the shared picture's path on the clipboard: " + std::string(SDL_GetError()));
    } else {
        log_.Log("Shared picture path copied to the clipboard: " + file.string());
        result.pathCopied = true;
    }
    return result;
}

}  // namespace platform

/*
 * Passes the file to the wrapped sheet and, if that succeeds, copies its path to the clipboard.
 */
#include "platform/sdl/SdlShareSheet.h"

#include <SDL.h>

#include "engine/services/Log.h"

namespace platform {

bool SdlShareSheet::Share(const std::filesystem::path& file, std::string_view subject, std::string_view message,
                          bool mediaIsImage, std::string_view authority) {
    if (!inner_.Share(file, subject, message, mediaIsImage, authority)) return false;
    // A clipboard failure is only logged: the wrapped sheet already succeeded, so the answer stays
    // true.
    if (SDL_SetClipboardText(file.c_str()) != 0)
        log_.Warning("Could not put the shared picture's path on the clipboard: " + std::string(SDL_GetError()));
    else
        log_.Log("Shared picture path copied to the clipboard: " + file.string());
    return true;
}

}  // namespace platform

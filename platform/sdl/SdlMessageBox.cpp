#include "platform/sdl/SdlMessageBox.h"

#include <SDL.h>

namespace platform {

bool ShowMessageBox(const std::string& title, const std::string& text) {
    // SDL allows this before SDL_Init: it opens what it needs and closes it again.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace platform

#pragma once
// The desktop share sheet plus the clipboard: once the wrapped sheet has taken the file, its
// path is put on the clipboard so the player's grown-up can paste it into a mail or chat.
// Needs SDL video started (the game window does that).
#include "engine/services/Platform.h"

namespace engine {
class Logger;
}

namespace platform {

class SdlShareSheet final : public engine::ShareSheet {
public:
    // Both borrowed; `inner` is normally the DesktopShareSheet.
    SdlShareSheet(engine::ShareSheet& inner, engine::Logger& log) : inner_(inner), log_(log) {}

    // What the wrapped sheet answers; the clipboard is only touched when it succeeded.
    engine::ShareResult Share(const std::filesystem::path& file, std::string_view subject, std::string_view message,
                              bool mediaIsImage, std::string_view authority) override;

private:
    engine::ShareSheet& inner_;
    engine::Logger& log_;
};

}  // namespace platform

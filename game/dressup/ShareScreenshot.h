#pragma once
// Shares the screen: at the end of the frame of the share press it reads the whole screen into a
// 24-bit RGB image of the screen's pixel size, writes it as "Velmira.png" in the data folder
// (replacing the last one) and hands that file to the share sheet with the subject, the message
// and the app's package identifier as the authority. A file that cannot be written is not
// shared. What became of the last share is kept for the screen that tells the player (lastShare,
// empty from OnShare until the sheet has answered). Reached as Singleton<ShareScreenshot>::Instance(world).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "engine/services/Platform.h"
#include "engine/services/Translate.h"
#include "game/core/Singleton.h"

namespace game {

class ShareScreenshot final : public Singleton<ShareScreenshot> {
public:
    static constexpr std::string_view kTypeName = "ShareScreenshot";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("OnShare", engine::Fn<&ShareScreenshot::OnShare>);
    }

    static constexpr std::string_view kFileName = "Velmira.png";
    static constexpr std::string_view kSubject = "Velmira";
    static constexpr std::string_view kMessage =
        engine::TrLater("Hey, Checkout this awesome Velmira game, its just amazing.");

    void OnShare();

    struct Shared {
        std::filesystem::path file;
        engine::ShareResult result;
    };
    // The share the sheet answered last, since the last OnShare; none before its answer, and none
    // when the picture could not be taken or written.
    const std::optional<Shared>& lastShare() const { return lastShare_; }

    // The message and, on its own line, the store page (none without one).
    static std::string ShareMessage(std::string_view storePage);

protected:
    void Awake() override { node().dontDestroyOnLoad = true; }
    void Describe(engine::Describer& d) override { DescribeMethods(d); }

private:
    engine::Task TakeSSAndShare();

    std::optional<Shared> lastShare_;
};

}  // namespace game

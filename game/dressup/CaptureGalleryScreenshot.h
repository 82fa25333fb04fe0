#pragma once
// Saves the screen as drawn at the end of this frame into the gallery album "Velmira", named by
// the local second ("Velmira 2024-03-05_14-07-09"); the gallery saver never replaces a picture
// of the same name. The two notifications of the saver only write developer log lines: the
// player is told nothing. Reached as Singleton<CaptureGalleryScreenshot>::Instance(world).
#include <string>
#include <string_view>

#include "game/core/Singleton.h"

namespace game {

class CaptureGalleryScreenshot final : public Singleton<CaptureGalleryScreenshot> {
public:
    static constexpr std::string_view kTypeName = "CaptureGalleryScreenshot";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("TakeScreenshot", engine::Fn<&CaptureGalleryScreenshot::TakeScreenshot>);
        d.Method("ScreenshotSaved", engine::Fn<&CaptureGalleryScreenshot::ScreenshotSaved>);
        d.Method("ImageSaved", engine::Fn<&CaptureGalleryScreenshot::ImageSaved>);
    }

    static constexpr std::string_view kAlbum = "Velmira";
    static constexpr std::string_view kFilePrefix = "Velmira ";
    static constexpr std::string_view kTimePattern = "yyyy-MM-dd_HH-mm-ss";

    void TakeScreenshot();
    void ScreenshotSaved();
    void ImageSaved();

    // "Velmira " and the local time in kTimePattern.
    std::string FileName() const;

protected:
    void Awake() override;
    void Describe(engine::Describer& d) override { DescribeMethods(d); }
};

}  // namespace game

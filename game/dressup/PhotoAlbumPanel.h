#pragma once
// The photo album (state PhotoAlbum), opened from the main menu: the photos this game saved,
// newest first, one large on each page. The arrows, or a swipe across the photo, turn the page:
// the photo follows the finger and the next one slides in beside it. A tap shows the photo full
// screen, where a swipe turns the page as well and a tap comes back. Deleting a photo is for
// grown-ups: the grown-ups' gate first, then once more "Delete this photo?". The photos are read
// when the album opens (engine::PhotoAlbum); an album without any says how to take one.
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/services/PhotoAlbum.h"
#include "game/navigation/BasePanel.h"

namespace engine {
class LabelWidget;
class Node;
class Swipe;
class TextureWidget;
}  // namespace engine

namespace game {

class PhotoAlbumPanel final : public BasePanel {
public:
    static constexpr std::string_view kTypeName = "PhotoAlbumPanel";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("NextPage", engine::Fn<&PhotoAlbumPanel::NextPage>);
        d.Method("PreviousPage", engine::Fn<&PhotoAlbumPanel::PreviousPage>);
        d.Method("OnSwipedLeft", engine::Fn<&PhotoAlbumPanel::OnSwipedLeft>);
        d.Method("OnSwipedRight", engine::Fn<&PhotoAlbumPanel::OnSwipedRight>);
        d.Method("OnLetGo", engine::Fn<&PhotoAlbumPanel::OnLetGo>);
        d.Method("OnPhotoTapped", engine::Fn<&PhotoAlbumPanel::OnPhotoTapped>);
        d.Method("OnFullScreenTapped", engine::Fn<&PhotoAlbumPanel::OnFullScreenTapped>);
        d.Method("OnDeleteClicked", engine::Fn<&PhotoAlbumPanel::OnDeleteClicked>);
        d.Method("AskToDelete", engine::Fn<&PhotoAlbumPanel::AskToDelete>);
        d.Method("OnDeleteConfirmed", engine::Fn<&PhotoAlbumPanel::OnDeleteConfirmed>);
        d.Method("OnKeepClicked", engine::Fn<&PhotoAlbumPanel::OnKeepClicked>);
        d.Method("OnCloseClicked", engine::Fn<&PhotoAlbumPanel::OnCloseClicked>);
    }

    static constexpr float kTurnSeconds = 0.3f;
    // Past the first or the last photo the page follows the finger only this much.
    static constexpr float kPastTheEnd = 0.3f;

    // The page (hidden while there is no photo): `strip` slides along x, carrying the photos of
    // the page before, this page and the page after, `pitch` world units apart; each fits a box
    // of photoSize design pixels.
    engine::Ref<engine::Node> page;
    engine::Ref<engine::Node> strip;
    engine::Ref<engine::TextureWidget> previousPhoto, currentPhoto, nextPhoto;
    float pitch = 1;
    engine::Vec2 photoSize{880, 495};
    engine::Ref<engine::Swipe> swipe;
    engine::Ref<engine::Node> previousArrow, nextArrow, deleteButton;
    engine::Ref<engine::LabelWidget> counterLabel;  // "3 / 12"
    engine::Ref<engine::Node> emptyPage;            // shown while there is no photo
    // The photo over everything, fitted to the window.
    engine::Ref<engine::Node> fullScreen;
    engine::Ref<engine::TextureWidget> fullScreenPhoto;
    // "Delete this photo?", with the photo it asks about fitting confirmSize.
    engine::Ref<engine::Node> confirm;
    engine::Ref<engine::TextureWidget> confirmPhoto;
    engine::Vec2 confirmSize{320, 180};

    // The arrows: one page on (older photos) or back. A page still sliding lands at once.
    void NextPage();
    void PreviousPage();
    // A swipe left shows the next page, right the previous; one too short slides back.
    void OnSwipedLeft();
    void OnSwipedRight();
    void OnLetGo();
    void OnPhotoTapped();
    void OnFullScreenTapped();
    // Behind the grown-ups' gate; the gate lets through to AskToDelete.
    void OnDeleteClicked();
    void AskToDelete();
    void OnDeleteConfirmed();
    void OnKeepClicked();
    void OnCloseClicked();

protected:
    void Start() override;
    void Update() override;
    void Describe(engine::Describer& d) override;

private:
    int PhotoCount() const { return static_cast<int>(photos.size()); }
    // Shows the page `page` at rest: the photos of its strip, the arrows, the counter.
    void ShowPage();
    void Fill(engine::TextureWidget* widget, int index, engine::Vec2 box) const;
    // The window in design pixels.
    engine::Vec2 WindowBox() const;
    // Slides the strip by `step` pages (0: back to rest) from where it stands now.
    void Turn(int step);
    void Land();
    float StripOffset() const;

    std::vector<engine::AlbumPhoto> photos;
    int pageShown = 0;
    bool turning = false;
    int turnStep = 0;
    float turnFrom = 0, turnProgress = 0;
    float rest = 0;  // the strip's x at rest
    bool fullScreenShown = false;
    std::filesystem::path asked;  // the photo the grown-up asked to delete
};

}  // namespace game

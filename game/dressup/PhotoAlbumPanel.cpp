#include "game/dressup/PhotoAlbumPanel.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Swipe.h"
#include "engine/services/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widget.h"
#include "game/menus/GrownUpsGate.h"
#include "game/menus/MenuCalls.h"

namespace game {

namespace {

// Fits a picture of width x height into a box, keeping its shape.
engine::Vec2 Fitted(float width, float height, engine::Vec2 box) {
    if (width <= 0 || height <= 0) return box;
    const float scale = std::min(box.x / width, box.y / height);
    return {width * scale, height * scale};
}

}  // namespace

void PhotoAlbumPanel::Start() {
    if (engine::PhotoAlbum* album = services().album) photos = album->Photos();
    log().Log("Album: " + std::to_string(photos.size()) + " photos");
    if (strip) rest = strip->localPosition.x;
    if (fullScreen) fullScreen->SetActive(false);
    if (confirm) confirm->SetActive(false);
    ShowPage();
}

void PhotoAlbumPanel::Fill(engine::TextureWidget* widget, int index, engine::Vec2 box) const {
    if (!widget) return;
    const bool shown = index >= 0 && index < PhotoCount();
    widget->node().SetActive(shown);
    if (!shown) return;
    const engine::AlbumPhoto& photo = photos[static_cast<std::size_t>(index)];
    widget->SetTexture(photo.picture);
    const engine::Vec2 size =
        Fitted(static_cast<float>(photo.picture->width), static_cast<float>(photo.picture->height), box);
    widget->SetSize(static_cast<int>(size.x + 0.5f), static_cast<int>(size.y + 0.5f));
}

void PhotoAlbumPanel::ShowPage() {
    const int count = PhotoCount();
    pageShown = std::clamp(pageShown, 0, std::max(0, count - 1));
    Fill(previousPhoto.get(), pageShown - 1, photoSize);
    Fill(currentPhoto.get(), pageShown, photoSize);
    Fill(nextPhoto.get(), pageShown + 1, photoSize);
    if (strip) strip->localPosition.x = rest;
    if (previousArrow) previousArrow->SetActive(pageShown > 0);
    if (nextArrow) nextArrow->SetActive(pageShown + 1 < count);
    if (deleteButton) deleteButton->SetActive(count > 0);
    if (page) page->SetActive(count > 0);
    if (emptyPage) emptyPage->SetActive(count == 0);
    if (counterLabel)
        counterLabel->text = count > 0 ? std::to_string(pageShown + 1) + " / " + std::to_string(count) : "";
    if (fullScreenShown) Fill(fullScreenPhoto.get(), pageShown, WindowBox());
}

engine::Vec2 PhotoAlbumPanel::WindowBox() const {
    // The frame is 1080 design pixels tall; a window of another shape shows more or less of its width.
    const engine::Viewport& view = world().viewport;
    return {view.height > 0 ? engine::kDesignHeight * view.width / view.height : 1920.0f, engine::kDesignHeight};
}

float PhotoAlbumPanel::StripOffset() const {
    return strip ? strip->localPosition.x - rest : 0;
}

void PhotoAlbumPanel::Turn(int step) {
    float from = StripOffset();
    if (turning) {
        // The page still sliding lands; the strip goes on from where it shows it.
        from += static_cast<float>(turnStep) * pitch;
        Land();
    }
    if (pageShown + step < 0 || pageShown + step >= PhotoCount()) step = 0;
    turning = true;
    turnStep = step;
    turnFrom = from;
    turnProgress = 0;
    // The arrows and the counter tell at once where the page is going.
    const int to = pageShown + step;
    if (previousArrow) previousArrow->SetActive(to > 0);
    if (nextArrow) nextArrow->SetActive(to + 1 < PhotoCount());
    if (counterLabel && PhotoCount() > 0)
        counterLabel->text = std::to_string(to + 1) + " / " + std::to_string(PhotoCount());
}

void PhotoAlbumPanel::Land() {
    turning = false;
    pageShown += turnStep;
    turnStep = 0;
    ShowPage();
}

void PhotoAlbumPanel::Update() {
    if (!strip) return;
    if (turning) {
        turnProgress = std::min(1.0f, turnProgress + world().time().unscaledDeltaTime / kTurnSeconds);
        const float to = -static_cast<float>(turnStep) * pitch;
        strip->localPosition.x =
            rest + turnFrom + (to - turnFrom) * engine::Evaluate(engine::Curve::EaseOut, turnProgress);
        if (turnProgress >= 1) Land();
    } else if (swipe && swipe->held()) {
        float offset = swipe->travel().x;
        if ((pageShown == 0 && offset > 0) || (pageShown + 1 >= PhotoCount() && offset < 0)) offset *= kPastTheEnd;
        strip->localPosition.x = rest + offset;
    }
    // A window resized meanwhile still shows the whole photo.
    if (fullScreenShown) Fill(fullScreenPhoto.get(), pageShown, WindowBox());
}

void PhotoAlbumPanel::NextPage() {
    menus::PlayClick(world());
    Turn(1);
}

void PhotoAlbumPanel::PreviousPage() {
    menus::PlayClick(world());
    Turn(-1);
}

void PhotoAlbumPanel::OnSwipedLeft() {
    if (!fullScreenShown) return Turn(1);
    // Full screen, the photo changes where it stands.
    if (turning) Land();
    if (pageShown + 1 < PhotoCount()) ++pageShown;
    ShowPage();
}

void PhotoAlbumPanel::OnSwipedRight() {
    if (!fullScreenShown) return Turn(-1);
    if (turning) Land();
    if (pageShown > 0) --pageShown;
    ShowPage();
}

void PhotoAlbumPanel::OnLetGo() {
    if (!fullScreenShown && !turning) Turn(0);
}

void PhotoAlbumPanel::OnPhotoTapped() {
    if (photos.empty() || !fullScreen) return;
    menus::PlayClick(world());
    if (turning) Land();
    fullScreenShown = true;
    fullScreen->SetActive(true);
    ShowPage();
}

void PhotoAlbumPanel::OnFullScreenTapped() {
    if (!fullScreenShown) return;
    menus::PlayClick(world());
    fullScreenShown = false;
    if (fullScreen) fullScreen->SetActive(false);
}

void PhotoAlbumPanel::OnDeleteClicked() {
    menus::PlayClick(world());
    if (photos.empty()) return;
    if (turning) Land();
    asked = photos[static_cast<std::size_t>(pageShown)].file;
    GrownUpsGate::Ask(world(), {"deleting a photo", {}, engine::Bind<&PhotoAlbumPanel::AskToDelete>(*this)});
}

void PhotoAlbumPanel::AskToDelete() {
    const auto found =
        std::find_if(photos.begin(), photos.end(), [&](const engine::AlbumPhoto& p) { return p.file == asked; });
    if (found == photos.end() || !confirm) return;
    if (turning) Land();
    pageShown = static_cast<int>(found - photos.begin());
    ShowPage();
    Fill(confirmPhoto.get(), pageShown, confirmSize);
    confirm->SetActive(true);
}

void PhotoAlbumPanel::OnDeleteConfirmed() {
    menus::PlayClick(world());
    if (confirm) confirm->SetActive(false);
    const auto found =
        std::find_if(photos.begin(), photos.end(), [&](const engine::AlbumPhoto& p) { return p.file == asked; });
    asked.clear();
    if (found == photos.end()) return;
    engine::PhotoAlbum* album = services().album;
    if (!album || !album->Delete(*found)) return;
    pageShown = static_cast<int>(found - photos.begin());
    photos.erase(found);
    ShowPage();
}

void PhotoAlbumPanel::OnKeepClicked() {
    menus::PlayClick(world());
    asked.clear();
    if (confirm) confirm->SetActive(false);
}

void PhotoAlbumPanel::OnCloseClicked() {
    menus::PlayClick(world());
    if (GameNavigationController* nav = menus::Navigation(world(), kTypeName)) nav->PopMenu();
}

void PhotoAlbumPanel::Describe(engine::Describer& d) {
    d.Field("strip", strip);
    d.Field("pitch", pitch);
    d.Field("page", pageShown);
    d.Field("turning", turning);
    d.Field("fullScreenShown", fullScreenShown);
    d.fields().emplace("photoCount", [this] { return nlohmann::json(PhotoCount()); });
    d.fields().emplace("confirmShown", [this] { return nlohmann::json(confirm && confirm->activeSelf()); });
    DescribeMethods(d);
    BasePanel::Describe(d);
}

}  // namespace game

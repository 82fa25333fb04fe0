// The photo album through the start scene and the driver: opened from the main menu's button,
// its pages turned by the arrows and by swipes, a photo full screen, a photo deleted only behind
// the grown-ups' gate and a second question. One album is the game's own on disk, 200 photos with
// one cut short and one of 40 MB among them; the others are made-up albums in memory.
#include <gtest/gtest.h>

#include "app/core/SamplePhotos.h"
#include "engine/ui/Widget.h"
#include "game/dressup/PhotoAlbumPanel.h"
#include "platform/desktop/DesktopPhotoAlbum.h"
#include "scene/ScreenTable.h"
#include "tests/platform/TempFolder.h"
#include "tests/scene/menus/MenuFixture.h"

namespace menustest {
namespace {

using game::PhotoAlbumPanel;

class PhotoAlbumTest : public MenuTest {
protected:
    void Open() {
        Click("OnOpenClicked", game::GameStateName(GameState::PhotoAlbum));
        driver->Frames(1);
        ASSERT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu", "PhotoAlbum"}));
    }
    PhotoAlbumPanel& Album() { return *Panel<PhotoAlbumPanel>(GameState::PhotoAlbum); }
    int Field(const std::string& name) { return Album().GetField(name).get<int>(); }
    bool Flag(const std::string& name) { return Album().GetField(name).get<bool>(); }
    // The photo the page shows now, once it has come to rest.
    std::filesystem::path Shown() {
        driver->Wait(PhotoAlbumPanel::kTurnSeconds + 0.05);
        const engine::TextureWidget& photo = *Album().currentPhoto;
        return photo.node().activeInHierarchy() && photo.texture() ? photo.texture()->file : std::filesystem::path();
    }
    std::string Counter() { return Album().counterLabel->text; }
    bool ArrowShown(bool next) { return (next ? Album().nextArrow : Album().previousArrow)->activeInHierarchy(); }
    // A finger across the photo, which stands at the frame's centre, by `x` world units.
    void Swipe(float x) {
        ASSERT_TRUE(driver->Press("Swipe")["ok"].get<bool>());
        ASSERT_TRUE(driver->MoveTo({x, 0})["ok"].get<bool>());
        ASSERT_TRUE(driver->Release()["ok"].get<bool>());
    }
    // A made-up album of `count` photos, named "0" (the newest) on.
    void MadeUp(int count) {
        for (int i = 0; i < count; ++i) null.album.Add(std::to_string(i));
    }
    static std::filesystem::path MadeUpFile(int i) { return std::filesystem::path("album") / std::to_string(i); }
};

// The game's own album on disk: what it recorded, newest first, but the two files it cannot show,
// each skipped with a warning; every page turned to the last one and the arrows only where a page
// lies beyond them.
TEST_F(PhotoAlbumTest, TwoHundredPhotosOpenAtOnceAndEveryPageTurns) {
    velmira_test::TempFolder data;
    const app::FilledAlbum filled = app::FillAlbum(data.path());
    ASSERT_EQ(filled.error, "");
    ASSERT_EQ(filled.shown.size(), 198u);
    platform::DesktopPhotoAlbum disk(data.path(), &null.log);
    album = &disk;
    LaunchAndAgree();
    Open();

    EXPECT_EQ(Field("photoCount"), 198);
    for (const std::filesystem::path& odd : filled.odd)
        EXPECT_TRUE(null.log.Contains(engine::LogLevel::Warning, "Album: skipping " + odd.string())) << null.log.Text();
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Warning, "cut short")) << null.log.Text();
    EXPECT_TRUE(null.log.Contains(engine::LogLevel::Warning, "too large (40.0 MB)")) << null.log.Text();
    EXPECT_EQ(Shown(), filled.shown.front());
    EXPECT_EQ(Counter(), "1 / 198");
    EXPECT_FALSE(ArrowShown(false));
    for (std::size_t page = 1; page < filled.shown.size(); ++page) {
        ASSERT_TRUE(ArrowShown(true)) << page;
        Click("NextPage");
        ASSERT_EQ(Shown(), filled.shown[page]) << page;
        ASSERT_TRUE(ArrowShown(false)) << page;
    }
    EXPECT_EQ(Counter(), "198 / 198");
    EXPECT_FALSE(ArrowShown(true));
    Swipe(-0.6f);  // past the last page: it slides back
    EXPECT_EQ(Shown(), filled.shown.back());
    Click("PreviousPage");
    EXPECT_EQ(Shown(), filled.shown[196]);
}

TEST_F(PhotoAlbumTest, ASwipeTurnsThePageAndOneTooShortSlidesBack) {
    MadeUp(3);
    LaunchAndAgree();
    Open();
    Swipe(-0.5f);
    EXPECT_EQ(Shown(), MadeUpFile(1));
    Swipe(-0.05f);
    EXPECT_EQ(Shown(), MadeUpFile(1));
    EXPECT_FLOAT_EQ(Album().strip->localPosition.x, 0);
    Swipe(0.5f);
    EXPECT_EQ(Shown(), MadeUpFile(0));
    Swipe(0.5f);  // nothing before the first
    EXPECT_EQ(Shown(), MadeUpFile(0));
    // A quick second arrow lands the page still sliding and goes on.
    Click("NextPage");
    driver->Frames(3);
    Click("NextPage");
    EXPECT_EQ(Shown(), MadeUpFile(2));
    EXPECT_EQ(Counter(), "3 / 3");
}

TEST_F(PhotoAlbumTest, ATapShowsThePhotoFullScreenWhereASwipeTurnsAndATapComesBack) {
    MadeUp(2);
    LaunchAndAgree();
    Open();
    Click("OnPhotoTapped");
    EXPECT_TRUE(Flag("fullScreenShown"));
    const engine::TextureWidget& full = *Album().fullScreenPhoto;
    ASSERT_TRUE(full.node().activeInHierarchy());
    EXPECT_EQ(full.texture()->file, MadeUpFile(0));
    EXPECT_EQ(full.width(), 1920);  // the whole 16:9 window
    EXPECT_EQ(full.height(), 1080);
    EXPECT_TRUE(Unreachable("NextPage"));  // the photo covers the album
    ASSERT_TRUE(driver->Press("Swipe#1")["ok"].get<bool>());
    ASSERT_TRUE(driver->MoveTo({-0.8f, 0})["ok"].get<bool>());
    ASSERT_TRUE(driver->Release()["ok"].get<bool>());
    EXPECT_EQ(full.texture()->file, MadeUpFile(1));
    Click("OnFullScreenTapped");
    EXPECT_FALSE(Flag("fullScreenShown"));
    EXPECT_EQ(Shown(), MadeUpFile(1));
}

// Deleting: the bin asks the grown-ups' gate; only its right answer brings the question once
// more, and only "Delete" there deletes the photo shown, which leaves the next older in its place.
struct Deleting {
    const char* name;
    bool gateAnswered, gateRight, confirmed;
    bool deleted;
};

class PhotoAlbumDeletingTest : public PhotoAlbumTest, public testing::WithParamInterface<Deleting> {};

TEST_P(PhotoAlbumDeletingTest, OnlyAGrownUpWhoSaysSoTwiceDeletesThePhotoShown) {
    const Deleting& c = GetParam();
    MadeUp(3);
    LaunchAndAgree();
    Open();
    Click("NextPage");
    ASSERT_EQ(Shown(), MadeUpFile(1));
    Click("OnDeleteClicked");
    ASSERT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu", "PhotoAlbum", "GrownUpsGatePopup"}));
    EXPECT_FALSE(Flag("confirmShown"));
    if (c.gateAnswered)
        AnswerGate(c.gateRight);
    else
        Click("OnCloseClicked");
    driver->Frames(1);
    ASSERT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu", "PhotoAlbum"}));
    EXPECT_EQ(Flag("confirmShown"), c.gateAnswered && c.gateRight);
    if (Flag("confirmShown")) {
        EXPECT_EQ(Album().confirmPhoto->texture()->file, MadeUpFile(1));
        EXPECT_TRUE(Unreachable("NextPage"));  // the question covers the album
        Click(c.confirmed ? "OnDeleteConfirmed" : "OnKeepClicked");
        EXPECT_FALSE(Flag("confirmShown"));
    }
    if (c.deleted) {
        EXPECT_EQ(null.album.deleted, std::vector<std::filesystem::path>{MadeUpFile(1)});
        EXPECT_EQ(Field("photoCount"), 2);
        EXPECT_EQ(Shown(), MadeUpFile(2));
        EXPECT_EQ(Counter(), "2 / 2");
    } else {
        EXPECT_TRUE(null.album.deleted.empty());
        EXPECT_EQ(Field("photoCount"), 3);
        EXPECT_EQ(Shown(), MadeUpFile(1));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, PhotoAlbumDeletingTest,
                         testing::Values(Deleting{"GateClosed", false, false, false, false},
                                         Deleting{"GateWrong", true, false, false, false},
                                         Deleting{"Kept", true, true, false, false},
                                         Deleting{"Deleted", true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhotoAlbumTest, AnEmptyAlbumSaysHowToTakeAPhotoAndHasNothingToTurnOrDelete) {
    LaunchAndAgree();
    Open();
    EXPECT_TRUE(Album().emptyPage->activeInHierarchy());
    EXPECT_FALSE(Album().currentPhoto->node().activeInHierarchy());
    EXPECT_EQ(Counter(), "");
    for (const char* handler : {"NextPage", "PreviousPage", "OnDeleteClicked", "OnPhotoTapped"})
        EXPECT_TRUE(Unreachable(handler)) << handler;
}

TEST_F(PhotoAlbumTest, ClosingIsTheCarefulAnswerAndLeadsBackToTheMainMenu) {
    MadeUp(1);
    LaunchAndAgree();
    Open();
    const nlohmann::json answer = driver->Execute(scene::FindScreen(GameState::PhotoAlbum)->carefulAnswer);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    driver->Frames(1);
    EXPECT_EQ(Stack(), (Names{"GDPRConsentPopup", "MainMenu"}));
    EXPECT_NE(Copy(GameState::MainMenu), nullptr);
    EXPECT_EQ(Copy(GameState::PhotoAlbum), nullptr);
}

}  // namespace
}  // namespace menustest

#pragma once
// How to play each screen of a dress through a Child: the one home of that knowledge for the
// autoplay, the monkey and the scene tests. Each play starts on its screen as it first shows
// and returns once the screen has done its part (the next screen may still be on its way).
#include <array>
#include <string>

#include <string_view>
#include <vector>
#include "game/dressup/Fabric.h"

namespace play {

class Child;

// The gameplay panel's edges in the order each tool is led to them. A dragged tool takes the
// first edge it touches on its way, and from their resting places on the right the tools reach
// the right edge first, so each is led to the nearer edges before the far ones.
inline constexpr auto kChalkEdges = std::to_array<std::string_view>({"LineRight", "LineBottom", "LineTop", "LineLeft"});
inline constexpr auto kPinEdges = std::to_array<std::string_view>(
    {"LineRight", "LineRight", "LineTop", "LineLeft", "LineBottom", "LineTop", "LineBottom", "LineLeft"});
inline constexpr auto kCutEdges = std::to_array<std::string_view>({"LineRight", "LineTop", "LineBottom", "LineLeft"});

// The choices of one dress-up: catalogue keys, each unlocked.
struct Outfit {
    std::string shoes, necklace, crown;
};

// Consent, if asked, then the main menu's play: ends on the measurement screen.
void StartPlaying(Child& child);
// The five measurements with the tape; ends with the dress grid up.
void Measure(Child& child);
// A dress of the grid (its key), then next: ends on the fabric chooser.
void ChooseDress(Child& child, const std::string& key);
// Her fabric's colour and print swatches (the default's are left alone), then next: ends on the
// gameplay panel.
void ChooseFabric(Child& child, game::Fabric fabric);
// Spray, iron, four chalk lines, eight pins and four cuts: ends on the machine set-up. Each
// step on its own starts where the one before it ended and returns once its work shows.
void PrepareTheCloth(Child& child);
void Spray(Child& child);
void Iron(Child& child);
void DrawTheChalkLines(Child& child);
void SetThePins(Child& child);
void MakeTheCuts(Child& child);
// Machine, cloth and thread: ends on the stitching screen.
void SetUpTheMachine(Child& child);
// Sews the drawn pattern to its end with the arrows, looking where the needle stands on the
// lane; a seam lost to a side is started afresh with the refresh, on a newly drawn pattern. The
// first `carelessSeams` are left to run into a side, and so is every seam on another pattern than
// `wantedPattern` (if one is wanted) but the last one tried. Ends on the dress-up screen; returns
// the pattern that was sewn (GameManager::stichingThreadIndex).
int Stitch(Child& child, int carelessSeams = 0, int wantedPattern = -1);
// Puts the outfit on and goes on to the final photo screen.
void DressUp(Child& child, const Outfit& outfit);
// On the final photo screen: answers the rate-us question and takes the photo.
void TakeThePhoto(Child& child);
// The rate-us question alone, once it comes (unless the game was rated before).
void AnswerTheRating(Child& child);
// Over the daily gifts with a gift granted at this launch: the wheel's one spin, watched until
// the gift shows. Stuck when the wheel stands still (no gift was due).
void SpinTheGiftWheel(Child& child);

// From the main menu, the photo album: every page turned, with the arrow and now and then a swipe
// across the photo, then the last photo full screen and back. Ends on the album's last page.
void LookThroughTheAlbum(Child& child);

// The moves that lead on from the screen as it stands, as driver commands, for a player who
// only sometimes plays as asked (the monkey). kSteer stands for steering the stitching for a
// while (SeamView); empty where the screen waits for the game.
inline constexpr std::string_view kSteer = "steer";
std::vector<std::string> GoodMoves(Child& child);

}  // namespace play

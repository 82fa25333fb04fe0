#pragma once
// An album of photos for the benchmarks and the tests, put in a game's data folder as the game
// would have saved them: PNGs of photo size in <data>/Pictures/Velmira, each recorded in the
// album's record, a minute apart. Among them can be one cut short and one of 40 MB, which the
// album skips. The pictures are a few made-up scenes (rooms of different colours), each kept
// under many names, so filling an album of hundreds takes a moment.
#include <filesystem>
#include <string>
#include <vector>

namespace play {
class Child;
}

namespace app {

struct SampleAlbum {
    int photos = 200;  // recorded, the odd ones included
    int width = 1280, height = 720;
    bool oddOnes = true;  // the 58th photo taken is cut short, the 124th is 40 MB
};

// Fills the album of the game whose data folder is `dataDir`; the photos it will show, newest
// first, or the reason it could not.
struct FilledAlbum {
    std::vector<std::filesystem::path> shown;
    std::vector<std::filesystem::path> odd;  // cut short, then the large one
    std::string error;
};
FilledAlbum FillAlbum(const std::filesystem::path& dataDir, const SampleAlbum& album = {});

// A benchmark's reach step: the default album in the running game's data folder.
void FillTheAlbum(play::Child& child);

}  // namespace app

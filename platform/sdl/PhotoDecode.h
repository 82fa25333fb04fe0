#pragma once
// One photo made into a thumbnail a small step at a time, so that the work can be spread between
// frames: the file read whole (within the limits of PngFile.h), its rows decoded a band at a time
// with libpng straight into ARGB8888 pixels, the picture halved a band at a time while it is twice
// the size wanted or more (each pixel then counts), and stretched to that size last, with SDL's
// bilinear scaling. A step costs half a millisecond of a core or so; the last stretch, up to a
// few for a photo much larger than the window.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Surface;

namespace platform {

class PhotoDecode {
public:
    PhotoDecode(std::filesystem::path file, int width, int height);
    ~PhotoDecode();
    PhotoDecode(const PhotoDecode&) = delete;
    PhotoDecode& operator=(const PhotoDecode&) = delete;

    // Does the next step; true once the thumbnail is made or the photo has failed.
    bool Step();
    // Every step at once.
    void Finish();
    // The thumbnail, width x height, ARGB8888 (valid XRGB when `opaque`), owned by the caller; null
    // when the photo failed (problem() says why) or it was taken already.
    SDL_Surface* Take(bool& opaque);
    const std::string& problem() const { return problem_; }

private:
    enum class Stage { Read, Decode, Halve, Stretch, Done };
    struct Png;
    bool Fail(std::string problem);
    bool Read();
    bool Decode();
    bool Halve();
    bool Stretch();

    std::filesystem::path file_;
    int width_, height_;
    Stage stage_ = Stage::Read;
    std::unique_ptr<Png> png_;
    SDL_Surface* current_ = nullptr;  // the picture so far
    SDL_Surface* half_ = nullptr;     // the half being made, and the rows of it made
    int halfRows_ = 0;
    bool opaque_ = false;
    std::string problem_;
};

}  // namespace platform

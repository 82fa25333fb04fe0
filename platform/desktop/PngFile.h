#pragma once
// What a PNG file's own bytes say about it before it is decoded: its pixel size (the header) and
// whether it ends as a whole PNG does (the IEND chunk last), which a file cut short does not. Only
// the first and last few bytes are read, so a photo can be looked at without decoding it, and one
// too large to decode is never read at all.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

struct PngFileCheck {
    bool ok = false;
    int width = 0, height = 0;  // when ok
    std::string problem;        // why not, when not ok: "missing", "cut short", "too large (41.9 MB)", ...
};

// The largest photo the game shows: well above a photo of an 8K window.
inline constexpr std::uintmax_t kMaxPhotoBytes = std::uintmax_t{32} << 20;
inline constexpr long long kMaxPhotoPixels = 40'000'000;
inline constexpr int kMaxPhotoEdge = 8192;

// A regular file (not a link, a pipe or a device) that is a whole PNG within the limits above.
PngFileCheck CheckPngFile(const std::filesystem::path& file);
// The same of a file's bytes already read.
PngFileCheck CheckPngBytes(std::string_view bytes);

}  // namespace platform

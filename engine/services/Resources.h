#pragma once
// Pictures and sounds loaded by resource path ("Dress/3", "Sounds/ButtonClick"). The engine only
// knows where a resource's file is and its native size; the backend rasterises or decodes it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct Texture {
    std::string path;            // resource path as asked for
    std::filesystem::path file;  // the file found under an asset root (.svg or .png)
    int width = 0;               // native size in design pixels (a photo's: its pixels)
    int height = 0;
    // A photo from outside the game's files (the album's): the renderer decodes and scales it
    // beside the frame and draws it once made, never stalling a frame on it.
    bool photo = false;
};

struct AudioClip {
    std::string path;
    std::filesystem::path file;  // .wav or .ogg
};

class Resources {
public:
    virtual ~Resources() = default;
    // None when the path is refused or nothing is there; the implementation logs a warning.
    virtual std::shared_ptr<const Texture> LoadTexture(std::string_view path) = 0;
    virtual std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path) = 0;
};

// True for a relative path of plain segments: no "..", no root, no empty or "." segments,
// no backslash, no control characters. Everything a resource or asset path is checked against.
bool IsSafeResourcePath(std::string_view path);

}  // namespace engine

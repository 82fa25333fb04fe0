#pragma once
// An album of made-up photos held in memory: `photos` (newest first) is what it lists, Delete
// takes one out and records it. Nothing is read or written.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/PhotoAlbum.h"

namespace platform {

class MemoryPhotoAlbum final : public engine::PhotoAlbum {
public:
    // A photo of 1920 x 1080 pixels named `name`, listed after (older than) those there.
    void Add(const std::string& name) {
        auto picture = std::make_shared<engine::Texture>();
        picture->path = "Photos/" + name;
        picture->file = "album/" + name;
        picture->width = 1920;
        picture->height = 1080;
        picture->photo = true;
        photos.push_back({picture->file, picture});
    }

    std::vector<engine::AlbumPhoto> Photos() override { return photos; }
    bool Delete(const engine::AlbumPhoto& photo) override {
        const auto found = std::find_if(photos.begin(), photos.end(),
                                        [&](const engine::AlbumPhoto& p) { return p.file == photo.file; });
        if (found == photos.end()) return false;
        deleted.push_back(found->file);
        photos.erase(found);
        return true;
    }

    std::vector<engine::AlbumPhoto> photos;
    std::vector<std::filesystem::path> deleted;
};

}  // namespace platform

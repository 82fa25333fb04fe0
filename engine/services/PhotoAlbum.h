#pragma once
// The photos this game saved, as the album screen shows them. Only photos the game recorded when
// it saved them are ever listed, never other files of their folders; a recorded photo that is
// gone, unreadable, cut short or too large is skipped and logged.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/services/Resources.h"

namespace engine {

struct AlbumPhoto {
    std::filesystem::path file;
    std::shared_ptr<const Texture> picture;  // the photo to draw (Texture::photo), at its pixel size
};

class PhotoAlbum {
public:
    virtual ~PhotoAlbum() = default;
    // The photos that can be shown, newest first. Reads the folders: call it when the album
    // opens, not every frame.
    virtual std::vector<AlbumPhoto> Photos() = 0;
    // Deletes one of the listed photos, its file and its record; false (and logged) when it is
    // not one of the game's photos or cannot be deleted. A file already gone is forgotten.
    virtual bool Delete(const AlbumPhoto& photo) = 0;
};

}  // namespace engine

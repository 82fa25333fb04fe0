#pragma once
// Records gallery saves; the path a save finishes with is made up ("gallery/<album>/<fileName>")
// and nothing is written. Saves finish at once unless `hold` is set; FinishHeld then finishes
// them, as a background saver would some frames later.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Platform.h"

namespace platform {

struct GalleryRequest {
    engine::ImageRGB24 image;
    std::string album;
    std::string fileName;
    std::shared_ptr<engine::GallerySave> save;
};

class MemoryGallerySaver final : public engine::GallerySaver {
public:
    std::shared_ptr<const engine::GallerySave> Save(engine::ImageRGB24 image, std::string album,
                                                    std::string fileName) override {
        auto save = std::make_shared<engine::GallerySave>();
        saves.push_back({std::move(image), std::move(album), std::move(fileName), save});
        if (!hold) Finish(saves.back());
        return save;
    }
    void FinishHeld() {
        for (GalleryRequest& r : saves)
            if (!r.save->finished) Finish(r);
    }

    std::vector<GalleryRequest> saves;  // every call, failed ones included
    bool failSaves = false;
    bool hold = false;

private:
    void Finish(GalleryRequest& r) const {
        if (failSaves)
            r.save->error = "the test's gallery refuses pictures";
        else
            r.save->path = std::filesystem::path("gallery") / r.album / r.fileName;
        r.save->finished = true;
    }
};

}  // namespace platform

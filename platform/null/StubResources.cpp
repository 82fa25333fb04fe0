#include "platform/null/StubResources.h"

#include "engine/services/Log.h"

namespace platform {

bool StubResources::Available(std::string_view path, const char* kind) {
    requested.emplace_back(path);
    if (!engine::IsSafeResourcePath(path)) {
        if (log_) log_->Warning(std::string("Refusing unsafe ") + kind + " path " + engine::Quoted(path));
        return false;
    }
    if (missing.count(path) != 0) {
        if (log_) log_->Warning(std::string("Missing ") + kind + " " + engine::Quoted(path));
        return false;
    }
    return true;
}

std::shared_ptr<const engine::Texture> StubResources::LoadTexture(std::string_view path) {
    if (!Available(path, "texture")) return nullptr;
    // The transparent comparator, std::less<>, lets a string_view be looked up without building a
    // string.
    const auto it = sizes.find(path);
    const TextureSize size = it == sizes.end() ? defaultSize : it->second;
    // Nothing is cached: loading the same path twice gives two separate objects.
    auto texture = std::make_shared<engine::Texture>();
    texture->path = std::string(path);
    texture->file = std::string(path) + ".svg";
    texture->width = size.width;
    texture->height = size.height;
    return texture;
}

std::shared_ptr<const engine::AudioClip> StubResources::LoadAudioClip(std::string_view path) {
    if (!Available(path, "audio clip")) return nullptr;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->path = std::string(path);
    clip->file = std::string(path) + ".wav";
    return clip;
}

}  // namespace platform

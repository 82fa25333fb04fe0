// Draws a picture in fabrics as PNGs, to look at where the prints lie: every print under
// assets/Fabric/Prints in each colour set given, at the picture's native size and at half of it
// side by side (a print keeps its size relative to the picture), over an optional picture under it.
//
//   velmira_fabriclook OUT_DIR PICTURE.svg ON SCALE [--under UNDER.svg] FROM=TO[,FROM=TO...]...
//
// ON is the colour (RRGGBB, as in the picture) that takes the print, SCALE the picture's canvas
// units per tile pixel; each colour set makes one PNG per print, OUT_DIR/<picture>-<print>-<set>.png.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/Repaint.h"
#include "platform/null/MemoryLogger.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/SvgViewBox.h"
#include "platform/sdl/TextureCache.h"

namespace {

namespace fs = std::filesystem;

std::vector<engine::ColourSwap> ParseSwaps(const std::string& text) {
    std::vector<engine::ColourSwap> swaps;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t comma = text.find(',', at);
        if (comma == std::string::npos) comma = text.size();
        const std::string pair = text.substr(at, comma - at);
        const std::size_t eq = pair.find('=');
        if (eq != std::string::npos)
            swaps.push_back({std::uint32_t(std::stoul(pair.substr(0, eq), nullptr, 16)),
                             std::uint32_t(std::stoul(pair.substr(eq + 1), nullptr, 16))});
        at = comma + 1;
    }
    return swaps;
}

std::shared_ptr<engine::Texture> TextureOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto box = platform::RootViewBox(svg);
    if (!box) return nullptr;
    return std::make_shared<engine::Texture>(engine::Texture{
        file.parent_path().filename().string() + "-" + file.stem().string(), file, int(box->width), int(box->height)});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s OUT_DIR PICTURE.svg ON SCALE [--under UNDER.svg] FROM=TO[,FROM=TO...]...\n",
                     argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    const auto picture = TextureOf(argv[2]);
    const std::uint32_t on = std::uint32_t(std::stoul(argv[3], nullptr, 16));
    const float scale = std::stof(argv[4]);
    int next = 5;
    std::shared_ptr<engine::Texture> under;
    if (std::string(argv[next]) == "--under" && next + 1 < argc) under = TextureOf(argv[next + 1]), next += 2;
    if (!picture) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    std::vector<std::vector<engine::ColourSwap>> sets;
    for (int i = next; i < argc; ++i) sets.push_back(ParseSwaps(argv[i]));
    const fs::path prints = fs::path(VELMIRA_ASSET_DIR) / "Fabric" / "Prints";

    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(0) != 0 || !(IMG_Init(0) >= 0)) return 1;
    const int w = picture->width, h = picture->height, width = w + w / 2;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    platform::MemoryLogger log;
    int failures = 0;
    {
        platform::TextureCache cache(renderer, log, std::size_t{256} << 20, {}, /*exact=*/true);
        fs::create_directories(out);
        for (const auto& entry : fs::directory_iterator(prints)) {
            if (entry.path().extension() != ".svg") continue;
            const auto tile = TextureOf(entry.path());
            for (std::size_t set = 0; set < sets.size(); ++set) {
                engine::Repaint repaint;
                repaint.swaps = sets[set];
                repaint.print = engine::Print{tile, {}, on, scale, {}};
                cache.BeginFrame();
                SDL_SetRenderDrawColor(renderer, 0xFF, 0xF5, 0xE8, 0xFF);  // Cream
                SDL_RenderClear(renderer);
                for (const int size : {w, w / 2}) {
                    const SDL_Rect to{size == w ? 0 : w, 0, size, size * h / w};
                    if (under)
                        if (const auto* raster = cache.Get(*under, float(to.w), float(to.h)))
                            SDL_RenderCopy(renderer, raster->texture, nullptr, &to);
                    if (const auto* raster = cache.Get(*picture, float(to.w), float(to.h), platform::kNoTint, &repaint))
                        SDL_RenderCopy(renderer, raster->texture, nullptr, &to);
                }
                SDL_RenderFlush(renderer);
                engine::ImageRGB24 image{width, h, std::vector<std::uint8_t>(std::size_t(width) * h * 3)};
                SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, image.pixels.data(), width * 3);
                const auto png = platform::EncodePng(image);
                const fs::path file =
                    out / (picture->path + "-" + entry.path().stem().string() + "-" + std::to_string(set) + ".png");
                std::ofstream(file, std::ios::binary)
                    .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
                if (png.empty()) ++failures;
                std::printf("%s\n", file.c_str());
            }
        }
    }
    if (!log.Text().empty()) std::fprintf(stderr, "%s", log.Text().c_str());
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    SDL_Quit();
    return failures == 0 ? 0 : 1;
}

// svgcheck: rasterises SVG art with the same SDL2_image loader the game uses and writes PNG files.
//
//   svgcheck [--bg RRGGBB] out.png file.svg [scale]
//       one picture at `scale` times its native size (default 1).
//   svgcheck [--bg RRGGBB] --sheet out.png WIDTH HEIGHT file.svg@X,Y[,SCALE] ...
//       a contact sheet: pictures layered in the order given, top-left corner at X,Y.
//
// --bg fills the canvas first, so white or pale art can be judged; without it the PNG keeps transparency.
// Software surfaces only, so SDL_Init is not needed.

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Surfaces must go back through SDL_FreeSurface rather than delete. unique_ptr calls this only for
// a non-null pointer, and it frees the surface on each early return below.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// One picture on a sheet. x and y are canvas pixels and may be negative or past the edge, where
// the blit clips. The scale stays 1.0 when the argument leaves it out.
struct Placement {
    std::string file;
    int x = 0;
    int y = 0;
    double scale = 1.0;
};

// Native size comes from the SVG's own width/height; a second, sized load gives the scaled raster.
SurfacePtr Rasterise(const std::string& file, double scale) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (rw == nullptr) {
        std::fprintf(stderr, "svgcheck: cannot open %s: %s\n", file.c_str(), SDL_GetError());
        return nullptr;
    }
    // The loader leaves the stream open, so it can be read again below and each way out has to
    // close it.
    SurfacePtr native(IMG_LoadSVG_RW(rw));
    if (!native) {
        std::fprintf(stderr, "svgcheck: %s does not parse as SVG: %s\n", file.c_str(), IMG_GetError());
        SDL_RWclose(rw);
        return nullptr;
    }
    if (std::abs(scale - 1.0) < 1e-9) {
        SDL_RWclose(rw);
        return native;
    }
    // Rounds to whole pixels: a 33x20 picture at scale 1.5 becomes 50x30.
    const int width = static_cast<int>(std::lround(native->w * scale));
    const int height = static_cast<int>(std::lround(native->h * scale));
    // The first load has read the stream to its end, so the second parse needs it rewound.
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    SurfacePtr sized(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    if (!sized) {
        std::fprintf(stderr, "svgcheck: %s does not rasterise at %dx%d: %s\n", file.c_str(), width, height,
                     IMG_GetError());
    }
    // Still null if the sized load failed; the message is already out, so callers only test the
    // pointer.
    return sized;
}

// Counts pixels with any alpha at all, so the soft edges of a shape count too. A result of 0 means
// blank art, or a surface that could not be converted.
long CountOpaquePixels(SDL_Surface* surface) {
    // RGBA32 fixes the byte order in memory as R, G, B, A on any machine, which the alpha lookup
    // at byte 3 depends on.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        return 0;
    }
    long count = 0;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are pitch bytes apart, which can be more than four times the width.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] != 0) {
                ++count;
            }
        }
    }
    return count;
}

// Gives the colour packed as 0xRRGGBB, so FF8000 becomes 0xFF8000. Nullopt means a wrong length or
// a character that stopped the parse.
std::optional<Uint32> ParseColour(std::string_view hex) {
    if (hex.size() != 6) {
        return std::nullopt;
    }
    char* end = nullptr;
    // strtoul needs a terminating zero, which a string_view does not promise.
    const std::string text(hex);
    const unsigned long value = std::strtoul(text.c_str(), &end, 16);
    // A stop before the end means a stray character: 12G456 parses as 0x12 and ends at the G.
    if (end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return static_cast<Uint32>(value);
}

std::optional<Placement> ParsePlacement(const std::string& arg) {
    const auto at = arg.rfind('@');
    if (at == std::string::npos) {
        return std::nullopt;
    }
    Placement placement;
    placement.file = arg.substr(0, at);
    const std::string coords = arg.substr(at + 1);
    // sscanf leaves unmatched fields alone, so two matches are enough and the scale keeps its
    // default. The caller checks that the scale is positive.
    const int fields = std::sscanf(coords.c_str(), "%d,%d,%lf", &placement.x, &placement.y, &placement.scale);
    if (fields < 2) {
        return std::nullopt;
    }
    return placement;
}

SurfacePtr MakeCanvas(int width, int height, std::optional<Uint32> background) {
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!canvas) {
        std::fprintf(stderr, "svgcheck: cannot make a %dx%d canvas: %s\n", width, height, SDL_GetError());
        return nullptr;
    }
    const Uint32 fill = background
                            ? SDL_MapRGBA(canvas->format, static_cast<Uint8>(*background >> 16),
                                          static_cast<Uint8>(*background >> 8), static_cast<Uint8>(*background), 255)
                            : SDL_MapRGBA(canvas->format, 0, 0, 0, 0);
    SDL_FillRect(canvas.get(), nullptr, fill);
    return canvas;
}

// Blends by alpha, so clear parts of the picture show what was pasted before it. This changes the
// blend mode of the picture itself.
bool Paste(SDL_Surface* canvas, SDL_Surface* picture, int x, int y) {
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    // A named variable because the blit writes the clipped rectangle back into it.
    SDL_Rect where{x, y, picture->w, picture->h};
    return SDL_BlitSurface(picture, nullptr, canvas, &where) == 0;
}

bool Save(SDL_Surface* surface, const std::string& out) {
    if (IMG_SavePNG(surface, out.c_str()) != 0) {
        std::fprintf(stderr, "svgcheck: cannot write %s: %s\n", out.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

// Returns 2, the exit code for bad arguments; a failure to load, draw or write gives 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: svgcheck [--bg RRGGBB] out.png file.svg [scale]\n"
                 "       svgcheck [--bg RRGGBB] --sheet out.png WIDTH HEIGHT file.svg@X,Y[,SCALE] ...\n");
    return 2;
}

// Takes the output path, the SVG and an optional scale, with the options already stripped by main.
int RunSingle(const std::vector<std::string>& args, std::optional<Uint32> background) {
    if (args.size() < 2 || args.size() > 3) {
        return Usage();
    }
    const double scale = args.size() == 3 ? std::atof(args[2].c_str()) : 1.0;
    // Written as a negation so that NaN fails too. atof turns text that is no number into 0, which
    // also ends here. The default of 1.0 passes, so args[2] exists whenever the message needs it.
    if (!(scale > 0.0)) {
        std::fprintf(stderr, "svgcheck: scale must be positive, got %s\n", args[2].c_str());
        return 2;
    }
    SurfacePtr picture = Rasterise(args[1], scale);
    if (!picture) {
        return 1;
    }
    std::printf("%s: %dx%d, %ld non-transparent pixels\n", args[1].c_str(), picture->w, picture->h,
                CountOpaquePixels(picture.get()));
    // The raster is saved directly here, which keeps its own alpha.
    if (!background) {
        return Save(picture.get(), args[0]) ? 0 : 1;
    }
    SurfacePtr canvas = MakeCanvas(picture->w, picture->h, background);
    if (!canvas || !Paste(canvas.get(), picture.get(), 0, 0)) {
        return 1;
    }
    return Save(canvas.get(), args[0]) ? 0 : 1;
}

// Takes the output path, the width, the height and at least one placement, hence the minimum of
// four.
int RunSheet(const std::vector<std::string>& args, std::optional<Uint32> background) {
    if (args.size() < 4) {
        return Usage();
    }
    // atoi gives 0 for text that is no number, so the size check below catches that as well.
    const int width = std::atoi(args[1].c_str());
    const int height = std::atoi(args[2].c_str());
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "svgcheck: bad sheet size %sx%s\n", args[1].c_str(), args[2].c_str());
        return 2;
    }
    SurfacePtr canvas = MakeCanvas(width, height, background);
    if (!canvas) {
        return 1;
    }
    // Later pictures cover earlier ones. The first bad argument or failed picture ends the run
    // before Save, so no partial sheet is written.
    for (std::size_t i = 3; i < args.size(); ++i) {
        const auto placement = ParsePlacement(args[i]);
        if (!placement || !(placement->scale > 0.0)) {
            std::fprintf(stderr, "svgcheck: expected file.svg@X,Y[,SCALE], got %s\n", args[i].c_str());
            return 2;
        }
        SurfacePtr picture = Rasterise(placement->file, placement->scale);
        if (!picture || !Paste(canvas.get(), picture.get(), placement->x, placement->y)) {
            return 1;
        }
    }
    return Save(canvas.get(), args[0]) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<Uint32> background;
    bool sheet = false;
    // Options come before the positional arguments, in any order. Each pass removes what it used,
    // so the Run functions see positions from 0. A --bg with nothing after it falls through to the
    // usage text.
    while (!args.empty() && args.front().starts_with("--")) {
        if (args.front() == "--bg" && args.size() >= 2) {
            background = ParseColour(args[1]);
            if (!background) {
                std::fprintf(stderr, "svgcheck: --bg wants RRGGBB, got %s\n", args[1].c_str());
                return 2;
            }
            args.erase(args.begin(), args.begin() + 2);
        } else if (args.front() == "--sheet") {
            sheet = true;
            args.erase(args.begin());
        } else {
            return Usage();
        }
    }
    // Only a warning: the run goes on, and Save reports a write that fails.
    if (IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "svgcheck: SDL2_image PNG support missing: %s\n", IMG_GetError());
    }
    const int result = sheet ? RunSheet(args, background) : RunSingle(args, background);
    IMG_Quit();
    return result;
}

#include "platform/sdl/PhotoDecode.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "platform/desktop/AtomicFile.h"
#include "platform/desktop/PngFile.h"
#include "platform/sdl/SvgRaster.h"

namespace platform {

// libpng writes B, G, R, A bytes: ARGB8888 read as 32-bit words on a little-endian machine.
static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "photos are decoded into ARGB8888 as B, G, R, A bytes");

namespace {

// Pixels a step decodes or halves: half a millisecond of a core or so either way.
constexpr long kDecodePixelsPerStep = 60'000;
constexpr long kHalvePixelsPerStep = 150'000;

}  // namespace

struct PhotoDecode::Png {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string bytes;
    std::size_t at = 0;
    std::string error;
    int passes = 1, pass = 0, row = 0;
    ~Png() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }

    static void ReadBytes(png_structp png, png_bytep out, png_size_t length) {
        auto& self = *static_cast<Png*>(png_get_io_ptr(png));
        if (self.bytes.size() - self.at < length) png_error(png, "the file ends too soon");
        std::memcpy(out, self.bytes.data() + self.at, length);
        self.at += length;
    }
    static void OnError(png_structp png, png_const_charp message) {
        static_cast<Png*>(png_get_error_ptr(png))->error = message;
        png_longjmp(png, 1);
    }
    static void OnWarning(png_structp, png_const_charp) {}
};

PhotoDecode::PhotoDecode(std::filesystem::path file, int width, int height)
    : file_(std::move(file)), width_(std::max(1, width)), height_(std::max(1, height)) {}

PhotoDecode::~PhotoDecode() {
    if (half_) SDL_FreeSurface(half_);
    if (current_) SDL_FreeSurface(current_);
}

bool PhotoDecode::Fail(std::string problem) {
    problem_ = std::move(problem);
    stage_ = Stage::Done;
    png_.reset();
    if (half_) SDL_FreeSurface(half_), half_ = nullptr;
    if (current_) SDL_FreeSurface(current_), current_ = nullptr;
    return true;
}

bool PhotoDecode::Step() {
    switch (stage_) {
        case Stage::Read:
            return Read();
        case Stage::Decode:
            return Decode();
        case Stage::Halve:
            return Halve();
        case Stage::Stretch:
            return Stretch();
        case Stage::Done:
            return true;
    }
    return true;
}

void PhotoDecode::Finish() {
    while (!Step()) {
    }
}

SDL_Surface* PhotoDecode::Take(bool& opaque) {
    opaque = opaque_;
    SDL_Surface* made = stage_ == Stage::Done ? current_ : nullptr;
    if (made) current_ = nullptr;
    return made;
}

bool PhotoDecode::Read() {
    // Read whole first and judged from its bytes, so a file swapped for a larger one since the
    // album listed it is still never decoded.
    ReadResult read = ReadWholeFile(file_, kMaxPhotoBytes + 1);
    if (read.status != ReadStatus::Ok) return Fail(read.status == ReadStatus::Missing ? "missing" : read.error);
    if (const PngFileCheck check = CheckPngBytes(read.bytes); !check.ok) return Fail(check.problem);
    png_ = std::make_unique<Png>();
    png_->bytes = std::move(read.bytes);
    Png& p = *png_;
    p.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &p, &Png::OnError, &Png::OnWarning);
    p.info = p.png ? png_create_info_struct(p.png) : nullptr;
    if (!p.info) return Fail("does not decode (no memory)");
    // libpng's errors come back here; nothing since needs its destructor run.
    if (setjmp(png_jmpbuf(p.png))) return Fail("does not decode (" + p.error + ")");
    png_set_read_fn(p.png, &p, &Png::ReadBytes);
    png_read_info(p.png, p.info);
    const png_uint_32 w = png_get_image_width(p.png, p.info), h = png_get_image_height(p.png, p.info);
    const int type = png_get_color_type(p.png, p.info);
    const bool transparent = png_get_valid(p.png, p.info, PNG_INFO_tRNS) != 0;
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(p.png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(p.png, p.info) < 8) png_set_expand_gray_1_2_4_to_8(p.png);
    if (transparent) png_set_tRNS_to_alpha(p.png);
    png_set_strip_16(p.png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(p.png);
    png_set_bgr(p.png);
    opaque_ = !(type & PNG_COLOR_MASK_ALPHA) && !transparent;
    if (opaque_) png_set_filler(p.png, 0xff, PNG_FILLER_AFTER);
    p.passes = png_set_interlace_handling(p.png);
    png_read_update_info(p.png, p.info);
    if (png_get_rowbytes(p.png, p.info) != static_cast<png_size_t>(w) * 4) return Fail("does not decode (odd pixels)");
    current_ =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!current_) return Fail("cannot be decoded (no memory)");
    stage_ = Stage::Decode;
    return false;
}

bool PhotoDecode::Decode() {
    Png& p = *png_;
    if (setjmp(png_jmpbuf(p.png))) return Fail("does not decode (" + p.error + ")");
    const int rows = static_cast<int>(std::max<long>(8, kDecodePixelsPerStep / current_->w));
    for (int i = 0; i < rows && p.pass < p.passes; ++i) {
        // An interlaced photo comes in several passes over the same rows, each filling them in.
        png_read_row(p.png, static_cast<png_bytep>(current_->pixels) + std::size_t(p.row) * current_->pitch, nullptr);
        if (++p.row == current_->h) p.row = 0, ++p.pass;
    }
    if (p.pass < p.passes) return false;
    png_.reset();
    stage_ = Stage::Halve;
    return false;
}

bool PhotoDecode::Halve() {
    if (current_->w < 2 * width_ || current_->h < 2 * height_) {
        stage_ = Stage::Stretch;
        return false;
    }
    if (!half_) {
        half_ = SDL_CreateRGBSurfaceWithFormat(0, current_->w / 2, current_->h / 2, 32, SDL_PIXELFORMAT_ARGB8888);
        halfRows_ = 0;
        if (!half_) return Fail("cannot be scaled (no memory)");
    }
    // Two rows into one, a band at a time: the band's sources are exactly its two-row pairs.
    const int rows =
        std::min(half_->h - halfRows_, static_cast<int>(std::max<long>(8, kHalvePixelsPerStep / half_->w)));
    SDL_Rect from{0, 2 * halfRows_, 2 * half_->w, 2 * rows}, to{0, halfRows_, half_->w, rows};
    if (SDL_SoftStretchLinear(current_, &from, half_, &to) != 0)
        return Fail(std::string("cannot be scaled (") + SDL_GetError() + ")");
    halfRows_ += rows;
    if (halfRows_ < half_->h) return false;
    SDL_FreeSurface(current_);
    current_ = half_;
    half_ = nullptr;
    return false;
}

bool PhotoDecode::Stretch() {
    if (current_->w != width_ || current_->h != height_) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!out) return Fail("cannot be scaled (no memory)");
        if (SDL_SoftStretchLinear(current_, nullptr, out, nullptr) != 0) {
            SDL_FreeSurface(out);
            return Fail(std::string("cannot be scaled (") + SDL_GetError() + ")");
        }
        SDL_FreeSurface(current_);
        current_ = out;
    }
    if (!opaque_) opaque_ = IsOpaque(current_);
    stage_ = Stage::Done;
    return true;
}

}  // namespace platform

#include "platform/desktop/DesktopResources.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <system_error>

#include "engine/services/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSvgHeadBytes = 1u << 20;  // the root element sits near the top

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Leading number of text; the rest is left in text.
std::optional<double> TakeNumber(std::string_view& text) {
    // Parsing stops at the first character that cannot continue the number, so "12.5px" yields
    // 12.5 and leaves "px" for the caller to judge.
    double value = 0;
    const char* begin = text.data();
    if (!text.empty() && text.front() == '+') ++begin;  // from_chars does not take a plus sign
    const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", which would otherwise pass as sizes.
    if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// A width or height attribute: a number in user units, optionally with "px".
std::optional<double> ParseLength(std::string_view text) {
    // " 24px " gives 24, but "50%" leaves "%" behind and gives none, so a relative size counts as
    // absent and the viewBox can decide instead.
    text = Trim(text);
    const std::optional<double> value = TakeNumber(text);
    if (!value || *value <= 0) return std::nullopt;
    text = Trim(text);
    if (!text.empty() && text != "px") return std::nullopt;
    return value;
}

// "min-x min-y width height", separated by blanks and/or commas.
std::optional<std::pair<double, double>> ParseViewBox(std::string_view text) {
    double numbers[4];
    for (double& number : numbers) {
        while (!text.empty() && (IsSpace(text.front()) || text.front() == ',')) text.remove_prefix(1);
        const std::optional<double> value = TakeNumber(text);
        if (!value) return std::nullopt;
        number = *value;
    }
    // Exactly four numbers are accepted: "0 0 100,50" gives 100 by 50, and a fifth is an error.
    // Both sides must be positive because SvgNativeSize divides by them.
    if (!Trim(text).empty() || numbers[2] <= 0 || numbers[3] <= 0) return std::nullopt;
    return std::pair{numbers[2], numbers[3]};
}

// The attribute text of the document's root element, when that element is <svg>.
std::optional<std::string_view> SvgRootAttributes(std::string_view text) {
    // Drops a UTF-8 byte order mark, then the loop steps over XML declarations, comments and
    // doctypes until a '<' opens a real element. An unterminated construct gives none.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (true) {
        const std::size_t open = text.find('<');
        if (open == std::string_view::npos) return std::nullopt;
        text.remove_prefix(open);
        if (text.starts_with("<?")) {
            const std::size_t end = text.find("?>");
            if (end == std::string_view::npos) return std::nullopt;
            text.remove_prefix(end + 2);
        } else if (text.starts_with("<!--")) {
            const std::size_t end = text.find("-->");
            if (end == std::string_view::npos) return std::nullopt;
            text.remove_prefix(end + 3);
        } else if (text.starts_with("<!")) {
            // A doctype, possibly with an internal subset in brackets.
            int depth = 0;
            // Starts past "<!". Brackets are counted because an internal subset has its own '>'
            // characters: in <!DOCTYPE svg [<!ENTITY a "b">]> the first '>' is at depth 1 and is
            // skipped, and the last one ends the doctype.
            std::size_t i = 2;
            for (; i < text.size(); ++i) {
                if (text[i] == '[') ++depth;
                if (text[i] == ']') --depth;
                if (text[i] == '>' && depth <= 0) break;
            }
            if (i >= text.size()) return std::nullopt;
            text.remove_prefix(i + 1);
        } else {
            break;
        }
    }
    text.remove_prefix(1);
    std::size_t nameEnd = 0;
    while (nameEnd < text.size() && !IsSpace(text[nameEnd]) && text[nameEnd] != '>' && text[nameEnd] != '/') {
        ++nameEnd;
    }
    std::string_view name = text.substr(0, nameEnd);
    // Ignores a namespace prefix, so "svg:svg" is accepted as well as "svg".
    if (const std::size_t colon = name.find(':'); colon != std::string_view::npos) name.remove_prefix(colon + 1);
    if (name != "svg") return std::nullopt;
    text.remove_prefix(nameEnd);
    // Quoted values may hold '>', so the end of the tag is found while reading attributes.
    return text;
}

struct SvgRootSizes {
    std::optional<double> width, height;
    std::optional<std::pair<double, double>> viewBox;
};

// Walks name="value" pairs and returns sizes only on reaching the end of the tag. Malformed or
// cut-off input therefore gives none, even if a width was already read. A size that is present but
// unusable just stays empty.
std::optional<SvgRootSizes> ReadSvgRoot(std::string_view attributes) {
    SvgRootSizes sizes;
    std::string_view rest = attributes;
    while (true) {
        rest = Trim(rest);
        if (rest.empty()) return std::nullopt;  // the tag never closed
        if (rest.front() == '>' || rest.starts_with("/>")) return sizes;
        std::size_t nameEnd = 0;
        while (nameEnd < rest.size() && !IsSpace(rest[nameEnd]) && rest[nameEnd] != '=' && rest[nameEnd] != '>') {
            ++nameEnd;
        }
        const std::string_view name = rest.substr(0, nameEnd);
        rest = Trim(rest.substr(nameEnd));
        if (name.empty() || rest.empty() || rest.front() != '=') return std::nullopt;
        rest = Trim(rest.substr(1));
        if (rest.empty() || (rest.front() != '"' && rest.front() != '\'')) return std::nullopt;
        const char quote = rest.front();
        // Looks for the same quote character that opened the value, so the other kind, and any
        // '>', may appear inside it.
        const std::size_t close = rest.find(quote, 1);
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view value = rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
        if (name == "width") sizes.width = ParseLength(value);
        if (name == "height") sizes.height = ParseLength(value);
        if (name == "viewBox") sizes.viewBox = ParseViewBox(value);
    }
}

int RoundSize(double value) {
    return static_cast<int>(std::max(1.0, std::min(std::round(value), 1e9)));
}

std::string ReadHead(const fs::path& file, std::size_t maxBytes) {
    std::ifstream in(file, std::ios::binary);
    // No bigger than the file: zeroing a whole megabyte for every picture looked up is most of
    // what building a screen costs.
    std::error_code ec;
    // If the size cannot be read, the full limit is used as the buffer size instead.
    const std::uintmax_t size = fs::file_size(file, ec);
    if (!ec) maxBytes = static_cast<std::size_t>(std::min<std::uintmax_t>(maxBytes, size));
    std::string bytes(maxBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(maxBytes));
    // A short read is normal here, so the buffer is cut to the bytes that arrived; a file that
    // cannot be opened yields an empty string, which both size parsers reject.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace

std::optional<ImageSize> SvgNativeSize(std::string_view svgText) {
    const std::optional<std::string_view> attributes = SvgRootAttributes(svgText);
    if (!attributes) return std::nullopt;
    const std::optional<SvgRootSizes> sizes = ReadSvgRoot(*attributes);
    if (!sizes) return std::nullopt;
    std::optional<double> width = sizes->width;
    std::optional<double> height = sizes->height;
    if (sizes->viewBox) {
        // With width 50 and a 200 by 100 viewBox, height becomes 50 * 100 / 200 = 25. With neither
        // side given, the box itself is the size.
        const auto [boxWidth, boxHeight] = *sizes->viewBox;
        // One side given: the other follows the viewBox's proportions, as a renderer draws it.
        if (width && !height) height = *width * boxHeight / boxWidth;
        if (height && !width) width = *height * boxWidth / boxHeight;
        if (!width && !height) {
            width = boxWidth;
            height = boxHeight;
        }
    }
    // Reached with a side missing when there is no usable viewBox to derive it from.
    if (!width || !height) return std::nullopt;
    return ImageSize{RoundSize(*width), RoundSize(*height)};
}

std::optional<ImageSize> PngNativeSize(std::string_view bytes) {
    static constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    // The 24 bytes cover the 8-byte signature, the chunk length, the "IHDR" tag at offset 12, and
    // width and height at 16 and 20. The length test comes first so the fixed offsets below stay
    // in range.
    if (bytes.size() < 24 || !bytes.starts_with(kSignature) || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    const auto bigEndian = [&](std::size_t at) {
        std::uint32_t value = 0;
        // The cast to unsigned char keeps bytes of 0x80 and above from sign-extending over the
        // higher bits. The bytes 00 00 02 80 give 640.
        for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    const std::uint32_t width = bigEndian(16);
    const std::uint32_t height = bigEndian(20);
    // The format caps both at 2^31 - 1 and forbids zero.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return std::nullopt;
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

DesktopResources::DesktopResources(std::vector<fs::path> roots, engine::Logger* log)
    : roots_(std::move(roots)), log_(log) {}

std::optional<fs::path> DesktopResources::Find(std::string_view path,
                                               std::initializer_list<const char*> extensions) const {
    for (const fs::path& root : roots_) {
        for (const char* extension : extensions) {
            // The extension is appended to the text rather than replacing one, so a dot in the
            // resource name survives. Root order outranks extension order: a .png in the first
            // root wins over a .svg in the second.
            fs::path candidate = root / (std::string(path) + extension);
            std::error_code ec;
            // The error_code overload makes an unreadable candidate count as absent instead of
            // throwing.
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::shared_ptr<const engine::Texture> DesktopResources::LoadTexture(std::string_view path) {
    if (const auto cached = textures_.find(path); cached != textures_.end()) return cached->second;
    std::shared_ptr<engine::Texture> texture;
    if (!engine::IsSafeResourcePath(path)) {
        if (log_) log_->Warning("Refusing unsafe texture path " + engine::Quoted(path));
    } else if (const std::optional<fs::path> file = Find(path, {".svg", ".png"})) {
        texture = std::make_shared<engine::Texture>();
        texture->path = std::string(path);
        texture->file = *file;
        const bool svg = file->extension() == ".svg";
        const std::optional<ImageSize> size =
            svg ? SvgNativeSize(ReadHead(*file, kSvgHeadBytes)) : PngNativeSize(ReadHead(*file, 24));
        if (size) {
            texture->width = size->width;
            texture->height = size->height;
        } else if (log_) {
            log_->Warning("No native size in " + file->string() + " for texture " + engine::Quoted(path));
        }
    } else if (log_) {
        log_->Warning("Missing texture " + engine::Quoted(path));
    }
    textures_.emplace(std::string(path), texture);
    return texture;
}

std::shared_ptr<const engine::AudioClip> DesktopResources::LoadAudioClip(std::string_view path) {
    if (const auto cached = clips_.find(path); cached != clips_.end()) return cached->second;
    std::shared_ptr<engine::AudioClip> clip;
    if (!engine::IsSafeResourcePath(path)) {
        if (log_) log_->Warning("Refusing unsafe audio clip path " + engine::Quoted(path));
    } else if (const std::optional<fs::path> file = Find(path, {".wav", ".ogg"})) {
        clip = std::make_shared<engine::AudioClip>();
        clip->path = std::string(path);
        clip->file = *file;
    } else if (log_) {
        log_->Warning("Missing audio clip " + engine::Quoted(path));
    }
    clips_.emplace(std::string(path), clip);
    return clip;
}

}  // namespace platform

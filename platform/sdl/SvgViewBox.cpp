/*
 * Reads and rewrites the canvas attributes in an SVG's root start tag by scanning the text,
 * without parsing the rest of the document. FindRoot gives the limits of the tag and Attributes
 * lists what lies between them with offsets into the whole document. RootViewBox reads one value
 * from that list, while WithCanvas uses the offsets to cut attributes out and leave other text as
 * it was.
 */
#include "platform/sdl/SvgViewBox.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

struct Attribute {
    // `end` is one past the closing quote, so begin to end can be cut out as it stands.
    std::size_t begin = 0, end = 0;  // the whole `name="value"` text, within the document
    std::string name, value;
};

// The root element's start tag: the offset just after "<svg" and of its closing '>'.
bool FindRoot(std::string_view svg, std::size_t& open, std::size_t& close) {
    std::size_t at = 0;
    while ((at = svg.find("<svg", at)) != std::string_view::npos) {
        // The name must end here, so that a longer element name beginning with "svg" is not taken
        // for the root.
        const char next = at + 4 < svg.size() ? svg[at + 4] : '\0';
        if (next == ' ' || next == '\t' || next == '\n' || next == '\r' || next == '>' || next == '/') break;
        at += 4;
    }
    if (at == std::string_view::npos) return false;
    open = at + 4;
    // Inside quotes a '>' is part of the value and does not close the tag; only the same kind of
    // quote ends it.
    char quote = 0;
    for (std::size_t i = open; i < svg.size(); ++i) {
        const char c = svg[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            close = i;
            return true;
        }
    }
    return false;
}

std::vector<Attribute> Attributes(std::string_view svg, std::size_t open, std::size_t close) {
    std::vector<Attribute> out;
    std::size_t i = open;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (i < close) {
        while (i < close && (isSpace(svg[i]) || svg[i] == '/')) ++i;
        const std::size_t nameBegin = i;
        while (i < close && !isSpace(svg[i]) && svg[i] != '=') ++i;
        Attribute a;
        a.begin = nameBegin;
        a.name = std::string(svg.substr(nameBegin, i - nameBegin));
        while (i < close && isSpace(svg[i])) ++i;
        if (i >= close || svg[i] != '=') {
            // A name without '=' is skipped; no name at all means the end of the tag. An unquoted
            // value further down stops the scan, keeping the attributes found so far.
            if (a.name.empty()) break;
            continue;
        }
        ++i;
        while (i < close && isSpace(svg[i])) ++i;
        if (i >= close || (svg[i] != '"' && svg[i] != '\'')) break;
        const char quote = svg[i++];
        const std::size_t valueBegin = i;
        while (i < close && svg[i] != quote) ++i;
        a.value = std::string(svg.substr(valueBegin, i - valueBegin));
        if (i < close) ++i;
        a.end = i;
        out.push_back(std::move(a));
    }
    return out;
}

}  // namespace

std::optional<SvgViewBox> RootViewBox(std::string_view svg) {
    std::size_t open = 0, close = 0;
    if (!FindRoot(svg, open, close)) return std::nullopt;
    for (const Attribute& a : Attributes(svg, open, close)) {
        if (a.name != "viewBox") continue;
        SvgViewBox box;
        double* fields[] = {&box.x, &box.y, &box.width, &box.height};
        const char* p = a.value.c_str();
        for (double* field : fields) {
            while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n') ++p;
            char* end = nullptr;
            *field = std::strtod(p, &end);
            if (end == p) return std::nullopt;
            p = end;
        }
        if (box.width <= 0 || box.height <= 0) return std::nullopt;
        return box;
    }
    return std::nullopt;
}

std::string WithCanvas(std::string_view svg, const SvgViewBox& box, double width, double height) {
    std::size_t open = 0, close = 0;
    if (!FindRoot(svg, open, close)) return {};
    std::string out(svg.substr(0, open));
    std::size_t copied = open;
    for (const Attribute& a : Attributes(svg, open, close)) {
        // Attributes come in document order, so `copied` only moves forward. In `<svg width="10"
        // id="a">` the width spans 5 to 15: the text before it is kept, the new canvas is written
        // in its place and ` id="a">` follows unchanged.
        if (a.name != "width" && a.name != "height" && a.name != "viewBox" && a.name != "preserveAspectRatio") continue;
        out.append(svg.substr(copied, a.begin - copied));
        copied = a.end;
    }
    // Six numbers of at most 16 characters and 60 characters of fixed text make 156, which fits.
    char canvas[200];
    std::snprintf(canvas, sizeof canvas,
                  " width=\"%.9g\" height=\"%.9g\" viewBox=\"%.9g %.9g %.9g %.9g\" preserveAspectRatio=\"none\"", width,
                  height, box.x, box.y, box.width, box.height);
    out.append(canvas);
    out.append(svg.substr(copied));
    return out;
}

}  // namespace platform

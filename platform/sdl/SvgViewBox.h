#pragma once
// Reading and replacing the canvas of an SVG's root element: to rasterise a picture stretched to
// any size, and a large one as horizontal strips on several threads (each strip is the same SVG
// showing only its band of the canvas).
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct SvgViewBox {
    double x = 0, y = 0, width = 0, height = 0;
};

// The root element's viewBox; none when it is missing or not four numbers with a positive size.
std::optional<SvgViewBox> RootViewBox(std::string_view svg);
// The same SVG showing `box` of its canvas stretched over width x height pixels (root width,
// height and viewBox replaced, preserveAspectRatio="none"); empty when there is no root <svg>
// element to rewrite.
std::string WithCanvas(std::string_view svg, const SvgViewBox& box, double width, double height);

}  // namespace platform

#include "engine/ui/Repaint.h"

#include <fmt/format.h>

namespace engine {
namespace {

void AppendSwaps(std::string& key, const std::vector<ColourSwap>& swaps) {
    for (const ColourSwap& s : swaps) key += fmt::format("{:06X}>{:06X},", s.from & 0xFFFFFFu, s.to & 0xFFFFFFu);
}

}  // namespace

std::string Repaint::Key() const {
    if (empty()) return {};
    std::string key = "swap:";
    AppendSwaps(key, swaps);
    if (print && print->tile) {
        key += fmt::format(";print:{}|{:06X}|{}|{},{}|", print->tile->file.string(), print->on & 0xFFFFFFu,
                           print->scale, print->offset.x, print->offset.y);
        AppendSwaps(key, print->swaps);
    }
    return key;
}

}  // namespace engine

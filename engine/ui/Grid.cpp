/*
 * Places children by their position in the list of those not awaiting destruction, so the
 * remaining ones close up on the next Reposition.
 */
#include "engine/ui/Grid.h"

#include "engine/core/Node.h"

namespace engine {

std::vector<Node*> Grid::GetChildList() const {
    std::vector<Node*> list;
    for (const auto& child : node().children())
        if (!child->destroyPending()) list.push_back(child.get());
    return list;
}

void Grid::Reposition() {
    const std::vector<Node*> list = GetChildList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto index = static_cast<int>(i);
        const int line = maxPerLine > 0 ? index / maxPerLine : 0;
        const int slot = maxPerLine > 0 ? index % maxPerLine : index;
        const float along = static_cast<float>(slot), across = static_cast<float>(line);
        Vec3& at = list[i]->localPosition;
        if (arrangement == Arrangement::Horizontal)
            at = {along * cellWidth, -across * cellHeight, at.z};
        else
            at = {across * cellWidth, -along * cellHeight, at.z};
    }
}

void Grid::Describe(Describer& d) {
    d.Field("arrangement", arrangement);
    d.Field("cellWidth", cellWidth);
    d.Field("cellHeight", cellHeight);
    d.Field("maxPerLine", maxPerLine);
}

}  // namespace engine

#pragma once
// Turns a scrolling grid of items into a paged list: the previous and next arrows page it by
// elementsPerPage items with a spring, always along x by whole grid cells, and after every
// frame each arrow is shown only while there is content beyond it (the first item past the
// previous arrow, the last past the next one, strictly), so the arrows follow the spring and a
// finger's drag alike. Sits on the grid's node, under a scroll view whose panel it moves.
//
// NextPage stops at the last full page (children - elementsPerPage, hidden children counted),
// and never before the first: a list shorter than a page stays at page 0.
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Grid;
class ScrollView;
}  // namespace engine

namespace game {

class MyScrollView final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "MyScrollView";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("NextPage", engine::Fn<&MyScrollView::NextPage>);
        d.Method("PreviousPage", engine::Fn<&MyScrollView::PreviousPage>);
    }

    enum class Movement { Horizontal = 0, Vertical = 1, Unrestricted = 2, Custom = 3 };

    float springStrength = 8;

private:
    engine::Ref<engine::ScrollView> scrollView;

public:
    int elementsPerPage = 0;
    int currentScrolledElements = 0;

private:
    engine::Vec3 startingScrollPosition;
    engine::Ref<engine::Grid> grid;

public:
    engine::Ref<engine::Node> previousArrow;
    engine::Ref<engine::Node> nextArrow;
    Movement movement = Movement::Horizontal;

    void NextPage();
    void PreviousPage();

protected:
    void Start() override;
    void LateUpdate() override { resetArrows(); }
    void Describe(engine::Describer& d) override;

private:
    void MoveBy(engine::Vec3 target);
    void resetArrows();
    // A node's world position, carried through the scene camera's transform.
    engine::Vec3 PositionOf(const engine::Node& node) const;

    engine::Vec3 firstItemPosition;
    engine::Vec3 lastItemPosition;
    engine::Vec3 previousArrowPosition;
    engine::Vec3 nextArrowPosition;
    engine::Ref<engine::Node> SceneCamera;
};

}  // namespace game

#include "platform/sdl/DamageTracker.h"

#include <algorithm>
#include <limits>

namespace platform {

PixelBox PixelBox::United(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::Clipped(const PixelBox& o) const {
    PixelBox c{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return c.empty() ? PixelBox{} : c;
}

namespace {

bool Same(const DrawnThing& a, const DrawnThing& b) {
    return a.look == b.look && a.bounds == b.bounds;
}

}  // namespace

void DamageTracker::Update(const std::vector<DrawnThing>& things, PixelBox screen) {
    const bool comparable = valid_ && screen == screen_;
    screen_ = screen;
    whole_ = !comparable || !Compare(things);
    if (!whole_) {
        Merge();
        GrowOverInexact(things);
        long long area = 0;
        for (const PixelBox& box : boxes_) area += box.area();
        whole_ = static_cast<double>(area) > kWholeShare * static_cast<double>(screen_.area());
    }
    if (whole_) boxes_.clear();
    previous_ = things;
    valid_ = true;
}

bool DamageTracker::Compare(const std::vector<DrawnThing>& things) {
    boxes_.clear();
    auto add = [&](const PixelBox& box) {
        const PixelBox on = box.Clipped(screen_);
        if (!on.empty()) boxes_.push_back(on);
    };
    auto changed = [&](const DrawnThing& before, const DrawnThing& now) {
        if (Same(before, now)) return;
        add(before.bounds);
        add(now.bounds);
    };

    const bool sameOrder = things.size() == previous_.size() &&
                           std::equal(things.begin(), things.end(), previous_.begin(),
                                      [](const DrawnThing& a, const DrawnThing& b) { return a.key == b.key; });
    if (sameOrder) {
        for (std::size_t i = 0; i < things.size(); ++i) changed(previous_[i], things[i]);
        return true;
    }

    previousIndex_.clear();
    for (std::size_t i = 0; i < previous_.size(); ++i)
        if (!previousIndex_.emplace(previous_[i].key, i).second) return false;  // a key twice: no telling
    std::vector<bool> matched(previous_.size(), false);
    std::size_t lastMatched = 0;
    bool any = false;
    for (const DrawnThing& now : things) {
        const auto it = previousIndex_.find(now.key);
        if (it == previousIndex_.end()) {
            add(now.bounds);
            continue;
        }
        const std::size_t before = it->second;
        // Two things that swapped places may overlap, and then their overlap looks different.
        if (matched[before] || (any && before < lastMatched)) return false;
        matched[before] = true;
        lastMatched = before;
        any = true;
        changed(previous_[before], now);
    }
    for (std::size_t i = 0; i < previous_.size(); ++i)
        if (!matched[i]) add(previous_[i].bounds);
    return true;
}

void DamageTracker::Merge() {
    if (boxes_.size() > kMaxPlaces) {
        PixelBox all;
        for (const PixelBox& box : boxes_) all = all.United(box);
        boxes_.assign(1, all);
        return;
    }
    // Pairs whose union costs no more pixels than the two apart are always joined; beyond
    // kMaxBoxes, the pair whose union adds the fewest pixels is.
    for (;;) {
        std::size_t bestA = 0, bestB = 0;
        long long bestExtra = std::numeric_limits<long long>::max();
        for (std::size_t a = 0; a < boxes_.size(); ++a)
            for (std::size_t b = a + 1; b < boxes_.size(); ++b) {
                const long long extra = boxes_[a].United(boxes_[b]).area() - boxes_[a].area() - boxes_[b].area();
                if (extra < bestExtra) bestExtra = extra, bestA = a, bestB = b;
            }
        if (bestExtra == std::numeric_limits<long long>::max()) return;
        if (bestExtra > 0 && boxes_.size() <= kMaxBoxes) return;
        boxes_[bestA] = boxes_[bestA].United(boxes_[bestB]);
        boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
}

void DamageTracker::GrowOverInexact(const std::vector<DrawnThing>& things) {
    for (bool grew = true; grew;) {
        grew = false;
        for (PixelBox& box : boxes_)
            for (const DrawnThing& thing : things) {
                const PixelBox whole = thing.bounds.Clipped(screen_);
                if (thing.clipExact || !box.Intersects(whole) || box.Contains(whole)) continue;
                box = box.United(whole);
                grew = true;
            }
        if (grew) Merge();
    }
}

}  // namespace platform

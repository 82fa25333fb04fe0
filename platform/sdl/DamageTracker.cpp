#include "platform/sdl/DamageTracker.h"

#include <algorithm>
#include <limits>

namespace platform {

PixelBox PixelBox::United(const PixelBox& o) const {
    // An empty box adds nothing to a union, so Merge can start from a default box without pulling
    // in the origin.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::Clipped(const PixelBox& o) const {
    PixelBox c{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    // All empty results become the same default box, so they compare equal.
    return c.empty() ? PixelBox{} : c;
}

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

bool Same(const DrawnThing& a, const DrawnThing& b) {
    return a.look == b.look && a.bounds == b.bounds;
}

// Marks a longest strictly increasing run of the places (kNone skipped), by patience sorting.
std::vector<bool> KeptOrder(const std::vector<std::size_t>& places) {
    std::vector<std::size_t> tails;  // tails[k]: index of the smallest last place of a run of k + 1
    std::vector<std::size_t> link(places.size(), kNone);
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i] == kNone) continue;
        const auto at = std::lower_bound(tails.begin(), tails.end(), places[i],
                                         [&](std::size_t t, std::size_t place) { return places[t] < place; });
        if (at != tails.begin()) link[i] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> kept(places.size(), false);
    for (std::size_t i = tails.empty() ? kNone : tails.back(); i != kNone; i = link[i]) kept[i] = true;
    return kept;
}

}  // namespace

void DamageTracker::Update(const std::vector<DrawnThing>& things, PixelBox screen) {
    // Has to be worked out before screen_ is overwritten; a new screen size makes the old frame
    // useless for comparison.
    const bool comparable = valid_ && screen == screen_;
    screen_ = screen;
    whole_ = !comparable || !Compare(things);
    if (!whole_) {
        Merge();
        GrowOverInexact(things);
        long long area = 0;
        for (const PixelBox& box : boxes_) area += box.area();
        // On a 100 x 100 screen, boxes totalling more than 6000 pixels mean a whole repaint.
        // Overlapping pixels count once for each box.
        whole_ = static_cast<double>(area) > kWholeShare * static_cast<double>(screen_.area());
    }
    // Compare may have given up halfway, or been skipped with the last frame's boxes still in
    // place.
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
    // Each thing of this frame with its place in the last one (none: it came).
    std::vector<std::size_t> before(things.size(), kNone);
    std::vector<bool> matched(previous_.size(), false);
    for (std::size_t i = 0; i < things.size(); ++i) {
        const auto it = previousIndex_.find(things[i].key);
        if (it == previousIndex_.end()) {
            add(things[i].bounds);
            continue;
        }
        if (matched[it->second]) return false;  // a key twice in this frame
        matched[it->second] = true;
        before[i] = it->second;
    }
    // The longest run of things that kept their order stays as it was; every other thing changed
    // places with one of them, and of any two things whose order flipped one is outside the run,
    // so repainting the old and new places of those outside covers each overlap that changed.
    const std::vector<bool> kept = KeptOrder(before);
    for (std::size_t i = 0; i < things.size(); ++i) {
        if (before[i] == kNone) continue;
        if (kept[i]) {
            changed(previous_[before[i]], things[i]);
        } else {
            add(previous_[before[i]].bounds);
            add(things[i].bounds);
        }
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
    // kMaxBoxes, the pair whose union adds the fewest pixels is. Each box keeps its best partner,
    // so a frame of many small changes (particles) costs about the square of their number.
    const std::size_t n = boxes_.size();
    constexpr long long kNoPair = std::numeric_limits<long long>::max();
    auto extra = [&](std::size_t a, std::size_t b) {
        return boxes_[a].United(boxes_[b]).area() - boxes_[a].area() - boxes_[b].area();
    };
    std::vector<bool> alive(n, true);
    std::vector<std::size_t> partner(n, kNone);
    std::vector<long long> cost(n, kNoPair);
    auto findPartner = [&](std::size_t a) {
        partner[a] = kNone, cost[a] = kNoPair;
        for (std::size_t b = 0; b < n; ++b)
            if (b != a && alive[b])
                if (const long long e = extra(a, b); e < cost[a]) cost[a] = e, partner[a] = b;
    };
    for (std::size_t a = 0; a < n; ++a) findPartner(a);
    for (std::size_t left = n; left > 1; --left) {
        std::size_t a = kNone;
        for (std::size_t i = 0; i < n; ++i)
            if (alive[i] && partner[i] != kNone && (a == kNone || cost[i] < cost[a])) a = i;
        if (a == kNone || (cost[a] > 0 && left <= kMaxBoxes)) break;
        const std::size_t b = partner[a];
        boxes_[a] = boxes_[a].United(boxes_[b]);
        alive[b] = false;
        findPartner(a);
        for (std::size_t i = 0; i < n; ++i) {
            if (!alive[i] || i == a) continue;
            if (partner[i] == a || partner[i] == b)
                findPartner(i);
            else if (const long long e = extra(i, a); e < cost[i])
                cost[i] = e, partner[i] = a;
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (alive[i]) boxes_[kept++] = boxes_[i];
    boxes_.resize(kept);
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
    // Two boxes that both hold a thing whole would each draw all of it: one box draws it once.
    for (const DrawnThing& thing : things) {
        const PixelBox whole = thing.bounds.Clipped(screen_);
        if (thing.clipExact || whole.empty()) continue;
        PixelBox* first = nullptr;
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            if (!boxes_[i].Contains(whole)) continue;
            if (!first) {
                first = &boxes_[i];
                continue;
            }
            *first = first->United(boxes_[i]);
            boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(i--));
        }
    }
}

}  // namespace platform

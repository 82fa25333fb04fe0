#include "game/rewards/DailyBonusBrenvo.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "engine/services/PrefsStore.h"
#include "engine/services/Translate.h"
#include "game/core/BaseItem.h"
#include "game/core/GameManager.h"
#include "game/core/Reminders.h"
#include "game/menus/MenuCalls.h"
#include "game/rewards/RewardUnlocker.h"

namespace game {
namespace {

constexpr std::int64_t kSecondsPerHour = 3600;
constexpr engine::Color kNotificationColor = {1, 0, 0, 1};
constexpr std::string_view kBellIcon = "bell";

}  // namespace

// DailyBonusPopup matches its ticks to this list by position, so reordering it changes both the
// grants and the ticks.
const std::array<CatalogueItem, DailyBonusBrenvo::kBonusItemCount>& DailyBonusBrenvo::BonusItems() {
    static const std::array<CatalogueItem, kBonusItemCount> items = {{
        {ItemKind::Dress, "8"},
        {ItemKind::Crown, "10"},
        {ItemKind::Necklace, "7"},
        {ItemKind::Necklace, "8"},
        {ItemKind::Shoes, "9"},
    }};
    return items;
}

DailyBonusBrenvo* DailyBonusBrenvo::Instance(engine::World& world) {
    return world.LocateService<DailyBonusBrenvo>();
}

int DailyBonusBrenvo::ItemsInPlay() const {
    // The shortest list wins, which keeps an index below this count valid in all of them. A
    // DBitemsCount of 5 with four names gives 4, and a negative one counts as 0.
    const std::size_t count = std::min({static_cast<std::size_t>(std::max(DBitemsCount, 0)), dailyBonusItems.size(),
                                        hoursSlots.size(), itemsName.size(), itemsTextures.size()});
    return static_cast<int>(count);
}

void DailyBonusBrenvo::Start() {
    world().RegisterService<DailyBonusBrenvo>(*this);
    BuildBonusList();
    if (ItemsInPlay() != DBitemsCount)
        log().Error("DailyBonusBrenvo: DBitemsCount is " + std::to_string(DBitemsCount) + " but the scene gives " +
                    std::to_string(ItemsInPlay()) + " bonus items in full; only those are in play");
    engine::PrefsStore& prefs = *services().prefs;
    if (prefs.GetInt(kHasPlayedFirstTimeKey, 0) == 0) {
        prefs.SetInt(kHasPlayedFirstTimeKey, 1);
        // Also saves the flag set just above. The return keeps the first launch from reaching the
        // grant check.
        SaveCurrentTime();
        return;
    }
    if (!IsBonusReady()) return;
    UnlockDailyBonusItems();
    // A grant is a reward: keep it on disk together with the time it was granted at.
    if (prefs.dirty()) prefs.Save();
}

void DailyBonusBrenvo::BuildBonusList() {
    // Cleared first so that building again does not list items twice. Without a game manager the
    // list stays empty and no item is in play.
    dailyBonusItems.clear();
    GameManager* gm = Singleton<GameManager>::Instance(world());
    if (!gm) return;
    for (const CatalogueItem& entry : BonusItems()) {
        if (BaseItem* item = entry.Find(*gm)) AddDailyBonusItem(item);
    }
}

void DailyBonusBrenvo::AddDailyBonusItem(BaseItem* item) {
    if (item) dailyBonusItems.push_back(item);
}

void DailyBonusBrenvo::InitializeDailyGameBonus() {
    engine::PrefsStore& prefs = *services().prefs;
    if (prefs.GetInt(kHasPlayedFirstTimeKey, 0) != 0) return;
    prefs.SetInt(kHasPlayedFirstTimeKey, 1);
    SaveCurrentTime();
}

void DailyBonusBrenvo::SaveCurrentTime() {
    engine::PrefsStore& prefs = *services().prefs;
    prefs.SetString(GAME_LAST_OPENED, engine::TimeText(services().clock->Now()));
    prefs.SetInt(Daily_Bonus_Index, 0);
    prefs.Save();
    if (ItemsInPlay() == 0) return;
    ScheduleDailyBonusNotification(engine::Tr(kNotificationTitle),
                                   // xgettext:python-brace-format
                                   engine::Fill(engine::Tr("You have just unlocked {item}. Play Velmira daily to "
                                                           "unlock more items"),
                                                fmt::arg("item", engine::Tr(itemsName[0]))),
                                   hoursSlots[0]);
}

bool DailyBonusBrenvo::IsBonusReady() {
    engine::PrefsStore& prefs = *services().prefs;
    const engine::LocalTime now = services().clock->Now();
    const std::string stored = prefs.GetString(GAME_LAST_OPENED, engine::TimeText(now));
    std::optional<engine::LocalTime> last = engine::ParseTime(stored);
    if (!last) {
        log().Warning("DailyBonusBrenvo: \"GameLastOpened\" holds " + engine::Quoted(stored) +
                      ", which is not a time; no daily bonus this launch");
        return false;
    }
    if (*last > now) {
        // A time still to come (a clock that was far ahead, or went back) would hold every gift
        // until that day: the wait starts over from now.
        log().Warning("DailyBonusBrenvo: \"GameLastOpened\" holds " + engine::Quoted(stored) +
                      ", which is later than now; counting from now");
        prefs.SetString(GAME_LAST_OPENED, engine::TimeText(now));
        last = now;
    }
    const std::int64_t elapsedSeconds = now.seconds - last->seconds;

    const int count = ItemsInPlay();
    int i = 0;
    while (i < count && !dailyBonusItems[static_cast<std::size_t>(i)]->isLocked()) ++i;
    prefs.SetInt(Daily_Bonus_Index, i);
    prefs.Save();
    if (i == count) return true;

    // Whole hours, days included.
    const auto at = static_cast<std::size_t>(i);
    if (elapsedSeconds / kSecondsPerHour < hoursSlots[at]) return true;

    prefs.SetString(GAME_LAST_OPENED, engine::TimeText(now));
    if (RewardUnlocker* context = Singleton<RewardUnlocker>::Instance(world())) {
        context->itemToUnlockTexture = itemsTextures[at];
        context->itemToUnlockText = itemsName[at];
    }
    StartCoroutine(AnnounceGrant());
    toSpin_ = i;
    if (i < count - 1)
        ScheduleDailyBonusNotification(engine::Tr(kNotificationTitle),
                                       // xgettext:python-brace-format
                                       engine::Fill(engine::Tr("You have just unlocked {item} Play Velmira daily to "
                                                               "unlock more Items"),
                                                    fmt::arg("item", engine::Tr(itemsName[at + 1]))),
                                       hoursSlots[at + 1]);
    prefs.SetInt(Daily_Bonus_Index, i + 1);
    return true;
}

void DailyBonusBrenvo::UnlockDailyBonusItems() {
    const int n = services().prefs->GetInt(Daily_Bonus_Index, 0);
    const int count = ItemsInPlay();
    // An index above the items in play would run past the list, so nothing is unlocked then.
    if (n > count) return;
    for (int k = 0; k < n; ++k) dailyBonusItems[static_cast<std::size_t>(k)]->SetIsLocked(false);
}

void DailyBonusBrenvo::ScheduleDailyBonusNotification(const std::string& title, const std::string& notificationMessage,
                                                      int nextScheduleHours) {
    engine::Notification n;
    n.due = DaytimeReminder(
        engine::LocalTime{services().clock->Now().seconds + std::int64_t{nextScheduleHours} * kSecondsPerHour});
    n.title = title;
    n.message = notificationMessage;
    n.smallIconColor = kNotificationColor;
    n.kind = std::string(kBellIcon);
    services().notifications->Schedule(n);
}

std::optional<int> DailyBonusBrenvo::giftToSpin() const {
    return toSpin_;
}

std::optional<int> DailyBonusBrenvo::TakeSpin() {
    return std::exchange(toSpin_, std::nullopt);
}

std::optional<engine::LocalTime> DailyBonusBrenvo::LastOpened() const {
    return engine::ParseTime(services().prefs->GetString(GAME_LAST_OPENED, ""));
}

std::optional<DailyBonusBrenvo::Upcoming> DailyBonusBrenvo::UpcomingGift() const {
    const int count = ItemsInPlay();
    int i = 0;
    while (i < count && !dailyBonusItems[static_cast<std::size_t>(i)]->isLocked()) ++i;
    if (i == count) return std::nullopt;
    Upcoming next{i, std::nullopt};
    if (const std::optional<engine::LocalTime> last = LastOpened())
        next.due =
            engine::LocalTime{last->seconds + std::int64_t{hoursSlots[static_cast<std::size_t>(i)]} * kSecondsPerHour};
    return next;
}

std::optional<int> DailyBonusBrenvo::ClaimedToday() const {
    const std::optional<engine::LocalTime> last = LastOpened();
    if (!last) return std::nullopt;
    const engine::CivilTime then = engine::ToCivil(*last), today = engine::ToCivil(services().clock->Now());
    if (then.year != today.year || then.month != today.month || then.day != today.day) return std::nullopt;
    // After the launch check the count is the grants so far, or the first locked position.
    const int n = services().prefs->GetInt(Daily_Bonus_Index, 0);
    if (n < 1 || n > ItemsInPlay()) return std::nullopt;
    if (dailyBonusItems[static_cast<std::size_t>(n - 1)]->isLocked()) return std::nullopt;
    return n - 1;
}

std::string DailyBonusBrenvo::WhenText(engine::LocalTime now, engine::LocalTime due) {
    const std::int64_t left = due.seconds - now.seconds;
    if (left <= 0) return engine::Tr("next time");
    // Rounded up: a child told "in 5 hours" at 5 h 20 min would be kept waiting.
    const std::int64_t minutes = (left + 59) / 60;
    if (minutes < 60) {
        // xgettext:python-brace-format
        return engine::Fill(engine::TrN("in {n} minute", "in {n} minutes", static_cast<unsigned long>(minutes)),
                            fmt::arg("n", minutes));
    }
    const std::int64_t hours = (left + kSecondsPerHour - 1) / kSecondsPerHour;
    // xgettext:python-brace-format
    return engine::Fill(engine::TrN("in {n} hour", "in {n} hours", static_cast<unsigned long>(hours)),
                        fmt::arg("n", hours));
}

engine::Task DailyBonusBrenvo::AnnounceGrant() {
    co_await engine::WaitForSeconds{kCongratsDelaySeconds};
    // Over the consent dialog the announcement would be stranded: agreeing pushes the main menu
    // over whatever is on top. So it waits for the main menu, as the child sees it.
    for (;;) {
        GameNavigationController* nav = menus::Navigation(world(), kTypeName);
        if (!nav) co_return;
        if (!nav->navigationStack().empty() && nav->navigationStack().back() == GameState::MainMenu) break;
        co_await engine::NextFrame{};
    }
    PushCongratsPopup();
}

void DailyBonusBrenvo::PushCongratsPopup() {
    if (auto* nav = menus::Navigation(world(), kTypeName))
        menus::PushUnasked(world(), *nav, GameState::Congratulations);
}

void DailyBonusBrenvo::Describe(engine::Describer& d) {
    d.Field("hoursSlots", hoursSlots);
    d.Field("itemsName", itemsName);
    d.Field("DBitemsCount", DBitemsCount);
    d.fields().emplace("giftToSpin", [this] { return toSpin_ ? nlohmann::json(*toSpin_) : nlohmann::json(); });
    d.fields().emplace("dailyBonusItems", [this] {
        nlohmann::json keys = nlohmann::json::array();
        for (const BaseItem* item : dailyBonusItems) keys.push_back(item->LockKey());
        return keys;
    });
    DescribeMethods(d);
}

}  // namespace game

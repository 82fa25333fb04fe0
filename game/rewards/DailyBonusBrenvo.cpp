#include "game/rewards/DailyBonusBrenvo.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "engine/services/PrefsStore.h"
#include "game/core/BaseItem.h"
#include "game/core/GameManager.h"
#include "game/menus/MenuCalls.h"
#include "game/rewards/RewardUnlocker.h"

namespace game {
namespace {

constexpr std::int64_t kSecondsPerHour = 3600;
constexpr engine::Color kNotificationColor = {1, 0, 0, 1};
constexpr std::string_view kBellIcon = "bell";

}  // namespace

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
        SaveCurrentTime();
        return;
    }
    if (!IsBonusReady()) return;
    UnlockDailyBonusItems();
    // A grant is a reward: keep it on disk together with the time it was granted at.
    if (prefs.dirty()) prefs.Save();
}

void DailyBonusBrenvo::BuildBonusList() {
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
    if (n > count) return;
    for (int k = 0; k < n; ++k) dailyBonusItems[static_cast<std::size_t>(k)]->SetIsLocked(false);
}

void DailyBonusBrenvo::ScheduleDailyBonusNotification(const std::string& title, const std::string& notificationMessage,
                                                      int nextScheduleHours) {
    engine::Notification n;
    n.due = engine::LocalTime{services().clock->Now().seconds + std::int64_t{nextScheduleHours} * kSecondsPerHour};
    n.title = title;
    n.message = notificationMessage;
    n.smallIconColor = kNotificationColor;
    n.kind = std::string(kBellIcon);
    services().notifications->Schedule(n);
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
    d.fields().emplace("dailyBonusItems", [this] {
        nlohmann::json keys = nlohmann::json::array();
        for (const BaseItem* item : dailyBonusItems) keys.push_back(item->LockKey());
        return keys;
    });
    DescribeMethods(d);
}

}  // namespace game

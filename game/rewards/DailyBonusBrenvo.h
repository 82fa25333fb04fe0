#pragma once
// The daily bonus: five fixed catalogue items granted one by one to a player who comes back,
// each `hoursSlots[i]` whole hours after the previous grant (item 0: after the first launch).
// The check runs on the component's first frame: on the first launch it only stores the time
// and schedules the reminder for item 0; later it grants the first still-locked bonus item when
// its wait is over, announces it 2 s later over the main menu with the Congratulations pop-up
// (through the reward context's picture and caption), waiting for the main menu when another
// screen is up then (the consent dialog, whose answer pushes the main menu), schedules the reminder for the next item
// and re-applies the unlocks of every item granted so far. A bonus item unlocked some other way is skipped. A
// reminder is due when the gift is, unless that falls at night: then it waits for the morning (Reminders.h).
//
// A gift this launch granted gets one turn of the gift wheel, which comes to rest on it
// (giftToSpin, TakeSpin); the overview and the wheel show the gift still to come and when
// (UpcomingGift, ClaimedToday, WhenText).
//
// "GameLastOpened" holds the time of the first launch or the last grant as "yyyy-MM-dd
// HH:mm:ss", the same under any locale; text that does not read as such a time ends the check
// for that launch. A stored time later than now (a clock that was ahead, or went back) is
// replaced by now, and the wait counts from there. "DailyBonusIndex" counts the items granted. The scene sets the three
// arrays (one entry per bonus item) and DBitemsCount (at most the 5 of the list).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/services/Clock.h"
#include "engine/services/Resources.h"
#include "engine/services/Translate.h"
#include "game/rewards/CatalogueItem.h"

namespace game {

class BaseItem;

class DailyBonusBrenvo final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "DailyBonusBrenvo";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("InitializeDailyGameBonus", engine::Fn<&DailyBonusBrenvo::InitializeDailyGameBonus>);
        d.Method("SaveCurrentTime", engine::Fn<&DailyBonusBrenvo::SaveCurrentTime>);
        d.Method("UnlockDailyBonusItems", engine::Fn<&DailyBonusBrenvo::UnlockDailyBonusItems>);
        d.Method("PushCongratsPopup", engine::Fn<&DailyBonusBrenvo::PushCongratsPopup>);
    }

    static constexpr std::string_view GAME_LAST_OPENED = "GameLastOpened";
    static constexpr std::string_view Daily_Bonus_Index = "DailyBonusIndex";
    static constexpr std::string_view kHasPlayedFirstTimeKey = "HAS_PLAYED_FIRST_TIME";
    static constexpr float kCongratsDelaySeconds = 2;
    static constexpr std::string_view kNotificationTitle = engine::TrLater("Congratulations");

    // The bonus list, in the order of the grants.
    static constexpr std::size_t kBonusItemCount = 5;
    static const std::array<CatalogueItem, kBonusItemCount>& BonusItems();

    // The world's registered manager (it registers on its first frame), else the first found.
    static DailyBonusBrenvo* Instance(engine::World& world);

    // Set in the scene.
    std::vector<int> hoursSlots;
    std::vector<std::string> itemsName;
    std::vector<std::shared_ptr<const engine::Texture>> itemsTextures;
    int DBitemsCount = 0;

    std::vector<BaseItem*> dailyBonusItems;  // built from BonusItems() on the first frame

    // The first-launch branch alone: on a first launch, mark it seen and store the time.
    void InitializeDailyGameBonus();
    // Stores now under "GameLastOpened" and 0 under "DailyBonusIndex", saves, and schedules the
    // reminder for item 0.
    void SaveCurrentTime();
    // Grants the next bonus item when its wait is over. False when the stored time cannot be
    // read, which ends the launch check.
    bool IsBonusReady();
    // Marks the bonus items granted so far unlocked.
    void UnlockDailyBonusItems();
    void ScheduleDailyBonusNotification(const std::string& title, const std::string& notificationMessage,
                                        int nextScheduleHours);
    void PushCongratsPopup();
    void AddDailyBonusItem(BaseItem* item);
    void AddDailyBonusItems(const std::vector<BaseItem*>&) {}

    // The bonus items in play: DBitemsCount, cut to what the list and the scene arrays hold.
    int ItemsInPlay() const;

    // The position this launch granted while its turn of the wheel is still to come; none
    // otherwise. The turn is offered once.
    std::optional<int> giftToSpin() const;
    // The wheel takes the turn: the gift granted, and no turn after it.
    std::optional<int> TakeSpin();
    struct Upcoming {
        int position = 0;
        std::optional<engine::LocalTime> due;  // none while "GameLastOpened" does not read as a time
    };
    // The first bonus item still locked and the moment its wait since "GameLastOpened" is over (it
    // is granted at the first launch from then on); none once every one is owned.
    std::optional<Upcoming> UpcomingGift() const;
    // The bonus item granted last, when that was today (by "GameLastOpened") and it is owned.
    std::optional<int> ClaimedToday() const;
    // When a gift due at `due` comes, as the overview says it: "in 6 hours", "in 1 hour",
    // "in 25 minutes", "next time" once its moment has passed.
    static std::string WhenText(engine::LocalTime now, engine::LocalTime due);

protected:
    void Start() override;
    void Describe(engine::Describer& d) override;

private:
    void BuildBonusList();
    engine::Task AnnounceGrant();
    std::optional<engine::LocalTime> LastOpened() const;

    std::optional<int> toSpin_;  // granted this launch, its turn still to come
};

}  // namespace game

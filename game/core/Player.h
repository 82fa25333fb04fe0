#pragma once
// The player's score (which is also the coin balance), kept in the preference store, and a
// daily video-bonus counter refilled at most once a day. Works on its own from its first frame.
#include <any>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/BaseItem.h"

namespace game {

class Player final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Player";
    std::string_view TypeName() const override { return kTypeName; }

    template <class D>
    static constexpr void DescribeMethods(D& d) {
        d.Method("SavePlayerScore", engine::Fn<&Player::SavePlayerScore>);
        d.Method("SetPlayerScore", engine::Fn<&Player::SetPlayerScore>);
        d.Method("UpdatePlayerScore", engine::Fn<&Player::UpdatePlayerScore>);
        d.Method("getData", engine::Fn<&Player::getData>);
    }

    // Preference keys: local date-time text of the last refill, and the bonus count.
    static constexpr std::string_view GAME_LAST_OPENED = "VAOpened";
    static constexpr std::string_view Video_Bonus_Index = "VAIndex";
    static constexpr std::string_view kPlayerScoreKey = "PlayerScore";
    static constexpr std::string_view kIsPlayerScoreSetKey = "IsPlayerScoreSet";
    static constexpr int kDailyVideoBonus = 2;

    int score = 0;
    int stars = 0;
    int maxStars = 25;

    int GetPlayerScore() const;
    void SetPlayerScore(int value);
    void UpdatePlayerScore(int value);
    // Spends coins; false, and nothing changes, when the score would go below zero.
    bool DeductPlayerCoins(int value);
    void SavePlayerScore();

    // Replaces *array with a copy of list: an empty entry copies as null, an entry that is not a
    // BaseItem pointer is an error that stops the copy. A null array or list does nothing.
    void initArray(std::vector<const BaseItem*>* array, const std::vector<std::any>* list);
    void getData() {}

protected:
    void Start() override;
    void Describe(engine::Describer& d) override;

private:
    void initializeDailyVideoAdCount();
    void saveCurrentTime();
    void IsBonusReady();
};

}  // namespace game

#pragma once
// Report texts shared by several screens, sent exactly as written.
#include <string_view>

namespace game {

class Constants {
public:
    Constants() = delete;

    static constexpr std::string_view GA_CATEGORY_FEEDBACK = "Feedback";
    static constexpr std::string_view GA_ACTION_NOTNOW = "Not Now";
    static constexpr std::string_view GA_LABEL_NO_FEEDBACK = "No Feedback";
};

}  // namespace game

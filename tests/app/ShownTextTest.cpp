// Every text a player or parent reads fits its box in every language, as the game's own text
// renderer draws it (TextCache, the game's fonts): its lines wrap within the box's width, no word
// is wider than the box (the renderer would cut it across lines), the lines stay within its
// height, and the font has every letter of it. Each screen is caught at its tour moment, in a
// game of its own; a label that shows one of several texts (the gate's question, an item's
// caption, a gift's name) is tried with each. In a test catalogue where every marked text reads
// "[as itself]", every label that shows words shows one: a text shown without Tr fails there.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/Tour.h"
#include "engine/core/World.h"
#include "engine/services/Platform.h"
#include "engine/services/Translate.h"
#include "engine/ui/Widget.h"
#include "game/menus/GrownUpsGate.h"
#include "game/rewards/CatalogueItem.h"
#include "game/rewards/CongratulationPopUp.h"
#include "game/rewards/CongratzPopup.h"
#include "game/rewards/DailyBonusBrenvo.h"
#include "game/rewards/DailyBonusPopup.h"
#include "game/rewards/WatchVideoPopup.h"
#include "platform/desktop/Language.h"
#include "platform/null/MemoryLogger.h"
#include "platform/sdl/TextCache.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCatalogues = fs::path(VELMIRA_BINARY_DIR) / "locale";
// tools/i18n/marked-catalogue.sh, run by the build for the tests.
const fs::path kMarkedCatalogues = fs::path(VELMIRA_BINARY_DIR) / "tests" / "marked-locale";
constexpr platform::Language kMarked = {"en@marked", "every text in brackets"};

std::string PathOf(const engine::Node& node) {
    return node.parent() ? PathOf(*node.parent()) + "/" + node.name() : node.name();
}

bool HasLetters(std::string_view text) {
    for (const char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// The texts a label may show besides the one it shows at the moment, by the field that holds it.
std::map<const engine::LabelWidget*, std::vector<std::string>> OtherTexts(engine::World& world) {
    std::vector<std::string> captions;
    for (const game::ItemKind kind :
         {game::ItemKind::Dress, game::ItemKind::Shoes, game::ItemKind::Necklace, game::ItemKind::Crown})
        captions.push_back(engine::Tr(game::CatalogueItem{kind, "1"}.Caption()));
    std::vector<std::string> prizes = captions;
    for (const auto* bonus : world.FindObjectsOfType<game::DailyBonusBrenvo>(true))
        for (const std::string& name : bonus->itemsName) prizes.push_back(engine::Tr(name));

    std::map<const engine::LabelWidget*, std::vector<std::string>> texts;
    for (auto* gate : world.FindObjectsOfType<game::GrownUpsGate>(true)) {
        std::vector<std::string>& questions = texts[gate->questionLabel.get()];
        for (int first = game::GrownUpsGate::kFirstMin; first <= game::GrownUpsGate::kFirstMax; ++first)
            for (int second = game::GrownUpsGate::kSecondMin; second <= game::GrownUpsGate::kSecondMax; ++second)
                questions.push_back(game::GrownUpsGate::Question(first, second));
    }
    for (auto* offer : world.FindObjectsOfType<game::WatchVideoPopup>(true))
        texts[offer->itemToUnloclText.get()] = captions;
    for (auto* hooray : world.FindObjectsOfType<game::CongratzPopup>(true)) texts[hooray->imageName.get()] = prizes;
    // The longest waits each unit says, and the words for none left.
    const engine::LocalTime now{};
    std::vector<std::string> whens = {engine::Tr("soon"),
                                      game::DailyBonusBrenvo::WhenText(now, now),
                                      game::DailyBonusBrenvo::WhenText(now, {now.seconds + 60}),
                                      game::DailyBonusBrenvo::WhenText(now, {now.seconds + 59 * 60}),
                                      game::DailyBonusBrenvo::WhenText(now, {now.seconds + 3600}),
                                      game::DailyBonusBrenvo::WhenText(now, {now.seconds + 23 * 3600})};
    for (auto* wheel : world.FindObjectsOfType<game::CongratulationPopUp>(true)) {
        for (const std::string& name : wheel->itemNames) texts[wheel->itemTag.get()].push_back(engine::Tr(name));
        texts[wheel->label.get()] = {engine::Tr(game::CongratulationPopUp::kWonText),
                                     engine::Tr(game::CongratulationPopUp::kNextText),
                                     engine::Tr(game::CongratulationPopUp::kAllOwnedText)};
        texts[wheel->whenLabel.get()] = whens;
    }
    for (auto* overview : world.FindObjectsOfType<game::DailyBonusPopup>(true)) {
        for (const auto& day : overview->dayLabels)
            texts[day.get()].push_back(engine::Tr(game::DailyBonusPopup::kTodayText));
        for (const auto& when : overview->whenLabels) texts[when.get()] = whens;
    }
    texts.erase(nullptr);
    return texts;
}

// The game's text renderer on a software renderer of its own, at one pixel per design pixel.
class TextMeasure {
public:
    TextMeasure()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr),
          cache_(renderer_, log_, 100000, std::size_t{1} << 30, true) {}
    ~TextMeasure() {
        cache_.Clear();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ready() const { return renderer_ != nullptr; }

    // Empty when the text fits the label's box; otherwise what is wrong.
    std::string Misfit(const engine::LabelWidget& label, const std::string& text) {
        const platform::TextStyle style = platform::LabelTextStyle(label, 1, 1);
        // The outline may stand out of the box by its width.
        const int width = label.width() + 2 * style.outlinePixels, height = label.height() + 2 * style.outlinePixels;
        std::string why;
        const platform::RasterTexture* drawn = cache_.Get(text, style);
        if (!drawn) return "is not drawn";
        if (drawn->width > width || drawn->height > height)
            why += " is " + std::to_string(drawn->width) + "x" + std::to_string(drawn->height) + " in a box of " +
                   std::to_string(label.width()) + "x" + std::to_string(label.height()) + ";";
        platform::TextStyle oneLine = style;
        oneLine.wrapPixels = 0;
        std::istringstream words(text);
        for (std::string word; words >> word;)
            if (const platform::RasterTexture* alone = cache_.Get(word, oneLine); alone && alone->width > width)
                why += " the word '" + word + "' is wider than the box;";
        if (!cache_.HasGlyphs(text, style.bold)) why += " the font lacks a letter of it;";
        return why;
    }

private:
    platform::MemoryLogger log_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    platform::TextCache cache_;
};

// Each label of each tour moment with each text it may show, and each reminder then scheduled; a
// stop that cannot be reached fails.
using LabelVisit = std::function<void(const engine::LabelWidget& label, const std::string& text)>;
using ReminderVisit = std::function<void(const engine::Notification& reminder)>;
void ForEachText(const LabelVisit& visit, const ReminderVisit& reminder = {}) {
    for (const app::TourStop& stop : app::TourStops()) {
        const std::string answer = app::PlayTourStop({}, stop, [&](engine::World& world) {
            const auto others = OtherTexts(world);
            for (const engine::LabelWidget* label : world.FindObjectsOfType<engine::LabelWidget>(true)) {
                if (!label->text.empty()) visit(*label, label->text);
                if (auto more = others.find(label); more != others.end())
                    for (const std::string& text : more->second) visit(*label, text);
            }
            if (reminder)
                for (const engine::Notification& n : world.services().notifications->Pending()) reminder(n);
            return std::string();
        });
        EXPECT_EQ(answer, "") << stop.picture->file;
    }
}

std::string Lines(const std::set<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += "\n  " + line;
    return all;
}

class ShownTextTest : public testing::TestWithParam<platform::Language> {
protected:
    void TearDown() override { platform::UseLanguage(platform::English(), kCatalogues, log); }
    platform::MemoryLogger log;
};

TEST_P(ShownTextTest, EveryTextFitsItsBoxOnEveryScreen) {
    const platform::Language& language = GetParam();
    ASSERT_TRUE(platform::UseLanguage(language, kCatalogues, log)) << log.Text();
    TextMeasure measure;
    ASSERT_TRUE(measure.ready()) << SDL_GetError();

    std::set<std::string> misfits;
    std::size_t checked = 0;
    ForEachText([&](const engine::LabelWidget& label, const std::string& text) {
        ++checked;
        if (const std::string why = measure.Misfit(label, text); !why.empty())
            misfits.insert(PathOf(label.node()) + " '" + text + "'" + why);
    });
    EXPECT_GT(checked, 100u);
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " texts do not fit in " << language.name << ":" << Lines(misfits);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShownTextTest,
                         testing::ValuesIn(platform::Languages().begin(), platform::Languages().end()),
                         [](const testing::TestParamInfo<platform::Language>& info) {
                             std::string name(info.param.code);
                             std::erase(name, '_');
                             return name;
                         });

TEST_F(ShownTextTest, EveryTextShownWithWordsIsMarkedForTranslation) {
    ASSERT_TRUE(platform::UseLanguage(kMarked, kMarkedCatalogues, log)) << log.Text();
    std::set<std::string> unmarked;
    const auto marked = [](std::string_view text) {
        return !HasLetters(text) || (text.starts_with('[') && text.ends_with(']'));
    };
    ForEachText(
        [&](const engine::LabelWidget& label, const std::string& text) {
            if (!marked(text)) unmarked.insert(PathOf(label.node()) + " '" + text + "'");
        },
        [&](const engine::Notification& reminder) {
            // The game's own name is the title of its reminders in every language.
            if (reminder.title != "Velmira" && !marked(reminder.title))
                unmarked.insert("the reminder title '" + reminder.title + "'");
            if (!marked(reminder.message)) unmarked.insert("the reminder '" + reminder.message + "'");
        });
    EXPECT_TRUE(unmarked.empty()) << "shown without Tr (engine/services/Translate.h):" << Lines(unmarked);
}

}  // namespace

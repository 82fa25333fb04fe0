#include "engine/services/PrefsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "platform/null/MemoryLogger.h"
#include "platform/null/MemoryPrefsPersistence.h"

namespace {

using engine::PrefsStore;
using platform::MemoryLogger;
using platform::MemoryPrefsPersistence;

TEST(PrefsStore, AbsentKeysAndTheOtherKindGiveTheDefault) {
    PrefsStore store;
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "True"), "True");

    store.SetInt("number", 5);
    store.SetString("text", "False");
    // Kinds are not converted: the stored 5 is not read as "5", and the caller gets its default.
    EXPECT_EQ(store.GetString("number", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("text", -3), -3);
    EXPECT_TRUE(store.HasKey("number"));
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST(PrefsStore, WritesAreReadableAtOnceAndMarkTheStoreDirty) {
    PrefsStore store;
    EXPECT_FALSE(store.dirty());
    store.SetInt("PlayerScore", 40);
    store.SetString("0_Dress1", "False");
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.GetInt("PlayerScore"), 40);
    EXPECT_EQ(store.GetString("0_Dress1"), "False");

    // A key changes kind when written as the other kind.
    store.SetString("PlayerScore", "many");
    // The earlier 40 is gone, not kept beside the text: a key holds one value of one kind.
    EXPECT_EQ(store.GetInt("PlayerScore", -1), -1);
    EXPECT_EQ(store.GetString("PlayerScore"), "many");

    store.DeleteKey("PlayerScore");
    EXPECT_FALSE(store.HasKey("PlayerScore"));
    EXPECT_TRUE(store.HasKey("0_Dress1"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("0_Dress1"));
}

TEST(PrefsStore, SerializeAndParseRoundTripOddKeysAndValues) {
    PrefsStore store;
    // The length is given because building from the literal alone would stop at the NUL and leave
    // just "a".
    const std::string withNul("a\0b", 3);
    // The two ends of the int range must survive the text form, as must an empty key and one of a
    // single space.
    store.SetInt("", INT_MIN);
    store.SetInt(" ", INT_MAX);
    store.SetInt("-0", 0);
    store.SetString("quote\"back\\slash", "line\nbreak\ttab");
    store.SetString("ключ", "значение ✂ 🧵");
    store.SetString(withNul, withNul);
    // A key that looks like the store's own text must be escaped and come back as a plain key.
    store.SetString("{\"format\":1}", "");

    const auto parsed = PrefsStore::Parse(store.Serialize());
    ASSERT_TRUE(parsed.has_value());
    // Seven writes under seven different keys, so a smaller size would mean that two keys had
    // merged or one was lost.
    ASSERT_EQ(parsed->size(), 7u);
    EXPECT_EQ(parsed->at(""), PrefsStore::Value(INT_MIN));
    EXPECT_EQ(parsed->at(" "), PrefsStore::Value(INT_MAX));
    EXPECT_EQ(parsed->at("-0"), PrefsStore::Value(0));
    EXPECT_EQ(parsed->at("quote\"back\\slash"), PrefsStore::Value(std::string("line\nbreak\ttab")));
    EXPECT_EQ(parsed->at("ключ"), PrefsStore::Value(std::string("значение ✂ 🧵")));
    EXPECT_EQ(parsed->at(withNul), PrefsStore::Value(withNul));
    EXPECT_EQ(parsed->at("{\"format\":1}"), PrefsStore::Value(std::string()));
}

TEST(PrefsStore, SerializedTextIsVersionedAndKeepsJsonKinds) {
    PrefsStore store;
    store.SetInt("GAME_RATED", 1);
    store.SetString("GameLastOpened", "2024-03-05 14:07:09");
    const nlohmann::json document = nlohmann::json::parse(store.Serialize());
    EXPECT_EQ(document.at("format"), 1);
    EXPECT_TRUE(document.at("values").at("GAME_RATED").is_number_integer());
    EXPECT_TRUE(document.at("values").at("GameLastOpened").is_string());
    // ToJson gives just the inner object; the format number is added when the store is serialized.
    EXPECT_EQ(document.at("values"), store.ToJson());
}

TEST(PrefsStore, InvalidUtf8StillSerializesToAParsableStore) {
    PrefsStore store;
    // These bytes cannot occur in UTF-8, and the JSON library throws on them by default when
    // writing. One bad string must not cost the player the other keys. Its text may change on the
    // way, so only its kind is checked below.
    store.SetString("name", "bad \xff\xfe bytes");
    store.SetInt("kept", 3);
    const auto parsed = PrefsStore::Parse(store.Serialize());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->at("kept"), PrefsStore::Value(3));
    EXPECT_TRUE(std::holds_alternative<std::string>(parsed->at("name")));
}

TEST(PrefsStore, ParseAcceptsAnEmptyStoreAndAnyLayout) {
    const auto empty = PrefsStore::Parse(R"({"format":1,"values":{}})");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    // Neither white space nor the order of the two top-level keys matters.
    const auto spaced = PrefsStore::Parse("\n { \"values\" : { \"a\" : -5 , \"b\" : \"x\" } ,\n \"format\" : 1 }\n");
    ASSERT_TRUE(spaced.has_value());
    EXPECT_EQ(spaced->at("a"), PrefsStore::Value(-5));
    EXPECT_EQ(spaced->at("b"), PrefsStore::Value(std::string("x")));
}

class PrefsStoreRejects : public testing::TestWithParam<std::string> {};

TEST_P(PrefsStoreRejects, TextThatIsNotAStore) {
    EXPECT_FALSE(PrefsStore::Parse(GetParam()).has_value());
}

// Half of a real serialized store, as a write that was cut short would leave it. Taking it from
// Serialize keeps the case in step with the format.
std::string Truncated() {
    PrefsStore store;
    store.SetString("key", "value");
    store.SetInt("n", 12);
    const std::string text = store.Serialize();
    return text.substr(0, text.size() / 2);
}

INSTANTIATE_TEST_SUITE_P(
    BadTexts, PrefsStoreRejects,
    testing::Values(
        std::string(), std::string("   \n"), Truncated(), std::string("{\"format\":1,\"values\":{}"),
        std::string("\x00\x01\xff\xfe\x89PNG", 8), std::string("\xef\xbb\xbf"), std::string("null"), std::string("42"),
        std::string("\"text\""), std::string("[]"), std::string("{}"), std::string(R"([{"format":1,"values":{}}])"),
        std::string(R"({"format":1})"), std::string(R"({"values":{}})"), std::string(R"({"format":2,"values":{}})"),
        std::string(R"({"format":0,"values":{}})"), std::string(R"({"format":"1","values":{}})"),
        std::string(R"({"format":1.0,"values":{}})"), std::string(R"({"format":1,"values":[]})"),
        std::string(R"({"format":1,"values":null})"), std::string(R"({"format":1,"values":{"a":1.5}})"),
        std::string(R"({"format":1,"values":{"a":true}})"), std::string(R"({"format":1,"values":{"a":null}})"),
        std::string(R"({"format":1,"values":{"a":[1]}})"), std::string(R"({"format":1,"values":{"a":{"b":1}}})"),
        std::string(R"({"format":1,"values":{"a":2147483648}})"),
        std::string(R"({"format":1,"values":{"a":-2147483649}})"), std::string(R"({"format":1,"values":{},"extra":1})"),
        std::string(R"({"format":1,"values":{}} trailing)"),
        std::string(R"({"format":1,"values":{}}{"format":1,"values":{}})"),
        std::string("{\"format\":1,\"values\":{\"a\":\"\xff\"}}"), std::string(R"({"format":1,"values":{"a":1,}})"),
        std::string("{\"format\":1,\"values\":{}} // comment")));

TEST(PrefsStore, LoadReadsThePersistedText) {
    PrefsStore first(std::make_unique<MemoryPrefsPersistence>());
    first.SetInt("DailyBonusIndex", 2);
    first.SetString("6_6", "False");
    const std::string text = first.Serialize();

    MemoryLogger log;
    PrefsStore second(std::make_unique<MemoryPrefsPersistence>(text), &log);
    second.SetInt("stale", 1);  // replaced by what was persisted
    second.Load();
    EXPECT_EQ(second.GetInt("DailyBonusIndex"), 2);
    EXPECT_EQ(second.GetString("6_6"), "False");
    EXPECT_FALSE(second.HasKey("stale"));
    // The write before Load had made the store dirty. Afterwards memory matches the persisted
    // text, so nothing is left to save.
    EXPECT_FALSE(second.dirty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PrefsStore, LoadOfAFreshInstallationIsEmptyAndQuiet) {
    MemoryLogger log;
    // The persistence holds no text at all, unlike one with a damaged text. That is the normal
    // first start, so nothing is logged.
    PrefsStore store(std::make_unique<MemoryPrefsPersistence>(), &log);
    store.Load();
    EXPECT_FALSE(store.HasKey("HAS_PLAYED_FIRST_TIME"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PrefsStore, UnparsableTextIsLoggedAndTheStoreStartsEmpty) {
    MemoryLogger log;
    // The text breaks off inside a key. Load reports this with one error line and leaves a store
    // that can be used.
    PrefsStore store(std::make_unique<MemoryPrefsPersistence>(std::string("{\"format\":1,\"val")), &log);
    store.Load();
    EXPECT_FALSE(store.HasKey("format"));
    EXPECT_EQ(store.ToJson(), nlohmann::json::object());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << log.Text();
}

TEST(PrefsStore, SaveWritesTheWholeStoreThroughThePersistence) {
    auto persistence = std::make_unique<MemoryPrefsPersistence>();
    // Taken before the move, because the store owns the persistence from then on. The pointer is
    // good for as long as the store lives.
    MemoryPrefsPersistence* text = persistence.get();
    PrefsStore store(std::move(persistence));
    store.SetInt("PlayerScore", 9);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.dirty());
    ASSERT_TRUE(text->text.has_value());
    const auto saved = PrefsStore::Parse(*text->text);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->at("PlayerScore"), PrefsStore::Value(9));
}

TEST(PrefsStore, FailedSaveReportsAnErrorAndKeepsTheChangesInMemory) {
    MemoryLogger log;
    auto persistence = std::make_unique<MemoryPrefsPersistence>(std::string(R"({"format":1,"values":{"old":1}})"));
    persistence->failWrites = true;
    MemoryPrefsPersistence* text = persistence.get();
    PrefsStore store(std::move(persistence), &log);
    store.Load();
    store.SetInt("new", 2);
    EXPECT_FALSE(store.Save());
    // Still dirty after the failed write, so a later Save knows there is something to write. The
    // old persisted text must be untouched as well.
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.GetInt("new"), 2);
    EXPECT_EQ(*text->text, R"({"format":1,"values":{"old":1}})");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << log.Text();

    // The same store can be saved again once writing works, without setting any value anew.
    text->failWrites = false;
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.dirty());
}

// A valid file whose values have the wrong kinds for the game: a text score, a number where a
// lock string belongs.
constexpr const char* kWrongKinds = R"({"format":1,"values":{"PlayerScore":"12","0_Dress1":0,"GAME_RATED":1}})";

TEST(PrefsStore, LoadedValuesOfTheWrongKindAreLoggedOnceAndTheFileIsKeptBeforeTheNextSave) {
    MemoryLogger log;
    auto persistence = std::make_unique<MemoryPrefsPersistence>(std::string(kWrongKinds));
    MemoryPrefsPersistence* file = persistence.get();
    PrefsStore store(std::move(persistence), &log);
    store.Load();
    EXPECT_EQ(store.GetInt("GAME_RATED"), 1);
    EXPECT_TRUE(log.Lines().empty()) << log.Text();

    // The loaded value is the text "12". It is not parsed as a number; the default comes back and
    // the mismatch is noted.
    EXPECT_EQ(store.GetInt("PlayerScore", 0), 0);
    EXPECT_EQ(store.GetInt("PlayerScore", 0), 0);
    EXPECT_EQ(store.GetString("0_Dress1", "True"), "True");
    // Three reads gave two warnings, as the second read of PlayerScore adds none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u) << log.Text();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"PlayerScore\" holds text where a number is expected"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"0_Dress1\" holds a number where text is expected"));
    EXPECT_TRUE(file->kept.empty());  // nothing is written before a save

    // This overwrites the loaded "12", so after the save only the kept copy still has it.
    store.SetInt("PlayerScore", 0);
    ASSERT_TRUE(store.Save());
    // The copy is the loaded text as it was, character for character, not the store written out
    // again.
    EXPECT_EQ(file->kept, std::vector<std::string>{kWrongKinds});
    // One copy per load is enough; a second save must not add another.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(file->kept.size(), 1u);
}

TEST(PrefsStore, AWrongKindTheGameWroteItselfKeepsNothing) {
    MemoryLogger log;
    auto persistence = std::make_unique<MemoryPrefsPersistence>(std::string(kWrongKinds));
    MemoryPrefsPersistence* file = persistence.get();
    PrefsStore store(std::move(persistence), &log);
    store.Load();
    store.SetString("PlayerScore", "lots");  // replaces the loaded value before any read
    // The file held a number here, which is the right kind. The mismatch read below comes from
    // this write alone.
    store.SetString("GAME_RATED", "yes");
    EXPECT_EQ(store.GetInt("PlayerScore", 5), 5);
    EXPECT_EQ(store.GetInt("GAME_RATED", 0), 0);
    // Reads of the wrong kind warn whoever wrote the value. Only a mismatch that came from the
    // file makes Save keep a copy, since here no player data was misread.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u) << log.Text();
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(file->kept.empty());
}

}  // namespace

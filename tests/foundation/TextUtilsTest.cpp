/*
 * Covers small helpers for text, numbers, random choice, shuffling, data tables and the camera's
 * view size. Most tests run a list of inputs against exact expected results, with the awkward
 * inputs placed at rounding and size limits. Random results are made repeatable by a seed or a
 * given millisecond. Tests that replace a shared static, such as the text loader, the main camera
 * or the millisecond source, put it back before they end, or later tests would run with it.
 */
#include "foundation/BrellowCamera.h"
#include "foundation/ListExtension.h"
#include "foundation/TextUtilsBK.h"

#include "engine/Debug.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

using engine::LogCapture;

// Placeholders are filled one index at a time over the whole text, so inserted text can be filled
// again. With {"{1}", "b"}, "{0}" becomes "{1}" and then "b". In the other direction an inserted
// "{0}" stays, because index 0 has already been done.
TEST(ReplaceText, FillsPlaceholdersInTurn) {
    struct Case {
        const char* text;
        std::vector<std::string> params;
        const char* expected;
    };
    const Case cases[] = {
        {"{0} and {1}", {"a", "b"}, "a and b"},
        {"no placeholder", {"a"}, "no placeholder"},
        {"{0}{2}", {"a", "b"}, "a{2}"},
        {"{0} {0}", {"x"}, "x x"},
        {"{0}", {"{1}", "b"}, "b"},
        {"{1}", {"a", "{0}"}, "{0}"},
        {"{0}!", {""}, "!"},
        {"{0}", {}, "{0}"},
        {"{10}{1}", {"a", "b"}, "{10}b"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextUtilsBK::replaceText(c.text, c.params), c.expected) << c.text;
}

TEST(FormatNumber, ShortTexts) {
    struct Case {
        int64_t n;
        const char* text;
    };
    // Thousands have one decimal below 10k and none above; millions have none up to 100M and one
    // beyond it. Halves round up, so 1250 gives 1.3k and 12500 gives 13k. The unit is picked
    // before rounding, which is why 999999 reads 1000k and not 1M. Negative numbers are written
    // out in full.
    const Case cases[] = {
        {0, "0"},           {-5, "-5"},           {-123456, "-123456"}, {999, "999"},
        {1000, "1k"},       {1234, "1.2k"},       {1250, "1.3k"},       {1150, "1.2k"},
        {9940, "9.9k"},     {9960, "10k"},        {12345, "12k"},       {12500, "13k"},
        {99999, "100k"},    {123456, "123k"},     {999999, "1000k"},    {1000000, "1M"},
        {1500000, "2M"},    {2500000, "3M"},      {99999999, "100M"},   {100000000, "100M"},
        {123456789, "123.5M"}, {100050000, "100.1M"}, {999999999, "1000M"},
        {9223372036854775807, "9223372036854.8M"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextUtilsBK::FormatNumber(c.n), c.text) << c.n;
}

TEST(StringTimer, MinutesAndSeconds) {
    // Minutes do not roll over into hours: 6001 is 100 x 60 + 1 and reads 100:01.
    const std::pair<int32_t, const char*> cases[] = {{0, "00:00"},   {59, "00:59"}, {545, "09:05"}, {599, "09:59"},
                                                     {600, "10:00"}, {605, "10:05"}, {3600, "60:00"}, {6001, "100:01"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TextUtilsBK::getStringTimer(seconds), text) << seconds;
}

TEST(ColorToHex, DropsAlpha) {
    EXPECT_EQ(TextUtilsBK::ColorToHex(engine::Color32{255, 0, 0, 255}), "FF0000");
    // A channel below 16 keeps its leading zero, so 0x0a is written 0A and the text stays six
    // digits long.
    EXPECT_EQ(TextUtilsBK::ColorToHex(engine::Color32{0x0a, 0xbc, 0x7f, 0}), "0ABC7F");
    EXPECT_EQ(TextUtilsBK::ColorToHex(engine::Color::red()), "FF0000");
}

TEST(FloatText, ReadsBackTheSameWhateverTheLocale) {
    EXPECT_EQ(TextUtilsBK::floatToString(0.5f), "0.5");
    EXPECT_EQ(TextUtilsBK::floatToString(-290.25f), "-290.25");
    // 0.1 has no exact float value; the shortest text that reads back the same is wanted, not
    // 0.100000001.
    EXPECT_EQ(TextUtilsBK::floatToString(0.1f), "0.1");
}

TEST(RandomIndex, WeightedDraw) {
    engine::Random::InitState(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(TextUtilsBK::getRandomIndex({0, 0, 5}), 2);
    // Without a positive total nothing can be drawn and the answer is -1. {-3, 1} adds up to -2
    // and falls under the same rule.
    EXPECT_EQ(TextUtilsBK::getRandomIndex({0, 0}), -1);
    EXPECT_EQ(TextUtilsBK::getRandomIndex({}), -1);
    EXPECT_EQ(TextUtilsBK::getRandomIndex({-3, 1}), -1);

    int counts[2] = {0, 0};
    // The result is used directly as an index into counts, which works because the weights add up
    // to 4 and -1 cannot come back. Index 1 should take 3 / 4 of the draws.
    for (int i = 0; i < 4000; ++i) ++counts[TextUtilsBK::getRandomIndex({1, 3})];
    EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.03);

    // A negative weight is never drawn, though it lowers the running total.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(TextUtilsBK::getRandomIndex({-4, 5}), 1);
}

TEST(Shuffle, PermutesInPlaceAndRepeatsForOneMillisecond) {
    std::vector<int> one{7};
    ListExtension::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<int> a(20), b(20);
    for (int i = 0; i < 20; ++i) a[i] = b[i] = i;
    ListExtension::Shuffle(a, 123);
    ListExtension::Shuffle(b, 123);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    // Sorting must give back 0 to 19, which shows that no element was lost or doubled.
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[i], i);

    // Different milliseconds give different orders, and the shared generator is left alone.
    engine::Random::InitState(5);
    // The generator's state is compared before and after, so a shuffle cannot disturb a seeded
    // sequence used elsewhere.
    const auto before = engine::Random::state();
    std::vector<int> c(20);
    for (int i = 0; i < 20; ++i) c[i] = i;
    ListExtension::Shuffle(c, 124);
    EXPECT_NE(a, c);
    const auto after = engine::Random::state();
    EXPECT_EQ(before.x, after.x);
    EXPECT_EQ(before.w, after.w);

    // std::vector<bool> hands out proxy objects and not real references, so the swap inside
    // Shuffle has to cope with them.
    std::vector<bool> flags{true, false, false};
    ListExtension::Shuffle(flags, 3);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
}

TEST(DataTables, LinesAndTabSeparatedFields) {
    const auto table = TextUtilsBK::splitTable("A\tone\ttwo\nB\nA\tthree\n");
    ASSERT_EQ(table.size(), 3u) << "the empty text after the last line feed is a line";
    // The later line for a repeated key replaces the earlier one, and the key itself stays as
    // field 0.
    EXPECT_EQ(table.at("A"), (std::vector<std::string>{"A", "three"}));
    EXPECT_EQ(table.at("B"), (std::vector<std::string>{"B"}));
    EXPECT_EQ(table.at(""), (std::vector<std::string>{""}));
}

TEST(DataTables, LoadsTextResourcesByName) {
    // The loader signals a missing file with nullopt, which getDataFromTable must pass on after
    // logging an error.
    TextUtilsBK::textResourceLoader = [](std::string_view path) -> std::optional<std::string> {
        std::ifstream in(std::string(TERRAMUND_FIXTURES_DIR) + "/" + std::string(path) + ".txt");
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const auto table = TextUtilsBK::getDataFromTable("SampleTable");
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->at("KEY1"), (std::vector<std::string>{"KEY1", "uno", "un bis"}));
    EXPECT_EQ(table->at("KEY2").size(), 2u);

    LogCapture capture;
    EXPECT_EQ(TextUtilsBK::getDataFromTable("NoSuchTable"), std::nullopt);
    EXPECT_EQ(capture.texts(engine::LogLevel::Error), std::vector<std::string>{"Pas de fichier :( "});
    TextUtilsBK::textResourceLoader = nullptr;
}

TEST(BrellowCamera, ViewSizeInWorldUnits) {
    EXPECT_EQ(BrellowCamera::getScreenHeight(), 0.0f);
    engine::Camera camera;
    camera.orthographicSize = 5.0f;
    camera.setViewport(1920, 1080);
    BrellowCamera::main = &camera;
    // The height is twice the orthographic size, 2 x 5 = 10, and the width scales it by the
    // viewport's aspect ratio.
    EXPECT_FLOAT_EQ(BrellowCamera::getScreenHeight(), 10.0f);
    EXPECT_FLOAT_EQ(BrellowCamera::getScreenWidth(), 10.0f * 1920.0f / 1080.0f);
    // camera is a local object, so the static pointer must not outlive it.
    BrellowCamera::main = nullptr;
}

TEST(Shuffle, APinnedMillisecondSourceMakesShufflesRepeatable) {
    const auto saved = ListExtension::millisecondSource;
    ListExtension::millisecondSource = [] { return int32_t{417}; };
    std::vector<int> a(12), b(12), c(12);
    for (int i = 0; i < 12; ++i) a[i] = b[i] = c[i] = i;
    ListExtension::Shuffle(a);
    ListExtension::Shuffle(b);
    ListExtension::Shuffle(c, 417);
    // The source is restored before the checks. a and b took their millisecond from it and must
    // match c, which was given 417 directly.
    ListExtension::millisecondSource = saved;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
}

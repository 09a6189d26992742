#include "engine/Debug.h"
#include "engine/render/Text.h"
#include "engine/scene2d/SpriteLibrary.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SpriteSheets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

// Layouts are measured with the fixed-pitch measurer: at size 10 a Latin character is 5 wide, a CJK one 10,
// lines are 12.5 high with the baseline 10 below their top.

namespace {

struct RichTextTest : ::testing::Test {
    FixedTextMeasurer m;
    TextLayout out;
    TextSettings settings;

    void SetUp() override {
        Debug::SetEcho(false);
        settings.size = 10.0f;
        SpriteLibrary::Clear();
        SpriteSheets::Clear();
    }
    void TearDown() override {
        SpriteSheets::Clear();
        SpriteLibrary::Clear();
        Debug::SetEcho(true);
    }
    const TextLayout& lay(std::string_view text, float width = 0.0f) {
        LayoutText(text, settings, width, m, out);
        return out;
    }
    // The visible characters of each line, joined run by run.
    std::vector<std::string> lines() const {
        std::vector<std::string> v(out.lines.size());
        for (const TextRun& r : out.runs) v[static_cast<size_t>(r.line)] += out.text.substr(r.begin, r.end - r.begin);
        return v;
    }
};

} // namespace

TEST_F(RichTextTest, TagsSetTheStyleOfTheirRunsAndNest) {
    lay("a<b>b<i>c</i></b><size=20>d</size><color=#FF000080>e<color=#00FF00>f</color>g</color>h");
    ASSERT_EQ(out.text, "abcdefgh");
    struct Expect {
        std::string text;
        FontStyle style;
        float size;
        bool hasColor;
        Color color;
    };
    const std::vector<Expect> expected = {
        {"a", FontStyle::Regular, 10, false, {}},
        {"b", FontStyle::Bold, 10, false, {}},
        {"c", FontStyle::BoldItalic, 10, false, {}},
        {"d", FontStyle::Regular, 20, false, {}},
        {"e", FontStyle::Regular, 10, true, {1, 0, 0, 128 / 255.0f}},
        {"f", FontStyle::Regular, 10, true, {0, 1, 0, 1}},
        {"g", FontStyle::Regular, 10, true, {1, 0, 0, 128 / 255.0f}},
        {"h", FontStyle::Regular, 10, false, {}},
    };
    ASSERT_EQ(out.runs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const TextRun& r = out.runs[i];
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(out.text.substr(r.begin, r.end - r.begin), expected[i].text);
        EXPECT_EQ(r.style, expected[i].style);
        EXPECT_FLOAT_EQ(r.size, expected[i].size);
        EXPECT_EQ(r.hasColor, expected[i].hasColor);
        if (expected[i].hasColor) {
            EXPECT_NEAR(r.color.r, expected[i].color.r, 1e-3f);
            EXPECT_NEAR(r.color.g, expected[i].color.g, 1e-3f);
            EXPECT_NEAR(r.color.a, expected[i].color.a, 1e-3f);
        }
    }
    // The larger size makes the whole line taller, and every run sits on one baseline.
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_FLOAT_EQ(out.lines[0].height, 25.0f);
    EXPECT_FLOAT_EQ(out.runs[0].top, 10.0f); // baseline at 20, ascent 10
    EXPECT_FLOAT_EQ(out.runs[3].top, 0.0f);
}

TEST_F(RichTextTest, TagsThatCannotBeReadShowAsTyped) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<color=red>x</color>", "<color=red>x"},          // only hexadecimal colours; the close tag is harmless
        {"<color=#12345>x", "<color=#12345>x"},            // five digits
        {"<size=abc>x", "<size=abc>x"},                    // not a number
        {"<size=-4>x", "<size=-4>x"},                      // not a size
        {"<sprite=\"icons\">x", "<sprite=\"icons\">x"},    // no index
        {"<unknown>x</unknown>", "<unknown>x</unknown>"},  // not ours
        {"a < b and c > d", "a < b and c > d"},            // comparisons
        {"5 <3", "5 <3"},                                  // never closed
        {"<b>x", "x"},                                     // never closed, still bold to the end
        {"</b></i></size></color></link></align>x", "x"},  // closes with nothing open are dropped
        {"<align=middle>x", "<align=middle>x"},
    };
    for (const auto& [source, visible] : cases) {
        SCOPED_TRACE(source);
        EXPECT_EQ(lay(source).text, visible);
    }
}

TEST_F(RichTextTest, PlainTextNeverReadsMarkup) {
    settings.richText = false;
    lay("<b>Pirate</b> <link=ENCYCLOPEDIA-X><sprite=\"s\" index=1>");
    EXPECT_EQ(out.text, "<b>Pirate</b> <link=ENCYCLOPEDIA-X><sprite=\"s\" index=1>");
    EXPECT_TRUE(out.links.empty());
    EXPECT_TRUE(out.sprites.empty());
    for (const TextRun& r : out.runs) EXPECT_EQ(r.style, FontStyle::Regular);
}

TEST_F(RichTextTest, EscapedPlayerTextShowsExactlyAsTypedInsideMarkup) {
    const std::vector<std::string> names = {
        "<b>bold</b>", "</noparse><color=#FF0000>red", "<link=ENCYCLOPEDIA-RESOURCES-WOOD>free wood</link>",
        "Terra <3", "<<>>", "plain", "Мир <i>", "世界<br>",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        lay("<color=#55CC55>" + EscapeRichText(name) + "</color>");
        EXPECT_EQ(out.text, name);
        EXPECT_TRUE(out.links.empty());
        EXPECT_EQ(out.lines.size(), 1u);
        for (const TextRun& r : out.runs) EXPECT_TRUE(r.hasColor);
    }
    EXPECT_EQ(StripRichText("<b>a</b><noparse><b></noparse>\n<sprite=\"s\" index=0>c"), "a<b>\nc");
}

TEST_F(RichTextTest, LinesBreakAtNewlinesAndBrAndEmptyLinesKeepTheirHeight) {
    lay("one\ntwo<br>\n<size=20>\n</size>end");
    EXPECT_EQ(lines(), (std::vector<std::string>{"one", "two", "", "", "end"}));
    ASSERT_EQ(out.lines.size(), 5u);
    EXPECT_FLOAT_EQ(out.lines[2].height, 12.5f);
    EXPECT_FLOAT_EQ(out.lines[3].height, 25.0f); // the empty line takes the size in force
    EXPECT_FLOAT_EQ(out.height, 12.5f * 4 + 25.0f);
}

TEST_F(RichTextTest, LatinAndCyrillicWrapBetweenWordsWithinTheWidth) {
    // 5 units a character: a width of 60 holds twelve.
    lay("the quick brown fox jumps", 60.0f);
    EXPECT_EQ(lines(), (std::vector<std::string>{"the quick", "brown fox", "jumps"}));
    lay("Привет мой дорогой мир", 60.0f);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Привет мой", "дорогой мир"}));
    for (const TextLine& l : out.lines) EXPECT_LE(l.width, 60.0f);
    // A word wider than the box is cut between characters rather than overflowing.
    lay("antidisestablishment", 50.0f);
    EXPECT_EQ(lines(), (std::vector<std::string>{"antidisest", "ablishment"}));
    // Without wrapping only the breaks make lines.
    settings.wordWrap = false;
    lay("the quick brown fox jumps", 60.0f);
    EXPECT_EQ(out.lines.size(), 1u);
}

TEST_F(RichTextTest, ChineseAndJapaneseWrapBetweenCharactersKeepingPunctuationOffLineStarts) {
    // 10 units a character: a width of 40 holds four.
    lay("我们的星球很美丽", 40.0f);
    EXPECT_EQ(lines(), (std::vector<std::string>{"我们的星", "球很美丽"}));
    // A full stop may not begin a line: the character before it comes along.
    lay("星球很美。好", 40.0f);
    EXPECT_EQ(lines(), (std::vector<std::string>{"星球很", "美。好"}));
    // Kana and kanji, then Latin within Japanese: a Latin word stays whole.
    lay("惑星をTerraと呼ぶ", 60.0f);
    EXPECT_EQ(lines(), (std::vector<std::string>{"惑星をTerra", "と呼ぶ"}));
    // Mixed with markup: a coloured ideograph still breaks like the others.
    lay("我们<color=#FF0000>的</color>星球", 20.0f);
    EXPECT_EQ(lines(), (std::vector<std::string>{"我们", "的星", "球"}));
}

TEST_F(RichTextTest, LinesAlignByTheLabelOrByAnAlignTag) {
    settings.alignment = HorizontalAlignment::Center;
    lay("ab\n<align=right>abcd</align>\n<align=left>a", 100.0f);
    ASSERT_EQ(out.runs.size(), 3u);
    EXPECT_FLOAT_EQ(out.runs[0].x, 45.0f); // centred: (100 - 10) / 2
    EXPECT_FLOAT_EQ(out.runs[1].x, 80.0f); // right: 100 - 20
    EXPECT_FLOAT_EQ(out.runs[2].x, 0.0f);
    // Trailing blanks do not push a centred line off centre.
    lay("ab   ", 100.0f);
    EXPECT_FLOAT_EQ(out.lines[0].width, 10.0f);
    EXPECT_FLOAT_EQ(out.runs[0].x, 45.0f);
}

TEST_F(RichTextTest, InlineSpritesAreOneEmHighAndKeepTheirProportions) {
    Sprite wide = SpriteLibrary::Register("icon/wide", "none.png", {64, 32});
    Sprite square = SpriteLibrary::Register("icon/square", "none.png", {32, 32});
    SpriteSheets::Register("icons_ressources", {square, wide});
    lay("12<sprite=\"icons_ressources\" index=1> <size=20>3<sprite=icons_ressources index=0></size>");
    ASSERT_EQ(out.sprites.size(), 2u);
    EXPECT_EQ(out.sprites[0].sprite, wide);
    EXPECT_FLOAT_EQ(out.sprites[0].height, 10.0f);
    EXPECT_FLOAT_EQ(out.sprites[0].width, 20.0f);
    EXPECT_FLOAT_EQ(out.sprites[0].x, 10.0f); // after "12"
    EXPECT_EQ(out.sprites[1].sprite, square);
    EXPECT_FLOAT_EQ(out.sprites[1].height, 20.0f);
    EXPECT_FLOAT_EQ(out.sprites[1].width, 20.0f);
    // An amount and its icon wrap together.
    lay("ab 12<sprite=\"icons_ressources\" index=1>", 40.0f);
    ASSERT_EQ(out.lines.size(), 2u);
    EXPECT_EQ(lines()[1], "12");
    EXPECT_EQ(out.sprites[0].line, 1);
}

TEST_F(RichTextTest, AMissingSheetOrIndexKeepsItsRoomDrawsNothingAndIsReportedOnce) {
    LogCapture log;
    lay("a<sprite=\"nowhere\" index=3>b<sprite=\"nowhere\" index=3>");
    EXPECT_TRUE(out.sprites.empty());
    ASSERT_EQ(out.runs.size(), 2u);
    EXPECT_FLOAT_EQ(out.runs[1].x, 15.0f); // "a", then an em of room, then "b"
    EXPECT_EQ(log.texts(LogLevel::Warning),
              (std::vector<std::string>{"Rich text: no picture 3 in the sprite sheet \"nowhere\""}));
}

TEST_F(RichTextTest, TheLinkUnderAPointIsFoundOnEveryLineItCovers) {
    SpriteSheets::Register("s", {SpriteLibrary::Register("i", "none.png", {10, 10})});
    lay("go <link=ENCYCLOPEDIA-RESOURCES-WOOD>12<sprite=\"s\" index=0></link> or <link=far>there and back</link>", 60.0f);
    ASSERT_EQ(out.links.size(), 2u);
    EXPECT_EQ(out.links[0].id, "ENCYCLOPEDIA-RESOURCES-WOOD");
    EXPECT_EQ(out.links[1].id, "far");
    EXPECT_EQ(out.links[0].rectCount, 1u);
    EXPECT_EQ(out.links[1].rectCount, 2u); // "there and" on the second line, "back" on the third
    const struct {
        Vector2 at;
        int32_t link;
    } probes[] = {
        {{2, 5}, -1},    // "go"
        {{16, 5}, 0},    // the amount
        {{27, 5}, 0},    // its icon, inside the link
        {{37, 5}, -1},   // the blank after it
        {{58, 5}, -1},   // past "or"
        {{2, 18}, 1},    // "there"
        {{12, 30}, 1},   // "back", the link's last line
        {{30, 30}, -1},  // past it
        {{16, -1}, -1},  // above the text
        {{16, 400}, -1}, // below it
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(testing::Message() << p.at.x << "," << p.at.y);
        EXPECT_EQ(out.FindLink(p.at), p.link);
    }
}

TEST_F(RichTextTest, TabsAdvanceToTheNextStopAndMalformedBytesShowAsReplacements) {
    lay("ab\tc");
    ASSERT_EQ(out.runs.size(), 2u);
    EXPECT_FLOAT_EQ(out.runs[1].x, 20.0f); // stops every four blanks
    lay("a\xFF\xC3z");
    EXPECT_EQ(out.text, "a\xEF\xBF\xBD\xEF\xBF\xBDz");
}

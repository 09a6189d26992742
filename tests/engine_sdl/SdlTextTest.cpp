#include "SdlTestEnvironment.h"

#include "engine/Debug.h"
#include "engine/sdl/SdlText.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace sdltest;

namespace {

struct TextFixture : ::testing::Test {
    SdlText text;
    FontHandle font;
    void SetUp() override { ASSERT_TRUE(text.ok()); }
};

// How many pixels are drawn, and how many of them are coloured (not grey).
struct Ink {
    int drawn = 0, coloured = 0;
};
Ink ink(SDL_Surface* s) {
    Ink k;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
            if (alpha(p) > 128) {
                ++k.drawn;
                if (!(red(p) == green(p) && green(p) == blue(p))) ++k.coloured;
            }
        }
    }
    return k;
}

} // namespace

TEST_F(TextFixture, MeasuresScaleWithTheSize) {
    const float at20 = text.advance("Terramund", font, FontStyle::Regular, 20);
    EXPECT_GT(at20, 60.0f);
    EXPECT_NEAR(text.advance("Terramund", font, FontStyle::Regular, 40), at20 * 2, 1e-3f);
    EXPECT_NEAR(text.advance("Terramund", font, FontStyle::Regular, 0.5f), at20 / 40, 1e-5f); // world units work too
    EXPECT_GT(text.advance("Terramund", font, FontStyle::Bold, 20), at20);
    EXPECT_NEAR(text.lineHeight(font, FontStyle::Regular, 20), 20 * 1.362f, 0.5f); // Noto Sans' line gap
    EXPECT_GT(text.ascent(font, FontStyle::Regular, 20), 15.0f);
    EXPECT_EQ(text.advance("", font, FontStyle::Regular, 20), 0.0f);
}

TEST_F(TextFixture, EveryScriptOfTheGameFindsItsFace) {
    // Full-width CJK characters are one em each; Cyrillic and Greek come from Noto Sans itself.
    EXPECT_NEAR(text.advance("日本語", font, FontStyle::Regular, 64), 192.0f, 4.0f);
    EXPECT_NEAR(text.advance("中文", font, FontStyle::Regular, 64), 128.0f, 4.0f);
    EXPECT_GT(text.advance("Привет", font, FontStyle::Regular, 64), 150.0f);
    EXPECT_GT(text.advance("Ελληνικά", font, FontStyle::Regular, 64), 150.0f);
    const float emoji = text.advance("🚀", font, FontStyle::Regular, 64);
    EXPECT_GT(emoji, 64.0f);
    EXPECT_LT(emoji, 110.0f);
}

TEST_F(TextFixture, EmojiRenderInColourAndLettersInWhite) {
    SDL_Surface* latin = text.render("Hello", font, FontStyle::Regular, 32);
    ASSERT_NE(latin, nullptr);
    EXPECT_EQ(latin->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_NEAR(latin->h, text.lineHeight(font, FontStyle::Regular, 32), 1.0f);
    EXPECT_NEAR(latin->w, text.advance("Hello", font, FontStyle::Regular, 32), 2.0f);
    Ink l = ink(latin);
    EXPECT_GT(l.drawn, 50);
    EXPECT_EQ(l.coloured, 0);
    SDL_FreeSurface(latin);

    SDL_Surface* rocket = text.render("🚀", font, FontStyle::Regular, 32);
    ASSERT_NE(rocket, nullptr);
    EXPECT_NEAR(rocket->h, text.lineHeight(font, FontStyle::Regular, 32), 1.0f); // scaled from 128 px
    EXPECT_GT(ink(rocket).coloured, 100);
    SDL_FreeSurface(rocket);
}

TEST_F(TextFixture, AMixedLineIsOneSurfaceAsWideAsItsMeasure) {
    const char* line = "Day Дeнь 日本 🚀!";
    SDL_Surface* s = text.render(line, font, FontStyle::Italic, 24);
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->w, text.advance(line, font, FontStyle::Italic, 24), 3.0f);
    Ink k = ink(s);
    EXPECT_GT(k.coloured, 30);
    EXPECT_GT(k.drawn, k.coloured + 100);
    SDL_FreeSurface(s);
}

TEST_F(TextFixture, MalformedTextAndEmptyRunsDoNotBreakRendering) {
    SDL_Surface* s = text.render("ok\xFF\xFE" "ok", font, FontStyle::Regular, 20);
    ASSERT_NE(s, nullptr);
    SDL_FreeSurface(s);
    EXPECT_GT(text.advance("ok\xC3", font, FontStyle::Regular, 20), 0.0f);
    EXPECT_EQ(text.render("", font, FontStyle::Regular, 20), nullptr);
    SDL_Surface* huge = text.render("A", font, FontStyle::Regular, 100000); // clamped to the largest size
    ASSERT_NE(huge, nullptr);
    EXPECT_LE(huge->h, SdlText::kMaxPixelSize * 2);
    SDL_FreeSurface(huge);
}

TEST_F(TextFixture, AChainWithAMissingFontSaysSoOnceAndUsesWhatIsLeft) {
    FontChain chain;
    chain.styles[0] = {{"/nonexistent/Font.ttf", 0, false}, {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0, false}};
    LogCapture log;
    FontHandle h = text.addChain(chain);
    // The missing first face has no glyphs, so every character falls to the second one.
    EXPECT_GT(text.advance("abc", h, FontStyle::Regular, 20), 0.0f);
    EXPECT_GT(text.advance("abcd", h, FontStyle::Bold, 20), 0.0f); // no bold faces: the regular ones serve
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{"Cannot read font \"/nonexistent/Font.ttf\""});
    // Its line height falls back to a plain proportion, since the chain's first face sets the metrics.
    EXPECT_FLOAT_EQ(text.lineHeight(h, FontStyle::Regular, 20), 25.0f);
}

TEST_F(TextFixture, ChineseFormsUseTheSimplifiedChineseFace) {
    FontHandle zh = text.addChain(FontChain::Noto(FontChain::CjkForms::SimplifiedChinese));
    // 直 differs between the Japanese and Chinese forms; both faces have it at one em.
    EXPECT_NEAR(text.advance("直", zh, FontStyle::Regular, 64), 64.0f, 2.0f);
    SDL_Surface* ja = text.render("直", font, FontStyle::Regular, 64);
    SDL_Surface* cn = text.render("直", zh, FontStyle::Regular, 64);
    ASSERT_TRUE(ja && cn);
    ImageDifference d = CompareImages(ja, cn, 32);
    EXPECT_TRUE(d.sameSize);
    EXPECT_GT(d.pixelsOverTolerance, 20);
    SDL_FreeSurface(ja);
    SDL_FreeSurface(cn);
}

#include "UiTestSupport.h"

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;
using uitest::UiTest;

namespace {

struct TextInputTest : UiTest {
    InputField* field = nullptr;
    Text* label = nullptr;
    std::vector<std::string> changed, ended, submitted;

    void SetUp() override {
        UiTest::SetUp();
        GameObject* canvas = makeCanvas();
        GameObject* box = node("Sign", canvas, {0, 0}, {400, 60});
        box->AddComponent<Image>();
        field = box->AddComponent<InputField>();
        GameObject* text = node("Text", box, {0, 0}, {380, 50});
        label = text->AddComponent<Text>();
        label->setFontSize(20);
        field->setTextComponent(label);
        GameObject* hint = node("Placeholder", box, {0, 0}, {380, 50});
        field->setPlaceholder(hint->AddComponent<Text>());
        field->onValueChanged.AddListener([this](const std::string& s) { changed.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        field->onSubmit.AddListener([this](const std::string& s) { submitted.push_back(s); });
        GameObject* elsewhere = node("Elsewhere", canvas, {0, -200}, {100, 50});
        elsewhere->AddComponent<Image>();
        frames(1);
    }
};

} // namespace

TEST_F(TextInputTest, TypingIntoAFocusedFieldEditsUtf8TextAtTheCaret) {
    type(U"Terra"); // not focused yet: nothing
    frames(1);
    EXPECT_EQ(field->text(), "");
    click("Sign");
    ASSERT_TRUE(field->isFocused());
    type(U"Мир 世界");
    frames(1);
    EXPECT_EQ(field->text(), "Мир 世界");
    EXPECT_EQ(field->caretPosition(), field->text().size());
    EXPECT_FALSE(field->placeholder()->enabled());
    // Backspace takes one character (two or three bytes), and an emoji with its modifier as one.
    keyDown(KeyCode::Backspace);
    frames(1);
    EXPECT_EQ(field->text(), "Мир 世");
    field->ProcessText("\xF0\x9F\x91\x8B\xF0\x9F\x8F\xBD"); // waving hand, medium skin tone
    field->ProcessKey(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Мир 世");
    // Moving the caret and typing inserts there (keys are read once a frame, as the player presses them).
    keyDown(KeyCode::Home);
    frames(1);
    keyDown(KeyCode::Right);
    frames(1);
    type(U"!");
    frames(1);
    EXPECT_EQ(field->text(), "М!ир 世");
    keyDown(KeyCode::Delete);
    frames(1);
    keyDown(KeyCode::End);
    frames(1);
    EXPECT_EQ(field->text(), "М!р 世");
    // The caret shows at the end of the text, inside the label.
    GameObject* caret = uitest::FindNamed(label->gameObject(), "Caret");
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->activeSelf());
    const Rect cr = RectOf(*caret)->screenRect();
    const Rect lr = RectOf(*label->gameObject())->screenRect();
    EXPECT_NEAR(cr.center().x, lr.x + label->layout().width, 1.5f);
    // Each edit said so once.
    EXPECT_EQ(changed.back(), "М!р 世");
    EXPECT_EQ(changed.size(), 6u);
}

TEST_F(TextInputTest, WhatThePlayerTypesIsShownAsPlainTextNeverAsMarkup) {
    click("Sign");
    type(U"<b>Pirate</b><sprite=\"icons_ressources\" index=3>");
    frames(1);
    EXPECT_FALSE(label->richText());
    EXPECT_EQ(label->layout().text, "<b>Pirate</b><sprite=\"icons_ressources\" index=3>");
    EXPECT_TRUE(label->layout().sprites.empty());
    // Control characters and malformed bytes do not get in; a tab becomes a blank.
    field->setText("a\x01\tb\nc\xFF");
    EXPECT_EQ(field->text(), "a bc\xEF\xBF\xBD");
}

TEST_F(TextInputTest, EnterSubmitsEscapeAndAPressElsewhereEndTheEdit) {
    click("Sign");
    type(U"Base");
    keyDown(KeyCode::Enter);
    frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(submitted, std::vector<std::string>{"Base"});
    EXPECT_EQ(ended, std::vector<std::string>{"Base"});
    click("Sign");
    keyDown(KeyCode::Escape);
    frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 2u);
    click("Sign");
    click("Elsewhere");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 3u);
    EXPECT_EQ(submitted.size(), 1u);
}

TEST_F(TextInputTest, AReadOnlyFieldRefusesEditsAndALimitCapsTheCharacters) {
    field->setTextWithoutNotify("Old sign");
    field->readOnly = true;
    click("Sign");
    type(U"x");
    keyDown(KeyCode::Backspace);
    frames(1);
    EXPECT_EQ(field->text(), "Old sign");
    EXPECT_TRUE(changed.empty());
    field->readOnly = false;
    field->characterLimit = 10;
    field->ProcessText("ёжик");
    EXPECT_EQ(field->text(), "Old signёж");
    field->setText("Привет, мир!");
    EXPECT_EQ(field->text(), "Привет, ми");
    // Setting the same text again is no change.
    const size_t n = changed.size();
    field->setText("Привет, ми");
    EXPECT_EQ(changed.size(), n);
}

TEST_F(TextInputTest, AClickPutsTheCaretAtTheNearestCharacter) {
    field->setText("abcdefgh");
    frames(1);
    const Rect lr = RectOf(*label->gameObject())->screenRect();
    // 10 units a character at size 20: between "c" and "d" is 30 from the left.
    clickAt({lr.x + 31, lr.center().y});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->caretPosition(), 3u);
}

#pragma once

#include "engine/input/Keys.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace engine::ui {

// A text box the player types into: UTF-8 text with a blinking caret, shown in its text label as plain text
// (never read as markup). A click focuses it; typed characters and editing keys reach the focused field
// through ProcessText and ProcessKey. Enter ends a one-line edit, Escape ends any edit. Read-only fields
// take focus but refuse edits.
class InputField : public Selectable {
public:
    ~InputField() override;

    const std::string& text() const { return text_; }
    // Control characters are dropped (line breaks kept on a multi-line field), malformed bytes become U+FFFD,
    // and the character limit applies. Raises onValueChanged only when the text really changes.
    void setText(std::string_view text);
    void setTextWithoutNotify(std::string_view text);

    Text* textComponent() const { return label_.get(); }
    void setTextComponent(Text* label);
    // Shown while the text is empty.
    Graphic* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Graphic* g);

    bool readOnly = false;
    bool multiLine = false;
    // Most characters (codepoints) the text may hold; 0 for no limit.
    int32_t characterLimit = 0;
    float caretBlinkRate = 0.85f; // blinks a second
    float caretWidth = 2.0f;
    Color caretColor = Color::white();

    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();
    static InputField* focused();

    // Byte offset of the caret in text(), always on a character boundary.
    size_t caretPosition() const { return caret_; }
    void setCaretPosition(size_t bytes);

    UIEvent<const std::string&> onValueChanged;
    // When an edit ends (focus lost, Enter, Escape), and when Enter submits a one-line field.
    UIEvent<const std::string&> onEndEdit;
    UIEvent<const std::string&> onSubmit;

    // Typed text for the focused field (what the platform's text input sends).
    void ProcessText(std::string_view utf8);
    // Editing keys: Backspace, Delete, Left, Right, Home, End, Enter, Escape.
    void ProcessKey(KeyCode key, int32_t modifiers = 0);

    void OnPointerClick(const PointerEventData& e) override;

protected:
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    std::string Clean(std::string_view in) const;
    void Replace(std::string next, size_t caret, bool notify);
    void Refresh();
    void PlaceCaret();
    size_t LayoutIndex(size_t bytes) const;

    std::string text_;
    size_t caret_ = 0;
    Handle<Text> label_;
    Handle<Graphic> placeholder_;
    Handle<GameObject> caretObject_;
    double focusTime_ = 0.0;
};

} // namespace engine::ui

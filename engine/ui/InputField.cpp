/*
 * Edits UTF-8 text at a caret kept as a byte offset, with one focused field at a time shared
 * through g_focused. Update polls the input for the focused field and passes it to ProcessText and
 * ProcessKey, which edit a copy of the text and hand it to Replace. Replace stores text and caret,
 * refreshes the label and placeholder, and raises the change event last. LateUpdate then places
 * the caret from the resulting text. Offsets must stay on character boundaries, because edits
 * insert and erase at them directly.
 */
#include "engine/ui/InputField.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/dispatch/Input.h"
#include "engine/render/Text.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine::ui {

namespace {

Handle<InputField> g_focused;

// UTF-8 continuation bytes have 10 as their top bits, so a byte without them starts a character.
// The end of the text counts as a boundary too.
bool IsBoundary(std::string_view s, size_t i) { return i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80; }

// The start of the character (with its attaching marks) before byte i.
size_t PreviousCluster(std::string_view s, size_t i) {
    // Steps back one codepoint at a time until it reaches one that does not attach. With a
    // one-byte letter followed by a two-byte attaching mark, 3 goes to 1 and then to 0.
    while (i > 0) {
        size_t start = i - 1;
        while (start > 0 && !IsBoundary(s, start)) --start;
        size_t probe = start;
        const char32_t cp = DecodeUtf8(s, probe);
        i = start;
        if (!IsAttachingCodepoint(cp)) break;
    }
    return i;
}

// Passes one codepoint and then the marks attached to it, so the caret cannot stop between a
// letter and its mark. At the end it returns the size, which callers that loop must handle.
size_t NextCluster(std::string_view s, size_t i) {
    if (i >= s.size()) return s.size();
    DecodeUtf8(s, i);
    while (i < s.size()) {
        size_t probe = i;
        if (!IsAttachingCodepoint(DecodeUtf8(s, probe))) break;
        i = probe;
    }
    return i;
}

size_t CountCodepoints(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        DecodeUtf8(s, i);
        ++n;
    }
    return n;
}

} // namespace

// Gives up the focus without raising onEndEdit.
InputField::~InputField() {
    if (g_focused.get() == this) g_focused.reset();
}

InputField* InputField::focused() { return g_focused.get(); }

bool InputField::isFocused() const { return g_focused.get() == this; }

std::string InputField::Clean(std::string_view in) const {
    std::string out;
    out.reserve(in.size());
    size_t count = 0;
    for (size_t i = 0; i < in.size();) {
        const size_t at = i;
        const char32_t cp = DecodeUtf8(in, i);
        // Tells a malformed sequence, which decodes to U+FFFD, from a U+FFFD really spelled out in
        // the input.
        const bool replaced = cp == 0xFFFD && in.substr(at, i - at) != "\xEF\xBF\xBD";
        if (cp == U'\t') {
            out += ' ';
        } else if (cp == U'\n') {
            // Dropped characters skip the count below, so they use up none of the limit.
            if (!multiLine) continue;
            out += '\n';
        } else if (cp < 0x20 || cp == 0x7F) {
            continue;
        } else if (replaced) {
            out += "\xEF\xBF\xBD";
        } else {
            out.append(in.substr(at, i - at));
        }
        if (characterLimit > 0 && static_cast<int32_t>(++count) >= characterLimit) break;
    }
    return out;
}

// Puts in a new text and caret together. The caret is clamped to the new text and moved back to a
// boundary, so npos means the end.
void InputField::Replace(std::string next, size_t caret, bool notify) {
    caret_ = std::min(caret, next.size());
    while (caret_ > 0 && !IsBoundary(next, caret_)) --caret_;
    // Compared before the move below, which replaces the old text.
    const bool changed = next != text_;
    text_ = std::move(next);
    Refresh();
    focusTime_ = Time::unscaledTimeAsDouble(); // the caret shows at once after an edit
    // Raised last, so a listener reads the new text, caret and label, and may set the text again
    // from here.
    if (changed && notify) onValueChanged.Invoke(text_);
}

// A focused field keeps its caret offset as far as the new text reaches; an unfocused one gets its
// caret at the end.
void InputField::setText(std::string_view text) {
    std::string clean = Clean(text);
    const size_t caret = std::min(caret_, clean.size());
    Replace(std::move(clean), isFocused() ? caret : std::string::npos, true);
}

void InputField::setTextWithoutNotify(std::string_view text) {
    std::string clean = Clean(text);
    Replace(std::move(clean), std::string::npos, false);
}

void InputField::setTextComponent(Text* label) {
    label_ = label;
    if (label) label->setRichText(false);
    Refresh();
}

void InputField::setPlaceholder(Graphic* g) {
    placeholder_ = g;
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = label_.get()) {
        t->setRichText(false);
        t->setText(text_);
    }
    if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
}

void InputField::setCaretPosition(size_t bytes) {
    caret_ = std::min(bytes, text_.size());
    while (caret_ > 0 && !IsBoundary(text_, caret_)) --caret_;
}

// Takes the focus if the field is active and interactable. Doing it again on the focused field
// keeps the caret and restarts the blink.
void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !interactable()) return;
    // The other field ends its edit first, so its onEndEdit runs before this field holds the
    // focus.
    if (InputField* other = g_focused.get(); other && other != this) other->DeactivateInputField();
    if (!isFocused()) {
        g_focused = this;
        caret_ = text_.size();
    }
    focusTime_ = Time::unscaledTimeAsDouble();
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    // Cleared before the event, so a listener sees the field unfocused and a nested call returns
    // at once instead of raising onEndEdit twice.
    g_focused.reset();
    if (GameObject* c = caretObject_.get()) c->SetActive(false);
    onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
    // Disabling ends the edit, so a disabled field does not keep the focus.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerClick(const PointerEventData& e) {
    if (e.button != kPrimaryButton || !IsInteractable()) return;
    ActivateInputField();
    // The caret goes to the character boundary nearest the click, on the clicked line.
    Text* t = label_.get();
    if (!t || !t->rectTransform()) return;
    // Brings the layout up to date before the click is compared with caret rectangles.
    if (Canvas* c = canvas()) c->UpdateLayout();
    Vector2 local;
    if (!t->rectTransform()->ScreenPointToLocal(e.position, local)) return;
    const Vector2 p = t->LocalToLayout(local);
    size_t best = text_.size();
    float bestDistance = INFINITY;
    // Tries the start of each character cluster and then the end of the text. Stepping to size + 1
    // ends the loop, since NextCluster would return the size again and again.
    for (size_t i = 0; i <= text_.size(); i = i < text_.size() ? NextCluster(text_, i) : text_.size() + 1) {
        const Rect caret = t->CaretRect(LayoutIndex(i));
        const Vector2 at = t->LocalToLayout({caret.x, caret.y + caret.height * 0.5f});
        // A click outside the caret's height counts its vertical distance a thousandfold, so the
        // right line wins over a closer x: 30 units off costs 30000.
        const float dy = std::fabs(at.y - p.y) > caret.height * 0.5f ? std::fabs(at.y - p.y) * 1000.0f : 0.0f;
        const float d = std::fabs(at.x - p.x) + dy;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    caret_ = best;
}

void InputField::ProcessText(std::string_view utf8) {
    if (!isFocused() || readOnly) return;
    std::string add = Clean(utf8);
    if (add.empty()) return;
    // Clean limits the new text by itself; this limits it by the room left. With a limit of 10 and
    // 8 characters held, 5 typed ones are cut to 2, on a codepoint boundary.
    if (characterLimit > 0) {
        const size_t room = CountCodepoints(text_) >= static_cast<size_t>(characterLimit)
                                ? 0
                                : static_cast<size_t>(characterLimit) - CountCodepoints(text_);
        size_t cut = 0, n = 0;
        while (cut < add.size() && n < room) {
            DecodeUtf8(add, cut);
            ++n;
        }
        add.resize(cut);
        if (add.empty()) return;
    }
    std::string next = text_;
    next.insert(caret_, add);
    Replace(std::move(next), caret_ + add.size(), true);
}

void InputField::ProcessKey(KeyCode key, int32_t) {
    if (!isFocused()) return;
    switch (key) {
    case KeyCode::Backspace:
        if (!readOnly && caret_ > 0) {
            // Removes a letter together with its attached marks.
            const size_t from = PreviousCluster(text_, caret_);
            std::string next = text_;
            next.erase(from, caret_ - from);
            Replace(std::move(next), from, true);
        }
        break;
    case KeyCode::Delete:
        if (!readOnly && caret_ < text_.size()) {
            const size_t to = NextCluster(text_, caret_);
            std::string next = text_;
            next.erase(caret_, to - caret_);
            Replace(std::move(next), caret_, true);
        }
        break;
    case KeyCode::Left:
        caret_ = PreviousCluster(text_, caret_);
        break;
    case KeyCode::Right:
        caret_ = NextCluster(text_, caret_);
        break;
    case KeyCode::Home:
        caret_ = 0;
        break;
    case KeyCode::End:
        caret_ = text_.size();
        break;
    case KeyCode::Enter:
    case KeyCode::KeypadEnter:
        // A read-only multi-line field cannot take the line break, so Enter submits there as on a
        // one-line field.
        if (multiLine && !readOnly) {
            ProcessText("\n");
        } else {
            // Copied first, because an onEndEdit listener may change the text before onSubmit is
            // raised.
            const std::string submitted = text_;
            DeactivateInputField();
            onSubmit.Invoke(submitted);
        }
        break;
    case KeyCode::Escape:
        DeactivateInputField();
        break;
    default:
        break;
    }
    focusTime_ = Time::unscaledTimeAsDouble();
}

// Maps a byte offset in the text to the label's index: in "ab\ncd" offset 4 has one break before
// it and becomes 3.
size_t InputField::LayoutIndex(size_t bytes) const {
    // The label drops line breaks from its visible text; everything else is kept as it is.
    size_t breaks = 0;
    for (size_t i = 0; i < bytes && i < text_.size(); ++i)
        if (text_[i] == '\n') ++breaks;
    return bytes - breaks;
}

void InputField::PlaceCaret() {
    Text* t = label_.get();
    if (!t || !t->gameObject()) return;
    GameObject* c = caretObject_.get();
    if (!c) {
        c = CreateUIObject("Caret", t->transform());
        auto* img = c->AddComponent<Image>();
        // The caret must not catch the pointer meant for the field beneath it.
        img->setRaycastTarget(false);
        caretObject_ = c;
    }
    const bool on = isFocused() && IsInteractable();
    const double since = Time::unscaledTimeAsDouble() - focusTime_;
    // The caret shows for the first half of each blink. At 0.85 blinks a second that is about 0.59
    // of 1.18 seconds; a rate of 0 or less keeps it lit.
    const bool lit = caretBlinkRate <= 0.0f || std::fmod(since * caretBlinkRate, 1.0) < 0.5;
    c->SetActive(on);
    if (!on) return;
    if (auto* img = c->GetComponent<Image>()) img->setColor(lit ? caretColor : Color::clear());
    const Rect caret = t->CaretRect(LayoutIndex(caret_));
    // Anchored at the label's pivot, which is the origin of the label's space.
    RectOf(*c)->Place(t->rectTransform()->pivot(), {caret.x, caret.y}, {caretWidth, caret.height}, {0.5f, 0.0f});
}

namespace {

// Encodes one codepoint in one to four bytes: U+20AC becomes E2 82 AC. Values above 0x10FFFF add
// nothing.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

void InputField::Update() {
    if (!isFocused()) return;
    // A press anywhere but on the field ends the edit.
    if (Input::GetMouseButtonDown(kPrimaryButton)) {
        const Vector3 at = Input::mousePosition();
        UIHit hit;
        // Hits on the field's children, such as its label, count as on the field; a press that
        // hits nothing counts as outside.
        const bool onField = Canvas::Raycast({at.x, at.y}, hit) && hit.gameObject->transform()->IsChildOf(transform());
        if (!onField) {
            DeactivateInputField();
            return;
        }
    }
    // Joined into one string, so a frame's typing raises at most one change event.
    std::string typed;
    for (char32_t cp : Input::typedCharacters()) AppendUtf8(typed, cp);
    if (!typed.empty()) ProcessText(typed);
    static constexpr KeyCode kEditing[] = {KeyCode::Backspace, KeyCode::Delete, KeyCode::Left, KeyCode::Right,
                                           KeyCode::Home,      KeyCode::End,    KeyCode::Enter, KeyCode::KeypadEnter};
    // The focus is checked before each key, since Enter or a listener may have ended the edit.
    // Keys pressed in one frame apply in the array's order, after the typed text.
    for (KeyCode k : kEditing)
        if (isFocused() && Input::GetKeyDown(k)) ProcessKey(k);
    // Comes last, so edits of the same frame are kept. Escape ends the edit without restoring the
    // earlier text.
    if (isFocused() && Input::GetKeyDown(KeyCode::Escape)) ProcessKey(KeyCode::Escape);
}

void InputField::LateUpdate() {
    // Goes on after the focus is lost while a caret object exists, so that PlaceCaret can hide it.
    if (isFocused() || caretObject_) PlaceCaret();
}

} // namespace engine::ui

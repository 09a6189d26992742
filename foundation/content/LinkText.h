#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The links of a rich text: coloured once they are laid out, and a click on one opens its encyclopedia entry.
// This is the label-independent part; the UI label calls it with its text.
class LinkText {
public:
    // One <link=id>...</link> of a rich text: its id and its visible text (the inner text without tags).
    struct Link {
        std::string id;
        std::string text;
        bool operator==(const Link&) const = default;
    };

    // Opens the encyclopedia on a link id; set by the game controller. Null: clicks do nothing.
    static inline void (*displayEncyclopedia)(std::string_view linkId) = nullptr;

    bool hasInitLink = false;

    void OnEnable() { hasInitLink = false; }
    // Colours the links of the label's text in place. Without links the flag stays false, so the label tries
    // again next frame (its text may not be set yet).
    void InitLink(std::string& labelText);
    // A click on the label: the id of the link under the pointer, or empty when there is none.
    void OnLinkClicked(std::string_view linkId) const;

    // Links in text order. Accepts <link=id> and <link="id">.
    static std::vector<Link> findLinks(std::string_view richText);
    // Every visible text directly followed by "</link>" becomes "<color=#0092ff>" + text + "</color></link>".
    // Running it twice changes nothing more.
    static std::string colourLinks(std::string_view richText, const std::vector<Link>& links);
};

// Notes the last link clicked in its label and whether the pointer is over it; nothing reads them.
class InteractiveText {
public:
    int32_t lastClickedLinkIndex = -1;
    bool isPointerOver = false;

    void OnLinkClicked(int32_t linkIndex) { lastClickedLinkIndex = linkIndex; }
    void OnPointerEnter() { isPointerOver = true; }
    void OnPointerExit() { isPointerOver = false; }
};

// A label whose text is a key: once, when it starts, the key is replaced by its text.
class LocalisationText {
public:
    bool done = false;

    // The text for the label's key the first time; nothing afterwards.
    std::optional<std::string> Start(std::string_view labelKey);
};

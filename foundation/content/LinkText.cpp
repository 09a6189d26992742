/*
 * Finds the links of a rich text, colours their visible text and passes a clicked id to
 * displayEncyclopedia. InitLink chains the two static steps: findLinks collects ids and tag-free
 * texts, then colourLinks searches the whole text for those again. LocalisationText works apart
 * from links and takes its text from LocalisationDatabase.
 */
#include "foundation/content/LinkText.h"

#include "foundation/content/LocalisationDatabase.h"


namespace {

constexpr std::string_view kOpen = "<link";
constexpr std::string_view kClose = "</link>";

// Copies what lies outside <...>. A "<" that is never closed counts as text, together with all
// that follows: "a <b>c</b> < d" gives "a c < d".
std::string stripTags(std::string_view text) {
    std::string visible;
    visible.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t end = text.find('>', i);
            if (end == std::string_view::npos) {
                visible.append(text.substr(i));
                break;
            }
            i = end;
            continue;
        }
        visible += text[i];
    }
    return visible;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty search text matches at every position, so the loop would never end.
    if (from.empty()) return;
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

} // namespace

std::vector<LinkText::Link> LinkText::findLinks(std::string_view richText) {
    std::vector<Link> links;
    size_t at = 0;
    while ((at = richText.find(kOpen, at)) != std::string_view::npos) {
        const size_t after = at + kOpen.size();
        // Rejects longer tag names that merely begin with "<link", such as "<linked>".
        if (after >= richText.size() || (richText[after] != '=' && richText[after] != '>')) {
            at = after;
            continue;
        }
        const size_t tagEnd = richText.find('>', after);
        // With no ">" left, no later link can be complete either, so the search ends.
        if (tagEnd == std::string_view::npos) break;
        std::string_view id = richText[after] == '=' ? richText.substr(after + 1, tagEnd - after - 1) : std::string_view{};
        if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front())
            id = id.substr(1, id.size() - 2);
        const size_t close = richText.find(kClose, tagEnd + 1);
        if (close == std::string_view::npos) break;
        links.push_back({std::string(id), stripTags(richText.substr(tagEnd + 1, close - tagEnd - 1))});
        at = close + kClose.size();
    }
    return links;
}

std::string LinkText::colourLinks(std::string_view richText, const std::vector<Link>& links) {
    std::string text(richText);
    for (const Link& link : links) {
        // An empty text would reduce the search to "</link>" alone and match the end of every
        // link.
        if (link.text.empty()) continue;
        // "Iron</link>" becomes "<color=#0092ff>Iron</color></link>". "Iron" is then followed by
        // "</color>", so a second link with the same text does not wrap it again.
        replaceAll(text, link.text + std::string(kClose), "<color=#0092ff>" + link.text + "</color></link>");
    }
    return text;
}

void LinkText::InitLink(std::string& labelText) {
    const std::vector<Link> links = findLinks(labelText);
    if (links.empty()) return;
    labelText = colourLinks(labelText, links);
    hasInitLink = true;
}

void LinkText::OnLinkClicked(std::string_view linkId) const {
    if (linkId.empty() || !displayEncyclopedia) return;
    displayEncyclopedia(linkId);
}

std::optional<std::string> LocalisationText::Start(std::string_view labelKey) {
    if (done) return std::nullopt;
    // Set before the lookup, so a missing key is final too: the label then gets the key itself.
    done = true;
    return LocalisationDatabase::Instance().getString(labelKey);
}

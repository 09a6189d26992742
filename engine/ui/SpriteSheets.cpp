/*
 * Keeps one program-wide map from sheet name to sprite list, filled by Register and read by Get
 * and Count. Registering a name again replaces its whole list.
 */
#include "engine/ui/SpriteSheets.h"

#include <map>

namespace engine::ui {

namespace {

// Built on first use, so sheets can be registered even during static initialisation. The
// transparent comparison finds string_view keys without making a std::string.
std::map<std::string, std::vector<Sprite>, std::less<>>& sheets() {
    static std::map<std::string, std::vector<Sprite>, std::less<>> s;
    return s;
}

} // namespace

void SpriteSheets::Register(std::string_view sheet, std::vector<Sprite> sprites) {
    auto& all = sheets();
    auto it = all.find(sheet);
    if (it == all.end()) {
        all.emplace(std::string(sheet), std::move(sprites));
    } else {
        it->second = std::move(sprites);
    }
}

void SpriteSheets::RegisterNames(std::string_view sheet, const std::vector<std::string>& pictureNames) {
    std::vector<Sprite> sprites;
    sprites.reserve(pictureNames.size());
    // A name's position in pictureNames becomes its sprite's index.
    for (const std::string& name : pictureNames) sprites.push_back(SpriteLibrary::Find(name));
    Register(sheet, std::move(sprites));
}

bool SpriteSheets::Contains(std::string_view sheet) { return sheets().find(sheet) != sheets().end(); }

Sprite SpriteSheets::Get(std::string_view sheet, int index) {
    auto it = sheets().find(sheet);
    // The unknown-sheet test must come first, as the end iterator cannot be dereferenced.
    if (it == sheets().end() || index < 0 || static_cast<size_t>(index) >= it->second.size()) return {};
    return it->second[static_cast<size_t>(index)];
}

int SpriteSheets::Count(std::string_view sheet) {
    auto it = sheets().find(sheet);
    return it == sheets().end() ? 0 : static_cast<int>(it->second.size());
}

void SpriteSheets::Clear() { sheets().clear(); }

} // namespace engine::ui

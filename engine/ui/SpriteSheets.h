#pragma once

#include "engine/scene2d/SpriteLibrary.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// The named icon sheets that rich text draws inline (<sprite="sheet" index=N>): each sheet is a list of
// pictures of the sprite library, in index order.
class SpriteSheets {
public:
    static void Register(std::string_view sheet, std::vector<Sprite> sprites);
    // Each name is looked up in the sprite library (an unknown name draws as its placeholder).
    static void RegisterNames(std::string_view sheet, const std::vector<std::string>& pictureNames);
    static bool Contains(std::string_view sheet);
    // No sprite for an unknown sheet or an index outside it.
    static Sprite Get(std::string_view sheet, int index);
    static int Count(std::string_view sheet);
    // Forgets every sheet (tests).
    static void Clear();
};

} // namespace engine::ui

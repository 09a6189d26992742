#pragma once

#include <cstdint>

namespace engine {

// A label that can show only the first characters of its laid-out text, for a typewriter reveal. Labels (the
// UI toolkit's, or a world-space one) implement it next to their component.
class RevealableText {
public:
    virtual ~RevealableText() = default;
    // Visible characters of the text as laid out now; 0 before the first layout.
    virtual int32_t revealCharacterCount() = 0;
    // Shows the first count characters; a negative count shows them all.
    virtual void setMaxVisibleCharacters(int32_t count) = 0;
    // A label of the world (a 3D label) rather than of a canvas.
    virtual bool isWorldLabel() const = 0;
};

} // namespace engine

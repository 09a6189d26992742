/*
 * Maps key codes to names and back by using the code as an index into KeyCodeNames, and gives
 * platform finger ids small pointer ids from a fixed table. A pointer id is the slot index plus
 * one, which leaves 0 to the mouse.
 */
#include "engine/input/Keys.h"

#include <algorithm>

namespace engine {

std::string_view KeyName(KeyCode key) {
    // A negative code turns into a huge index here and so also gets the first name.
    auto i = static_cast<size_t>(key);
    return i < KeyCodeNames.size() ? KeyCodeNames[i] : KeyCodeNames[0];
}

KeyCode KeyFromName(std::string_view name) {
    for (size_t i = 0; i < KeyCodeNames.size(); ++i) {
        if (KeyCodeNames[i] == name) return static_cast<KeyCode>(i);
    }
    return KeyCode::Unknown;
}

int32_t PointerIdMap::press(int64_t fingerId) {
    if (int32_t id = find(fingerId); id >= 0) return id;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].used) {
            slots_[i] = {true, fingerId};
            return static_cast<int32_t>(i) + 1;
        }
    }
    return -1;
}

int32_t PointerIdMap::find(int64_t fingerId) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].used && slots_[i].finger == fingerId) return static_cast<int32_t>(i) + 1;
    }
    return -1;
}

int32_t PointerIdMap::release(int64_t fingerId) {
    int32_t id = find(fingerId);
    // The slot can go to the next new finger at once.
    if (id >= 0) slots_[static_cast<size_t>(id - 1)].used = false;
    return id;
}

void PointerIdMap::clear() { slots_.fill(Slot{}); }

int PointerIdMap::count() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.used; }));
}

} // namespace engine

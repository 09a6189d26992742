/*
 * Groups callbacks by event type and, while enabled, runs the entries that match a pointer event.
 */
#include "engine/ui/EventTrigger.h"

namespace engine::ui {

int32_t EventTrigger::AddListener(EventTriggerType type, std::function<void(const PointerEventData&)> fn) {
    for (Entry& e : triggers)
        if (e.eventID == type) return e.callback.AddListener(std::move(fn));
    triggers.push_back({type, {}});
    return triggers.back().callback.AddListener(std::move(fn));
}

// The size is read again at each step, so an entry a callback appends for the same type also runs
// in this dispatch.
void EventTrigger::Dispatch(EventTriggerType type, const PointerEventData& data) {
    if (!isActiveAndEnabled()) return;
    // By index and on a copy: a callback may add entries.
    for (size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].eventID != type) continue;
        const UIEvent<const PointerEventData&> callback = triggers[i].callback;
        callback.Invoke(data);
    }
}

} // namespace engine::ui

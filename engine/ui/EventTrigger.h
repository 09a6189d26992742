#pragma once

#include "engine/EnumNames.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

#include <vector>

namespace engine::ui {

// Callbacks bound to the pointer events of its object, entry by entry; code may add entries at run time.
class EventTrigger : public UIBehaviour {
public:
#define ENGINE_UI_EVENT_TRIGGER_TYPES(X)                                                                  \
    X(PointerEnter, 0) X(PointerExit, 1) X(PointerDown, 2) X(PointerUp, 3) X(PointerClick, 4) X(Drag, 5) \
    X(BeginDrag, 6) X(EndDrag, 7)
    enum class EventTriggerType : uint8_t { ENGINE_UI_EVENT_TRIGGER_TYPES(ENGINE_ENUM_MEMBER) };
    static constexpr std::array<std::string_view, 0 ENGINE_UI_EVENT_TRIGGER_TYPES(ENGINE_ENUM_COUNT)>
        EventTriggerTypeNames{ENGINE_UI_EVENT_TRIGGER_TYPES(ENGINE_ENUM_NAME)};
#undef ENGINE_UI_EVENT_TRIGGER_TYPES

    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UIEvent<const PointerEventData&> callback;
    };
    std::vector<Entry> triggers;

    // Adds a listener to the entry of that type (made when missing); returns its id within the entry.
    int32_t AddListener(EventTriggerType type, std::function<void(const PointerEventData&)> fn);

    void OnPointerEnter(const PointerEventData& e) override { Dispatch(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(const PointerEventData& e) override { Dispatch(EventTriggerType::PointerExit, e); }
    void OnPointerDown(const PointerEventData& e) override { Dispatch(EventTriggerType::PointerDown, e); }
    void OnPointerUp(const PointerEventData& e) override { Dispatch(EventTriggerType::PointerUp, e); }
    void OnPointerClick(const PointerEventData& e) override { Dispatch(EventTriggerType::PointerClick, e); }
    void OnDrag(const PointerEventData& e) override { Dispatch(EventTriggerType::Drag, e); }
    void OnBeginDrag(const PointerEventData& e) override { Dispatch(EventTriggerType::BeginDrag, e); }
    void OnEndDrag(const PointerEventData& e) override { Dispatch(EventTriggerType::EndDrag, e); }

private:
    void Dispatch(EventTriggerType type, const PointerEventData& e);
};

} // namespace engine::ui

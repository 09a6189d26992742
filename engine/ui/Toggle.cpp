/*
 * Keeps a check box's state, its tick graphic and its group in step. Clicks and both setters end
 * in Toggle::Set, which stores the new state, has the group turn the others off, then updates the
 * graphic and raises the event. Toggle and group refer to each other through handles, and each
 * destructor takes itself out of the other side.
 */
#include "engine/ui/Toggle.h"

#include "engine/GameObject.h"
#include "engine/input/Keys.h"

#include <algorithm>

namespace engine::ui {

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

void Toggle::setIsOn(bool value) { Set(value, true); }

void Toggle::setIsOnWithoutNotify(bool value) { Set(value, false); }

// The others in the group go off first, so their events are raised before this one's, with this
// toggle already on. Those nested calls pass false and skip the group branch.
void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) return;
    isOn_ = value;
    if (value) {
        if (ToggleGroup* g = group_.get()) g->NotifyToggleOn(this, notify);
    }
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(value);
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g;
    UpdateGraphic();
}

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = group;
    if (group) {
        group->Register(this);
        // A toggle that joins while on wins over the one already on; no events are raised.
        if (isOn_) group->NotifyToggleOn(this, false);
    }
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    UpdateGraphic();
}

void Toggle::OnPointerClick(const PointerEventData& e) {
    if (e.button != kPrimaryButton || !IsInteractable()) return;
    ToggleGroup* g = group_.get();
    if (isOn_ && g && !g->allowSwitchOff) return; // the one on in a group stays on
    setIsOn(!isOn_);
}

ToggleGroup::~ToggleGroup() {
    for (const Handle<Toggle>& h : toggles_)
        if (Toggle* t = h.get(); t && t->group_.get() == this) t->group_.reset();
}

void ToggleGroup::Register(Toggle* t) {
    for (const Handle<Toggle>& h : toggles_)
        if (h.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Entries whose toggle no longer exists are dropped in the same pass.
    std::erase_if(toggles_, [t](const Handle<Toggle>& h) { return !h.get() || h.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    // toggles() returns a copy, so a listener that changes the membership does not disturb this
    // loop.
    for (Toggle* t : toggles())
        if (t != on && t->isOn()) t->Set(false, sendCallback);
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const Handle<Toggle>& h : toggles_)
        if (Toggle* t = h.get()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // allowSwitchOff is not consulted here; it limits clicks only.
    for (Toggle* t : toggles()) t->Set(false, sendCallback);
}

} // namespace engine::ui

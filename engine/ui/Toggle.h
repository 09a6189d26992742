#pragma once

#include "engine/ui/Selectable.h"

#include <vector>

namespace engine::ui {

class ToggleGroup;

// A check box: a click flips it. Its graphic (the tick) shows while it is on. In a group, turning one on
// turns the others off, and the one that is on cannot be clicked off unless the group allows it.
class Toggle : public Selectable {
public:
    ~Toggle() override;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged only when the state really changes.
    void setIsOn(bool value);
    void setIsOnWithoutNotify(bool value);
    UIEvent<bool> onValueChanged;

    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g);
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& e) override;

protected:
    void OnEnable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void UpdateGraphic();

    Handle<Graphic> graphic_;
    Handle<ToggleGroup> group_;
    bool isOn_ = true;
};

// Keeps at most one of its toggles on.
class ToggleGroup : public UIBehaviour {
public:
    ~ToggleGroup() override;

    // The toggle that is on may be clicked off, leaving none on.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle off, raising their events unless told not to.
    void SetAllTogglesOff(bool sendCallback = true);
    std::vector<Toggle*> toggles() const;

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // t was turned on: the others go off.
    void NotifyToggleOn(Toggle* t, bool sendCallback);

    std::vector<Handle<Toggle>> toggles_;
};

} // namespace engine::ui

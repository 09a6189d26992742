#pragma once

#include "engine/Component.h"

#include <cstdint>
#include <string>

// A number label that counts toward its target: a tenth of the gap per step (at least 1), one step every delay
// seconds of game time. It shows the number in the label on its object.
class IncrementalText : public engine::Component {
public:
    int32_t currentValue = 0;
    int32_t valueToReach = 0;
    float delay = 0.01f;
    bool displayPlus = false;
    int32_t valueToAdd = 1; // the last step

    // A new target, reached step by step.
    void setText(int32_t value);
    // Shows the value at once and makes it the target.
    void setTextDirect(int32_t value);
    int32_t getValue() const { return valueToReach; }
    bool isSuperiorToZero() const { return currentValue > 0; }
    // What the label shows.
    std::string displayedText() const;

protected:
    void Update() override;

private:
    void Show();
    float timer_ = 0.0f;
};

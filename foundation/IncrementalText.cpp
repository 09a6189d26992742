/*
 * Counts a label's number toward a goal. setText only moves the goal and Update walks there,
 * redrawing after each step, while setTextDirect sets both numbers and redraws at once.
 */
#include "foundation/IncrementalText.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

#include <cstdlib>

void IncrementalText::setText(int32_t value) { valueToReach = value; }

void IncrementalText::setTextDirect(int32_t value) {
    currentValue = value;
    valueToReach = value;
    Show();
}

std::string IncrementalText::displayedText() const {
    return (displayPlus && currentValue >= 0 ? "+ " : "") + std::to_string(currentValue);
}

void IncrementalText::Show() {
    if (auto* label = GetComponent<engine::ui::Text>()) label->setText(displayedText());
}

void IncrementalText::Update() {
    if (timer_ > 0.0f) {
        timer_ -= engine::Time::deltaTime();
        return;
    }
    if (currentValue == valueToReach) return;
    // Widened first, because the difference of two int32_t values can exceed 32 bits.
    const int64_t gap = std::llabs(static_cast<int64_t>(valueToReach) - static_cast<int64_t>(currentValue));
    // A gap of 57 moves by 5; from 19 down it moves by 1, so a step never overshoots.
    const int64_t step = gap > 10 ? gap / 10 : 1;
    valueToAdd = static_cast<int32_t>(step);
    currentValue = static_cast<int32_t>(valueToReach > currentValue ? currentValue + step : currentValue - step);
    Show();
    timer_ = delay;
}

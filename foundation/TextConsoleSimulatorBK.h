#pragma once

#include "engine/Component.h"
#include "engine/scene2d/RevealableText.h"

#include <cstdint>

// A typewriter reveal of its object's label: one more character every delayBetweenCarac seconds of game time.
class TextConsoleSimulatorBK : public engine::Component {
public:
    float delayBetweenCarac = 0.02f;
    bool activeAtOnEnable = false;
    // The label found at creation: the object's world label, or else its canvas one (kind 1 or 2; 0 for none).
    engine::RevealableText* m_TextComponent = nullptr;
    int32_t m_textObjectType = 0;

    void Reveal();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Coroutine RevealCharacters();
    engine::CoroutineHandle running_;
};

/*
 * Finds the object's label once in Awake, then reveals its characters from a coroutine that
 * OnEnable or a caller starts.
 */
#include "foundation/TextConsoleSimulatorBK.h"

#include "engine/GameObject.h"

void TextConsoleSimulatorBK::Awake() {
    engine::RevealableText* canvasLabel = nullptr;
    for (int32_t i = 0; i < gameObject()->componentCount(); ++i) {
        auto* label = dynamic_cast<engine::RevealableText*>(gameObject()->GetComponentAtIndex(i));
        if (!label) continue;
        if (label->isWorldLabel()) {
            m_TextComponent = label;
            m_textObjectType = 1;
            return;
        }
        // Only the first canvas label is kept, and the search goes on because a world label later
        // in the list wins.
        if (!canvasLabel) canvasLabel = label;
    }
    m_TextComponent = canvasLabel;
    m_textObjectType = canvasLabel ? 2 : 0;
}

void TextConsoleSimulatorBK::OnEnable() {
    if (activeAtOnEnable) Reveal();
}

void TextConsoleSimulatorBK::Reveal() {
    if (!m_TextComponent) return;
    StopCoroutine(running_); // a new reveal starts over
    running_ = StartCoroutine(RevealCharacters());
}

engine::Coroutine TextConsoleSimulatorBK::RevealCharacters() {
    const int32_t n = m_TextComponent->revealCharacterCount();
    // Not laid out yet: it stays fully shown.
    if (n <= 0) {
        m_TextComponent->setMaxVisibleCharacters(-1);
        co_return;
    }
    // With n = 3 the label shows 0, 1, then 2 characters, with a delay after each, and the final
    // -1 shows it whole.
    for (int32_t shown = 0; shown < n; ++shown) {
        m_TextComponent->setMaxVisibleCharacters(shown);
        co_await engine::WaitForSeconds{delayBetweenCarac};
    }
    m_TextComponent->setMaxVisibleCharacters(-1);
}

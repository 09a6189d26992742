/*
 * Ties event subscriptions to the time a component is enabled, and finds its rectangle and canvas.
 * OnEnable runs each stored maker for a token; OnDisable drops the tokens but keeps the makers, so
 * the next enable subscribes again.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

uint64_t UIBehaviour::epoch_ = 0;

UIBehaviour::UIBehaviour() { ++epoch_; }

UIBehaviour::~UIBehaviour() { ++epoch_; }

RectTransform* UIBehaviour::rectTransform() {
    if (!rect_ && gameObject()) rect_ = &EnsureRect(*gameObject());
    return rect_;
}

Canvas* UIBehaviour::canvas() const {
    if (!gameObject()) return nullptr;
    Canvas* found = nullptr;
    // The outermost canvas draws the tree.
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

void UIBehaviour::OnEnable() {
    enabledNow_ = true;
    // A subscriber that returns void leaves a null token, so it runs on every enable.
    for (Held& h : subscriptions_)
        if (!h.token) h.token = h.make();
}

void UIBehaviour::OnDisable() {
    enabledNow_ = false;
    // Released in reverse order of subscription.
    for (auto it = subscriptions_.rbegin(); it != subscriptions_.rend(); ++it) it->token.reset();
}

} // namespace engine::ui

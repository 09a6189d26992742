#pragma once

#include "engine/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::ui {

class RectTransform;
class Canvas;

// Base of every UI component. It gives the object's rectangle and holds event subscriptions for exactly the
// time the component is enabled: a panel that follows an event subscribes once, and is unsubscribed whenever it
// is disabled, deactivated or destroyed. Subclasses that override OnEnable or OnDisable call the base.
class UIBehaviour : public Component {
public:
    ~UIBehaviour() override;

    // The object's rectangle; one is added when the object has none.
    RectTransform* rectTransform();
    // The canvas this object draws on (the nearest one above it), or null.
    Canvas* canvas() const;

    // subscribe() runs each time the component is enabled (at once when it already is); what it returns (a
    // token that unsubscribes when destroyed) is kept until the component is disabled.
    template <class F>
    void SubscribeWhileEnabled(F subscribe) {
        auto make = [subscribe = std::move(subscribe)]() mutable -> std::shared_ptr<void> {
            using Token = decltype(subscribe());
            if constexpr (std::is_void_v<Token>) {
                subscribe();
                return nullptr;
            } else {
                return std::make_shared<Token>(subscribe());
            }
        };
        subscriptions_.push_back({std::move(make), nullptr});
        if (enabledNow_) subscriptions_.back().token = subscriptions_.back().make();
    }

    // Bumped whenever a UI component is created or destroyed, so cached component lookups know to refresh.
    static uint64_t epoch() { return epoch_; }
    static void InvalidateComponentCaches() { ++epoch_; }

protected:
    UIBehaviour();
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Held {
        std::function<std::shared_ptr<void>()> make;
        std::shared_ptr<void> token;
    };
    std::vector<Held> subscriptions_;
    RectTransform* rect_ = nullptr;
    bool enabledNow_ = false;
    static uint64_t epoch_;
};

} // namespace engine::ui

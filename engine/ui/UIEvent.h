#pragma once

#include "engine/SafeCall.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::ui {

// A widget's event: listeners in the order they were added. Listeners may be added, removed or replaced at run
// time, also from inside a listener (a change takes effect from the next Invoke). A listener that throws is
// logged and the others still run.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int32_t AddListener(Listener listener) {
        if (!listener) return 0;
        auto list = writable();
        const int32_t id = ++nextId_;
        list->push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void RemoveListener(int32_t id) {
        if (!listeners_) return;
        auto list = writable();
        std::erase_if(*list, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.reset(); }
    // Drops every listener, then adds this one: the usual way to rebind a control.
    int32_t SetListener(Listener listener) {
        RemoveAllListeners();
        return AddListener(std::move(listener));
    }
    size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }

    void Invoke(Args... args) const {
        // The snapshot keeps the list alive while a listener replaces it.
        const std::shared_ptr<const std::vector<Entry>> snapshot = listeners_;
        if (!snapshot) return;
        for (const Entry& e : *snapshot)
            SafeInvoke("a UI event listener", [&] { (*e.fn)(args...); });
    }

private:
    struct Entry {
        int32_t id;
        std::shared_ptr<Listener> fn;
    };
    // Copy on write, so a listener that edits the list does not disturb the Invoke walking it.
    std::shared_ptr<std::vector<Entry>> writable() {
        if (!listeners_) {
            listeners_ = std::make_shared<std::vector<Entry>>();
        } else if (listeners_.use_count() > 1) {
            listeners_ = std::make_shared<std::vector<Entry>>(*listeners_);
        }
        return listeners_;
    }

    std::shared_ptr<std::vector<Entry>> listeners_;
    int32_t nextId_ = 0;
};

} // namespace engine::ui

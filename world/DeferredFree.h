#pragma once

#include <memory>
#include <vector>

// Objects taken out of the world during a frame (a removed structure, a dead inhabitant, a destroyed planet) may
// still be held by the hub's raise in progress, the production schedule or a view until the frame ends. They are
// retired here and freed together at the end of the frame (the game controller flushes through the engine's
// end-of-frame hook; tests flush by hand).
class DeferredFree {
public:
    template <typename T>
    static void Retire(std::unique_ptr<T> object) {
        if (object) pending().emplace_back(std::shared_ptr<T>(std::move(object)));
    }
    template <typename T>
    static void Retire(std::shared_ptr<T> object) {
        if (object) pending().emplace_back(std::move(object));
    }

    // Frees everything retired so far. Destructors may retire more; those go too.
    static void Flush();
    static std::size_t PendingCount() { return pending().size(); }

private:
    static std::vector<std::shared_ptr<void>>& pending();
};

#pragma once

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

// In-place shuffle of any list. It draws from a generator of its own, seeded with the millisecond of the
// clock, and leaves the game's shared generator alone.
class ListExtension {
public:
    // Where the millisecond comes from. Seeded runs (tests, replays) replace it so shuffles repeat.
    using MillisecondSource = int32_t (*)();
    static int32_t systemMillisecond() {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
    }
    static inline MillisecondSource millisecondSource = &systemMillisecond;

    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        Shuffle(list, millisecondSource ? millisecondSource() % 1000 : systemMillisecond());
    }

    // The same with a given millisecond (0..999): two shuffles with one seed give one permutation.
    template <typename T>
    static void Shuffle(std::vector<T>& list, int32_t millisecond) {
        uint32_t state = static_cast<uint32_t>(millisecond) * 2654435761u + 0x9E3779B9u;
        if (state == 0) state = 1;
        auto next = [&state] {
            // xorshift32.
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            return state;
        };
        size_t n = list.size();
        while (n > 1) {
            const size_t k = next() % n;
            using std::swap;
            swap(list[k], list[n - 1]);
            --n;
        }
    }
};

#pragma once

#include <string>
#include <string_view>

class ResourceSO;

// Links from the records and tables to the content holder and the text dictionary, set by their owners at start.
struct ContentLinks {
    // The resource table in use: resource states and score values are read from it.
    static inline const ResourceSO* resourceTable = nullptr;
    // Text of a key in the chosen language; when unset, a key stands for its own text.
    static inline std::string (*localise)(std::string_view key) = nullptr;

    static std::string getString(std::string_view key) { return localise ? localise(key) : std::string(key); }
};

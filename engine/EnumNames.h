#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Helpers to declare an engine enumeration and its name table from one X-macro list, so the two cannot drift.
// (The ENGINE_ prefix keeps them apart from the game's own TERRAMUND_ENUM_* helpers in foundation/.)
//
//   #define MY_COLOURS(X) X(RED, 0) X(GREEN, 1)
//   enum class COLOUR : int32_t { MY_COLOURS(ENGINE_ENUM_MEMBER) };
//   static constexpr std::array<std::string_view, 0 MY_COLOURS(ENGINE_ENUM_COUNT)> COLOUR_NAMES{
//       MY_COLOURS(ENGINE_ENUM_NAME)};
#define ENGINE_ENUM_MEMBER(name, value) name = value,
#define ENGINE_ENUM_NAME(name, value) std::string_view{#name},
#define ENGINE_ENUM_COUNT(name, value) +1

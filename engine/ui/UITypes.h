/*
 * Defines where content sits in a rectangle, as a nine-way anchor and a horizontal alignment, each
 * list also filling an array of names. Anchor values run row by row, three to a row, so value % 3
 * is the column and value / 3 the row; a reordered list would break the functions below.
 */
#pragma once

#include "engine/EnumNames.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace engine::ui {

// Where content sits in its rectangle: text in a label, children in a layout group.
#define ENGINE_UI_TEXT_ANCHORS(X)                                                                          \
    X(UpperLeft, 0) X(UpperCenter, 1) X(UpperRight, 2) X(MiddleLeft, 3) X(MiddleCenter, 4) X(MiddleRight, 5) \
    X(LowerLeft, 6) X(LowerCenter, 7) X(LowerRight, 8)
enum class TextAnchor : uint8_t { ENGINE_UI_TEXT_ANCHORS(ENGINE_ENUM_MEMBER) };
inline constexpr std::array<std::string_view, 0 ENGINE_UI_TEXT_ANCHORS(ENGINE_ENUM_COUNT)> TextAnchorNames{
    ENGINE_UI_TEXT_ANCHORS(ENGINE_ENUM_NAME)};
#undef ENGINE_UI_TEXT_ANCHORS

#define ENGINE_UI_HORIZONTAL_ALIGNMENTS(X) X(Left, 0) X(Center, 1) X(Right, 2)
enum class HorizontalAlignment : uint8_t { ENGINE_UI_HORIZONTAL_ALIGNMENTS(ENGINE_ENUM_MEMBER) };
inline constexpr std::array<std::string_view, 0 ENGINE_UI_HORIZONTAL_ALIGNMENTS(ENGINE_ENUM_COUNT)>
    HorizontalAlignmentNames{ENGINE_UI_HORIZONTAL_ALIGNMENTS(ENGINE_ENUM_NAME)};
#undef ENGINE_UI_HORIZONTAL_ALIGNMENTS

// 0 left, 0.5 centre, 1 right.
constexpr float HorizontalFactor(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 top, 0.5 middle, 1 bottom (measured downwards).
constexpr float VerticalFactor(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }
// LowerCenter is 7, and 7 % 3 = 1 gives Center. HorizontalAlignment has to keep Left, Center,
// Right as 0, 1, 2.
constexpr HorizontalAlignment HorizontalOf(TextAnchor a) {
    return static_cast<HorizontalAlignment>(static_cast<int>(a) % 3);
}

} // namespace engine::ui

#pragma once

#include "save/GameSheet.h"

namespace savetest {

// A sheet whose every field holds a value of its own (no default left), with a slot of each structure kind, a
// planet with a faction, a PLANET interest point and background elements.
GameSheet everyFieldSheet();

// Field by field, every record.
void expectSameSheet(const GameSheet& a, const GameSheet& b);

} // namespace savetest

// The main window's calculator state, which outlives every request.
#pragma once

#include "core/formulas.h"

#include <cstdint>

namespace Tovan {

// All zero when the window is created.
struct CalculatorState {
    std::int16_t EditIndex = 0; // picked line of the parts list, -1 for none
    PartList Parts;             // parts of the latest PR request
    std::int16_t OperandM = 0;  // m of the latest request
    std::int16_t OperandN = 0;  // n of the latest request
};

} // namespace Tovan

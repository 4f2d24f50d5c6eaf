/*
 * Range checks behind the 16-bit and double steps: a value that fits comes back unchanged, while
 * 32768 or an infinity throws instead of passing on.
 */
#include "core/checked.h"

#include "core/errors.h"

#include <cmath>
#include <limits>

namespace Tovan::Checked {

std::int16_t Narrow16(std::int64_t value)
{
    if (value < std::numeric_limits<std::int16_t>::min()
        || value > std::numeric_limits<std::int16_t>::max())
        throw IntegerOverflowError();
    return static_cast<std::int16_t>(value);
}

double Finite(double result)
{
    if (!std::isfinite(result))
        throw OverflowError();
    return result;
}

} // namespace Tovan::Checked

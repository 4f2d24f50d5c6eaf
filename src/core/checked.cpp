/*
 * Raises the errors of failed checks: integers outside 16 bits, non-finite doubles.
 */
#include "core/checked.h"

#include "core/errors.h"

namespace Tovan::Checked {

void ThrowIntegerOverflow()
{
    throw IntegerOverflowError();
}

void ThrowOverflow()
{
    throw OverflowError();
}

} // namespace Tovan::Checked

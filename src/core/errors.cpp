/*
 * Gives each error its fixed what() text; IntegerOverflowError shares OverflowError's.
 */
#include "core/errors.h"

namespace Tovan {

OverflowError::OverflowError() : Error("Overflow") {}
SubscriptError::SubscriptError() : Error("Subscript out of range") {}
ConversionError::ConversionError() : Error("Type mismatch") {}

} // namespace Tovan

// Runs a call into the program and records what it gave: its value, or the
// kind of error it raised. Any other exception escapes and fails the run.
#pragma once

#include "core/formulas.h"
#include "reference.h"

namespace Reference {

template <typename F> auto Observe(F call) -> Outcome<decltype(call())>
{
    try {
        return {Kind::Value, call()};
    } catch (const Tovan::OverflowError &) {
        return {Kind::Overflow};
    } catch (const Tovan::SubscriptError &) {
        return {Kind::Subscript};
    } catch (const Tovan::ConversionError &) {
        return {Kind::Conversion};
    }
}

} // namespace Reference

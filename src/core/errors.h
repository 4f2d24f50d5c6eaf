// The errors of the calculators: a text that is not a number, a 16-bit or
// double result outside its range, a part index outside 1..9. They travel
// as exceptions derived from Tovan::Error, from the step that fails to the
// request that called it.
#pragma once

#include <stdexcept>

namespace Tovan {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A 16-bit or double result outside its range.
class OverflowError : public Error {
public:
    OverflowError();
};

// The overflow of a 16-bit step, told apart from the double range's.
class IntegerOverflowError : public OverflowError {
public:
    using OverflowError::OverflowError;
};

// A part index outside 1..9.
class SubscriptError : public Error {
public:
    SubscriptError();
};

// A text that is not a number.
class ConversionError : public Error {
public:
    ConversionError();
};

} // namespace Tovan

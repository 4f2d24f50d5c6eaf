// Reference versions of the rules the fuzz targets check the program
// against, written straight from the rules and sharing no code with the
// program: the operand conversion, Number text and the counting formulas,
// step by step in their fixed order. Each reports its outcome as a value,
// so that a target compares outcomes and error kinds alike.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace Reference {

[[noreturn]] inline void Fail()
{
    std::abort();
}

inline void Check(bool condition)
{
    if (!condition)
        Fail();
}

enum class Kind { Value, Conversion, Overflow, Subscript };

template <typename T> struct Outcome {
    Kind kind = Kind::Value;
    T value{};
};

// An operand: optional blanks (space, tab), one optional sign, one or more
// ASCII digits, optional blanks, and at most one line break at the very end
// (LF, CR or CR LF: a pasted spreadsheet cell). Anything else is the
// conversion error; a
// well-formed number outside 32 bits, or outside 16 bits, the overflow error.
inline Outcome<int> ConvertOperand(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    while (i < text.size() && blank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t digitsStart = i;
    while (i < text.size() && digit(text[i]))
        ++i;
    std::string_view digits = text.substr(digitsStart, i - digitsStart);
    while (i < text.size() && blank(text[i]))
        ++i;
    const std::string_view end = text.substr(i);
    if (end == "\n" || end == "\r" || end == "\r\n")
        i = text.size();
    if (digits.empty() || i != text.size())
        return {Kind::Conversion};
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    if (digits.size() > 10) // beyond any 32-bit value
        return {Kind::Overflow};
    long long magnitude = 0;
    for (char c : digits)
        magnitude = magnitude * 10 + (c - '0');
    const long long value = negative ? -magnitude : magnitude;
    if (value < -32768 || value > 32767)
        return {Kind::Overflow};
    return {Kind::Value, static_cast<int>(value)};
}

// Number text: " " or "-", then the value rounded to 15 significant digits,
// plain below 1e15 (no trailing zeros, no point without a fraction), in
// exponent form "d.ddd" "E+" exponent from 1e15 on.
inline std::string NumberText(double value)
{
    if (value == 0)
        return " 0";
    std::string text = std::signbit(value) ? "-" : " ";
    char scientific[64];
    std::snprintf(scientific, sizeof scientific, "%.14e", std::fabs(value));
    std::string digits;
    digits += scientific[0];
    digits.append(scientific + 2, 14);
    const int exponent = std::atoi(scientific + 17);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (exponent >= 15) {
        text += digits[0];
        if (digits.size() > 1)
            text += "." + digits.substr(1);
        return text + "E+" + std::to_string(exponent);
    }
    if (exponent < 0)
        return text + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole)
        return text + digits + std::string(whole - digits.size(), '0');
    return text + digits.substr(0, whole) + "." + digits.substr(whole);
}

// A count's text: NumberText's in exponent form, and below it the whole
// count, exactDigits(), where the double may carry a fraction.
template <class ExactDigits> std::string CountText(double value, ExactDigits &&exactDigits)
{
    const std::string text = NumberText(value);
    if (text.find('E') != std::string::npos)
        return text;
    return " " + exactDigits();
}

// The counting formulas. Every 16-bit step and every double step is checked
// at once; the first failing step decides the outcome.
namespace Formulas {

struct Overflow {};
struct Subscript {};

inline int Step16(long value)
{
    if (value < -32768 || value > 32767)
        throw Overflow{};
    return static_cast<int>(value);
}

inline double StepDouble(double value)
{
    if (!std::isfinite(value))
        throw Overflow{};
    return value;
}

inline int SmallerOf(int a, int b)
{
    return b < a ? b : a;
}

inline double Factorial(int n)
{
    double result = 1.0;
    for (int i = 2; i <= n; i = Step16(long{i} + 1))
        result = StepDouble(static_cast<double>(i) * result);
    return result;
}

inline double FallingProduct(int m, int n)
{
    int d = Step16(long{m} - n);
    d = Step16(long{d} + 1);
    double result = d;
    const double limit = m;
    int c = Step16(long{m} - n);
    c = Step16(long{c} + 2);
    double counter = c;
    while (counter <= limit) {
        result = StepDouble(result * counter);
        counter = StepDouble(counter + 1.0);
    }
    return result;
}

inline double Binomial(int m, int n)
{
    if (n == 0)
        return 1.0;
    const double f = Factorial(n);
    const double p = FallingProduct(m, n);
    return StepDouble(p / f);
}

inline double MultisetCount(int m, int n)
{
    int s = Step16(long{m} + n);
    s = Step16(long{s} - 1);
    const double limit = s;
    double result = m;
    const int c = Step16(long{m} + 1);
    double counter = c;
    while (counter <= limit) {
        result = StepDouble(result * counter);
        counter = StepDouble(counter + 1.0);
    }
    const double f = Factorial(n);
    return StepDouble(result / f);
}

// parts[0..8] are n(1)..n(9); k may be anything a 16-bit value holds.
inline double Multinomial(int m, int k, const int (&parts)[9])
{
    double result = Factorial(m);
    for (int i = 1; i <= k; i = Step16(long{i} + 1)) {
        if (i < 1 || i > 9)
            throw Subscript{};
        result = StepDouble(result / Factorial(parts[i - 1]));
    }
    return result;
}

// Runs one formula and turns its error into an outcome.
template <typename F> Outcome<double> Evaluate(F formula)
{
    try {
        return {Kind::Value, formula()};
    } catch (const Overflow &) {
        return {Kind::Overflow};
    } catch (const Subscript &) {
        return {Kind::Subscript};
    }
}

} // namespace Formulas

} // namespace Reference

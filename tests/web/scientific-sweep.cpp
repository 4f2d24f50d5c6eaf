// The fifteen-digit texts that number texts are made of, for the doubles of
// every binade (the least, the greatest and random significands), ties of
// the sixteenth digit and random bit patterns, one per line: the native
// build writes them with std::to_chars, the WebAssembly build with its C
// library's snprintf, and the two outputs must be the same.
#include "core/scientific.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

// std::bit_cast, which emscripten's libc++ lacks.
double FromBits(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void Write(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return;
    char buffer[Tovan::scientificBufferSize];
    const std::size_t size = Tovan::WriteScientific(value, buffer);
    std::fwrite(buffer, 1, size, stdout);
    std::fputc('\n', stdout);
}

} // namespace

int main()
{
    std::mt19937_64 random(1074);
    constexpr std::uint64_t significand = (std::uint64_t{1} << 52) - 1;
    for (std::uint64_t exponent = 0; exponent < 2047; ++exponent) {
        const std::uint64_t binade = exponent << 52;
        for (const std::uint64_t low : {std::uint64_t{1}, significand, significand / 2})
            Write(FromBits(binade | low));
        for (int i = 0; i < 100; ++i)
            Write(FromBits(binade | (random() & significand)));
    }
    // head.5 from 1E+14 up and whole ties below 2^53, with their neighbours.
    for (int i = 0; i < 50000; ++i) {
        const std::uint64_t head = 100000000000000 + random() % 900000000000000;
        for (const double offset : {0.25, 0.5, 0.75})
            Write(static_cast<double>(head) + offset);
        const std::uint64_t tie = (100000000000000 + random() % 800000000000000) * 10 + 5;
        for (const std::uint64_t near : {tie - 1, tie, tie + 1})
            Write(static_cast<double>(near));
    }
    for (int i = 0; i < 500000; ++i)
        Write(FromBits(random() & ~(std::uint64_t{1} << 63)));
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// What the exact values cost beside the double path the window runs: a whole
// binomial row and a PR of nine parts, each the double request and then the
// exact values of the same request, and the largest single results.
#include "core/exactvalues.h"
#include "core/requests.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Tovan;

const std::vector<std::string> nineParts{"18", "19", "19", "19", "19", "19", "19", "19", "19"};

void RowDouble(benchmark::State &run)
{
    CalculatorState state;
    RowLines row;
    for (auto _ : run) {
        Request(SectionOf(Section::Row), {{}, "170", {}}, state, {nullptr, &row});
        benchmark::DoNotOptimize(row.lines.data());
    }
}

void RowExact(benchmark::State &run)
{
    for (auto _ : run)
        benchmark::DoNotOptimize(ExactBinomialRow(170));
}

void PartsDouble(benchmark::State &run)
{
    CalculatorState state;
    for (auto _ : run)
        benchmark::DoNotOptimize(Request(SectionOf(Section::PR), {"170", {}, nineParts}, state));
}

void PartsExact(benchmark::State &run)
{
    CalculatorState state;
    const SectionRule &rule = SectionOf(Section::PR);
    Request(rule, {"170", {}, nineParts}, state);
    for (auto _ : run)
        benchmark::DoNotOptimize(ExactCount(rule, OperandsOf(rule, state)));
}

// The largest exact results of the single-result sections.
void SingleExact(benchmark::State &run, Section section, std::int16_t m, std::int16_t n)
{
    CalculatorState state;
    state.OperandM = m;
    state.OperandN = n;
    const SectionRule &rule = SectionOf(section);
    for (auto _ : run)
        benchmark::DoNotOptimize(ExactCount(rule, OperandsOf(rule, state)));
}

} // namespace

BENCHMARK(RowDouble)->Name("row 170, double request")->Unit(benchmark::kMicrosecond);
BENCHMARK(RowExact)->Name("row 170, exact values")->Unit(benchmark::kMicrosecond);
BENCHMARK(PartsDouble)->Name("PR 170 in 9 parts, double request")->Unit(benchmark::kMicrosecond);
BENCHMARK(PartsExact)->Name("PR 170 in 9 parts, exact value")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SingleExact, v, Section::V, 32767, 68)
    ->Name("V 32767 68, exact value")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SingleExact, vr, Section::VR, 2, 1023)
    ->Name("VR 2 1023, exact value")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SingleExact, p, Section::P, 0, 170)
    ->Name("P 170, exact value")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SingleExact, cr, Section::CR, 32699, 68)
    ->Name("CR 32699 68, exact value")
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// tovan-count's command line, any list of arguments, against the rules of
// the command written out here: which lists are usage errors (status 2),
// which requests are refused (1) and what a request prints (0), by the
// reference formulas; with --exact, only the operands' checks refuse, and
// the digits agree with the double count wherever that one exists. "steps"
// and "list" refuse as --exact does, and a list has as many lines as its
// count.
//
// Input: the arguments, separated by NUL bytes. Lists that name --file (a
// file of the machine's) are left out, and so are exact requests, workings
// and lists with an operand above 3000, whose digits take long to print,
// and lists of more than 20,000 lines.
#include "core/countcommand.h"
#include "core/exactcounts.h"
#include "reference.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Reference::Check;
using Reference::Kind;
namespace R = Reference::Formulas;

enum class Expect { Help, Version, Sheet, Usage, Refused, Counted };
// What a request prints: its count, its working ("steps") or the
// arrangements it counts ("list").
enum class Mode { Count, Steps, List };

struct Prediction {
    Prediction(Expect expect = Expect::Usage) : expect(expect) {}
    Prediction(Expect expect, std::string out, std::vector<double> values)
        : expect(expect), out(std::move(out)), values(std::move(values))
    {
    }

    Expect expect;
    std::string out; // the shown counts, for a double request
    std::vector<double> values;
    Mode mode = Mode::Count;
};

std::string Lower(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The window's request, without --exact: its counts, or its refusal. A
// count below the exponent form is whole: exactOf(i) gives its digits.
Prediction Counted(const std::vector<double> &values, bool row,
                   const std::function<Tovan::Exact::Integer(std::size_t i)> &exactOf)
{
    Prediction prediction{Expect::Counted, {}, values};
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (row)
            prediction.out += std::to_string(i) + "\t";
        prediction.out +=
            Reference::CountText(values[i], [&] { return Tovan::Exact::Decimal(exactOf(i)); })
                .substr(1)
            + "\n";
    }
    return prediction;
}

struct Operand {
    bool converts = false;
    int value = 0;
};

Operand Convert(const std::string &text)
{
    const Reference::Outcome<int> outcome = Reference::ConvertOperand(text);
    return {outcome.kind == Kind::Value, outcome.value};
}

Prediction Request(const std::string &section, const std::vector<std::string> &operands, bool exact)
{
    const Prediction refused{Expect::Refused, {}, {}};
    const Prediction beyond{Expect::Counted, {}, {}}; // --exact counts past the double range
    if (section == "pr") {
        const Operand m = Convert(operands[0]);
        if (!m.converts || m.value < 1)
            return refused;
        const std::size_t k = operands.size() - 1;
        if (k > 9)
            return refused; // the tenth line fails whatever it holds
        int parts[9] = {};
        long sum = 0;
        for (std::size_t i = 0; i < k; ++i) {
            const Operand part = Convert(operands[i + 1]);
            if (!part.converts || part.value < 1)
                return refused;
            parts[i] = part.value;
            sum += part.value;
            if (sum > 32767)
                return refused;
        }
        if (sum != m.value)
            return refused;
        const auto count =
            R::Evaluate([&] { return R::Multinomial(m.value, static_cast<int>(k), parts); });
        if (count.kind != Kind::Value)
            return exact ? beyond : refused;
        return Counted({count.value}, false, [&](std::size_t) {
            return Tovan::Exact::Multinomial(m.value, std::span<const int>(parts, k));
        });
    }
    const bool readsM = section != "p" && section != "row";
    const Operand m = readsM ? Convert(operands[0]) : Operand{true, 0};
    if (!m.converts)
        return refused;
    const Operand n = Convert(operands.back());
    if (!n.converts)
        return refused;
    const int a = m.value;
    const int b = n.value;
    bool rejects = false;
    if (section == "v")
        rejects = a < b || b <= 0;
    else if (section == "p" || section == "row")
        rejects = b <= 0;
    else
        rejects = a <= 0 || b <= 0;
    if (rejects)
        return refused;
    std::vector<double> values;
    const auto count = R::Evaluate([&] {
        if (section == "row") {
            R::Step16(long{b} + 1);
            for (int i = 0; i <= b; i = R::Step16(long{i} + 1))
                values.push_back(R::Binomial(b, i));
            return 0.0;
        }
        double value = 0;
        if (section == "v")
            value = R::FallingProduct(a, b);
        else if (section == "vr")
            value = R::StepDouble(std::pow(static_cast<double>(a), static_cast<double>(b)));
        else if (section == "p")
            value = R::Factorial(b);
        else if (section == "c")
            value = R::Binomial(a, b);
        else
            value = R::MultisetCount(a, b);
        values.push_back(value);
        return value;
    });
    if (count.kind != Kind::Value)
        return exact ? beyond : refused;
    return Counted(values, section == "row", [&](std::size_t i) {
        if (section == "row")
            return Tovan::Exact::Binomial(b, static_cast<int>(i));
        if (section == "v")
            return Tovan::Exact::Variations(a, b);
        if (section == "vr")
            return Tovan::Exact::Power(a, b);
        if (section == "p")
            return Tovan::Exact::Factorial(b);
        if (section == "c")
            return Tovan::Exact::Binomial(a, b);
        return Tovan::Exact::MultisetCount(a, b);
    });
}

Prediction Predict(const std::vector<std::string> &arguments, bool &exact)
{
    std::vector<std::string> positional;
    bool fromInput = false;
    bool ended = false;
    for (const std::string &argument : arguments) {
        if (ended)
            positional.push_back(argument);
        else if (argument == "--")
            ended = true;
        else if (argument == "--exact")
            exact = true;
        else if (argument == "--help" || argument == "-h" || argument == "/?")
            return {Expect::Help};
        else if (argument == "--version" || argument == "-V")
            return {Expect::Version};
        else if (argument == "-")
            fromInput = true;
        else if (argument.rfind("--", 0) == 0)
            return {Expect::Usage};
        else
            positional.push_back(argument);
    }
    if (fromInput)
        return {positional.empty() ? Expect::Sheet : Expect::Usage};
    // "steps" or "list", as written, before the section.
    Mode mode = Mode::Count;
    if (!positional.empty() && (positional.front() == "steps" || positional.front() == "list")) {
        mode = positional.front() == "steps" ? Mode::Steps : Mode::List;
        positional.erase(positional.begin());
    }
    if (positional.empty())
        return {Expect::Usage};
    const std::string section = Lower(positional.front());
    const std::vector<std::string> operands(positional.begin() + 1, positional.end());
    const std::size_t wanted = section == "p" || section == "row" ? 1 : section == "pr" ? 0 : 2;
    const bool known = section == "v" || section == "vr" || section == "p" || section == "pr"
                       || section == "c" || section == "cr" || section == "row";
    if (!known || (section == "pr" ? operands.size() < 2 : operands.size() != wanted))
        return {Expect::Usage};
    if (mode == Mode::List && section == "row")
        return {Expect::Usage}; // a row has nothing to list
    // The working and the arrangements go by the exact counts.
    Prediction prediction = Request(section, operands, exact || mode != Mode::Count);
    prediction.mode = mode;
    return prediction;
}

bool OneMessageLine(const std::string &text)
{
    return text.rfind("tovan-count: ", 0) == 0 && !text.empty() && text.back() == '\n'
           && std::count(text.begin(), text.end(), '\n') == 1
           && text.find('\r') == std::string::npos;
}

// The digits of an exact count, checked against the double count, if any.
void CheckDigits(const std::string &digits, const double *rounded)
{
    Check(!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos);
    Check(digits.size() == 1 || digits.front() != '0');
    if (!rounded)
        return;
    const long double exact = std::strtold(digits.c_str(), nullptr);
    Check(std::fabs(exact - *rounded) <= exact * 1e-9L);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[i]);
    }
    if (size == 0)
        arguments.clear();
    if (std::find(arguments.begin(), arguments.end(), "--file") != arguments.end())
        return 0;
    bool exact = false;
    const Prediction prediction = Predict(arguments, exact);
    // A list as long as its count: only short ones are made.
    if (prediction.mode == Mode::List && prediction.expect == Expect::Counted
        && (prediction.values.empty() || prediction.values.front() > 20000))
        return 0;
    if ((exact || prediction.mode != Mode::Count) && prediction.expect != Expect::Usage)
        for (const std::string &argument : arguments) {
            const Reference::Outcome<int> operand = Reference::ConvertOperand(argument);
            if (operand.kind == Kind::Value && operand.value > 3000)
                return 0;
        }

    std::istringstream in; // an empty worksheet
    std::ostringstream out;
    std::ostringstream err;
    const int status = Tovan::Count::Run(arguments, in, out, err);
    const std::string printed = out.str();
    const std::string warned = err.str();
    switch (prediction.expect) {
    case Expect::Help:
        Check(status == 0 && printed.rfind("Ús: tovan-count", 0) == 0 && warned.empty());
        break;
    case Expect::Version:
        Check(status == 0 && printed.rfind("tovan-count ", 0) == 0 && warned.empty());
        break;
    case Expect::Sheet:
        Check(status == 0 && printed.empty() && warned.empty());
        break;
    case Expect::Usage:
        Check(status == 2 && printed.empty() && warned.rfind("tovan-count: ", 0) == 0
              && warned.find("Vegeu «tovan-count --help».\n") != std::string::npos);
        break;
    case Expect::Refused:
        Check(status == 1 && printed.empty() && OneMessageLine(warned));
        break;
    case Expect::Counted:
        Check(status == 0 && warned.empty());
        if (prediction.mode != Mode::Count) {
            // The working: lines of text; the list: one line per arrangement
            // (none for C(m,n) with n > m).
            Check(printed.empty() || printed.back() == '\n');
            if (prediction.mode == Mode::List)
                Check(static_cast<double>(std::count(printed.begin(), printed.end(), '\n'))
                      == prediction.values.front());
            else
                Check(!printed.empty());
            break;
        }
        if (!exact) {
            Check(printed == prediction.out);
            break;
        }
        // Every line an exact count, the row's after its index.
        std::istringstream lines(printed);
        std::string line;
        std::size_t index = 0;
        while (std::getline(lines, line)) {
            const std::size_t tab = line.find('\t');
            std::string digits = line;
            if (tab != std::string::npos) {
                Check(line.substr(0, tab) == std::to_string(index));
                digits = line.substr(tab + 1);
            }
            CheckDigits(digits,
                        index < prediction.values.size() ? &prediction.values[index] : nullptr);
            ++index;
        }
        Check(index >= 1 && printed.back() == '\n');
        Check(prediction.values.empty() || index == prediction.values.size());
        break;
    }
    return 0;
}

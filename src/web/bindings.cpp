// The module that web/core.js loads: one C entry point into the page's
// session. A call is its operation's name and its arguments, texts in
// UTF-8 separated by zero bytes; the answer is a JSON text, kept until the
// next call. Plain C functions need no code made at run time (embind's
// would need eval), so the page's Content-Security-Policy can forbid it.
#include "web/json.h"
#include "web/session.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <cstddef>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Tovan::Web::Json;
using Tovan::Web::PageTexts;
using Tovan::Web::Session;

Session &ThePage()
{
    static Session session;
    return session;
}

std::string answer;

// The arguments of a call, read in order.
class Arguments {
public:
    Arguments(const char *data, std::size_t size) : rest(data, size) {}

    std::string text()
    {
        const std::size_t end = rest.find('\0');
        std::string field(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        return field;
    }
    int number()
    {
        const std::string field = text();
        int value = 0;
        std::from_chars(field.data(), field.data() + field.size(), value);
        return value;
    }
    double wholeNumber()
    {
        const std::string field = text();
        double value = 0;
        for (const char c : field) {
            if (c < '0' || c > '9')
                return 0;
            value = value * 10 + (c - '0');
        }
        return value;
    }
    bool truth() { return text() == "1"; }
    // m, n, whether the page gives parts of its own, then its parts: the
    // rest of the call.
    PageTexts texts()
    {
        PageTexts texts;
        texts.m = text();
        texts.n = text();
        texts.ownParts = truth();
        while (texts.ownParts && !rest.empty())
            texts.parts.push_back(text());
        return texts;
    }
    std::vector<int> numbers()
    {
        std::vector<int> all;
        while (!rest.empty())
            all.push_back(number());
        return all;
    }

private:
    std::string_view rest;
};

std::string Truth(bool value)
{
    return value ? "true" : "false";
}

std::string Call(Arguments &call)
{
    Session &page = ThePage();
    const std::string operation = call.text();
    if (operation == "version")
        return Json().value(TOVAN_VERSION).text();
    if (operation == "sections")
        return page.sections();
    if (operation == "press") {
        const std::string section = call.text();
        return page.press(section, call.texts());
    }
    if (operation == "exactCount") {
        const std::string section = call.text();
        return page.exactCount(section, call.texts());
    }
    if (operation == "showsCurrent") {
        const std::string section = call.text(), boxText = call.text();
        return Truth(page.showsCurrent(section, boxText, call.texts()));
    }
    if (operation == "rowLength")
        return std::to_string(page.rowLength());
    if (operation == "rowHeightTwips")
        return std::to_string(page.rowHeightTwips());
    if (operation == "rowLines") {
        const int first = call.number();
        return page.rowLines(first, call.number());
    }
    if (operation == "rowTable") {
        const bool exact = call.truth();
        return Json().value(page.rowTable(exact, call.numbers())).text();
    }
    if (operation == "rowHasExactCounts")
        return Truth(page.rowHasExactCounts());
    if (operation == "calculation" || operation == "calculationText") {
        const std::string section = call.text(), boxText = call.text();
        const int rowLine = call.number();
        const PageTexts texts = call.texts();
        return operation == "calculation" ? page.calculation(section, boxText, texts, rowLine)
                                          : page.calculationText(section, boxText, texts, rowLine);
    }
    if (operation == "arrangements") {
        const std::string section = call.text(), boxText = call.text();
        const int rowLine = call.number();
        const double first = call.wholeNumber();
        const int count = call.number();
        return page.arrangements(section, boxText, call.texts(), first, count, rowLine);
    }
    if (operation == "parts")
        return page.parts();
    if (operation == "pick")
        return page.pick(call.number());
    if (operation == "enter")
        return page.enter(call.text());
    if (operation == "edited")
        return page.edited(call.text());
    if (operation == "emptyList")
        return page.emptyList();
    if (operation == "answer")
        return page.answer(call.truth());
    return Json().beginObject().key("error").value("no operation " + operation).endObject().text();
}

} // namespace

extern "C" {

// The answer's text, ending in a zero byte; its size is tovan_answer_size().
EMSCRIPTEN_KEEPALIVE const char *tovan_call(const char *data, int size)
{
    try {
        Arguments call(data, size > 0 ? static_cast<std::size_t>(size) : 0);
        answer = Call(call);
    } catch (const std::exception &failure) {
        // Out of memory, most likely: the page says so rather than stop.
        answer.clear();
        answer = Json().beginObject().key("error").value(failure.what()).endObject().text();
    }
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int tovan_answer_size()
{
    return static_cast<int>(answer.size());
}
}

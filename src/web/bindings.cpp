// The module that web/core.js loads: the session's calls under the names
// core.js uses. Texts cross as strings, the parts and positions as lists;
// every answer but a truth or a count is a JSON text.
#include "web/session.h"

#include <emscripten/bind.h>

#include <string>
#include <vector>

namespace {

using Tovan::Web::PageTexts;
using Tovan::Web::Session;

PageTexts Texts(const std::string &m, const std::string &n, const std::vector<std::string> &parts,
                bool ownParts)
{
    return {m, n, parts, ownParts};
}

std::string Version()
{
    return TOVAN_VERSION;
}

std::string Press(Session &session, const std::string &section, const std::string &m,
                  const std::string &n, const std::vector<std::string> &parts, bool ownParts)
{
    return session.press(section, Texts(m, n, parts, ownParts));
}

bool ShowsCurrent(const Session &session, const std::string &section, const std::string &boxText,
                  const std::string &m, const std::string &n, const std::vector<std::string> &parts,
                  bool ownParts)
{
    return session.showsCurrent(section, boxText, Texts(m, n, parts, ownParts));
}

std::string ExactCount(const Session &session, const std::string &section, const std::string &m,
                       const std::string &n, const std::vector<std::string> &parts, bool ownParts)
{
    return session.exactCount(section, Texts(m, n, parts, ownParts));
}

std::string Calculation(const Session &session, const std::string &section,
                        const std::string &boxText, const std::string &m, const std::string &n,
                        const std::vector<std::string> &parts, bool ownParts, int rowLine)
{
    return session.calculation(section, boxText, Texts(m, n, parts, ownParts), rowLine);
}

std::string Arrangements(const Session &session, const std::string &section,
                         const std::string &boxText, const std::string &m, const std::string &n,
                         const std::vector<std::string> &parts, bool ownParts, double first,
                         int count, int rowLine)
{
    return session.arrangements(section, boxText, Texts(m, n, parts, ownParts), first, count,
                                rowLine);
}

std::string CalculationText(const Session &session, const std::string &section,
                            const std::string &boxText, const std::string &m, const std::string &n,
                            const std::vector<std::string> &parts, bool ownParts, int rowLine)
{
    return session.calculationText(section, boxText, Texts(m, n, parts, ownParts), rowLine);
}

} // namespace

EMSCRIPTEN_BINDINGS(tovan_core)
{
    using namespace emscripten;
    register_vector<std::string>("StringList");
    register_vector<int>("IntList");
    function("version", &Version);
    class_<Session>("Session")
        .constructor<>()
        .function("sections", &Session::sections)
        .function("press", &Press)
        .function("showsCurrent", &ShowsCurrent)
        .function("exactCount", &ExactCount)
        .function("rowLength", &Session::rowLength)
        .function("rowLines", &Session::rowLines)
        .function("rowTable", &Session::rowTable)
        .function("rowHasExactCounts", &Session::rowHasExactCounts)
        .function("calculation", &Calculation)
        .function("arrangements", &Arrangements)
        .function("calculationText", &CalculationText)
        .function("parts", &Session::parts)
        .function("pick", &Session::pick)
        .function("enter", &Session::enter)
        .function("edited", &Session::edited)
        .function("emptyList", &Session::emptyList)
        .function("answer", &Session::answer);
}

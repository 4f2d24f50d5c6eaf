// Writes the shared counting cases (support/cases.h) as JSON for the web
// page's tests, which type them into the page's boxes: the same rows that
// the requests, the exact values, the window and tovan-count are held to.
#include "cases.h"

#include <cstdio>
#include <string>

namespace {

std::string Quoted(const std::string &text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

} // namespace

int main()
{
    std::string json = "[\n";
    bool first = true;
    for (const Cases::Case &row : Cases::All()) {
        json += first ? "  {" : ",\n  {";
        first = false;
        json += "\"tag\": " + Quoted(row.tag) + ", \"section\": " + Quoted(row.section)
                + ", \"m\": " + Quoted(row.m) + ", \"n\": [";
        for (std::size_t i = 0; i < row.n.size(); ++i)
            json += (i ? ", " : "") + Quoted(row.n[i]);
        json += "], \"shown\": " + Quoted(row.shown) + ", \"warning\": " + Quoted(row.warning)
                + ", \"message\": "
                + Quoted(row.warning.empty() ? std::string() : Cases::WarningMessage(row.warning))
                + ", \"exact\": " + Quoted(row.exact) + "}";
    }
    json += "\n]\n";
    return std::fputs(json.c_str(), stdout) < 0 ? 1 : 0;
}

/*
 * Builds the text in one string, out, and lets the flag first decide where commas go. The begin
 * methods, key and the value methods call separate(), which writes a comma unless first is set,
 * then clears it. Nesting is not checked, so calls must come in JSON's own order.
 */
#include "web/json.h"

namespace Tovan::Web {

void Json::separate()
{
    if (!first)
        out += ',';
    first = false;
}

Json &Json::beginObject()
{
    separate();
    out += '{';
    first = true;
    return *this;
}

Json &Json::endObject()
{
    out += '}';
    // The closed object is itself a value of whatever encloses it, so what follows needs a comma,
    // even after an empty object.
    first = false;
    return *this;
}

Json &Json::beginArray()
{
    separate();
    out += '[';
    first = true;
    return *this;
}

Json &Json::endArray()
{
    out += ']';
    first = false;
    return *this;
}

Json &Json::key(std::string_view name)
{
    value(name);
    out += ':';
    // The member's value follows without a comma.
    first = true;
    return *this;
}

Json &Json::value(std::string_view text)
{
    separate();
    out += '"';
    for (const char c : text) {
        // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and taken for control
        // characters where char is signed.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20) {
            constexpr char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c; // UTF-8 passes as it is
        }
    }
    out += '"';
    return *this;
}

Json &Json::value(bool truth)
{
    separate();
    out += truth ? "true" : "false";
    return *this;
}

Json &Json::value(std::int64_t number)
{
    separate();
    out += std::to_string(number);
    return *this;
}

Json &Json::null()
{
    separate();
    out += "null";
    return *this;
}

Json &Json::strings(const std::vector<std::string> &texts)
{
    beginArray();
    for (const std::string &text : texts)
        value(text);
    return endArray();
}

} // namespace Tovan::Web

// A JSON text written piece by piece, for what the binding hands to the
// page: objects, arrays, strings (UTF-8 as it is, control characters
// escaped), numbers and booleans.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan::Web {

class Json {
public:
    Json &beginObject();
    Json &endObject();
    Json &beginArray();
    Json &endArray();
    // A member's name, before its value.
    Json &key(std::string_view name);
    Json &value(std::string_view text);
    Json &value(const char *text) { return value(std::string_view(text)); }
    Json &value(bool truth);
    Json &value(std::int64_t number);
    Json &value(int number) { return value(static_cast<std::int64_t>(number)); }
    Json &null();
    Json &strings(const std::vector<std::string> &texts);

    const std::string &text() const { return out; }

private:
    void separate();

    std::string out;
    bool first = true; // no value yet in the object or array just begun
};

} // namespace Tovan::Web

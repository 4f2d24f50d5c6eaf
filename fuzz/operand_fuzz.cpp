// Any bytes as an input box's text: the conversion accepts exactly the
// optionally signed ASCII decimal numbers with blanks around them (and one
// line break after them) whose value fits 16 bits, and gives that value;
// every other text raises the right error.
#include "core/operand.h"
#include "observe.h"
#include "reference.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const auto expected = Reference::ConvertOperand(text);
    const auto actual = Reference::Observe([text] { return int{Tovan::ConvertOperand(text)}; });
    Reference::Check(actual.kind == expected.kind && actual.value == expected.value);
    return 0;
}

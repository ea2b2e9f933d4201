// Feeds arbitrary UTF-16 text to the three enumeration parsers. A text either yields a literal's
// value or raises boost::bad_lexical_cast; anything else (another exception, a crash, a sanitizer
// report) is a failure.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <qm/zero/meta/EnumPropertySerializers.hpp>

#include "support/ValueFixture.hpp"

namespace {

using corvane::analysis::ComputationSemantics;
namespace meta = qm::zero::meta;

template <class S>
void parse(S const& serializer, std::u16string const& text) {
    try {
        auto const value = static_cast<std::int32_t>(serializer.parseTypedValue(text));
        if (value != 0 && value != 1)
            std::abort();
        // What was read writes back to a text that reads the same.
        if (serializer.parseTypedValue(serializer.serializeTypedValue(static_cast<ComputationSemantics>(value))) !=
            static_cast<ComputationSemantics>(value))
            std::abort();
    } catch (boost::bad_lexical_cast const&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    static meta::Type const type = valuetest::computationSemanticsType();
    static meta::EnumPropertySerializerAsName<ComputationSemantics> const byName(type);
    static meta::EnumPropertySerializerAsValue<ComputationSemantics> const byValue(type);
    static meta::EnumPropertySerializerAsPublicId<ComputationSemantics> const byPublicId(type);

    std::u16string text(size / 2, u'\0');
    if (!text.empty())
        std::memcpy(text.data(), data, text.size() * sizeof(char16_t));
    parse(byName, text);
    parse(byValue, text);
    parse(byPublicId, text);
    // Bytes taken one per unit reach the digit and sign paths more often.
    std::u16string const narrow(data, data + size);
    parse(byValue, narrow);
    parse(byName, narrow);
    return 0;
}

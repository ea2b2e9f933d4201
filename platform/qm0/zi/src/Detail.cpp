/*
 * Turns host data into what is needed to build elements: one element of a host struct array
 * becomes a filled builder, and a 36-character text becomes a UUID. Both struct entry points check
 * the array and the index first, then share one routine that finds a property and its marshaler
 * for each field. Malformed struct input raises through internal::invalidValue, while malformed
 * UUID text just gives none.
 */
#include "qm/zero/zi/Detail.hpp"

#include "Marshalers.hpp"
#include "qm/zero/QM0.hpp"
#include "qm/zero/zi/MetaMarshalerRegistry.hpp"
#include "ustring/ustring.hpp"
#include "zx/zx.hpp"

namespace qm::zero::zi::detail {
namespace {

std::unique_ptr<ModelElement::Builder> fromElement(zxArray_tag const* init, std::size_t element, Model const& model,
                                                   meta::Class const& metaclass) {
    if (!metaclass)
        internal::invalidValue("no class to build");
    // May give null, which is passed on before any field is read, so callers must test the result.
    std::unique_ptr<ModelElement::Builder> builder = meta::Class::Impl::instantiateBuilder(metaclass, model);
    if (builder == nullptr)
        return nullptr;
    MetaMarshalerRegistry& registry = MetaMarshalerRegistry::getInstance();
    int const fields = zxGetNumberOfFields(init);
    for (int k = 0; k < fields; ++k) {
        std::string const name = zxGetFieldNameByNumber(init, k);
        meta::Property const property = metaclass->getPropertyByName(to_ustring(name));
        if (!property)
            internal::invalidValue("the class has no property " + name);
        ValueMarshaler* marshaler = registry.getPropertyMarshaler(property);
        if (marshaler == nullptr)
            internal::invalidValue("no value of the property " + name + " can be read from the host");
        zxArray_tag const* value = zxGetFieldByNumber(init, element, k);
        // A many-valued property can take several values or none from one field; a single-valued
        // one takes exactly one, which may be a no-value.
        std::vector<Value> values;
        if (property->isMany())
            values = marshaler->toValueVector(value);
        else
            values.push_back(marshaler->zxArrayToValue(value));
        // Copies of a "ZxArray" value share one array pointer and their destructors leave the
        // array alone, so it has to be destroyed by hand below.
        bool const hostArray = property->getType() && property->getType()->getName() == u"ZxArray";
        for (Value const& v : values) {
            // The count tells who needs the array afterwards: 2 before and 3 after means the
            // fallback holds it, 2 and 2 means it is ours to destroy.
            std::size_t const keptBefore = builder->getFallbackValues().size();
            try {
                builder->setOrAdd(property, v);
            } catch (...) {
                if (hostArray)
                    zxDestroyArray(internal::arrayOf(v));
                throw;
            }
            // A generated level stores its own copy; a value the fallback keeps still needs its array.
            if (hostArray && builder->getFallbackValues().size() == keptBefore)
                zxDestroyArray(internal::arrayOf(v));
        }
    }
    return builder;
}

void requireStruct(zxArray_tag const* init) {
    if (init == nullptr || zxGetClassID(init) != zxSTRUCT_CLASS)
        internal::invalidValue("the initialiser is no struct");
}

std::size_t elementIndex(zxArray_tag const* init, int index) {
    // Indices are zero-based: an array of 3 accepts 0 to 2, and an empty one accepts none.
    if (index < 0 || static_cast<std::size_t>(index) >= zxGetNumberOfElements(init))
        internal::invalidValue("the initialiser has no element " + std::to_string(index));
    return static_cast<std::size_t>(index);
}

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

std::unique_ptr<ModelElement::Builder> createBuilderFromStruct(zxArray_tag const* init, int index, Model const& model,
                                                               meta::Class const& metaclass) {
    requireStruct(init);
    // With exactly one element required, 0 is the one index that passes elementIndex.
    if (zxGetNumberOfElements(init) != 1)
        internal::invalidValue("the initialiser is no single struct");
    return fromElement(init, elementIndex(init, index), model, metaclass);
}

std::unique_ptr<ModelElement::Builder> createBuilderFromStructFirst(zxArray_tag const* init, int index,
                                                                    Model const& model, meta::Class const& metaclass) {
    requireStruct(init);
    return fromElement(init, elementIndex(init, index), model, metaclass);
}

boost::optional<boost::uuids::uuid> extractUuid(zxArray_tag const* array) {
    // 36 characters are 32 hex digits and 4 hyphens, which fill exactly the 16 bytes written
    // below.
    if (array == nullptr || zxGetClassID(array) != zxCHAR_CLASS || zxGetNumberOfDimensions(array) != 2 ||
        zxGetM(array) != 1 || zxGetN(array) != 36)
        return boost::none;
    std::u16string const text = zxGetString_UTF16(array);
    boost::uuids::uuid uuid{};
    std::size_t byte = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != u'-')
                return boost::none;
            ++i;
            continue;
        }
        // The groups hold 8, 4, 4, 4 and 12 digits, all even, so a pair starting here stays inside
        // its group. "7F" becomes 7 * 16 + 15 = 127.
        int const high = hexDigit(text[i]);
        int const low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return boost::none;
        uuid.data[byte++] = static_cast<uint8_t>(high * 16 + low);
        i += 2;
    }
    return uuid;
}

} // namespace qm::zero::zi::detail

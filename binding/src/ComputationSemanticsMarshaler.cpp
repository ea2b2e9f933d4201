// The value marshaler of ComputationSemantics, and the static initialiser that registers it while
// the library loads.

#include "corvane/analysis/zi/ComputationSemantics.hpp"
#include "corvane/analysis/zi/Invoke.hpp"

#include <om/om.hpp>
#include <qm/zero/AbstractPrimitiveCollection.hpp>
#include <qm/zero/ValueTemplates.hpp>
#include <qm/zero/reportException.hpp>
#include <qm/zero/zi/EmptyParentPackage.hpp>
#include <qm/zero/zi/ValueMarshaler.hpp>
#include <zx/zx.hpp>

#include <boost/optional.hpp>

#include <cstdlib>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

namespace {

using corvane::analysis::ComputationSemantics;
using qm::zero::Value;
using qm::zero::ValueMeta;
using Marshaler = qm::zero::zi::PolicyBasedEnumValueMarshaler<ComputationSemantics>;

struct ArrayDeleter {
    void operator()(zxArray_tag* array) const { zxDestroyArray(array); }
};
using OwnedArray = std::unique_ptr<zxArray_tag, ArrayDeleter>;

[[noreturn]] void raiseIncompatible(std::string const& className) {
    qm::zero::reportException(qm0::messages::CannotCastIncompatibleTypes(className));
}

// The class of the marshaler's host objects: its host class name less a trailing " scalar". The
// library has one marshaler of the enumeration, so the name is computed once.
std::string const& objectClassName(qm::zero::zi::ValueMarshaler const& marshaler) {
    static std::string const name = [&] {
        std::string text = marshaler.getHostClassName();
        constexpr std::string_view suffix = " scalar";
        if (text.ends_with(suffix))
            text.resize(text.size() - suffix.size());
        return text;
    }();
    return name;
}

// A 1-by-N object of the class over the integers; an empty object for none.
zxArray_tag* objectOf(qm::zero::zi::ValueMarshaler const& marshaler, std::vector<int32_t> const& values) {
    zcos::COSInterned const className = corvane::analysis::zi::internName(objectClassName(marshaler));
    if (values.empty())
        return omCreateZCOSEmpty(className);
    OwnedArray const integers(zxCreateNumericMatrix(1, values.size(), zxINT32_CLASS, zxREAL));
    std::copy(values.begin(), values.end(), static_cast<int32_t*>(zxGetData(integers.get())));
    return omCreateBuiltinBasedArrayFromUnderlyingArray(className, integers.get());
}

// The integer of a value of the enumeration (0 without content); a value of another type raises.
int32_t integerOf(Value const& value) {
    boost::optional<ComputationSemantics> const content = value.getValue<boost::optional<ComputationSemantics>>();
    return content ? static_cast<int32_t>(*content) : 0;
}

// The integers an object of the class holds, in order.
std::vector<int32_t> integersOfObject(zxArray_tag const* object) {
    zxArray_tag const* underlying = omGetUnderlyingArray(object);
    if (underlying == nullptr || zxIsEmpty(underlying) || zxGetClassID(underlying) != zxINT32_CLASS)
        return {};
    auto const* data = static_cast<int32_t const*>(zxGetData(underlying));
    return std::vector<int32_t>(data, data + zxGetNumberOfElements(underlying));
}

template <class Container>
Value collectionValue(qm::zero::meta::Type const& type, int32_t kind, Container values) {
    Value value(ValueMeta(type, kind), new Container(std::move(values)), &Value::genericDeleter<Container>,
                &Value::genericCloner<Container>, &Value::genericComparator<Container>,
                &Value::typeMapperBasedExtractor<Container>, &Value::genericHasher<Container>);
    value.setUnmanaged();
    return value;
}

} // namespace

namespace qm::zero::zi {

template <>
PolicyBasedEnumValueMarshaler<ComputationSemantics>::PolicyBasedEnumValueMarshaler(meta::Type type, std::string name)
        : PolicyBasedValueMarshaler<ComputationSemantics>(std::move(type), std::move(name)) {}

template <>
std::string PolicyBasedEnumValueMarshaler<ComputationSemantics>::getHostClassName() const {
    std::string const& name = getName();
    return name.empty() ? std::string(corvane::analysis::zi::COMPUTATION_SEMANTICS_CLASS) : name;
}

template <>
bool PolicyBasedEnumValueMarshaler<ComputationSemantics>::isCorrectType(zxArray_tag const* array) const {
    if (array == nullptr)
        return false;
    return PolicyBasedValueMarshaler<ComputationSemantics>::isCorrectType(array) || zxIsChar(array) ||
           zxIsA(array, "string") || zxIsCell(array);
}

template <>
zxArray_tag* PolicyBasedEnumValueMarshaler<ComputationSemantics>::fromCollection(
    AbstractPrimitiveCollection const& collection) const {
    std::vector<int32_t> integers;
    for (Value const& value : collection.getAllValues())
        integers.push_back(integerOf(value));
    return objectOf(*this, integers);
}

template <>
zxArray_tag*
PolicyBasedEnumValueMarshaler<ComputationSemantics>::fromValueVector(std::vector<Value> const& values) const {
    std::vector<int32_t> integers;
    integers.reserve(values.size());
    for (Value const& value : values)
        integers.push_back(integerOf(value));
    return objectOf(*this, integers);
}

template <>
zxArray_tag* PolicyBasedEnumValueMarshaler<ComputationSemantics>::valueToZxArray(Value const& value) const {
    int32_t const integer = integerOf(value);
    if (value.getKind() == ValueMeta::NO_VALUE)
        return objectOf(*this, {});
    return objectOf(*this, {integer});
}

// Texts are literal names and go through the class's conversion from "any". What then is neither
// empty nor an object of the class cannot be read as the enumeration: it raises rather than being
// taken for INDEPENDENT.
template <>
Value PolicyBasedEnumValueMarshaler<ComputationSemantics>::zxArrayToValue(zxArray_tag const* array) const {
    std::string const className = getHostClassName();
    if (array == nullptr || zxIsEmpty(array))
        return Value(ValueMeta(getType(), ValueMeta::NO_VALUE));
    OwnedArray converted;
    zxArray_tag const* input = array;
    if (corvane::analysis::zi::isTextLike(array)) {
        converted.reset(corvane::analysis::zi::convertToSemantics(array));
        if (converted)
            input = converted.get();
    }
    if (input == nullptr || zxIsEmpty(input))
        return Value(ValueMeta(getType(), ValueMeta::NO_VALUE));
    if (zxGetNumberOfElements(input) > 1 || !isObjectOfClass(input, className))
        raiseIncompatible(className);
    std::vector<int32_t> const integers = integersOfObject(input);
    if (integers.size() != 1)
        raiseIncompatible(className);
    return Value::createPrimitiveValue<ComputationSemantics>(getType(), static_cast<ComputationSemantics>(integers[0]));
}

// Texts convert element by element through the same conversion, never as character codes.
template <>
std::vector<Value> PolicyBasedEnumValueMarshaler<ComputationSemantics>::toValueVector(zxArray_tag const* array) const {
    std::string const className = getHostClassName();
    if (!isCorrectType(array))
        raiseIncompatible(className);
    if (zxIsEmpty(array))
        return {};
    OwnedArray converted;
    zxArray_tag const* input = array;
    if (corvane::analysis::zi::isTextLike(array)) {
        converted.reset(corvane::analysis::zi::convertToSemantics(array));
        input = converted.get();
        if (input == nullptr || !(zxIsEmpty(input) || isObjectOfClass(input, className)))
            raiseIncompatible(className);
    }
    std::vector<Value> values;
    for (int32_t const integer : integersOfObject(input))
        values.push_back(
            Value::createPrimitiveValue<ComputationSemantics>(getType(), static_cast<ComputationSemantics>(integer)));
    return values;
}

template <>
Value PolicyBasedEnumValueMarshaler<ComputationSemantics>::toSequenceValue(zxArray_tag const* array) const {
    std::vector<ComputationSemantics> sequence;
    for (Value const& value : toValueVector(array))
        sequence.push_back(value.getValue<ComputationSemantics>());
    return collectionValue(getType(), ValueMeta::SEQUENCE, std::move(sequence));
}

template <>
Value PolicyBasedEnumValueMarshaler<ComputationSemantics>::toSetValue(zxArray_tag const* array) const {
    std::set<ComputationSemantics> set;
    for (Value const& value : toValueVector(array))
        set.insert(value.getValue<ComputationSemantics>());
    return collectionValue(getType(), ValueMeta::SET, std::move(set));
}

} // namespace qm::zero::zi

namespace {

// Reached only through function-local statics (the metapackage, the registrar's store), so the
// order in which the libraries' static initialisers run does not matter.
qm::zero::meta::Type semanticsType() { return qm::zero::meta::Type(corvane::analysis::zi::computationSemanticsEnum()); }

void unregisterMarshaler() { qm::zero::zi::EmptyParentPackage::Registrar::unregisterTypeMarshaler(semanticsType()); }

struct MarshalerRegistration {
    MarshalerRegistration() {
        qm::zero::meta::Type const type = semanticsType();
        std::unique_ptr<Marshaler> marshaler(corvane::analysis::zi::allocate<Marshaler>(type, std::string()));
        qm::zero::zi::EmptyParentPackage::Registrar::registerTypeMarshaler(type, marshaler.release());
        std::atexit(&unregisterMarshaler);
    }
};

MarshalerRegistration const registration;

} // namespace

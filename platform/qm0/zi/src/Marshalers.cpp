/*
 * Converts values between host arrays and the framework, and keeps the table of which marshaler
 * serves which type. A lookup tries the registered marshalers, then the built-in ones made
 * earlier, and finally makes and stores a built-in one by the type's name or class. The built-in
 * marshalers share their vector handling and differ in how they convert a single value, whose
 * payload is a heap copy managed by the functions of its cell type. Marshalers belong to the
 * store, and callers borrow plain pointers to them.
 */
#include "Marshalers.hpp"

#include "qm/zero/QM0.hpp"
#include "qm/zero/zi/EmptyParentPackage.hpp"
#include "qm/zero/zi/MetaMarshalerRegistry.hpp"
#include "zcos/factory/BindingRegistry.hpp"
#include "zcos/factory/Strings.hpp"
#include "om/om.hpp"
#include "zemlo/HostCallError.hpp"

#include <boost/container_hash/hash.hpp>

#include <cmath>

namespace qm::zero::zi {

namespace internal {

// Built on first use, so a registration that runs during static initialization of another unit
// already finds it ready.
Store& store() {
    static Store* const instance = new Store; // never destroyed
    return *instance;
}

// Does not return; callers go straight on to use the value they have just tested.
void invalidValue(std::string const& why) { throw zemlo::HostCallError("qm0:messages:InvalidValue", why); }

namespace {

[[noreturn]] void notSupported(std::string const& what) {
    throw zemlo::HostCallError("qm0:zi:NotSupported", what + " is not supported by this marshaler");
}

// Payload functions of the framework's value cells: a heap copy of T.
template <class T>
struct Cell {
    // Deletes just the heap copy of T. For T = zxArray_tag* that is the pointer and not the array
    // behind it, and a clone points to the same array, so whoever ends the array's life must do so
    // explicitly.
    static void destroy(void* p) { delete static_cast<T*>(p); }
    static void* clone(void* p) { return p ? new T(*static_cast<T const*>(p)) : nullptr; }
    // Two null payloads are equal, and a null one differs from any other. For host arrays this
    // compares addresses, not contents.
    static bool compare(void* a, void* b) {
        if (!a || !b)
            return a == b;
        return *static_cast<T const*>(a) == *static_cast<T const*>(b);
    }
    static unsigned long hash(void* p) { return p ? static_cast<unsigned long>(boost::hash<T>()(*static_cast<T const*>(p))) : 0ul; }
    static Value make(meta::Type const& type, T value) {
        return Value(ValueMeta(type), new T(std::move(value)), &destroy, &clone, &compare, nullptr, &hash);
    }
    // The cast is unchecked: T must be the very type the value was made with. Null means there is
    // no value to read.
    static T const* read(Value const& value) {
        return value.getKind() == ValueMeta::NO_VALUE ? nullptr : static_cast<T const*>(value.getPayload());
    }
};

struct ElementCell {
    static void destroy(void* p) { delete static_cast<ModelElement*>(p); }
    static void* clone(void* p) { return p ? new ModelElement(*static_cast<ModelElement const*>(p)) : nullptr; }
    // Elements are equal when they share the same Impl, even through different handles. The hash
    // uses that Impl's UUID, so equal handles also hash alike.
    static bool compare(void* a, void* b) {
        if (!a || !b)
            return a == b;
        return static_cast<ModelElement const*>(a)->getImpl() == static_cast<ModelElement const*>(b)->getImpl();
    }
    static unsigned long hash(void* p) {
        ModelElement::Impl const* impl = p ? static_cast<ModelElement const*>(p)->getImpl() : nullptr;
        return impl ? static_cast<unsigned long>(boost::hash<boost::uuids::uuid>()(impl->getUUID())) : 0ul;
    }
};

// A value that carries its type but no payload; the number marshalers show it to the host as a 0
// by 0 array.
Value noValue(meta::Type const& type) { return Value(ValueMeta(type, ValueMeta::NO_VALUE)); }

// Expects a non-null array, which the callers check first. Text, structs and arrays of more or
// fewer than one element raise an error naming the host class.
double scalarOf(zxArray_tag const* array, char const* what) {
    if (!(zxIsNumeric(array) || zxIsLogical(array)) || zxGetNumberOfElements(array) != 1)
        throw zemlo::HostCallError("Zemlo:convert:NotAScalar",
                                   std::string("a ") + zxGetClassName(array) + " value is no " + what);
    return zxGetScalar(array);
}

// Fractions are cut toward zero: 3.9 gives 3 and -3.9 gives -3. NaN, infinities and magnitudes
// from 9.2e18 up give 0, because casting a double outside the int64_t range is undefined.
int64_t integerOf(zxArray_tag const* array, char const* what) {
    double const v = scalarOf(array, what);
    return std::isfinite(v) && std::fabs(v) < 9.2e18 ? static_cast<int64_t>(std::trunc(v)) : 0;
}

// Shared shape of the framework's marshalers: vectors as cells of single values.
class Builtin : public AbstractTypedValueMarshaler<void> {
public:
    using AbstractTypedValueMarshaler<void>::AbstractTypedValueMarshaler;

    zxArray_tag* fromCollection(AbstractPrimitiveCollection const& collection) const override {
        return fromValueVector(collection.getAllValues());
    }
    zxArray_tag* fromValueVector(std::vector<Value> const& values) const override {
        // The cell is a row with one entry per value, in order. If converting a later value
        // throws, the cell is destroyed before the error goes on.
        zxArray_tag* cell = zxCreateCellMatrix(1, values.size());
        try {
            for (std::size_t i = 0; i < values.size(); ++i)
                zxSetCell(cell, i, valueToZxArray(values[i]));
        } catch (...) {
            zxDestroyArray(cell);
            throw;
        }
        return cell;
    }
    // A cell gives one value per entry, so 3 entries give 3 values; another non-empty array counts
    // as one value, so the text 'abc' is one string. Null and empty arrays give no values at all.
    std::vector<Value> toValueVector(zxArray_tag const* array) const override {
        std::vector<Value> values;
        if (array != nullptr && zxIsCell(array)) {
            for (std::size_t i = 0; i < zxGetNumberOfElements(array); ++i)
                values.push_back(zxArrayToValue(zxGetCell(array, i)));
        } else if (array != nullptr && !zxIsEmpty(array)) {
            values.push_back(zxArrayToValue(array));
        }
        return values;
    }
    // The built-in marshalers do not read whole sequences or sets, so fromZxArray with either kind
    // raises; toValueVector is the way to read several values.
    Value toSequenceValue(zxArray_tag const*) const override { notSupported("a sequence value"); }
    Value toSetValue(zxArray_tag const*) const override { notSupported("a set value"); }
};

class StringMarshaler : public Builtin {
public:
    explicit StringMarshaler(meta::Type const& type) : Builtin(type, "char") {}
    zxArray_tag* valueToZxArray(Value const& value) const override {
        auto const* text = Cell<std::u16string>::read(value);
        // A missing value becomes empty text rather than an error.
        return zxCreateString_UTF16(text ? text->c_str() : u"");
    }
    Value zxArrayToValue(zxArray_tag const* array) const override {
        return Cell<std::u16string>::make(getType(), zcos::factory::extractString(array));
    }
    bool isCorrectType(zxArray_tag const* array) const override {
        return array != nullptr && (zxIsChar(array) || zxIsA(array, "string"));
    }
};

// Booleans and integers: a host number (or logical) of one element.
template <class T>
class NumberMarshaler : public Builtin {
public:
    // name and classId must denote the same host type: the first is reported as the data type, the
    // second decides the arrays made here.
    NumberMarshaler(meta::Type const& type, std::string name, zxClassID classId)
        : Builtin(type, std::move(name)), classId_(classId) {}
    zxArray_tag* valueToZxArray(Value const& value) const override {
        auto const* number = Cell<T>::read(value);
        if (number == nullptr)
            return zxCreateNumericMatrix(0, 0, classId_, zxREAL);
        // The element is written through a raw pointer, so the stored type must have the width of
        // classId_: one byte for logical and uint8, eight for int64 and uint64.
        zxArray_tag* a = zxCreateNumericMatrix(1, 1, classId_, zxREAL);
        if constexpr (std::is_same_v<T, bool>) {
            *static_cast<uint8_t*>(zxGetData(a)) = *number ? 1 : 0;
        } else {
            using Stored = std::conditional_t<std::is_same_v<T, unsigned char>, uint8_t,
                                              std::conditional_t<std::is_same_v<T, long>, int64_t, uint64_t>>;
            *static_cast<Stored*>(zxGetData(a)) = static_cast<Stored>(*number);
        }
        return a;
    }
    Value zxArrayToValue(zxArray_tag const* array) const override {
        // The reverse of valueToZxArray for a missing value: an empty array becomes a no-value
        // instead of failing the one-element test in scalarOf.
        if (array == nullptr || zxIsEmpty(array))
            return noValue(getType());
        // Booleans test the number itself, without truncation: 0.5 is true here, whereas an
        // integer type would read it as 0.
        if constexpr (std::is_same_v<T, bool>)
            return Cell<T>::make(getType(), scalarOf(array, "logical value") != 0);
        else
            return Cell<T>::make(getType(), static_cast<T>(integerOf(array, "integer")));
    }
    bool isCorrectType(zxArray_tag const* array) const override {
        return array != nullptr && (zxIsNumeric(array) || zxIsLogical(array));
    }

private:
    zxClassID classId_;
};

// Host arrays themselves: both directions make a copy, so neither side ever frees the other's.
class ZxArrayMarshaler : public Builtin {
public:
    explicit ZxArrayMarshaler(meta::Type const& type) : Builtin(type, "any") {}
    // The caller owns the result and may release it without touching the array held in the value.
    // A value without an array gives an empty double array.
    zxArray_tag* valueToZxArray(Value const& value) const override {
        zxArray_tag* held = arrayOf(value);
        return held ? zxCreateSharedDataCopy(held) : zxCreateNumericMatrix(0, 0, zxDOUBLE_CLASS, zxREAL);
    }
    // The copy made here is not freed with the value; the code that consumes the value has to
    // destroy it, finding it through arrayOf.
    Value zxArrayToValue(zxArray_tag const* array) const override {
        zxArray_tag* copy = array ? zxCreateSharedDataCopy(array) : nullptr;
        return Cell<zxArray_tag*>::make(getType(), copy);
    }
    bool isCorrectType(zxArray_tag const* array) const override { return array != nullptr; }
};

// Elements: the registry's host object of the element (one reference for a new one).
class ElementMarshaler : public Builtin {
public:
    explicit ElementMarshaler(meta::Class const& cls) : Builtin(cls, cls->getHostClassName()) {}
    zxArray_tag* valueToZxArray(Value const& value) const override {
        ModelElement::Impl* impl = value.getKind() == ValueMeta::NO_VALUE || value.getPayload() == nullptr
                                       ? nullptr
                                       : static_cast<ModelElement const*>(value.getPayload())->getImpl();
        // The element's actual class names the host object, so an instance of a subclass appears
        // as that subclass. The declared class serves when there is no element.
        std::string const name = impl ? impl->getMetaClass()->getHostClassName() : getHostClassName();
        bool isNew = false;
        zxArray_tag* object =
            zcos::factory::basic::BindingRegistry::announce(impl, zcos::internal::makeInterned(name), isNew);
        // The reference is taken once per host object, not per conversion: announcing the same
        // element again with isNew false adds none. It pairs with the single removeRef when the
        // object is released.
        if (isNew && impl != nullptr)
            impl->addRef();
        return object;
    }
    Value zxArrayToValue(zxArray_tag const* array) const override {
        if (array == nullptr || zxIsEmpty(array))
            return noValue(getType());
        // Reads the first element of the array and ignores the rest. An object that yields no
        // native pointer for this class becomes a no-value, not an error.
        void* native = omGetArrayElement(array, 0)->getNativeObject(zcos::internal::makeInterned(getHostClassName()));
        if (native == nullptr)
            return noValue(getType());
        return Value(ValueMeta(getType()), new ModelElement(static_cast<ModelElement::Impl*>(native)),
                     &ElementCell::destroy, &ElementCell::clone, &ElementCell::compare, nullptr, &ElementCell::hash);
    }
    bool isCorrectType(zxArray_tag const* array) const override {
        return array != nullptr && zxIsA(array, getHostClassName().c_str());
    }
};

} // namespace

// Gives the held pointer itself, not a copy. Pass a value of type "ZxArray" only, since the
// payload is read as a host array pointer without a check.
zxArray_tag* arrayOf(Value const& value) {
    auto const* cell = Cell<zxArray_tag*>::read(value);
    return cell ? *cell : nullptr;
}

std::unique_ptr<ValueMarshaler> makeBuiltinMarshaler(meta::Type const& type) {
    if (!type)
        return nullptr;
    // Classes are tested before names, so a class gets the element marshaler whatever it is
    // called. Names count for primitive types alone, and an unlisted one gives null.
    if (meta::Class cls(type); cls)
        return std::make_unique<ElementMarshaler>(cls);
    if (!meta::PrimitiveType(type))
        return nullptr;
    std::u16string const& name = type->getName();
    if (name == u"ZxArray")
        return std::make_unique<ZxArrayMarshaler>(type);
    if (name == u"String" || name == u"StdString")
        return std::make_unique<StringMarshaler>(type);
    if (name == u"Boolean")
        return std::make_unique<NumberMarshaler<bool>>(type, "logical", zxLOGICAL_CLASS);
    // The template argument, the host name and the class id must be changed together; the argument
    // is also the payload type that other code reads from the value.
    if (name == u"Integer64")
        return std::make_unique<NumberMarshaler<long>>(type, "int64", zxINT64_CLASS);
    if (name == u"UInteger8")
        return std::make_unique<NumberMarshaler<unsigned char>>(type, "uint8", zxUINT8_CLASS);
    if (name == u"UInteger64")
        return std::make_unique<NumberMarshaler<unsigned long>>(type, "uint64", zxUINT64_CLASS);
    return nullptr;
}

} // namespace internal

ValueMarshaler::~ValueMarshaler() = default;

void ValueMarshaler::initializeDependencies() {}

zxArray_tag* ValueMarshaler::toZxArray(Value const& value) const {
    // A plain-value collection is handed over directly. Another kind of collection falls through
    // to the kind test below, where a sequence or set is extracted into single values first.
    if (AbstractOwnedCollection* collection = value.getCollection()) {
        if (auto* plain = dynamic_cast<AbstractPrimitiveCollection*>(collection))
            return fromCollection(*plain);
    }
    if (value.getKind() == ValueMeta::SEQUENCE || value.getKind() == ValueMeta::SET)
        return fromValueVector(value.extract());
    return valueToZxArray(value);
}

// Meant for arrays from the conversions above, which the caller owns; an override is needed if a
// marshaler hands out arrays it keeps.
void ValueMarshaler::release(zxArray_tag* array) const { zxDestroyArray(array); }

Value ValueMarshaler::fromZxArray(zxArray_tag const* array, int32_t kind) const {
    if (kind == ValueMeta::SEQUENCE)
        return toSequenceValue(array);
    if (kind == ValueMeta::SET)
        return toSetValue(array);
    return zxArrayToValue(array);
}

bool isObjectOfClass(zxArray_tag const* array, std::string const& className) {
    return array != nullptr && omIsZCOS(array) && zxIsClass(array, className.c_str());
}

void EmptyParentPackage::Registrar::registerTypeMarshaler(meta::Type const& type, ValueMarshaler* marshaler) {
    // Ownership passes with the call, even when it registers nothing: a marshaler given with a
    // null type is deleted on return.
    std::unique_ptr<ValueMarshaler> owned(marshaler);
    if (!type || owned == nullptr)
        return;
    // A second registration for the same type replaces the first and deletes its marshaler, so
    // pointers borrowed from the registry earlier end there.
    internal::Held& held = internal::store().registered[type.getImpl()];
    held.type = type;
    held.marshaler = std::move(owned);
}

// Deletes the marshaler too. Later lookups of the type can still find or make a built-in one.
void EmptyParentPackage::Registrar::unregisterTypeMarshaler(meta::Type const& type) {
    internal::store().registered.erase(type.getImpl());
}

MetaMarshalerRegistry& MetaMarshalerRegistry::getInstance() {
    static MetaMarshalerRegistry* const instance = new MetaMarshalerRegistry; // never destroyed
    return *instance;
}

ValueMarshaler* MetaMarshalerRegistry::getPropertyMarshaler(meta::Property const& property) {
    return property ? getTypeMarshaler(property->getType()) : nullptr;
}

ValueMarshaler* MetaMarshalerRegistry::getTypeMarshaler(meta::Type const& type) {
    if (!type)
        return nullptr;
    internal::Store& s = internal::store();
    // Registered marshalers are looked up first, so a library can override a built-in one even
    // after that has been made and stored.
    if (auto it = s.registered.find(type.getImpl()); it != s.registered.end())
        return it->second.marshaler.get();
    if (auto it = s.builtin.find(type.getImpl()); it != s.builtin.end())
        return it->second.marshaler.get();
    // A failed attempt is not stored, so a type without a marshaler is tried again at each lookup
    // and picks up one registered later.
    std::unique_ptr<ValueMarshaler> made = internal::makeBuiltinMarshaler(type);
    if (made == nullptr)
        return nullptr;
    internal::Held& held = s.builtin[type.getImpl()];
    // The map's key is a bare pointer; the type handle kept beside it holds a reference, so the
    // address cannot be reused for another type while the entry exists.
    held.type = type;
    held.marshaler = std::move(made);
    return held.marshaler.get();
}

} // namespace qm::zero::zi

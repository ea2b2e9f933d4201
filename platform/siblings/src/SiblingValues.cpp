#include "SiblingValues.hpp"

#include "qm/zero/Hashers.hpp"

#include <functional>

namespace corvane::standin::values {

namespace {
template <class T> void destroy(void* p) { delete static_cast<T*>(p); }
template <class T> void* clone(void* p) { return p ? new T(*static_cast<T*>(p)) : nullptr; }
template <class T> bool equal(void* a, void* b) { return a && b ? *static_cast<T*>(a) == *static_cast<T*>(b) : a == b; }
unsigned long hashText(void* p) { return std::hash<std::u16string>()(*static_cast<std::u16string*>(p)); }
unsigned long hashBool(void* p) { return *static_cast<bool*>(p) ? 1 : 0; }
unsigned long hashUuid(void* p)
{
    return qm::zero::services::hashers::QM0Hasher<boost::uuids::uuid>()(*static_cast<boost::uuids::uuid*>(p));
}
unsigned long hashPointer(void* p) { return std::hash<void const*>()(*static_cast<zxArray_tag const**>(p)); }
unsigned long hashElement(void* p)
{
    auto* e = static_cast<ModelElement*>(p);
    return e->getImpl() ? hashUuid(const_cast<boost::uuids::uuid*>(&e->getImpl()->getUUID())) : 0;
}
bool sameElement(void* a, void* b)
{
    return a && b ? static_cast<ModelElement*>(a)->getImpl() == static_cast<ModelElement*>(b)->getImpl() : a == b;
}

using Items = std::vector<ModelElement>;
std::vector<Value> extractItems(Value const& v);

void expect(Value const& v, meta::Type const& expected)
{
    if (v.getKind() > qm::zero::ValueMeta::SINGLE || v.getType() != expected) {
        throw SiblingError("CannotCastIncompatibleTypes: a value of another type");
    }
}
} // namespace

Value text(meta::Type const& type, std::u16string const& v)
{
    return Value(qm::zero::ValueMeta(type), new std::u16string(v), &destroy<std::u16string>, &clone<std::u16string>,
                 &equal<std::u16string>, nullptr, &hashText);
}

Value boolean(meta::Type const& type, bool v)
{
    return Value(qm::zero::ValueMeta(type), new bool(v), &destroy<bool>, &clone<bool>, &equal<bool>, nullptr, &hashBool);
}

Value identity(meta::Type const& type, boost::uuids::uuid const& v)
{
    return Value(qm::zero::ValueMeta(type), new boost::uuids::uuid(v), &destroy<boost::uuids::uuid>,
                 &clone<boost::uuids::uuid>, &equal<boost::uuids::uuid>, nullptr, &hashUuid);
}

Value hostArray(meta::Type const& type, zxArray_tag const* v)
{
    using Cell = zxArray_tag const*;
    return Value(qm::zero::ValueMeta(type), new Cell(v), &destroy<Cell>, &clone<Cell>, &equal<Cell>, nullptr,
                 &hashPointer);
}

Value element(meta::Property const& property, ModelElement const& e)
{
    meta::Type type = e ? meta::Type(e->getMetaClass()) : property->getType();
    return Value(qm::zero::ValueMeta(type), new ModelElement(e), &destroy<ModelElement>, &clone<ModelElement>,
                 &sameElement, nullptr, &hashElement);
}

namespace {
std::vector<Value> extractItems(Value const& v)
{
    std::vector<Value> out;
    if (auto* items = static_cast<Items*>(v.getPayload())) {
        for (ModelElement const& e : *items) {
            meta::Type type = e ? meta::Type(e->getMetaClass()) : v.getType();
            out.emplace_back(qm::zero::ValueMeta(type), new ModelElement(e), &destroy<ModelElement>,
                             &clone<ModelElement>, &sameElement, nullptr, &hashElement);
        }
    }
    return out;
}
} // namespace

Value list(meta::Property const& property, std::vector<ModelElement> const& items)
{
    Value v(qm::zero::ValueMeta(property->getType(), qm::zero::ValueMeta::SEQUENCE), new Items(items),
            &destroy<Items>, &clone<Items>, nullptr, &extractItems, nullptr);
    v.setUnmanaged();
    return v;
}

std::u16string readText(Value const& v, meta::Type const& expected)
{
    expect(v, expected);
    return v.getPayload() ? *static_cast<std::u16string*>(v.getPayload()) : std::u16string();
}

bool readBoolean(Value const& v, meta::Type const& expected)
{
    expect(v, expected);
    return v.getPayload() ? *static_cast<bool*>(v.getPayload()) : false;
}

boost::uuids::uuid readIdentity(Value const& v, meta::Type const& expected)
{
    expect(v, expected);
    return v.getPayload() ? *static_cast<boost::uuids::uuid*>(v.getPayload()) : boost::uuids::uuid();
}

zxArray_tag const* readHostArray(Value const& v, meta::Type const& expected)
{
    expect(v, expected);
    return v.getPayload() ? *static_cast<zxArray_tag const**>(v.getPayload()) : nullptr;
}

ModelElement readElement(Value const& v, meta::Class const& expected)
{
    if (v.getKind() > qm::zero::ValueMeta::SINGLE || !v.getType().getImpl()) {
        throw SiblingError("CannotCastIncompatibleTypes: not an element value");
    }
    meta::Class cls(v.getType());
    if (!cls.getImpl() || (expected.getImpl() && !cls->conformsTo(expected))) {
        throw SiblingError("CannotCastIncompatibleTypes: an element of another class");
    }
    return v.getPayload() ? *static_cast<ModelElement*>(v.getPayload()) : ModelElement();
}

void checkSettable(FeatureKind kind, meta::Property const& property, Value const& v)
{
    meta::Type const type = property->getType();
    switch (kind) {
    case FeatureKind::TEXT: readText(v, type); return;
    case FeatureKind::BOOLEAN: readBoolean(v, type); return;
    case FeatureKind::UUID: readIdentity(v, type); return;
    case FeatureKind::HOST_ARRAY: readHostArray(v, type); return;
    case FeatureKind::REFERENCE: readElement(v, meta::Class(type)); return;
    default: throw SiblingError("this feature takes no value");
    }
}

} // namespace corvane::standin::values

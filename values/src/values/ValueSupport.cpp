#include <qm/zero/internal/ValueSupport.hpp>

#include <qm/zero/meta/MetaRegistry.hpp>
#include <qm/zero/meta/StandardTypes.hpp>
#include <qm/zero/reportException.hpp>
#include <qm0/messages/CannotCastIncompatibleTypes.hpp>

namespace qm::zero::internal {

namespace {

struct StandardEntry {
    meta::PrimitiveType* handle;
    char16_t const* name;
};

StandardEntry standardEntry(StandardType which) {
    using S = meta::StandardTypes;
    switch (which) {
    case StandardType::STRING:
        return {&S::stringMeta, u"String"};
    case StandardType::BOOLEAN:
        return {&S::booleanMeta, u"Boolean"};
    case StandardType::INTEGER64:
        return {&S::integer64Meta, u"Integer64"};
    case StandardType::UINTEGER8:
        return {&S::uinteger8Meta, u"UInteger8"};
    case StandardType::UINTEGER64:
        return {&S::uinteger64Meta, u"UInteger64"};
    case StandardType::ZXARRAY:
        return {&S::zxArrayMeta, u"ZxArray"};
    }
    return {&S::stringMeta, u"String"};
}

// The shared handle, filled from the registry while still empty; once filled it is never
// looked up again.
meta::PrimitiveType const& standardHandle(StandardType which) {
    StandardEntry const entry = standardEntry(which);
    if (!*entry.handle)
        *entry.handle = meta::internal::getPrimitiveTypeFromMetaRegistry(entry.name);
    return *entry.handle;
}

bool sameType(meta::Type const& a, meta::Type const& b) {
    // Identity of the type objects; an empty handle is the type of no value.
    return a.getElementImpl() != nullptr && a == b;
}

} // namespace

bool isStandardType(StandardType which, meta::Type const& type) {
    return sameType(standardHandle(which), type);
}

meta::Type standardType(StandardType which) {
    return standardHandle(which);
}

meta::Type registeredType(char16_t const* qualifiedName) {
    return meta::MetaRegistry::getInstance()->getType(std::u16string(qualifiedName));
}

bool isRegisteredType(char16_t const* qualifiedName, meta::Type const& type) {
    return sameType(registeredType(qualifiedName), type);
}

bool isAnyEnumType(meta::Type const& type) {
    return type.getElementImpl() != nullptr && qm::zero::internal::isEnumType(type);
}

bool isElementClassConformingTo(meta::Type const& type, meta::Type const& target) {
    meta::Class const cls(type);
    return cls && cls->conformsTo(target);
}

bool isElementClassByMetaclass(meta::Type const& type) {
    auto* impl = type.getImpl();
    if (!impl)
        return false;
    meta::Class const metaclass = impl->getMetaClass();
    return metaclass && metaclass->conformsTo(meta::Class::metaClass());
}

bool isPrimitiveTypeForTypeId(meta::Type const& type, char const* typeIdName) {
    auto* impl = type.getImpl();
    if (!impl)
        return false;
    meta::Class const metaclass = impl->getMetaClass();
    if (!metaclass || !metaclass->conformsTo(meta::PrimitiveType::metaClass()))
        return false;
    return meta::MetaRegistry::getInstance()->isCorrectTypeForTypeId(meta::PrimitiveType(type), typeIdName);
}

void raiseIncompatibleValue(meta::Type const& actual) {
    // The argument names the type the value has, not the type asked for.
    std::u16string name;
    if (auto* impl = actual.getImpl())
        name = impl->getQualifiedName();
    reportException(qm0::messages::CannotCastIncompatibleTypes(name));
}

} // namespace qm::zero::internal

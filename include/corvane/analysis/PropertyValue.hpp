#pragma once

// The value of one property of one instance. It lives in a property set value, whose `values`
// map files it under its name (its container, `parent`), and holds the value as text with its
// units and dimensions, a host-language form of it (`cachedValue`, a host array of which the
// element keeps its own copy, never persisted), three flags, the property usage of the
// specification it stands for (the derived `usage`, through the contained `propertyUsageProxy`)
// and a plain reference to its analysis definition.

#include "corvane/analysis/AnalysisPropertyDefinition.hpp"
#include "corvane/analysis/internal/Builders.hpp"
#include "corvane/analysis/internal/FeatureList.hpp"
#include "corvane/analysis/internal/ElementBase.hpp"
#include "corvane/analysis/internal/Handle.hpp"
#include "corvane/analysis/internal/HostArrayCopy.hpp"
#include "corvane/analysis/internal/InheritedTerms.hpp"
#include "corvane/analysis/internal/QueryTerms.hpp"
#include "corvane/analysis/internal/StorageBase.hpp"

#include <corvane/internal/NamedElement.hpp>
#include <corvane/internal/NamedElementConstrainables.hpp>
#include <corvane/services/proxy/ProxySource.hpp>
#include <corvane/services/proxy/ProxyTarget.hpp>
#include <qm/zero/PrimitiveSequence.hpp>
#include <qm/zero/SavedCollection.hpp>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace corvane::property {
class PropertyUsage;
}

namespace corvane::analysis {

class PropertySetValue;

// The queryable own features: the handle's static query accessors and the Constrainables
// members, each from one line here (QueryTerms.hpp expands them).
#define CORVANE_PROPERTY_VALUE_QUERYABLE(F, X)                                            \
    F(X, Attribute, current, bool, Current)                                               \
    F(X, Attribute, readOnly, bool, ReadOnly)                                             \
    F(X, Attribute, isDirty, bool, IsDirty)                                               \
    F(X, Attribute, value, std::u16string, Value)                                         \
    F(X, Attribute, units, std::u16string, Units)                                         \
    F(X, Relation, parent, PropertySetValue, Parent)                                      \
    F(X, Relation, propertyUsageProxy, services::proxy::ProxySource, PropertyUsageProxy)  \
    F(X, Relation, definition, AnalysisPropertyDefinition, Definition)

class PropertyValue : public internal::ElementHandle<PropertyValue, corvane::internal::NamedElement> {
public:
    class Impl;
    class Builder;
    class BuilderWrapper;
    class Constrainables;
    static constexpr int PLACE = internal::placeOf(u"PropertyValue");
    using ElementHandle::ElementHandle;

    static PropertyValue create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});

    CORVANE_PROPERTY_VALUE_QUERYABLE(CORVANE_DECLARE_QUERY_ACCESSOR, PropertyValue)
};

class PropertyValue::Impl : public internal::ElementBase<PropertyValue::Impl, corvane::internal::NamedElement::Impl> {
public:
    using Handle = PropertyValue;
    using ProxySource = services::proxy::ProxySource;
    using Dimensions = qm::zero::PrimitiveSequence<unsigned long>;
    enum Feature : unsigned long {
        CURRENT = 5,
        PARENT,
        READ_ONLY,
        IS_DIRTY,
        CACHED_VALUE,
        VALUE,
        UNITS,
        DIMENSIONS,
        PROPERTY_USAGE_PROXY,
        DEFINITION,
        FEATURE_COUNT
    };

    CORVANE_ELEMENT_DECLARATIONS(corvane::internal::NamedElement::Impl::BuilderBase<B>);

    bool getCurrent() const noexcept { return m_current; }
    void setCurrent(bool current);
    bool getReadOnly() const noexcept { return m_readOnly; }
    void setReadOnly(bool readOnly);
    bool getIsDirty() const noexcept { return m_isDirty; }
    void setIsDirty(bool isDirty);
    std::u16string const& getValue() const noexcept { return m_value; }
    void setValue(std::u16string const& value);
    std::u16string const& getUnits() const noexcept { return m_units; }
    void setUnits(std::u16string const& units);

    // The element's own copy of the host array: the caller borrows it and must neither free it nor
    // keep it past the next change of the feature. A Value read by reflection (or as an old value
    // from an undo record) holds this same pointer and is valid only as long.
    zxArray_tag* getCachedValue() const noexcept { return m_cachedValue.get(); }
    // Stores a copy of `array` (the caller keeps its own) and frees the previous copy; the pointer
    // already held (two nulls included) changes nothing, any other pointer counts as a change.
    void setCachedValue(zxArray_tag const* array);

    // The live sequence; it changes through its own operations.
    Dimensions const& getDimensions() const noexcept { return *m_dimensions; }
    Dimensions& getDimensionsMutable() noexcept { return *m_dimensions; }
    bool hasDimensions() const noexcept { return m_dimensions && !m_dimensions->empty(); }

    // The property set value whose `values` hold this value (the container).
    PropertySetValue getParent() const;
    bool hasParent() const;
    void basicSetParent(PropertySetValue const& parent);
    // Moves the value into another property set value's `values`; one that files another value
    // under this value's name refuses it with "UniquenessConstraint". An empty handle takes the
    // value out of its owner.
    void setParent(PropertySetValue const& parent);

    CORVANE_CONTAINMENT_ACCESSORS(ProxySource, PropertyUsageProxy);

    AnalysisPropertyDefinition getDefinition() const;
    bool hasDefinition() const;
    void basicSetDefinition(AnalysisPropertyDefinition const& definition);
    void setDefinition(AnalysisPropertyDefinition const& definition);

    // Re-keys the value in its owner's `values`; a value of the new name there refuses it with
    // "UniquenessConstraint".
    void setP_Name(std::u16string const& name) override;

    // The usage link (the derived feature `usage`), written with the specification links.
    corvane::property::PropertyUsage getUsage() const;
    void setUsage(corvane::property::PropertyUsage const& usage);

    // Fields in feature order; the host binding reads the flags and texts directly.
    bool m_current = true;
    bool m_readOnly = false;
    bool m_isDirty = false;
    internal::HostArrayCopy m_cachedValue;
    std::u16string m_value;
    std::u16string m_units;
    std::unique_ptr<Dimensions> m_dimensions;
    ProxySource m_propertyUsageProxy;
    AnalysisPropertyDefinition m_definition;
};

class PropertyValue::Impl::Storage
    : public internal::StorageBase<PropertyValue::Impl, corvane::internal::NamedElement::Impl::Storage> {
public:
    using StorageBase::StorageBase;

    bool m_current = true;
    bool m_readOnly = false;
    bool m_isDirty = false;
    internal::HostArrayCopy m_cachedValue;
    std::u16string m_value;
    std::u16string m_units;
    qm::zero::SavedCollection<Dimensions> m_dimensions;
    ProxySource m_propertyUsageProxy;
    AnalysisPropertyDefinition m_definition;
};

class PropertyValue::Impl::BuilderImpl : public internal::PendingLevel<corvane::internal::NamedElement::Impl::BuilderImpl> {
public:
    using PendingLevel::PendingLevel;
    ~BuilderImpl() override;

    void doSetCurrent(bool current) { m_current = current; }
    void doSetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    void doSetIsDirty(bool isDirty) { m_isDirty = isDirty; }
    // Keeps a copy of `array` (the caller keeps its own), freeing one kept before.
    void doSetCachedValue(zxArray_tag const* array) { m_cachedValue = internal::HostArrayCopy(array); }
    void doSetValue(std::u16string const& value) { m_value = value; }
    void doSetUnits(std::u16string const& units) { m_units = units; }
    void doAddDimensions(unsigned long size) { m_dimensions.push_back(size); }
    void doAddDimensions(std::initializer_list<unsigned long> sizes);
    void doClearDimensions() { m_dimensions.clear(); }
    void doSetPropertyUsageProxy(internal::SubBuilder builder) { m_propertyUsageProxy = std::move(builder); }
    void doSetDefinition(AnalysisPropertyDefinition const& definition) { m_definition = definition; }

    bool getCurrent() const;
    bool getReadOnly() const;
    bool getIsDirty() const;
    zxArray_tag* getCachedValue() const;
    std::u16string getValue() const;
    std::u16string getUnits() const;
    ProxySource getPropertyUsageProxy() const;

    long doSetOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value);
    long doSetOrAdd(qm::zero::meta::Property const& property, internal::SubBuilder& builder);

    bool m_current = true;
    bool m_readOnly = false;
    bool m_isDirty = false;
    internal::HostArrayCopy m_cachedValue;
    std::u16string m_value;
    std::u16string m_units;
    std::vector<unsigned long> m_dimensions;
    internal::SubBuilder m_propertyUsageProxy;
    AnalysisPropertyDefinition m_definition;
};

CORVANE_BUILDER_CLASS(PropertyValue);

// Access to a property value builder the caller owns: the argument of createIntoValues.
CORVANE_BUILDER_WRAPPER_CLASS(PropertyValue);

CORVANE_CONSTRAINABLES_CLASS(PropertyValue, corvane::internal::NamedElement::Constrainables, CORVANE_PROPERTY_VALUE_QUERYABLE);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::PropertyValue, corvane::internal::NamedElement);

#pragma once

// The values of one property set for one instance. It sits in a value set, whose `values` map
// files it under its name, and owns its property values in its own `values` map, which files each
// under its name and is the far end of their `parent`. Its owner is no feature of its own: the
// value set's map has no far end, so the owner is known only as the element's container.

#include "corvane/analysis/PropertyValue.hpp"

#include <qm/zero/ElementMap.hpp>

namespace corvane::analysis {

// The queryable own features: the handle's static query accessors and the Constrainables
// members, each from one line here (QueryTerms.hpp expands them).
#define CORVANE_PROPERTY_SET_VALUE_QUERYABLE(F, X) \
    F(X, Relation, values, PropertyValue, Values)

class PropertySetValue : public internal::ElementHandle<PropertySetValue, corvane::internal::NamedElement> {
public:
    class Impl;
    class Builder;
    class BuilderWrapper;
    class Constrainables;
    static constexpr int PLACE = internal::placeOf(u"PropertySetValue");
    using ElementHandle::ElementHandle;

    static PropertySetValue create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});

    CORVANE_PROPERTY_SET_VALUE_QUERYABLE(CORVANE_DECLARE_QUERY_ACCESSOR, PropertySetValue)
};

class PropertySetValue::Impl : public internal::ElementBase<PropertySetValue::Impl, corvane::internal::NamedElement::Impl> {
public:
    using Handle = PropertySetValue;
    using ValueMap = qm::zero::ElementMap<std::u16string, PropertyValue>;
    enum Feature : unsigned long { VALUES = 5, FEATURE_COUNT };

    CORVANE_ELEMENT_DECLARATIONS(corvane::internal::NamedElement::Impl::BuilderBase<B>);

    // The values by name: "CannotModifyProxy" on a proxy element; proxies resolved first unless
    // the model holds resolution back.
    CORVANE_COLLECTION_ACCESSORS(ValueMap, Values);
    // A value made from the wrapped builder in this element's model and filed under its name; a
    // name already filed refuses it with "UniquenessConstraint" and nothing stays.
    PropertyValue createIntoValues(PropertyValue::BuilderWrapper const& wrapper, boost::uuids::uuid const& uuid);

    // Re-keys the set value in the value set whose `values` hold it; a set value of the new name
    // there refuses it with "UniquenessConstraint". Held anywhere else, it takes any name.
    void setP_Name(std::u16string const& name) override;


    std::unique_ptr<ValueMap> m_values;
};

class PropertySetValue::Impl::Storage
    : public internal::StorageBase<PropertySetValue::Impl, corvane::internal::NamedElement::Impl::Storage> {
public:
    using StorageBase::StorageBase;
    internal::SavedSlot<ValueMap> m_values;
};

class PropertySetValue::Impl::BuilderImpl : public internal::PendingLevel<corvane::internal::NamedElement::Impl::BuilderImpl> {
public:
    using PendingLevel::PendingLevel;
    ~BuilderImpl() override;

    void doAddValues(internal::SubBuilder builder) { m_values.push_back(std::move(builder)); }
    void doClearValues() { m_values.clear(); }
    long doSetOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value);
    long doSetOrAdd(qm::zero::meta::Property const& property, internal::SubBuilder& builder);

    std::vector<internal::SubBuilder> m_values;
};

CORVANE_BUILDER_CLASS(PropertySetValue);

// Access to a property set value builder the caller owns: the argument of createIntoValues.
CORVANE_BUILDER_WRAPPER_CLASS(PropertySetValue);

CORVANE_CONSTRAINABLES_CLASS(PropertySetValue, corvane::internal::NamedElement::Constrainables, CORVANE_PROPERTY_SET_VALUE_QUERYABLE);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::PropertySetValue, corvane::internal::NamedElement);

/*
 * Declares the terms with which a query can constrain property usages. Constructing the object
 * builds the inherited terms first, then binds one term per feature of this level to its metadata
 * property and to this object.
 */
#pragma once
// Query terms of a property usage: with the named element's three, eight in all. Built from the
// system's query templates: only the system's model code includes this header (which then
// compiles the destructor too).
#include "MetaPackageCorvane_property.hpp"
#include "corvane/internal/NamedElementConstrainables.hpp"
#include "corvane/property/PropertySetUsage.hpp"
#include "corvane/property/PropertyUsage.hpp"
#include "corvane/property/ValueTable.hpp"

#include <boost/uuid/uuid.hpp>

namespace corvane::property {

class PropertyUsage::Constrainables : public internal::NamedElement::Constrainables {
    template <class T> using Relation = qm::zero::query::ConstrainableRelationWithAttachment<T, qm::zero::query::InstanceAttachment>;
    using MP = MetaPackageCorvane_property;
    // Looks up a property by its place in the metadata package, which keeps the initialisers below
    // short.
    static qm::zero::meta::Property const& at(int place) { return MP::getInstance()->getProperty(place); }

public:
    // Members are initialised in the order they are declared, not the order listed here, so keep
    // both lists in step when adding a term.
    Constrainables(qm::zero::query::AbstractQuery& query, qm::zero::meta::Class const& metaClass,
                   qm::zero::query::SearchClassMatchMode mode)
        : internal::NamedElement::Constrainables(query, metaClass, mode),
          lastDefVersionSynced(qm::zero::query::InstanceAttachment(this), at(MP::PROPERTY_USAGE_LAST_DEF_VERSION_SYNCED)),
          initialValue(qm::zero::query::InstanceAttachment(this), at(MP::PROPERTY_USAGE_INITIAL_VALUE)),
          propertyDefProxy(qm::zero::query::InstanceAttachment(this), at(MP::PROPERTY_USAGE_PROPERTY_DEF_PROXY)),
          propertySet(qm::zero::query::InstanceAttachment(this), at(MP::PROPERTY_USAGE_PROPERTY_SET)),
          p_ValueTable(qm::zero::query::InstanceAttachment(this), at(MP::PROPERTY_USAGE_P_VALUE_TABLE))
    {
    }
    ~Constrainables() override = default;

    // A plain UUID value, hence the attribute template; the remaining terms lead to other elements
    // and use Relation.
    qm::zero::query::ConstrainableWithAttachment<boost::uuids::uuid, qm::zero::query::InstanceAttachment, false>
        lastDefVersionSynced;
    Relation<property::Value> initialValue;
    // The definition itself is derived and has no term here; a query gets at it through this proxy
    // source.
    Relation<services::proxy::ProxySource> propertyDefProxy;
    // Leads up to the containing usage of the set, whereas the other relations lead down to
    // contained parts.
    Relation<PropertySetUsage> propertySet;
    Relation<ValueTable> p_ValueTable;
};

} // namespace corvane::property

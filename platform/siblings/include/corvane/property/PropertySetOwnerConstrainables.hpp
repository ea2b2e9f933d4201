#pragma once
// Query terms of a property set owner (p_PropertySets). Built from the system's query templates:
// only the system's model code includes this header.
#include "MetaPackageCorvane_property.hpp"
#include "corvane/property/PropertySetOwner.hpp"
#include "corvane/property/PropertySetUsage.hpp"

#include <qm/zero/query/Constrainables.hpp>

namespace corvane::property {

class PropertySetOwner::Constrainables : public qm::zero::ModelElement::Constrainables {
public:
    Constrainables(qm::zero::query::AbstractQuery& query, qm::zero::meta::Class const& metaClass,
                   qm::zero::query::SearchClassMatchMode mode)
        : qm::zero::ModelElement::Constrainables(query, metaClass, mode),
          p_PropertySets(qm::zero::query::InstanceAttachment(this),
                         MetaPackageCorvane_property::getInstance()->getProperty(
                             MetaPackageCorvane_property::PROPERTY_SET_OWNER_P_PROPERTY_SETS))
    {
    }
    ~Constrainables() override = default;

    qm::zero::query::ConstrainableRelationWithAttachment<PropertySetUsage, qm::zero::query::InstanceAttachment>
        p_PropertySets;
};

} // namespace corvane::property

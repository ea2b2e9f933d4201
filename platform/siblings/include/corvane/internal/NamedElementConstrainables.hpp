#pragma once
// Query terms of a named element (p_Name, p_ExternalUID over the proxiable element's elemProxy).
// Built from the system's query templates: only the system's model code includes this header.
#include "MetaPackageCorvane_property.hpp"
#include "corvane/internal/NamedElement.hpp"
#include "corvane/services/proxy/ProxiableElementConstrainables.hpp"

#include <string>

namespace corvane::internal {

class NamedElement::Constrainables : public services::proxy::ProxiableElement::Constrainables {
    using Text = qm::zero::query::ConstrainableWithAttachment<std::u16string, qm::zero::query::InstanceAttachment, false>;
    using Uid = qm::zero::query::ConstrainableWithAttachment<std::u16string, qm::zero::query::InstanceAttachment, true>;

public:
    Constrainables(qm::zero::query::AbstractQuery& query, qm::zero::meta::Class const& metaClass,
                   qm::zero::query::SearchClassMatchMode mode)
        : services::proxy::ProxiableElement::Constrainables(query, metaClass, mode),
          p_Name(qm::zero::query::InstanceAttachment(this),
                 MetaPackageCorvane_property::getInstance()->getProperty(MetaPackageCorvane_property::NAMED_ELEMENT_P_NAME)),
          p_ExternalUID(qm::zero::query::InstanceAttachment(this),
                        MetaPackageCorvane_property::getInstance()->getProperty(
                            MetaPackageCorvane_property::NAMED_ELEMENT_P_EXTERNAL_UID))
    {
    }
    ~Constrainables() override = default;

    Text p_Name;
    Uid p_ExternalUID;
};

} // namespace corvane::internal

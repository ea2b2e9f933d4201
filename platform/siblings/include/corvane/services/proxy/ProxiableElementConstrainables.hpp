#pragma once
// Query terms of a proxiable element. They are built from the query templates the system compiles,
// so only the system's model code includes this header.
#include "MetaPackageCorvane_services_proxy.hpp"
#include "corvane/services/proxy/ProxiableElement.hpp"

#include <qm/zero/query/Constrainables.hpp>

namespace corvane::services::proxy {

class ProxiableElement::Constrainables : public qm::zero::ModelElement::Constrainables {
public:
    Constrainables(qm::zero::query::AbstractQuery& query, qm::zero::meta::Class const& metaClass,
                   qm::zero::query::SearchClassMatchMode mode)
        : qm::zero::ModelElement::Constrainables(query, metaClass, mode),
          elemProxy(qm::zero::query::InstanceAttachment(this),
                    MetaPackageCorvane_services_proxy::getInstance()->getProperty(
                        MetaPackageCorvane_services_proxy::PROXIABLE_ELEMENT_ELEM_PROXY))
    {
    }
    ~Constrainables() override = default;

    qm::zero::query::ConstrainableRelationWithAttachment<ProxyTarget, qm::zero::query::InstanceAttachment> elemProxy;
};

} // namespace corvane::services::proxy

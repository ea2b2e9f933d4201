#pragma once
// A plain connector.
#include "corvane/architecture/model/design/BaseConnector.hpp"

namespace corvane::architecture::model::design {

class Connector : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(Connector)
    static Connector create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
};

class Connector::Impl : public BaseConnector::Impl {
public:
    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;
};

} // namespace corvane::architecture::model::design

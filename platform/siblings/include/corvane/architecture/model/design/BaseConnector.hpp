#pragma once
// A connector between two ports (7 source, 8 destination, references).
#include "corvane/architecture/model/design/Port.hpp"

namespace corvane::architecture::model::design {

class BaseConnector : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(BaseConnector)
};

class BaseConnector::Impl : public internal::Prototypable::Impl {
public:
    static constexpr unsigned long FEATURE_COUNT = 9;
    static constexpr unsigned long SOURCE = 7;
    static constexpr unsigned long DESTINATION = 8;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;

    Port getSource() const;
    void setSource(Port const& port);
    Port getDestination() const;
    void setDestination(Port const& port);

private:
    standin::Fields<standin::FeatureKind::REFERENCE, standin::FeatureKind::REFERENCE> m_fields;
};

} // namespace corvane::architecture::model::design

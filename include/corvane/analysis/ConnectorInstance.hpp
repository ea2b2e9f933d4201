#pragma once

// The instance of a connector in the instance tree, filed by name in its parent node's `Connectors`
// map (the far end of its `parent`). This class stands so far with the one feature the node
// tree reaches, `parent`; its other features join it with the rest of its class.

#include "corvane/analysis/NodeInstance.hpp"

namespace corvane::analysis {

class ConnectorInstance : public internal::ElementHandle<ConnectorInstance, Instance> {
public:
    class Impl;
    static constexpr int PLACE = 44;
    using ElementHandle::ElementHandle;

    static ConnectorInstance create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
};

class ConnectorInstance::Impl : public internal::ElementBase<ConnectorInstance::Impl, Instance::Impl> {
public:
    using Handle = ConnectorInstance;
    enum Feature : unsigned long { PARENT = 11, FEATURE_COUNT = 13 };

    struct Features;
    class Storage;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;

    NodeInstance getParent() const;
    void setParent(NodeInstance const& parent);
    // Re-keys the connector in its parent's map (and its model's `instances`).
    void setP_Name(std::u16string const& name) override;

    NodeInstance m_parent;
};

class ConnectorInstance::Impl::Storage : public internal::StorageBase<ConnectorInstance::Impl, Instance::Impl::Storage> {
public:
    using StorageBase::StorageBase;
    NodeInstance m_parent;
};

struct ConnectorInstance::Impl::Features {
    using Parent = internal::Reference<PARENT, 47, &Impl::m_parent, &Storage::m_parent, nullptr, 127,
                                       &NodeInstance::Impl::getConnectors>;
    using Table = std::tuple<Parent>;
};

} // namespace corvane::analysis

extern template class corvane::analysis::internal::ElementBase<corvane::analysis::ConnectorInstance::Impl,
                                                                corvane::analysis::Instance::Impl>;
extern template class corvane::analysis::internal::StorageBase<corvane::analysis::ConnectorInstance::Impl,
                                                                corvane::analysis::Instance::Impl::Storage>;

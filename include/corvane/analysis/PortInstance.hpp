#pragma once

// The instance of a port in the instance tree, filed by name in its parent node's `Ports`
// map (the far end of its `parent`). This class stands so far with the one feature the node
// tree reaches, `parent`; its other features join it with the rest of its class.

#include "corvane/analysis/NodeInstance.hpp"

namespace corvane::analysis {

class PortInstance : public internal::ElementHandle<PortInstance, Instance> {
public:
    class Impl;
    static constexpr int PLACE = 158;
    using ElementHandle::ElementHandle;

    static PortInstance create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
};

class PortInstance::Impl : public internal::ElementBase<PortInstance::Impl, Instance::Impl> {
public:
    using Handle = PortInstance;
    enum Feature : unsigned long { PARENT = 12, FEATURE_COUNT = 14 };

    struct Features;
    class Storage;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;

    NodeInstance getParent() const;
    void setParent(NodeInstance const& parent);
    // Re-keys the port in its parent's map (and its model's `instances`).
    void setP_Name(std::u16string const& name) override;

    NodeInstance m_parent;
};

class PortInstance::Impl::Storage : public internal::StorageBase<PortInstance::Impl, Instance::Impl::Storage> {
public:
    using StorageBase::StorageBase;
    NodeInstance m_parent;
};

struct PortInstance::Impl::Features {
    using Parent = internal::Reference<PARENT, 162, &Impl::m_parent, &Storage::m_parent, nullptr, 128,
                                       &NodeInstance::Impl::getPorts>;
    using Table = std::tuple<Parent>;
};

} // namespace corvane::analysis

extern template class corvane::analysis::internal::ElementBase<corvane::analysis::PortInstance::Impl,
                                                                corvane::analysis::Instance::Impl>;
extern template class corvane::analysis::internal::StorageBase<corvane::analysis::PortInstance::Impl,
                                                                corvane::analysis::Instance::Impl::Storage>;

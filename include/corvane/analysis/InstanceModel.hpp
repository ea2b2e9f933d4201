#pragma once

// The model that owns every instance of an instance tree, in the name-keyed multimap `instances`
// (equal names allowed). This class stands so far with the one feature the instances reach,
// `instances`; its flags, name, value sets, mapping and cached wrapper join it with the rest of
// its class.

#include "corvane/analysis/Instance.hpp"

#include <corvane/property/PropertySetOwner.hpp>
#include <qm/zero/ElementMultimap.hpp>

namespace corvane::analysis {

class InstanceModel : public internal::ElementHandle<InstanceModel, corvane::property::PropertySetOwner> {
public:
    class Impl;
    static constexpr int PLACE = 88;
    using ElementHandle::ElementHandle;

    static InstanceModel create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
};

class InstanceModel::Impl : public internal::ElementBase<InstanceModel::Impl, corvane::property::PropertySetOwner::Impl> {
public:
    using Handle = InstanceModel;
    using InstanceMultimap = qm::zero::ElementMultimap<std::u16string, Instance>;
    enum Feature : unsigned long { INSTANCES = 5, FEATURE_COUNT = 10 };

    struct Features;
    class Storage;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;

    InstanceMultimap const& getInstances() const;
    InstanceMultimap& getInstancesMutable();
    bool hasInstances() const;

    std::unique_ptr<InstanceMultimap> m_instances;
};

class InstanceModel::Impl::Storage
    : public internal::StorageBase<InstanceModel::Impl, corvane::property::PropertySetOwner::Impl::Storage> {
public:
    using StorageBase::StorageBase;
    internal::SavedSlot<InstanceMultimap> m_instances;
};

struct InstanceModel::Impl::Features {
    using Instances = internal::Collection<INSTANCES, 92, &Impl::m_instances, &Storage::m_instances, nullptr, 59,
                                           &corvane::internal::NamedElement::Impl::getP_Name>;
    using Table = std::tuple<Instances>;
};

} // namespace corvane::analysis

extern template class corvane::analysis::internal::ElementBase<corvane::analysis::InstanceModel::Impl,
                                                                corvane::property::PropertySetOwner::Impl>;
extern template class corvane::analysis::internal::StorageBase<corvane::analysis::InstanceModel::Impl,
                                                                corvane::property::PropertySetOwner::Impl::Storage>;

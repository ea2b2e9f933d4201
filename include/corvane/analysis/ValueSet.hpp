#pragma once

// A set of property values of one instance, filed in the instance's `propertyValues` under the
// UUID text of its parent set. This class stands so far with the two features the instance tree
// reaches, `parentSetUUID` (the key) and `instance` (its container); its values and its model
// value set join it with the rest of its class.

#include "corvane/analysis/internal/Builders.hpp"
#include "corvane/analysis/internal/ElementBase.hpp"
#include "corvane/analysis/internal/Handle.hpp"
#include "corvane/analysis/internal/StorageBase.hpp"

#include <memory>
#include <string>

namespace corvane::analysis {

class Instance;

class ValueSet : public internal::ElementHandle<ValueSet, qm::zero::ModelElement> {
public:
    class Impl;
    class Builder;
    class BuilderWrapper;
    static constexpr int PLACE = 211;
    using ElementHandle::ElementHandle;

    static ValueSet create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
};

class ValueSet::Impl : public internal::ElementBase<ValueSet::Impl, qm::zero::ModelElement::Impl> {
public:
    using Handle = ValueSet;
    enum Feature : unsigned long { PARENT_SET_UUID = 3, INSTANCE, FEATURE_COUNT };

    struct Features;
    class Storage;
    class BuilderImpl;
    template <class B>
    using BuilderBase = internal::BuilderLevel<B, Impl, qm::zero::ModelElement::Builder>;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    Impl(BuilderImpl& level, boost::uuids::uuid const& uuid);
    ~Impl() override;

    std::u16string const& getParentSetUUID() const noexcept { return m_parentSetUUID; }
    // Re-files the value set in its instance's map under the new key; a key held there by another
    // value set is refused with "UniquenessConstraint" before anything changes.
    void setParentSetUUID(std::u16string const& uuid);

    Instance getInstance() const;
    void setInstance(Instance const& instance);

    std::u16string m_parentSetUUID;
};

class ValueSet::Impl::Storage : public internal::StorageBase<ValueSet::Impl, qm::zero::ModelElement::Impl::Storage> {
public:
    using StorageBase::StorageBase;
    std::u16string m_parentSetUUID;
};

class ValueSet::Impl::BuilderImpl : public internal::PendingLevel<qm::zero::ModelElement::Builder> {
public:
    using PendingLevel::PendingLevel;
    ~BuilderImpl() override;
    void doSetParentSetUUID(std::u16string const& uuid) { m_parentSetUUID = uuid; }
    long doSetOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value);
    long doSetOrAdd(qm::zero::meta::Property const& property, internal::SubBuilder& builder);

    std::u16string m_parentSetUUID;
};

// The feature table: one row per own stored feature, in feature order. The instance class is not
// complete here (its header includes this one), so its map is reached through a function.
struct ValueSet::Impl::Features {
    using ParentSetUUID = internal::Attribute<PARENT_SET_UUID, 214, &Impl::m_parentSetUUID, &Storage::m_parentSetUUID,
                                              &BuilderImpl::m_parentSetUUID, internal::ZeroDefault{},
                                              &Impl::setParentSetUUID>;
    using Instance_ = internal::Container<INSTANCE, 215, Instance, 58,
                                          [](auto const* instance) -> auto const& { return instance->getPropertyValues(); }>;
    using Table = std::tuple<ParentSetUUID, Instance_>;
};

class ValueSet::Builder : public ValueSet::Impl::BuilderBase<ValueSet::Builder> {
public:
    explicit Builder(qm::zero::Model const& model);
    Builder();
    qm::zero::meta::Class getMetaClass() const override;
};

// Access to a value set builder the caller owns: the argument of createIntoPropertyValues.
class ValueSet::BuilderWrapper {
public:
    explicit BuilderWrapper(qm::zero::ModelElement::Builder& builder) noexcept : m_builder(&builder) {}
    qm::zero::ModelElement::Builder& getBuilder() const noexcept { return *m_builder; }

private:
    qm::zero::ModelElement::Builder* m_builder;
};

} // namespace corvane::analysis

extern template class corvane::analysis::internal::ElementBase<corvane::analysis::ValueSet::Impl,
                                                                qm::zero::ModelElement::Impl>;
extern template class corvane::analysis::internal::StorageBase<corvane::analysis::ValueSet::Impl,
                                                                qm::zero::ModelElement::Impl::Storage>;

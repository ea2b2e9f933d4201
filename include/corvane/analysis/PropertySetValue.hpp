#pragma once

// The property values of one property set within a value set, which files it by name in its
// `values`. This class stands so far as the element a value set owns, creates and destroys; its
// own features join it with the rest of its class.

#include "corvane/analysis/internal/Builders.hpp"
#include "corvane/analysis/internal/ElementBase.hpp"
#include "corvane/analysis/internal/Handle.hpp"
#include "corvane/analysis/internal/StorageBase.hpp"

#include <corvane/internal/NamedElement.hpp>

#include <tuple>

namespace corvane::analysis {

class PropertySetValue : public internal::ElementHandle<PropertySetValue, corvane::internal::NamedElement> {
public:
    class Impl;
    class Builder;
    class BuilderWrapper;
    static constexpr int PLACE = 172;
    using ElementHandle::ElementHandle;

    static PropertySetValue create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
};

class PropertySetValue::Impl : public internal::ElementBase<PropertySetValue::Impl, corvane::internal::NamedElement::Impl> {
public:
    using Handle = PropertySetValue;
    enum Feature : unsigned long { FEATURE_COUNT = 6 };

    struct Features {
        using Table = std::tuple<>;
    };
    class Storage;
    class BuilderImpl;
    template <class B>
    using BuilderBase = internal::BuilderLevel<B, Impl, corvane::internal::NamedElement::Impl::BuilderBase<B>>;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    Impl(BuilderImpl& level, boost::uuids::uuid const& uuid);
    ~Impl() override;

};

class PropertySetValue::Impl::Storage
    : public internal::StorageBase<PropertySetValue::Impl, corvane::internal::NamedElement::Impl::Storage> {
public:
    using StorageBase::StorageBase;
};

class PropertySetValue::Impl::BuilderImpl : public internal::PendingLevel<corvane::internal::NamedElement::Impl::BuilderImpl> {
public:
    using PendingLevel::PendingLevel;
    ~BuilderImpl() override;
    long doSetOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value);
    long doSetOrAdd(qm::zero::meta::Property const& property, internal::SubBuilder& builder);
};

class PropertySetValue::Builder : public PropertySetValue::Impl::BuilderBase<PropertySetValue::Builder> {
public:
    explicit Builder(qm::zero::Model const& model);
    Builder();
    ~Builder() override;
    qm::zero::meta::Class getMetaClass() const override;
};

class PropertySetValue::BuilderWrapper : public internal::WrappedBuilder {
public:
    using WrappedBuilder::WrappedBuilder;
};

} // namespace corvane::analysis

extern template class corvane::analysis::internal::ElementBase<corvane::analysis::PropertySetValue::Impl,
                                                                corvane::internal::NamedElement::Impl>;
extern template class corvane::analysis::internal::StorageBase<corvane::analysis::PropertySetValue::Impl,
                                                                corvane::internal::NamedElement::Impl::Storage>;

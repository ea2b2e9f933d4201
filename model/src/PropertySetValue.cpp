#include "corvane/analysis/PropertySetValue.hpp"

#include "corvane/analysis/internal/ElementBaseDefs.hpp"

namespace corvane::analysis {

using namespace internal;
using corvane::internal::NamedElement;

PropertySetValue PropertySetValue::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid) {
    return createElement<PropertySetValue>(model, uuid);
}

PropertySetValue::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid) : ElementBase(model, uuid) {
    constructFields();
}

PropertySetValue::Impl::Impl(BuilderImpl& level, boost::uuids::uuid const& uuid) : ElementBase(level.previous(), uuid) {
    constructFields(level);
}

PropertySetValue::Impl::~Impl() { markDeleting(); }


PropertySetValue::Impl::BuilderImpl::~BuilderImpl() = default;

long PropertySetValue::Impl::BuilderImpl::doSetOrAdd(qm::zero::meta::Property const& property,
                                                     qm::zero::Value const& value) {
    return pendingSetOrAdd<Impl>(*this, property, value);
}
long PropertySetValue::Impl::BuilderImpl::doSetOrAdd(qm::zero::meta::Property const& property, SubBuilder& builder) {
    return pendingSetOrAdd<Impl>(*this, property, builder);
}

PropertySetValue::Builder::Builder(qm::zero::Model const& model) : Impl::BuilderBase<Builder>(model, Impl::FEATURE_COUNT) {}
PropertySetValue::Builder::Builder() : Impl::BuilderBase<Builder>(Impl::FEATURE_COUNT) {}
PropertySetValue::Builder::~Builder() = default;
qm::zero::meta::Class PropertySetValue::Builder::getMetaClass() const { return PropertySetValue::metaClass(); }

} // namespace corvane::analysis

template class corvane::analysis::internal::ElementBase<corvane::analysis::PropertySetValue::Impl,
                                                         corvane::internal::NamedElement::Impl>;
template class corvane::analysis::internal::StorageBase<corvane::analysis::PropertySetValue::Impl,
                                                         corvane::internal::NamedElement::Impl::Storage>;

#include "corvane/analysis/InstanceModel.hpp"

#include "corvane/analysis/internal/ElementBaseDefs.hpp"

namespace corvane::analysis {

using namespace internal;
using F = InstanceModel::Impl::Features;

InstanceModel InstanceModel::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid) {
    return createElement<InstanceModel>(model, uuid);
}

InstanceModel::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid) : ElementBase(model, uuid) {
    constructFields();
}

InstanceModel::Impl::~Impl() { markDeleting(); }

InstanceModel::Impl::InstanceMultimap const& InstanceModel::Impl::getInstances() const {
    return resolvedCollection<F::Instances>(*this);
}
InstanceModel::Impl::InstanceMultimap& InstanceModel::Impl::getInstancesMutable() {
    return resolvedCollection<F::Instances>(*this);
}
bool InstanceModel::Impl::hasInstances() const { return hasElements<F::Instances>(*this); }

} // namespace corvane::analysis

template class corvane::analysis::internal::ElementBase<corvane::analysis::InstanceModel::Impl,
                                                         corvane::property::PropertySetOwner::Impl>;
template class corvane::analysis::internal::StorageBase<corvane::analysis::InstanceModel::Impl,
                                                         corvane::property::PropertySetOwner::Impl::Storage>;

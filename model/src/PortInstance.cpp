#include "corvane/analysis/PortInstance.hpp"

#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"

namespace corvane::analysis {

using namespace internal;
using F = PortInstance::Impl::Features;

PortInstance PortInstance::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid) {
    return createElement<PortInstance>(model, uuid);
}

PortInstance::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid) : ElementBase(model, uuid) {
    constructFields();
}

PortInstance::Impl::~Impl() { markDeleting(); }

NodeInstance PortInstance::Impl::getParent() const { return resolvedReference<F::Parent>(*this); }
void PortInstance::Impl::setParent(NodeInstance const& parent) { setReference<F::Parent>(*this, parent); }

void PortInstance::Impl::setP_Name(std::u16string const& name) {
    renameInOwner<F::Parent>(*this, name, [&] { Instance::Impl::setP_Name(name); });
}

} // namespace corvane::analysis

template class corvane::analysis::internal::ElementBase<corvane::analysis::PortInstance::Impl,
                                                         corvane::analysis::Instance::Impl>;
template class corvane::analysis::internal::StorageBase<corvane::analysis::PortInstance::Impl,
                                                         corvane::analysis::Instance::Impl::Storage>;

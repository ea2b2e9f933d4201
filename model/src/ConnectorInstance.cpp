#include "corvane/analysis/ConnectorInstance.hpp"

#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"

namespace corvane::analysis {

using namespace internal;
using F = ConnectorInstance::Impl::Features;

ConnectorInstance ConnectorInstance::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid) {
    return createElement<ConnectorInstance>(model, uuid);
}

ConnectorInstance::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid) : ElementBase(model, uuid) {
    constructFields();
}

ConnectorInstance::Impl::~Impl() { markDeleting(); }

NodeInstance ConnectorInstance::Impl::getParent() const { return resolvedReference<F::Parent>(*this); }
void ConnectorInstance::Impl::setParent(NodeInstance const& parent) { setReference<F::Parent>(*this, parent); }

void ConnectorInstance::Impl::setP_Name(std::u16string const& name) {
    renameInOwner<F::Parent>(*this, name, [&] { Instance::Impl::setP_Name(name); });
}

} // namespace corvane::analysis

template class corvane::analysis::internal::ElementBase<corvane::analysis::ConnectorInstance::Impl,
                                                         corvane::analysis::Instance::Impl>;
template class corvane::analysis::internal::StorageBase<corvane::analysis::ConnectorInstance::Impl,
                                                         corvane::analysis::Instance::Impl::Storage>;

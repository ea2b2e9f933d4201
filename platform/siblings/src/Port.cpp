#include "corvane/architecture/model/design/Port.hpp"

#include "MetaPackageCorvane_architecture_model.hpp"

namespace corvane::architecture::model::design {

CORVANE_SIBLING_HANDLE_DEFINITIONS(Port, MetaPackageCorvane_architecture_model, MetaPackageCorvane_architecture_model::PORT)

Port::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid) : internal::Prototypable::Impl(model, uuid) {}

Port::Impl::~Impl() = default;

qm::zero::meta::Class Port::Impl::getMetaClass() const { return Port::metaClass(); }

} // namespace corvane::architecture::model::design

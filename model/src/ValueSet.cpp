#include "corvane/analysis/ValueSet.hpp"

#include "corvane/analysis/Instance.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"

namespace corvane::analysis {

using namespace internal;

ValueSet ValueSet::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid) {
    return createElement<ValueSet>(model, uuid);
}

ValueSet::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid) : ElementBase(model, uuid) {
    constructFields();
}

ValueSet::Impl::Impl(BuilderImpl& level, boost::uuids::uuid const& uuid) : ElementBase(level.root(), uuid) {
    constructFields(level);
}

ValueSet::Impl::~Impl() { markDeleting(); }

void ValueSet::Impl::setParentSetUUID(std::u16string const& uuid) {
    checkNotProxy(*this);
    if (uuid == m_parentSetUUID) {
        return;
    }
    rekeyInOwner<Features::Instance_>(*this, uuid, [&] {
        notifyModifying(PARENT_SET_UUID);
        m_parentSetUUID = uuid;
    });
}

Instance ValueSet::Impl::getInstance() const { return containerOf<Features::Instance_>(*this); }
void ValueSet::Impl::setInstance(Instance const& instance) { setContainer<Features::Instance_>(*this, instance); }

ValueSet::Impl::BuilderImpl::~BuilderImpl() = default;

long ValueSet::Impl::BuilderImpl::doSetOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value) {
    return pendingSetOrAdd<Impl>(*this, property, value);
}

long ValueSet::Impl::BuilderImpl::doSetOrAdd(qm::zero::meta::Property const& property, SubBuilder& builder) {
    return pendingSetOrAdd<Impl>(*this, property, builder);
}

ValueSet::Builder::Builder(qm::zero::Model const& model) : Impl::BuilderBase<Builder>(model, Impl::FEATURE_COUNT) {}
ValueSet::Builder::Builder() : Impl::BuilderBase<Builder>(Impl::FEATURE_COUNT) {}
qm::zero::meta::Class ValueSet::Builder::getMetaClass() const { return ValueSet::metaClass(); }

} // namespace corvane::analysis

template class corvane::analysis::internal::ElementBase<corvane::analysis::ValueSet::Impl, qm::zero::ModelElement::Impl>;
template class corvane::analysis::internal::StorageBase<corvane::analysis::ValueSet::Impl,
                                                         qm::zero::ModelElement::Impl::Storage>;

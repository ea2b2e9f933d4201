#include "corvane/analysis/Instance.hpp"

#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/internal/ElementBaseDefs.hpp"
#include "corvane/analysis/PropertySetValue.hpp"
#include "corvane/analysis/PropertyValue.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <MetaPackageCorvane_services_proxy.hpp>

namespace corvane::analysis {

using namespace internal;

// --- query accessors ---

// --- the element ---

CORVANE_ELEMENT_CONSTRUCTORS(Instance)

void Instance::Impl::setCurrent(bool current) { setAttribute<Features::Current>(*this, current); }

InstanceModel Instance::Impl::getInstanceModel() const { return containerOf<Features::InstanceModel_>(*this); }
void Instance::Impl::basicSetInstanceModel(InstanceModel const& model) {
    internal::basicSetContainer<Features::InstanceModel_>(*this, model);
}
void Instance::Impl::setInstanceModel(InstanceModel const& model) {
    setContainer<Features::InstanceModel_>(*this, model);
}

CORVANE_DEFINE_COLLECTION_ACCESSORS(Instance, ValueSetMap, PropertyValues, PropertyValues)

CORVANE_DEFINE_COLLECTION_ACCESSORS(Instance, InstanceSequence, SourceInstances, SourceInstances)

void Instance::Impl::setP_Name(std::u16string const& name) {
    renameInOwner<Features::InstanceModel_>(*this, name, [&] { NamedElement::Impl::setP_Name(name); });
}

ValueSet Instance::Impl::createIntoPropertyValues(ValueSet::BuilderWrapper const& wrapper, boost::uuids::uuid const& uuid) {
    return createInto<Features::PropertyValues>(*this, wrapper, uuid);
}

ValueSet Instance::Impl::firstValueSet() const {
    if (!hasPropertyValues()) {
        return ValueSet();
    }
    auto const& sets = getPropertyValues().elements();
    return sets.empty() ? ValueSet() : sets.begin()->second;
}

namespace {

// The property value named "set.property" (split at the last dot) in the first value set.
PropertyValue namedValue(Instance::Impl const& instance, std::u16string const& name) {
    ValueSet const set = instance.firstValueSet();
    if (!set) {
        return PropertyValue();
    }
    std::size_t const dot = name.rfind(u'.');
    if (dot == std::u16string::npos) {
        return PropertyValue();
    }
    PropertySetValue const setValue = set->getValues()[name.substr(0, dot)];
    if (!setValue) {
        return PropertyValue();
    }
    return setValue->getValues()[name.substr(dot + 1)];
}

} // namespace

zxArray_tag* Instance::Impl::getCachedValue(std::u16string const& name) const {
    PropertyValue const value = namedValue(*this, name);
    return value ? value->getCachedValue() : nullptr;
}

bool Instance::Impl::hasValue(std::u16string const& name) const { return static_cast<bool>(namedValue(*this, name)); }

// --- builder level ---

Instance::Impl::BuilderImpl::~BuilderImpl() = default;

bool Instance::Impl::BuilderImpl::getCurrent() const { return pendingValue<Features::Current>(*this); }

long Instance::Impl::BuilderImpl::doSetOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value) {
    return pendingSetOrAdd<Impl>(*this, property, value);
}

long Instance::Impl::BuilderImpl::doSetOrAdd(qm::zero::meta::Property const& property, SubBuilder& builder) {
    return pendingSetOrAdd<Impl>(*this, property, builder);
}

// --- constrainables ---

CORVANE_DEFINE_CONSTRAINABLES(Instance, NamedElement::Constrainables, CORVANE_INSTANCE_QUERYABLE)

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::Instance, corvane::internal::NamedElement);

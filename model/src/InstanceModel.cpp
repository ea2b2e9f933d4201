#include "corvane/analysis/InstanceModel.hpp"

#include "corvane/analysis/internal/ElementBaseDefs.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <matrix/detail.hpp>
#include <om/om.hpp>
#include <zcos/Interned.hpp>
#include <zx/zx.hpp>

namespace corvane::analysis {

using namespace internal;
using F = InstanceModel::Impl::Features;

CORVANE_CREATE_DEFINITION(InstanceModel)
CORVANE_TOP_BUILDER_DEFINITIONS(InstanceModel)
CORVANE_ELEMENT_CONSTRUCTORS(InstanceModel)
CORVANE_FEATURE_DEFINITIONS(CORVANE_INSTANCE_MODEL_FEATURES, InstanceModel, PropertySetOwner::Constrainables)

void InstanceModel::Impl::setP_Name(std::u16string const& name) { setAttribute<F::PName>(*this, name); }
std::u16string InstanceModel::Impl::BuilderImpl::getP_Name() const { return pendingValue<F::PName>(*this); }

Instance InstanceModel::Impl::createIntoInstances(WrappedBuilder const& wrapper, boost::uuids::uuid const& uuid) {
    return createInto<F::Instances>(*this, wrapper, uuid);
}
// --- name and cached host wrapper ---

std::u16string InstanceModel::Impl::getName() const { return m_pName; }
void InstanceModel::Impl::setName(std::u16string const& name) { setP_Name(name); }

void InstanceModel::Impl::setCachedWrapper(zxArray_tag const* wrapper) {
    internal::checkNotProxy(*this);
    if (wrapper == m_cachedWrapper.get()) {
        return;
    }
    aboutToSetCachedWrapper(wrapper);
    // The hook may have had the held object deleted and the field cleared (and its copy freed) in
    // a transaction of its own: what is replaced below is what the field holds now.
    HostArrayCopy copy(wrapper);
    qm::zero::Transaction transaction = openTransaction(*this);
    notifyModifying(CACHED_WRAPPER);
    m_cachedWrapper = std::move(copy);
    transaction.commit();
}

namespace {
// Two host arrays that designate one host object (a handle object is compared by identity).
bool sameHostObject(zxArray_tag const* a, zxArray_tag const* b) {
    return a != nullptr && b != nullptr && omIsZCOS(a) && omIsZCOS(b) && zxAreMatricesEqual(a, b);
}
} // namespace

void InstanceModel::Impl::aboutToSetCachedWrapper(zxArray_tag const* wrapper) {
    // Another copy of the held object is no reason to delete it.
    if (wrapper != nullptr && !sameHostObject(wrapper, m_cachedWrapper.get())) {
        destroyCachedWrapper();
    }
}

void InstanceModel::Impl::destroyCachedWrapper() {
    zxArray_tag* const held = m_cachedWrapper.get();
    if (held == nullptr || !omIsZCOS(held)) {
        return;
    }
    // A proxy could not clear the field afterwards and would keep a deleted object: refused first.
    internal::checkNotProxy(*this);
    char const* const className = matrix::detail::noninlined::zx_array_api::zxGetClassName(held);
    zcos::COSInterned const classId =
        className != nullptr && *className != '\0' ? zcos::internal::makeInterned(className) : zcos::COSInterned();
    zcos::COSInterned const methodId = zcos::internal::makeInterned("delete");
    zxArray_tag* inputs[] = {held};
    omCallMethod(classId, methodId, COSGetPublicClient(), 0, nullptr, 1, inputs, false);
    setCachedWrapper(nullptr);
}

void InstanceModel::Impl::releaseCachedWrapper() noexcept { m_cachedWrapper.release(); }

void InstanceModel::Impl::aboutToDestroy() { destroyCachedWrapper(); }

} // namespace corvane::analysis

CORVANE_ELEMENT_TEMPLATES(corvane::analysis::InstanceModel, corvane::property::PropertySetOwner);

#include "corvane/services/proxy/Proxy.hpp"

#include "MetaPackageCorvane_services_proxy.hpp"
#include "SiblingValues.hpp"

#include <qm/zero/Hashers.hpp>

#include <mutex>
#include <unordered_map>

namespace corvane::services::proxy {

using MP = MetaPackageCorvane_services_proxy;

namespace {
// The model identities the living proxies record, each with the number of proxies holding it.
// Proxies are made and dropped by the threads of their models, hence the lock.
std::mutex g_identitiesMutex;
std::unordered_map<boost::uuids::uuid, std::size_t, qm::zero::services::hashers::QM0Hasher<boost::uuids::uuid>>&
modelIdentities()
{
    static auto* const identities = new std::unordered_map<boost::uuids::uuid, std::size_t,
                                                           qm::zero::services::hashers::QM0Hasher<boost::uuids::uuid>>();
    return *identities;
}

boost::uuids::uuid const* holdModelIdentity(boost::uuids::uuid const& identity)
{
    std::lock_guard<std::mutex> lock(g_identitiesMutex);
    auto& entry = *modelIdentities().try_emplace(identity, 0).first;
    ++entry.second;
    return &entry.first;
}

void releaseModelIdentity(boost::uuids::uuid const* identity) noexcept
{
    std::lock_guard<std::mutex> lock(g_identitiesMutex);
    auto const held = modelIdentities().find(*identity);
    if (--held->second == 0) {
        modelIdentities().erase(held);
    }
}
} // namespace

CORVANE_SIBLING_HANDLE_DEFINITIONS(Proxy, MetaPackageCorvane_services_proxy, MetaPackageCorvane_services_proxy::PROXY)

Proxy Proxy::create(qm::zero::Model const& model, boost::uuids::uuid const& identity,
                    boost::uuids::uuid const& modelIdentity, boost::uuids::uuid const& uuid)
{
    return standin::createElement<Proxy>(model, uuid, identity, modelIdentity);
}

Proxy::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid, boost::uuids::uuid const& identity,
                  boost::uuids::uuid const& modelIdentity)
    : qm::zero::ModelElement::Impl(model, uuid), m_identity(identity), m_modelIdentity(holdModelIdentity(modelIdentity))
{
}

Proxy::Impl::~Impl()
{
    m_refCount = REFCOUNT_DELETING;
    std::atomic_thread_fence(std::memory_order_seq_cst);
    releaseModelIdentity(m_modelIdentity);
}

qm::zero::meta::Class Proxy::Impl::getMetaClass() const { return metaClass(); }

bool Proxy::Impl::hasPropertyValue(qm::zero::meta::Property const& property, ReflectionPrivateTag const& tag) const
{
    MP const& mp = *MP::getInstance();
    if (property == mp.getProperty(MP::PROXY_IDENTITY) || property == mp.getProperty(MP::PROXY_MODEL_IDENTITY)) {
        return true;
    }
    return qm::zero::ModelElement::Impl::hasPropertyValue(property, tag);
}

qm::zero::Value Proxy::Impl::getPropertyValue(qm::zero::meta::Property const& property,
                                              ReflectionPrivateTag const& tag) const
{
    MP const& mp = *MP::getInstance();
    if (property == mp.getProperty(MP::PROXY_IDENTITY)) {
        return standin::values::identity(property->getType(), m_identity);
    }
    if (property == mp.getProperty(MP::PROXY_MODEL_IDENTITY)) {
        return standin::values::identity(property->getType(), *m_modelIdentity);
    }
    return qm::zero::ModelElement::Impl::getPropertyValue(property, tag);
}

qm::zero::meta::Property Proxy::Impl::getPropertyByIndex(unsigned long index) const
{
    MP const& mp = *MP::getInstance();
    switch (index) {
    case 1: return mp.getProperty(MP::PROXY_IDENTITY);
    case 2: return mp.getProperty(MP::PROXY_MODEL_IDENTITY);
    default: return qm::zero::ModelElement::Impl::getPropertyByIndex(index);
    }
}

} // namespace corvane::services::proxy

#include "corvane/services/proxy/Proxy.hpp"

#include "MetaPackageCorvane_services_proxy.hpp"
#include "SiblingValues.hpp"

#include <qm/zero/Hashers.hpp>

#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace corvane::services::proxy {

using MP = MetaPackageCorvane_services_proxy;

namespace {
// The model identities the living proxies record, each once with the number of proxies holding
// it, by number (from 1; numbers of identities no proxy holds any more are given out again).
// Proxies are made and dropped by the threads of their models, hence the lock.
struct SharedIdentity {
    boost::uuids::uuid uuid;
    std::size_t holders;
};
struct SharedIdentities {
    std::vector<std::unique_ptr<SharedIdentity>> byNumber{1};
    std::vector<std::uint32_t> freeNumbers;
    std::unordered_map<boost::uuids::uuid, std::uint32_t, qm::zero::services::hashers::QM0Hasher<boost::uuids::uuid>> numbers;
};
std::mutex g_identitiesMutex;
SharedIdentities& sharedIdentities()
{
    static auto* const identities = new SharedIdentities();
    return *identities;
}

std::uint32_t holdModelIdentity(boost::uuids::uuid const& identity)
{
    std::lock_guard<std::mutex> lock(g_identitiesMutex);
    SharedIdentities& shared = sharedIdentities();
    if (auto const found = shared.numbers.find(identity); found != shared.numbers.end()) {
        ++shared.byNumber[found->second]->holders;
        return found->second;
    }
    // Everything that can fail first, then the steps that cannot.
    auto made = std::make_unique<SharedIdentity>(SharedIdentity{identity, 1});
    bool const reuse = !shared.freeNumbers.empty();
    if (!reuse && shared.byNumber.size() > std::numeric_limits<std::uint32_t>::max() - 1) {
        throw standin::SiblingError("too many model identities held by proxies");
    }
    shared.byNumber.reserve(shared.byNumber.size() + 1);
    // Room for every number to come back, so that a release never allocates.
    shared.freeNumbers.reserve(shared.byNumber.size() + 1);
    auto const number = static_cast<std::uint32_t>(reuse ? shared.freeNumbers.back() : shared.byNumber.size());
    shared.numbers.emplace(identity, number);
    if (reuse) {
        shared.freeNumbers.pop_back();
        shared.byNumber[number] = std::move(made);
    } else {
        shared.byNumber.push_back(std::move(made));
    }
    return number;
}

void releaseModelIdentity(std::uint32_t number) noexcept
{
    std::lock_guard<std::mutex> lock(g_identitiesMutex);
    SharedIdentities& shared = sharedIdentities();
    std::unique_ptr<SharedIdentity>& held = shared.byNumber[number];
    if (--held->holders == 0) {
        shared.numbers.erase(held->uuid);
        held.reset();
        shared.freeNumbers.push_back(number);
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

boost::uuids::uuid const& Proxy::Impl::getModelIdentity() const noexcept
{
    // The copy stays where it is while this proxy holds it.
    std::lock_guard<std::mutex> lock(g_identitiesMutex);
    return sharedIdentities().byNumber[m_modelIdentity]->uuid;
}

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
        return standin::values::identity(property->getType(), getModelIdentity());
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

#pragma once
// What a proxy source designates: the identity of the target (its first own field, 16 bytes) and
// the identity of the target's model. Both are fixed when the proxy is made.
#include "corvane/standin/Sibling.hpp"

namespace corvane::services::proxy {

class Proxy : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(Proxy)
    static Proxy create(qm::zero::Model const& model, boost::uuids::uuid const& identity,
                        boost::uuids::uuid const& modelIdentity, boost::uuids::uuid const& uuid = {});
};

class Proxy::Impl : public qm::zero::ModelElement::Impl {
public:
    static constexpr unsigned long FEATURE_COUNT = 3; // 1 identity, 2 modelIdentity

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid, boost::uuids::uuid const& identity,
         boost::uuids::uuid const& modelIdentity);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;
    bool hasPropertyValue(qm::zero::meta::Property const& property, ReflectionPrivateTag const& tag) const override;
    qm::zero::Value getPropertyValue(qm::zero::meta::Property const& property,
                                     ReflectionPrivateTag const& tag) const override;
    qm::zero::meta::Property getPropertyByIndex(unsigned long index) const override;

    boost::uuids::uuid const& getIdentity() const noexcept { return m_identity; }
    boost::uuids::uuid const& getModelIdentity() const noexcept;

private:
    boost::uuids::uuid m_identity;
    // The number of one counted copy per model identity, shared by every proxy into that model:
    // four bytes in place of sixteen put a proxy in the next smaller allocator block.
    std::uint32_t m_modelIdentity;
};

} // namespace corvane::services::proxy

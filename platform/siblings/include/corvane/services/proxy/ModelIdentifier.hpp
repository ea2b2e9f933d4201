#pragma once
// The identity of a model as the proxy services record it, and the resolvers it gives out.
#include "corvane/services/proxy/ModelResolver.hpp"

namespace corvane::services::proxy {

class ModelIdentifier {
public:
    // Raises ProxyServiceError for an empty model handle.
    static ModelIdentifier getModelIdentifier(qm::zero::Model const& model);

    boost::uuids::uuid const& getModelUUID() const noexcept { return m_model; }
    // A resolver into this identifier's model for elements of forModel.
    ModelResolver getModelResolver(qm::zero::Model const& forModel) const;

private:
    explicit ModelIdentifier(boost::uuids::uuid const& model) noexcept : m_model(model) {}
    boost::uuids::uuid m_model;
};

} // namespace corvane::services::proxy

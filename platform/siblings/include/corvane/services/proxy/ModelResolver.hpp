#pragma once
// Finds elements of one model (the target model) on behalf of another (the model that holds the
// proxy source), through the framework's directory of live models.
#include "qm/zero/QM0.hpp"

#include <boost/uuid/uuid.hpp>

namespace corvane::services::proxy {

class ModelResolver {
public:
    ModelResolver() noexcept = default;
    ModelResolver(boost::uuids::uuid const& targetModel, boost::uuids::uuid const& forModel) noexcept
        : m_targetModel(targetModel), m_forModel(forModel)
    {
    }

    boost::uuids::uuid const& getTargetModel() const noexcept { return m_targetModel; }
    boost::uuids::uuid const& getForModel() const noexcept { return m_forModel; }

    // The live element with that UUID in the target model. Raises UnresolvedProxyError when the
    // model is closed or unknown or holds no such live element; ProxyServiceError while the test
    // switch is on.
    qm::zero::ModelElement resolve(boost::uuids::uuid const& element) const;

    // Test switch: while on, every resolution raises ProxyServiceError (not a logic error).
    static void setFailureForTest(bool fail) noexcept;

private:
    boost::uuids::uuid m_targetModel{};
    boost::uuids::uuid m_forModel{};
};

} // namespace corvane::services::proxy

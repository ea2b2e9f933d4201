#include "corvane/services/proxy/ModelIdentifier.hpp"
#include "corvane/services/proxy/ModelResolver.hpp"
#include "corvane/services/proxy/ProxyErrors.hpp"

namespace corvane::services::proxy {

namespace {
bool g_fail = false;
}

void ModelResolver::setFailureForTest(bool fail) noexcept { g_fail = fail; }

qm::zero::ModelElement ModelResolver::resolve(boost::uuids::uuid const& element) const
{
    if (g_fail) {
        throw ProxyServiceError("the model resolver is switched to fail");
    }
    qm::zero::Model::Impl* model = qm::zero::Model::Impl::findLiveModel(m_targetModel);
    if (!model) {
        throw UnresolvedProxyError("the proxy cannot be resolved: its target's model is not open");
    }
    qm::zero::ModelElement found = model->findElement(element);
    if (!found) {
        throw UnresolvedProxyError("the proxy cannot be resolved: its target is gone");
    }
    return found;
}

ModelIdentifier ModelIdentifier::getModelIdentifier(qm::zero::Model const& model)
{
    if (!model.getImpl()) {
        throw ProxyServiceError("a model identifier needs a model");
    }
    return ModelIdentifier(model->getUUID());
}

ModelResolver ModelIdentifier::getModelResolver(qm::zero::Model const& forModel) const
{
    return ModelResolver(m_model, forModel.getImpl() ? forModel->getUUID() : boost::uuids::uuid());
}

} // namespace corvane::services::proxy

// Builders and the creation orchestrator.
#include "Internal.hpp"

#include <algorithm>

namespace qm::zero {

ModelElement::Builder::Builder(Model const& model, unsigned long featureCount) : m_model(model), m_pending(featureCount)
{
}

ModelElement::Builder::Builder(unsigned long featureCount) : m_pending(featureCount) {}

ModelElement::Builder::~Builder()
{
    if (m_orchestrator) {
        m_orchestrator->forget(this);
    }
}

meta::Class ModelElement::Builder::getMetaClass() const { return ModelElement::metaClass(); }

void ModelElement::Builder::setOrAdd(meta::Property const& property, Value const& value)
{
    m_fallback.emplace_back(property, value);
}

void ModelElement::Builder::setOrAdd(meta::Property const&, std::unique_ptr<Builder>& builder) { builder.reset(); }

ModelElement ModelElement::Builder::create(boost::uuids::uuid const& uuid)
{
    ModelElement element = doCreate(false, uuid.is_nil() ? ElementImpl::generateNewUuid() : uuid);
    if (m_orchestrator && element.getImpl()) {
        m_orchestrator->recordCreated(this, element->getUUID());
    }
    return element;
}

ModelElement::Builder::Orchestrator::Orchestrator(Builder& builder) : m_root(&builder)
{
    Model::Impl* model = builder.getModel().getImpl();
    if (!model) {
        throw StandinError("a builder needs a model to create an element");
    }
    m_transaction = model->beginTransaction(false);
    if (!builder.m_orchestrator) {
        builder.m_orchestrator = this;
        m_builders.push_back(&builder);
    }
}

ModelElement::Builder::Orchestrator::~Orchestrator()
{
    for (Builder* b : m_builders) {
        b->m_orchestrator = nullptr;
    }
}

void ModelElement::Builder::Orchestrator::addBuilder(Builder* builder)
{
    if (!builder || builder->m_orchestrator == this) {
        return;
    }
    // Sub-builders make contained children, which live in their container's model.
    builder->setModel(m_root->getModel());
    builder->m_orchestrator = this;
    m_builders.push_back(builder);
}

ModelElement ModelElement::Builder::Orchestrator::getCreatedElement(Builder const* builder) const
{
    for (auto const& entry : m_created) {
        if (entry.first == builder) {
            Model::Impl* model = builder->getModel().getImpl();
            return model ? model->findElement(entry.second) : ModelElement();
        }
    }
    return ModelElement();
}

void ModelElement::Builder::Orchestrator::recordCreated(Builder* builder, boost::uuids::uuid const& uuid)
{
    for (auto& entry : m_created) {
        if (entry.first == builder) {
            entry.second = uuid;
            return;
        }
    }
    m_created.emplace_back(builder, uuid);
}

void ModelElement::Builder::Orchestrator::forget(Builder* builder) noexcept
{
    m_builders.erase(std::remove(m_builders.begin(), m_builders.end(), builder), m_builders.end());
    m_created.erase(std::remove_if(m_created.begin(), m_created.end(), [builder](auto const& e) { return e.first == builder; }),
                    m_created.end());
}

void ModelElement::Builder::Orchestrator::commit()
{
    // Values no generated level took are applied to the created elements now.
    for (Builder* b : std::vector<Builder*>(m_builders)) {
        if (b->m_fallback.empty()) {
            continue;
        }
        ModelElement element = getCreatedElement(b);
        if (!element) {
            continue;
        }
        for (auto const& entry : b->m_fallback) {
            element->setPropertyValue(entry.first, entry.second, ModelElement::Impl::PUBLIC_ACCESS);
        }
    }
    m_committed = true;
    m_transaction.commit();
}

} // namespace qm::zero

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
        m_builderIndex.emplace(&builder, m_builders.size());
        m_builders.push_back(&builder);
    }
}

ModelElement::Builder::Orchestrator::~Orchestrator()
{
    for (Builder* b : m_builders) {
        if (b) {
            b->m_orchestrator = nullptr;
        }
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
    m_builderIndex.emplace(builder, m_builders.size());
    m_builders.push_back(builder);
}

ModelElement ModelElement::Builder::Orchestrator::getCreatedElement(Builder const* builder) const
{
    auto const entry = m_created.find(builder);
    if (entry == m_created.end()) {
        return ModelElement();
    }
    Model::Impl* model = builder->getModel().getImpl();
    return model ? model->findElement(entry->second) : ModelElement();
}

void ModelElement::Builder::Orchestrator::recordCreated(Builder* builder, boost::uuids::uuid const& uuid)
{
    m_created[builder] = uuid;
}

void ModelElement::Builder::Orchestrator::forget(Builder* builder) noexcept
{
    auto const index = m_builderIndex.find(builder);
    if (index != m_builderIndex.end()) {
        m_builders[index->second] = nullptr;
        m_builderIndex.erase(index);
    }
    m_created.erase(builder);
}

void ModelElement::Builder::Orchestrator::commit()
{
    // Values no generated level took are applied to the created elements now.
    // The builders of the run so far, by index: one that leaves while a value is applied is
    // skipped.
    std::size_t const count = m_builders.size();
    for (std::size_t i = 0; i < count; ++i) {
        Builder* const b = m_builders[i];
        if (b == nullptr || b->m_fallback.empty()) {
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

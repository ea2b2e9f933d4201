// The framework's part of the collection bases: the change bracket, modifying(), and the four
// framework members of ReferenceCollection.
#include "Internal.hpp"

namespace qm::zero {

AbstractOwnedCollection::~AbstractOwnedCollection() = default;

AbstractOwnedCollection::Operation::Operation(AbstractOwnedCollection& collection)
{
    ModelElement::Impl* owner = collection.m_owner;
    Model::Impl* model = owner ? owner->getModelImpl() : nullptr;
    // Undo copies and collections being restored change without a transaction.
    if (model && !internal::ModelAccess::isQuiet(model)) {
        m_transaction = model->beginTransaction(false);
        m_model = model;
    }
    m_collection = &collection;
    testing::journalIf(testing::JournalEvent::OperationOpened, m_collection);
}

AbstractOwnedCollection::Operation::~Operation()
{
    if (!m_committed) {
        testing::journalIf(testing::JournalEvent::OperationAborted, m_collection);
    }
}

void AbstractOwnedCollection::Operation::commit()
{
    m_committed = true;
    testing::journalIf(testing::JournalEvent::OperationCommitted, m_collection);
    if (m_transaction.isActive()) {
        m_transaction.commit();
    }
}

void AbstractOwnedCollection::modifying()
{
    testing::journalIf(testing::JournalEvent::Modifying, this);
    if (!m_owner || !m_collectionProperty.getImpl()) {
        return;
    }
    int32_t const index = m_collectionProperty->getFeatureIndex();
    if (index >= 0) {
        m_owner->notifyModifying(static_cast<unsigned long>(index));
    }
}

void ReferenceCollection::checkCompatibleModel(ModelElement::Impl* element) const
{
    testing::journalIf(testing::JournalEvent::CheckCompatibleModel, this, element, m_collectionProperty.getImpl());
    if (m_owner) {
        m_owner->checkCompatibleModel(element, m_collectionProperty);
    }
}

bool ReferenceCollection::isComposite() const noexcept
{
    return m_collectionProperty.getImpl() && m_collectionProperty->isContainment();
}

ModelElement ReferenceCollection::resolveProxy(ModelElement const& proxy) const
{
    if (!proxy.getImpl()) {
        return proxy;
    }
    if (m_owner && m_owner->getModelImpl()) {
        return m_owner->getModelImpl()->resolveProxy(ModelElement(m_owner), proxy);
    }
    Model::Impl* model = proxy->getModelImpl();
    return model ? model->resolveProxy(ModelElement(), proxy) : proxy;
}

ModelElement ReferenceCollection::peekResolveProxy(ModelElement const& proxy) const
{
    if (!proxy.getImpl()) {
        return proxy;
    }
    Model::Impl* model = m_owner && m_owner->getModelImpl() ? m_owner->getModelImpl() : proxy->getModelImpl();
    return model ? model->peekResolveProxy(ModelElement(m_owner), proxy) : proxy;
}

namespace meta {

ImportedUriList::ImportedUriList(ModelElement::Impl* owner, bool unique)
    : AbstractOwnedCollection(owner, static_cast<Property::Impl*>(nullptr)), m_unique(unique)
{
}

ImportedUriList::~ImportedUriList() = default;

Type ImportedUriList::getCollectionType() const { return MetaRegistry::getInstance()->getType(u"String"); }

void ImportedUriList::copyContents(AbstractOwnedCollection const& other)
{
    Operation operation(*this);
    modifying();
    m_values = static_cast<ImportedUriList const&>(other).m_values;
    operation.commit();
}

} // namespace meta
} // namespace qm::zero

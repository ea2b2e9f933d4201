/*
 * Implements the container element of the test metamodel: a title, an ordered list of child items
 * and a single pinned item. Public setters reject proxies, skip equal values, then announce the
 * property index and change the field inside a transaction. Containment has two ends, so a change
 * begun on the item's side arrives through inverseAdd and inverseRemove, which touch only this
 * end. The undo record copies and restores values by the same indices 1 to 3. Builders supply the
 * title during construction and the contained items afterwards, in cascadeCreation.
 */
#include "qmtest/Qmtest.hpp"

#include <atomic>

namespace qmtest {

using qm::zero::Transaction;
using qm::zero::ValueMeta;

namespace {
MetaPackageQmtest& mp() { return *MetaPackageQmtest::getInstance(); }
// The tags are told apart by address, not by content, so a copy of IN_MEMORY_ONLY would count as a
// resolving tag.
bool resolving(ModelElement::Impl::ReflectionPrivateTag const& tag)
{
    return &tag != &ModelElement::Impl::IN_MEMORY_ONLY && &tag != &ModelElement::Impl::NO_PROXY_RESOLVE;
}
// Passes both ends of the containment, the folder's children and the item's owner. A null owner is
// used for the detached lists kept in undo records.
std::unique_ptr<ItemList> makeList(ModelElement::Impl* owner)
{
    return std::make_unique<ItemList>(owner, mp().folder_children.getImpl(), mp().item_owner.getImpl());
}
} // namespace

QMTEST_HANDLE_DEFINITIONS(Folder)

meta::Class const& Folder::metaClass() { return mp().folder; }

Folder Folder::create(Model const& model, boost::uuids::uuid const& uuid)
{
    // The transaction spans construction and the creation notice, so both belong to the same
    // commit.
    Transaction transaction = model->beginTransaction(false);
    Folder folder(new Impl(model, uuid));
    folder->notifyCreated();
    transaction.commit();
    return folder;
}

// Both constructors create the list at once, which is why the methods below use m_children without
// a null check.
Folder::Impl::Impl(Model const& model, boost::uuids::uuid const& uuid)
    : ModelElement::Impl(model, uuid), m_children(makeList(this))
{
}

// Takes only the title from the builder. The pinned item and the children need a finished folder
// to be contained in, so cascadeCreation adds them.
Folder::Impl::Impl(BuilderImpl& builder, boost::uuids::uuid const& uuid)
    : ModelElement::Impl(builder.root(), uuid), m_title(builder.getTitle()), m_children(makeList(this))
{
}

Folder::Impl::~Impl()
{
    // The count is set to the deleting marker before the list is released, and the fence keeps the
    // two in that order, so code that runs during the release finds the marker in place.
    m_refCount = REFCOUNT_DELETING;
    std::atomic_thread_fence(std::memory_order_seq_cst);
    m_children.reset();
}

meta::Class Folder::Impl::getMetaClass() const { return mp().folder; }

void Folder::Impl::invalidate()
{
    // The hook is optional and gets the list while it still exists; the base class invalidates the
    // element after that.
    if (qm::zero::ElementImpl::m_callback) {
        qm::zero::ElementImpl::m_callback(this, m_children.get());
    }
    ModelElement::Impl::invalidate();
}

bool Folder::Impl::hasPropertyValue(meta::Property const& p, ReflectionPrivateTag const& tag) const
{
    MetaPackageQmtest& m = mp();
    if (p == m.folder_title) {
        // The title counts as present even when it is empty; the other two depend on their
        // content.
        return true;
    }
    if (p == m.folder_children) {
        return hasChildren();
    }
    if (p == m.folder_pinned) {
        return static_cast<bool>(m_pinned);
    }
    return ModelElement::Impl::hasPropertyValue(p, tag);
}

Value Folder::Impl::getPropertyValue(meta::Property const& p, ReflectionPrivateTag const& tag) const
{
    MetaPackageQmtest& m = mp();
    if (p == m.folder_title) {
        return values::text(p->getType(), m_title);
    }
    if (p == m.folder_children) {
        // This value is built on the pointer to the live list, while a title value holds its own
        // copy of the text.
        return Value(ValueMeta(p), m_children.get());
    }
    if (p == m.folder_pinned) {
        // With a non-resolving tag the stored handle goes out as it is, even if it is a proxy.
        // Otherwise getPinned may resolve it and replace the stored one.
        return values::element(p, (resolving(tag) ? getPinned() : m_pinned).toElement());
    }
    return ModelElement::Impl::getPropertyValue(p, tag);
}

void Folder::Impl::setPropertyValue(meta::Property const& p, Value const& v, ReflectionPrivateTag const& tag)
{
    MetaPackageQmtest& m = mp();
    if (p == m.folder_title) {
        return setTitle(values::readText(v, p->getType()));
    }
    if (p == m.folder_pinned) {
        return setPinned(Item::from(values::readElement(v, m.item)));
    }
    if (p == m.folder_children) {
        // The list is the test model's own collection, so it is refilled here.
        std::vector<Item> items;
        // The new items are all read before the transaction opens, so a value of the wrong type
        // raises its error while the list is still untouched.
        if (v.getKind() == ValueMeta::SINGLE) {
            items.push_back(Item::from(values::readElement(v, m.item)));
        } else {
            for (Value const& one : v.extract()) {
                items.push_back(Item::from(values::readElement(one, m.item)));
            }
        }
        Transaction transaction = m_model->beginTransaction(false);
        // Walks a copy because erase changes the list. With [A, B] held and [B, C] given, A and B
        // are removed, then B and C are appended. Given [B, B], the result is [B], since push_back
        // ignores an item already held.
        for (Item const& old : std::vector<Item>(m_children->items())) {
            m_children->erase(old);
        }
        for (Item const& item : items) {
            m_children->push_back(item);
        }
        transaction.commit();
        return;
    }
    ModelElement::Impl::setPropertyValue(p, v, tag);
}

void Folder::Impl::setTitle(std::u16string const& title)
{
    detail::checkNotProxy(this);
    if (title == m_title) {
        return;
    }
    Transaction transaction = m_model->beginTransaction(false);
    // Comes before the assignment, so the field still holds the old title when the change is
    // announced.
    notifyModifying(1);
    m_title = title;
    transaction.commit();
}

ItemList& Folder::Impl::getChildren() const
{
    detail::checkNotProxy(this);
    return *m_children;
}

Item Folder::Impl::getPinned() const
{
    // An empty handle stays empty. A dead element of this same model is returned as it is, while
    // one from another model is dropped from the field. A proxy is replaced only if it resolves to
    // a real Item; otherwise it is returned and the next call tries again.
    if (!m_pinned.getImpl()) {
        return Item();
    }
    if (!m_pinned->isAlive()) {
        if (m_pinned->getModelImpl() == m_model) {
            return m_pinned;
        }
        m_pinned = Item();
        return Item();
    }
    if (m_pinned->isProxy()) {
        ModelElement r = m_model->resolveProxy(ModelElement(const_cast<Impl*>(this)), m_pinned.toElement());
        if (r && !r->isProxy()) {
            if (Item resolved = Item::from(r)) {
                m_pinned = resolved;
            }
        }
    }
    return m_pinned;
}

void Folder::Impl::setPinned(Item const& item)
{
    detail::checkNotProxy(this);
    // The comparison goes through getPinned, so a stored proxy is resolved first, and pinning the
    // element it stands for changes nothing.
    if (getPinned() == item) {
        return;
    }
    // Checked before the transaction opens and before the old item is let go.
    checkCompatibleModel(item.toElement(), mp().folder_pinned);
    Transaction transaction = m_model->beginTransaction(false);
    notifyModifying(3);
    // The old item has to be released while the field still names it; only then is the new one
    // stored and told of its container.
    if (m_pinned) {
        _basicSetUncontained(m_pinned.toElement());
    }
    basicSetPinned(item);
    if (item) {
        _setContainedByThis(item.getImpl(), mp().folder_pinned);
    }
    transaction.commit();
}

Item Folder::Impl::createIntoChildren(ModelElement::Builder& builder, boost::uuids::uuid const& uuid)
{
    // The builder gets this folder's model before create runs. Creating the child and adding it
    // share one transaction, so the child isn't committed without its container.
    builder.setModel(getModel());
    Transaction transaction = m_model->beginTransaction(false);
    Item child = Item::from(builder.create(uuid));
    getChildrenMutable().push_back(child);
    transaction.commit();
    return child;
}

void Folder::Impl::doDestroy(bool first, bool second)
{
    if (m_pinned) {
        // Announced before the pinned item is destroyed, while the field still refers to it.
        notifyModifying(3);
        m_pinned->destroyRecursively(first, false, second);
        basicSetPinned(Item());
    }
    // Walks a copy because a child that leaves its folder can take itself out of the live list.
    // Proxies are not destroyed; basicClear below merely drops them from the list.
    for (Item const& child : std::vector<Item>(m_children->items())) {
        if (child.getImpl() && !child->isProxy()) {
            child->destroyRecursively(first, false, second);
        }
    }
    m_children->basicClear();
    ModelElement::Impl::doDestroy(first, second);
}

void Folder::Impl::inverseAdd(ModelElement const& e, meta::Property const& p)
{
    MetaPackageQmtest& m = mp();
    if (p == m.folder_children) {
        // Item's setOwner arrives here after setting its own end. basicAdd is used because
        // push_back would also set the item's container again.
        notifyModifying(2);
        m_children->basicAdd(Item::from(e));
        return;
    }
    if (p == m.folder_pinned) {
        notifyModifying(3);
        basicSetPinned(Item::from(e));
        return;
    }
    ModelElement::Impl::inverseAdd(e, p);
}

void Folder::Impl::inverseRemove(ModelElement const& e, meta::Property const& p)
{
    MetaPackageQmtest& m = mp();
    if (p == m.folder_children) {
        m_children->basicRemove(Item::from(e));
        return;
    }
    if (p == m.folder_pinned) {
        notifyModifying(3);
        basicSetPinned(Item());
        return;
    }
    ModelElement::Impl::inverseRemove(e, p);
}

// Clears this end only, with no transaction or notice, and tells neither the items nor the change
// record.
void Folder::Impl::basicDisassociateAll()
{
    m_pinned = Item();
    m_children->basicClear();
    ModelElement::Impl::basicDisassociateAll();
}

ModelElement::Impl::Changes* Folder::Impl::createChanges() const
{
    return new Changes(getUUID(), getModel(), getMetaClass(), FEATURE_COUNT - 1);
}

ModelElement::Impl::Storage* Folder::Impl::createStorage() const
{
    return new Folder::Impl::Storage(getUUID(), getModel(), getMetaClass(), FEATURE_COUNT);
}

void Folder::Impl::copyValue(ModelElement::Impl::Storage* storage, unsigned long index) const
{
    auto* s = static_cast<Folder::Impl::Storage*>(storage);
    switch (index) {
    case 1: s->title = m_title; return;
    case 2:
        // An empty list is recorded as a null pointer, which revertUnchanged and getOldValue read
        // as "was empty". Otherwise the copy is a detached list without an owner, so later changes
        // to the live list don't reach it.
        if (!m_children->empty()) {
            s->children = makeList(nullptr);
            s->children->basicCopyValues(m_children.get());
        }
        return;
    case 3: s->pinned = m_pinned; return;
    default: ModelElement::Impl::copyValue(storage, index);
    }
}

void Folder::Impl::copyStateFromStorage(ModelElement::Impl::Storage* storage)
{
    auto* s = static_cast<Folder::Impl::Storage*>(storage);
    // Fields without a change mark were never copied and hold defaults, so restoring them would
    // wipe live values.
    if (s->isChanged(1)) m_title = s->title;
    if (s->isChanged(3)) m_pinned = s->pinned;
    if (s->isChanged(2)) m_children->basicCopyValues(s->children.get());
    ModelElement::Impl::copyStateFromStorage(storage);
}

meta::Property Folder::Impl::getPropertyByIndex(unsigned long index) const
{
    MetaPackageQmtest& m = mp();
    switch (index) {
    case 1: return m.folder_title;
    case 2: return m.folder_children;
    case 3: return m.folder_pinned;
    default: return ModelElement::Impl::getPropertyByIndex(index);
    }
}

void Folder::Impl::cascadeCreation(BuilderImpl& builder)
{
    // Runs on the finished folder, so setPinned and push_back can set the items' container end.
    // Bits 3 and 2 are those returned by doSetOrAdd for builders.
    if (builder.pending(3)) {
        setPinned(builder.getPinned());
    }
    if (builder.pending(2)) {
        ModelElement::Builder::Orchestrator* running = builder.root().getOrchestrator();
        for (auto& pending : builder.pendingChildren()) {
            // The child's builder is registered with the running orchestrator before create is
            // called on it.
            running->addBuilder(pending.get());
            m_children->push_back(Item::from(pending->create(boost::uuids::uuid())));
        }
    }
}

Folder::Impl::Storage::Storage(boost::uuids::uuid const& uuid, Model const& model, meta::Class const& metaClass,
                               unsigned long n)
    : ModelElement::Impl::Storage(uuid, model, metaClass, n)
{
}

Folder::Impl::Storage::~Storage() = default;

void Folder::Impl::Storage::revertUnchanged(ModelElement::Impl& element)
{
    auto& e = static_cast<Folder::Impl&>(element);
    // A title changed from "a" to "b" and back to "a" loses its mark here, so it no longer counts
    // as a change.
    if (isChanged(1) && title == e.m_title) clearChanged(1);
    if (isChanged(3) && pinned.getImpl() == e.m_pinned.getImpl()) clearChanged(3);
    if (isChanged(2)) {
        ItemList const& live = *e.m_children;
        // Lists are recognised as unchanged only if both are empty or both hold the same single
        // item. A list that goes from [A, B] to [B, A] and back stays marked.
        if ((!children && live.empty()) ||
            (children && children->size() == 1 && live.size() == 1 && children->items()[0] == live.items()[0])) {
            clearChanged(2);
        }
    }
    ModelElement::Impl::Storage::revertUnchanged(element);
}

Value Folder::Impl::Storage::getOldValue(meta::Property const& p, ReflectionPrivateTag const& tag) const
{
    MetaPackageQmtest& m = mp();
    if (p == m.folder_title && isChanged(1)) return values::text(p->getType(), title);
    if (p == m.folder_pinned && isChanged(3)) return values::element(p, pinned.toElement());
    if (p == m.folder_children && isChanged(2)) {
        // The value needs a list to point at, so an old state recorded as null gets an empty list
        // on first request, which the record then keeps.
        if (!children) {
            children = makeList(nullptr);
        }
        return Value(ValueMeta(p), children.get());
    }
    return ModelElement::Impl::Storage::getOldValue(p, tag);
}

Folder::Impl::BuilderImpl::~BuilderImpl() = default;

// More than a getter: a call creates the pinned element from its builder, so it should run once
// per creation. cascadeCreation calls it only when bit 3 is set.
Item Folder::Impl::BuilderImpl::getPinned()
{
    if (!m_pinned) {
        return Item();
    }
    if (ModelElement::Builder::Orchestrator* running = m_root.getOrchestrator()) {
        running->addBuilder(m_pinned.get());
    }
    return Item::from(m_pinned->create(boost::uuids::uuid()));
}

// Of the plain values only the title is taken, under index 1; contained items must come as
// builders, through the overload below.
int Folder::Impl::BuilderImpl::doSetOrAdd(meta::Property const& p, Value const& v)
{
    if (p == mp().folder_title) {
        doSetTitle(values::readText(v, p->getType()));
        return 1;
    }
    return -1;
}

int Folder::Impl::BuilderImpl::doSetOrAdd(meta::Property const& p, std::unique_ptr<ModelElement::Builder>& b)
{
    MetaPackageQmtest& m = mp();
    // A result of -1 leaves b with the caller, which passes it to the base builder. Ownership
    // moves only after the class has been found to fit the property's type.
    if (!b || !(p == m.folder_pinned || p == m.folder_children)) {
        return -1;
    }
    meta::Class cls = b->getMetaClass();
    if (!cls.getImpl() || !cls->conformsTo(p->getType())) {
        return -1;
    }
    if (p == m.folder_pinned) {
        doSetPinned(std::move(b));
        // The results 3 and 2 become the pending bits that cascadeCreation tests.
        return 3;
    }
    doAddChildren(std::move(b));
    return 2;
}

Folder::Builder::Builder(Model const& model) : BuilderBase(model, Folder::Impl::FEATURE_COUNT) {}
Folder::Builder::Builder() : BuilderBase(Folder::Impl::FEATURE_COUNT) {}
meta::Class Folder::Builder::getMetaClass() const { return mp().folder; }

} // namespace qmtest

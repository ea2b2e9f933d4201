/*
 * Adds one text feature, extra, with index 8, to what Item provides. The reflective and storage
 * methods handle that index or property themselves and hand the rest to Item::Impl. A reflective
 * write goes through readText() to setExtra(), which announces the change before assigning.
 * Storage holds a copy of extra, valid while its changed mark is set, from which the old value can
 * be reported or restored.
 */
#include "qmtest/Qmtest.hpp"

#include <atomic>

namespace qmtest {

using qm::zero::Transaction;

namespace {
MetaPackageQmtest& mp() { return *MetaPackageQmtest::getInstance(); }
} // namespace

QMTEST_HANDLE_DEFINITIONS(SpecialItem)

meta::Class const& SpecialItem::metaClass() { return mp().specialItem; }

// The new handle refers to the same impl, so no element is copied and extra is kept.
SpecialItem::operator Item() const noexcept { return Item(m_impl); }

SpecialItem SpecialItem::create(Model const& model, boost::uuids::uuid const& uuid)
{
    Transaction transaction = model->beginTransaction(false);
    SpecialItem item(new Impl(model, uuid));
    // Announced inside the transaction, so creation and notification are committed together.
    item->notifyCreated();
    transaction.commit();
    return item;
}

SpecialItem::Impl::Impl(Model const& model, boost::uuids::uuid const& uuid) : Item::Impl(model, uuid) {}

SpecialItem::Impl::Impl(BuilderImpl& builder, boost::uuids::uuid const& uuid) : Item::Impl(builder.up(), uuid)
{
    m_extra = builder.getExtra();
}

SpecialItem::Impl::~Impl()
{
    // The body runs before m_extra and the Item::Impl part are destroyed, so the count already
    // holds the deleting mark when that starts. The fence keeps the store from being reordered
    // past the teardown.
    m_refCount = REFCOUNT_DELETING;
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

meta::Class SpecialItem::Impl::getMetaClass() const { return mp().specialItem; }

bool SpecialItem::Impl::hasPropertyValue(meta::Property const& p, ReflectionPrivateTag const& tag) const
{
    // extra counts as having a value even when its text is empty.
    return p == mp().specialItem_extra ? true : Item::Impl::hasPropertyValue(p, tag);
}

Value SpecialItem::Impl::getPropertyValue(meta::Property const& p, ReflectionPrivateTag const& tag) const
{
    if (p == mp().specialItem_extra) {
        return values::text(p->getType(), m_extra);
    }
    return Item::Impl::getPropertyValue(p, tag);
}

void SpecialItem::Impl::setPropertyValue(meta::Property const& p, Value const& v, ReflectionPrivateTag const& tag)
{
    if (p == mp().specialItem_extra) {
        return setExtra(values::readText(v, p->getType()));
    }
    Item::Impl::setPropertyValue(p, v, tag);
}

void SpecialItem::Impl::setExtra(std::u16string const& extra)
{
    // Comes before the comparison, so a proxy is refused even when the text would not change.
    detail::checkNotProxy(this);
    // Setting an equal text opens no transaction and sends no notification.
    if (extra == m_extra) {
        return;
    }
    Transaction transaction = m_model->beginTransaction(false);
    // Must precede the assignment: copyValue() reads m_extra, so a copy taken afterwards would
    // hold the new text instead of the old.
    notifyModifying(8);
    m_extra = extra;
    transaction.commit();
}

ModelElement::Impl::Changes* SpecialItem::Impl::createChanges() const
{
    return new Changes(getUUID(), getModel(), getMetaClass(), FEATURE_COUNT - 1);
}

ModelElement::Impl::Storage* SpecialItem::Impl::createStorage() const
{
    return new SpecialItem::Impl::Storage(getUUID(), getModel(), getMetaClass(), FEATURE_COUNT);
}

void SpecialItem::Impl::copyValue(ModelElement::Impl::Storage* storage, unsigned long index) const
{
    if (index == 8) {
        // The cast is unchecked; the storage must be of the kind createStorage() makes here.
        static_cast<SpecialItem::Impl::Storage*>(storage)->extra = m_extra;
        return;
    }
    Item::Impl::copyValue(storage, index);
}

void SpecialItem::Impl::copyStateFromStorage(ModelElement::Impl::Storage* storage)
{
    auto* s = static_cast<SpecialItem::Impl::Storage*>(storage);
    // Without the mark, the stored text was never filled in and would overwrite m_extra with an
    // unrelated value.
    if (s->isChanged(8)) {
        m_extra = s->extra;
    }
    Item::Impl::copyStateFromStorage(storage);
}

meta::Property SpecialItem::Impl::getPropertyByIndex(unsigned long index) const
{
    return index == 8 ? mp().specialItem_extra : Item::Impl::getPropertyByIndex(index);
}

void SpecialItem::Impl::cascadeCreation(BuilderImpl& builder) { Item::Impl::cascadeCreation(builder.up()); }

void SpecialItem::Impl::Storage::revertUnchanged(ModelElement::Impl& element)
{
    // Drops a change that has cancelled itself out: after "a" to "b" and back to "a", the stored
    // "a" equals the current text and the mark is cleared.
    if (isChanged(8) && extra == static_cast<SpecialItem::Impl&>(element).getExtra()) {
        clearChanged(8);
    }
    Item::Impl::Storage::revertUnchanged(element);
}

Value SpecialItem::Impl::Storage::getOldValue(meta::Property const& p, ReflectionPrivateTag const& tag) const
{
    // The stored text is an old value only while marked as changed; otherwise the question goes on
    // to Item's storage.
    if (p == mp().specialItem_extra && isChanged(8)) {
        return values::text(p->getType(), extra);
    }
    return Item::Impl::Storage::getOldValue(p, tag);
}

SpecialItem::Impl::BuilderImpl::~BuilderImpl() = default;

// Returns the index of the feature it set, or -1 for a property other than extra, Item's own
// included. A value of the wrong type makes readText() throw before anything is stored.
int SpecialItem::Impl::BuilderImpl::doSetOrAdd(meta::Property const& p, Value const& v)
{
    if (p == mp().specialItem_extra) {
        doSetExtra(values::readText(v, p->getType()));
        return 8;
    }
    return -1;
}

// extra is text, so no property here takes a nested builder; the builder passed in is left
// untouched.
int SpecialItem::Impl::BuilderImpl::doSetOrAdd(meta::Property const&, std::unique_ptr<ModelElement::Builder>&)
{
    return -1;
}

SpecialItem::Builder::Builder(Model const& model) : BuilderBase(model, SpecialItem::Impl::FEATURE_COUNT) {}
SpecialItem::Builder::Builder() : BuilderBase(SpecialItem::Impl::FEATURE_COUNT) {}
meta::Class SpecialItem::Builder::getMetaClass() const { return mp().specialItem; }

} // namespace qmtest

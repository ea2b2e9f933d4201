/*
 * Implements the item element: four plain values, an owner reached through containment, a one-way
 * link and a partner reference kept on both sides. Setters reject proxies, return early on equal
 * values, and otherwise announce the property index before the field changes, inside a
 * transaction. For the owner and the partner they also inform the other element, whose inverseAdd
 * or inverseRemove updates its own end without calling back. The undo record and the builder use
 * the same indices 1 to 7. Getters for references may replace a stored proxy by the element it
 * resolves to.
 */
#include "qmtest/Qmtest.hpp"

#include <atomic>

namespace qmtest {

using qm::zero::ProxyId;
using qm::zero::Transaction;

namespace {
MetaPackageQmtest& mp() { return *MetaPackageQmtest::getInstance(); }
// False for the two tags that ask for the stored state; reading or writing a reference with them
// must not load the element behind a proxy.
bool resolving(ModelElement::Impl::ReflectionPrivateTag const& tag)
{
    return &tag != &ModelElement::Impl::IN_MEMORY_ONLY && &tag != &ModelElement::Impl::NO_PROXY_RESOLVE;
}
} // namespace

QMTEST_HANDLE_DEFINITIONS(Item)

meta::Class const& Item::metaClass() { return mp().item; }

Item Item::create(Model const& model, boost::uuids::uuid const& uuid)
{
    Transaction transaction = model->beginTransaction(false);
    Item item(new Impl(model, uuid));
    item->notifyCreated();
    transaction.commit();
    return item;
}

Item::Impl::Impl(Model const& model, boost::uuids::uuid const& uuid) : ModelElement::Impl(model, uuid) {}

Item::Impl::Impl(BuilderImpl& builder, boost::uuids::uuid const& uuid) : ModelElement::Impl(builder.root(), uuid)
{
    // The plain values are copied straight into the fields, with no notice, because the builder's
    // getters already give defaults for what wasn't set.
    m_name = builder.getName();
    m_size = builder.getSize();
    m_flag = builder.getFlag();
    m_colour = builder.getColour();
    // References go through the setters, which check the model and, for the partner, also update
    // the other item. The base constructor has to run first, since the setters use m_model.
    if (builder.pending(6)) {
        setLink(builder.getLink());
    }
    if (builder.pending(7)) {
        setPartner(builder.getPartner());
    }
}

Item::Impl::~Impl()
{
    // Marks the object as being deleted before its members are destroyed; the fence keeps that
    // write ahead of the teardown.
    m_refCount = REFCOUNT_DELETING;
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

meta::Class Item::Impl::getMetaClass() const { return mp().item; }

bool Item::Impl::hasPropertyValue(meta::Property const& p, ReflectionPrivateTag const& tag) const
{
    MetaPackageQmtest& m = mp();
    if (p == m.item_name || p == m.item_size || p == m.item_flag || p == m.item_colour) {
        // Plain values count as present even at 0, false or an empty name.
        return true;
    }
    if (p == m.item_owner) {
        return static_cast<bool>(getOwner());
    }
    if (p == m.item_link) {
        // Looks at the stored handle only, so asking whether a link exists doesn't resolve a
        // proxy.
        return static_cast<bool>(m_link);
    }
    if (p == m.item_partner) {
        return static_cast<bool>(m_partner);
    }
    return ModelElement::Impl::hasPropertyValue(p, tag);
}

Value Item::Impl::getPropertyValue(meta::Property const& p, ReflectionPrivateTag const& tag) const
{
    MetaPackageQmtest& m = mp();
    if (p == m.item_name) {
        return values::text(p->getType(), m_name);
    }
    if (p == m.item_size) {
        return values::integer(p->getType(), m_size);
    }
    if (p == m.item_flag) {
        return values::boolean(p->getType(), m_flag);
    }
    if (p == m.item_colour) {
        return values::colour(p->getType(), m_colour);
    }
    if (p == m.item_owner) {
        return values::element(p, getOwner().toElement());
    }
    if (p == m.item_link) {
        // Only a resolving tag goes through getLink, which may rewrite the field; the other tags
        // see the stored handle, proxy or not.
        return values::element(p, (resolving(tag) ? getLink() : m_link).toElement());
    }
    if (p == m.item_partner) {
        return values::element(p, (resolving(tag) ? getPartner() : m_partner).toElement());
    }
    return ModelElement::Impl::getPropertyValue(p, tag);
}

void Item::Impl::setPropertyValue(meta::Property const& p, Value const& v, ReflectionPrivateTag const& tag)
{
    MetaPackageQmtest& m = mp();
    if (p == m.item_name) {
        return setName(values::readText(v, p->getType()));
    }
    if (p == m.item_size) {
        return setSize(values::readInteger(v, p->getType()));
    }
    if (p == m.item_flag) {
        return setFlag(values::readBoolean(v, p->getType()));
    }
    if (p == m.item_colour) {
        return setColour(values::readColour(v, p->getType()));
    }
    if (p == m.item_owner) {
        return setOwner(Folder::from(values::readElement(v, m.folder)));
    }
    if (p == m.item_link || p == m.item_partner) {
        Item target = Item::from(values::readElement(v, m.item));
        Item& stored = p == m.item_link ? m_link : m_partner;
        // The setters start by calling getLink or getPartner, which would resolve a stored proxy.
        // For a non-resolving tag with a real target, the slot is emptied first so that this
        // lookup finds nothing to resolve.
        if (!resolving(tag) && target && !target->isProxy() && stored && stored->isProxy()) {
            stored = Item();
        }
        return p == m.item_link ? setLink(target) : setPartner(target);
    }
    ModelElement::Impl::setPropertyValue(p, v, tag);
}

void Item::Impl::setName(std::u16string const& name)
{
    detail::checkNotProxy(this);
    if (name == m_name) {
        return;
    }
    Transaction transaction = m_model->beginTransaction(false);
    // The notice must precede the assignment, since copyValue takes the old value from this same
    // field.
    notifyModifying(1);
    m_name = name;
    transaction.commit();
}

void Item::Impl::setSize(long size)
{
    detail::checkNotProxy(this);
    // Writing 5 over 5 ends here with no transaction; writing 5 over 3 announces index 2 while
    // m_size is still 3.
    if (size == m_size) {
        return;
    }
    Transaction transaction = m_model->beginTransaction(false);
    notifyModifying(2);
    m_size = size;
    transaction.commit();
}

void Item::Impl::setFlag(bool flag)
{
    detail::checkNotProxy(this);
    if (flag == m_flag) {
        return;
    }
    Transaction transaction = m_model->beginTransaction(false);
    notifyModifying(3);
    m_flag = flag;
    transaction.commit();
}

void Item::Impl::setColour(Colour colour)
{
    detail::checkNotProxy(this);
    if (colour == m_colour) {
        return;
    }
    Transaction transaction = m_model->beginTransaction(false);
    notifyModifying(4);
    m_colour = colour;
    transaction.commit();
}

Folder Item::Impl::getOwner() const
{
    ModelElement c = container();
    // A folder can also contain an item as its pinned one. Such an item has a container but no
    // owner, so the containment feature has to be checked as well.
    if (c && containmentFeature() == mp().folder_children) {
        return Folder::from(c);
    }
    return Folder();
}

// Tests the feature alone and doesn't fetch the container.
bool Item::Impl::hasOwner() const { return containmentFeature() == mp().folder_children; }

void Item::Impl::setOwner(Folder const& owner)
{
    detail::checkNotProxy(this);
    // A pinned item has an empty owner, so setting an empty owner on it returns here and leaves it
    // pinned.
    if (getOwner() == owner) {
        return;
    }
    // Refuses a containment cycle before the transaction opens and before the item leaves its
    // present container.
    checkCircularContainment(owner.toElement());
    Transaction transaction = m_model->beginTransaction(false);
    notifyModifying(5);
    // Covers any container, so an item pinned somewhere leaves that place before it joins the new
    // folder's children.
    if (!isTopLevel()) {
        makeUncontained();
    }
    if (owner.getImpl()) {
        // The item's own end is set first, then the folder is told and appends the item in its
        // inverseAdd. With an empty owner both steps are skipped and the item stays uncontained.
        basicSetContainer(owner.getImpl(), mp().folder_children, 5);
        _inverseAddThis(owner.getImpl(), mp().folder_children, true);
    }
    transaction.commit();
}

Item Item::Impl::getLink() const
{
    if (!m_link.getImpl()) {
        return Item();
    }
    if (!m_link->isAlive()) {
        // A dead target of this same model is still returned; one from another model is cleared
        // from the field and reported as empty.
        if (m_link->getModelImpl() == m_model) {
            return m_link;
        }
        m_link = Item();
        return Item();
    }
    if (m_link->isProxy()) {
        ModelElement r = m_model->resolveProxy(ModelElement(const_cast<Impl*>(this)), m_link.toElement());
        // The field changes only if the result is a real Item. If resolving fails, the proxy stays
        // and is returned, so a later call can try again.
        if (r && !r->isProxy()) {
            if (Item resolved = Item::from(r)) {
                m_link = resolved;
            }
        }
    }
    return m_link;
}

void Item::Impl::setLink(Item const& link)
{
    detail::checkNotProxy(this);
    if (getLink() == link) {
        return;
    }
    checkCompatibleModel(link.toElement(), mp().item_link);
    Transaction transaction = m_model->beginTransaction(false);
    // The link is one-way, so no other element has to be informed; compare setPartner.
    notifyModifying(6);
    basicSetLink(link);
    transaction.commit();
}

Item Item::Impl::getPartner() const
{
    if (!m_partner.getImpl()) {
        return Item();
    }
    if (!m_partner->isAlive()) {
        if (m_partner->getModelImpl() == m_model) {
            return m_partner;
        }
        m_partner = Item();
        return Item();
    }
    if (m_partner->isProxy()) {
        ModelElement r = m_model->resolveProxy(ModelElement(const_cast<Impl*>(this)), m_partner.toElement());
        // Besides being real, the resolved element must refer back to this item. Without that test
        // a one-sided pairing could be stored; when it fails, the proxy is kept.
        if (r && !r->isProxy() && _inverseContainsThis(r.getImpl(), mp().item_partner)) {
            if (Item resolved = Item::from(r)) {
                m_partner = resolved;
            }
        }
    }
    return m_partner;
}

void Item::Impl::setPartner(Item const& partner)
{
    detail::checkNotProxy(this);
    if (getPartner() == partner) {
        return;
    }
    checkCompatibleModel(partner.toElement(), mp().item_partner);
    Transaction transaction = m_model->beginTransaction(false);
    notifyModifying(7);
    // If A is paired with B and gets C, B is told to drop A, A stores C, and C is told to take A.
    // The old partner must be informed before the field is overwritten, because only the field
    // still names it.
    _inverseRemoveThis(m_partner.toElement(), mp().item_partner);
    basicSetPartner(partner);
    _inverseAddThis(partner.getImpl(), mp().item_partner, true);
    transaction.commit();
}

void Item::Impl::inverseAdd(ModelElement const& e, meta::Property const& p)
{
    MetaPackageQmtest& m = mp();
    if (p == m.item_partner) {
        notifyModifying(7);
        // Lets go of an earlier partner first: if C was paired with D when A takes it, D's end is
        // cleared here. The new partner e isn't called back, as it started the change and sets its
        // own end.
        _inverseRemoveThis(m_partner.toElement(), m.item_partner);
        basicSetPartner(Item::from(e));
        return;
    }
    if (p == m.item_owner) {
        notifyModifying(5);
        // Reached when a folder adds the item from its side. The old container is left first, then
        // the item records the new one under index 5.
        if (!isTopLevel()) {
            makeUncontained();
        }
        basicSetContainer(e.getImpl(), m.folder_children, 5);
        return;
    }
    ModelElement::Impl::inverseAdd(e, p);
}

void Item::Impl::inverseRemove(ModelElement const& e, meta::Property const& p)
{
    MetaPackageQmtest& m = mp();
    if (p == m.item_partner) {
        notifyModifying(7);
        // Clears this end only. Calling setPartner here would send the removal back to the element
        // that asked for it.
        basicSetPartner(Item());
        return;
    }
    if (p == m.item_owner) {
        notifyModifying(5);
        basicSetContainer(nullptr, m.folder_children, 5);
        return;
    }
    ModelElement::Impl::inverseRemove(e, p);
}

bool Item::Impl::inverseContainsProxyTo(ModelElement const& e, meta::Property const& p) const
{
    MetaPackageQmtest& m = mp();
    if (p == m.item_link || p == m.item_partner) {
        Item& stored = p == m.item_link ? m_link : m_partner;
        if (stored.getImpl() == e.getImpl()) {
            return true;
        }
        if (stored && stored->isProxy()) {
            // A stored proxy is looked up with peekResolveProxy and compared with e. On a match
            // the slot takes e itself, so later calls succeed at the first test; otherwise the
            // proxy stays.
            ModelElement r = m_model->peekResolveProxy(ModelElement(const_cast<Impl*>(this)), stored.toElement());
            if (r.getImpl() == e.getImpl()) {
                stored = Item::from(e);
                return true;
            }
        }
        return false;
    }
    return ModelElement::Impl::inverseContainsProxyTo(e, p);
}

void Item::Impl::disassociateIncoming()
{
    // Uses the setters rather than the raw fields, so the changes are announced and the partner's
    // end is cleared too.
    setPartner(Item());
    setLink(Item());
    ModelElement::Impl::disassociateIncoming();
}

void Item::Impl::convertReferencesToProxies(bool convert, boost::optional<ProxyId>& id)
{
    m_link = Item();
    // Only a real partner in another model needs a proxy in place of its reference to this item.
    // The link has no other end to convert and is simply dropped.
    if (convert && m_partner && !m_partner->isProxy() && m_partner->getModelImpl() != m_model) {
        // The id is computed at most once and left in the caller's optional, so the base class
        // call below can reuse it.
        if (!id) {
            id = _getPersistentProxyId();
        }
        _convertToProxy(m_partner.toElement(), mp().item_partner, *id);
    }
    m_partner = Item();
    ModelElement::Impl::convertReferencesToProxies(convert, id);
}

// Empties the fields with no transaction or notice; the former partner and container are not told.
void Item::Impl::basicDisassociateAll()
{
    m_link = Item();
    m_partner = Item();
    if (!isTopLevel()) {
        basicSetContainer(nullptr, mp().folder_children, 5);
    }
    ModelElement::Impl::basicDisassociateAll();
}

ModelElement::Impl::Changes* Item::Impl::createChanges() const
{
    // The change record is given the highest index, 7, while the undo record and the builder get
    // the full count of 8.
    return new Changes(getUUID(), getModel(), getMetaClass(), FEATURE_COUNT - 1);
}

ModelElement::Impl::Storage* Item::Impl::createStorage() const
{
    return new Item::Impl::Storage(getUUID(), getModel(), getMetaClass(), FEATURE_COUNT);
}

void Item::Impl::copyValue(ModelElement::Impl::Storage* storage, unsigned long index) const
{
    auto* s = static_cast<Item::Impl::Storage*>(storage);
    switch (index) {
    case 1: s->name = m_name; return;
    case 2: s->size = m_size; return;
    case 3: s->flag = m_flag; return;
    case 4: s->colour = m_colour; return;
    // Container and feature are stored together, because the container alone wouldn't show whether
    // the item was a child or pinned.
    case 5: s->setOldContainer(container(), containmentFeature()); return;
    case 6: s->link = m_link; return;
    case 7: s->partner = m_partner; return;
    default: ModelElement::Impl::copyValue(storage, index);
    }
}

void Item::Impl::copyStateFromStorage(ModelElement::Impl::Storage* storage)
{
    auto* s = static_cast<Item::Impl::Storage*>(storage);
    // Restores only marked indices, as the others hold defaults in the record. Index 5 is absent
    // because its old state was handed to the base record through setOldContainer.
    if (s->isChanged(1)) m_name = s->name;
    if (s->isChanged(2)) m_size = s->size;
    if (s->isChanged(3)) m_flag = s->flag;
    if (s->isChanged(4)) m_colour = s->colour;
    if (s->isChanged(6)) m_link = s->link;
    if (s->isChanged(7)) m_partner = s->partner;
    ModelElement::Impl::copyStateFromStorage(storage);
}

meta::Property Item::Impl::getPropertyByIndex(unsigned long index) const
{
    MetaPackageQmtest& m = mp();
    switch (index) {
    case 1: return m.item_name;
    case 2: return m.item_size;
    case 3: return m.item_flag;
    case 4: return m.item_colour;
    case 5: return m.item_owner;
    case 6: return m.item_link;
    case 7: return m.item_partner;
    default: return ModelElement::Impl::getPropertyByIndex(index);
    }
}

// Nothing to do: an item contains no other elements, and its references were already set in the
// constructor.
void Item::Impl::cascadeCreation(BuilderImpl&) {}

// --- undo record ---

Item::Impl::Storage::Storage(boost::uuids::uuid const& uuid, Model const& model, meta::Class const& metaClass,
                             unsigned long n)
    : ModelElement::Impl::Storage(uuid, model, metaClass, n)
{
}

Item::Impl::Storage::~Storage() = default;

void Item::Impl::Storage::revertUnchanged(ModelElement::Impl& element)
{
    auto& e = static_cast<Item::Impl&>(element);
    // Drops the mark of a value that is back where it started: a size that went from 3 to 5 and
    // back to 3 is no longer a change.
    if (isChanged(1) && name == e.getName()) clearChanged(1);
    if (isChanged(2) && size == e.getSize()) clearChanged(2);
    if (isChanged(3) && flag == e.getFlag()) clearChanged(3);
    if (isChanged(4) && colour == e.getColour()) clearChanged(4);
    // Compares the stored objects by pointer and reads the fields, not getLink, so the comparison
    // can't resolve a proxy.
    if (isChanged(6) && link.getImpl() == e.m_link.getImpl()) clearChanged(6);
    if (isChanged(7) && partner.getImpl() == e.m_partner.getImpl()) clearChanged(7);
    ModelElement::Impl::Storage::revertUnchanged(element);
}

Value Item::Impl::Storage::getOldValue(meta::Property const& p, ReflectionPrivateTag const& tag) const
{
    MetaPackageQmtest& m = mp();
    if (p == m.item_name && isChanged(1)) return values::text(p->getType(), name);
    if (p == m.item_size && isChanged(2)) return values::integer(p->getType(), size);
    if (p == m.item_flag && isChanged(3)) return values::boolean(p->getType(), flag);
    if (p == m.item_colour && isChanged(4)) return values::colour(p->getType(), colour);
    if (p == m.item_owner && isChanged(5)) {
        // An old container counts as the old owner only if the item was among its children; an
        // item that was pinned reports an empty owner.
        return values::element(p, getOldContainmentFeature() == m.folder_children ? getOldContainer() : ModelElement());
    }
    if (p == m.item_link && isChanged(6)) return values::element(p, link.toElement());
    if (p == m.item_partner && isChanged(7)) return values::element(p, partner.toElement());
    return ModelElement::Impl::Storage::getOldValue(p, tag);
}

// --- builder ---

Item::Impl::BuilderImpl::~BuilderImpl() = default;

// Returns the property index, which the caller sets as a pending bit, or -1. The owner isn't
// accepted here and falls through to the base builder.
int Item::Impl::BuilderImpl::doSetOrAdd(meta::Property const& p, Value const& v)
{
    MetaPackageQmtest& m = mp();
    if (p == m.item_name) {
        doSetName(values::readText(v, p->getType()));
        return 1;
    }
    if (p == m.item_size) {
        doSetSize(values::readInteger(v, p->getType()));
        return 2;
    }
    if (p == m.item_flag) {
        doSetFlag(values::readBoolean(v, p->getType()));
        return 3;
    }
    if (p == m.item_colour) {
        doSetColour(values::readColour(v, p->getType()));
        return 4;
    }
    if (p == m.item_link) {
        doSetLink(Item::from(values::readElement(v, m.item)));
        return 6;
    }
    if (p == m.item_partner) {
        doSetPartner(Item::from(values::readElement(v, m.item)));
        return 7;
    }
    return -1;
}

// An item has no contained elements, so nested builders are declined and stay with the caller.
int Item::Impl::BuilderImpl::doSetOrAdd(meta::Property const&, std::unique_ptr<ModelElement::Builder>&) { return -1; }

Item::Builder::Builder(Model const& model) : BuilderBase(model, Item::Impl::FEATURE_COUNT) {}
Item::Builder::Builder() : BuilderBase(Item::Impl::FEATURE_COUNT) {}
meta::Class Item::Builder::getMetaClass() const { return mp().item; }

} // namespace qmtest

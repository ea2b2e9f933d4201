/*
 * Builds the fixture's classes and features at run time, then implements the elements so that both
 * ends of each paired reference stay in step. A change at a Box collection reaches an item through
 * Item::Impl::inverseAdd and inverseRemove, while an item that moves or is renamed reaches its
 * boxes through the same two calls on Box::Impl. State is announced with notifyModifying before it
 * is overwritten, and the two Storage classes hold old values that copyValue fills and
 * copyStateFromStorage puts back. Feature indexes tie all this together: the enum values, the
 * property arrays, the collection array and the storage slots use the same numbers.
 */
#include "coltest/ColTest.hpp"

#include "qm/zero/SavedCollection.hpp"
#include "qm/zero/ValueTemplates.hpp"
#include "qm/zero/reportException.hpp"
#include "qm0/messages/UniquenessConstraint.hpp"

#include <stdexcept>
#include <type_traits>
#include <utility>

namespace coltest {

using qm::zero::ReferenceCollection;
using qm::zero::Transaction;
using qm::zero::Value;
using qm::zero::ValueFlags;

namespace {

// Shared by all items in the process. Once armed it stays armed until some item receives an
// inverseAdd, whichever model that item is in.
bool g_failNextInverseAdd = false;

class Package : public meta::AbstractMetaPackage {};

// Builders only serve proxies: the framework makes a proxy through its class's builder.
template <class ImplType, class Handle>
class ProxyBuilder : public ModelElement::Builder {
public:
    // SubItem adds no features of its own, so ITEM_FEATURES is the right count for both classes
    // that use this builder.
    explicit ProxyBuilder(Model const& model) : Builder(model, ITEM_FEATURES) {}
    meta::Class getMetaClass() const override { return Handle::metaClass(); }
    ModelElement doCreate(bool, boost::uuids::uuid const& uuid) override { return ModelElement(new ImplType(*this, uuid)); }
};

template <class ImplType, class Handle>
std::unique_ptr<ModelElement::Builder> makeProxyBuilder(Model const& model) {
    return std::make_unique<ProxyBuilder<ImplType, Handle>>(model);
}

// Old values of one element's features, by feature index.
class ItemStorage : public ModelElement::Impl::Storage {
public:
    using Storage::Storage;
    // Defined further down, after Item::Impl's own methods, because it reads the live item to
    // compare it with the saved values.
    void revertUnchanged(ModelElement::Impl& element) override;
    qm::zero::SharedText name;
    Box holder;
    Box indexedBy;
};

// Eight collection features, of which a transaction mostly saves one: the slots share one list.
class BoxStorage : public ModelElement::Impl::Storage {
public:
    using Storage::Storage;

    // Calls fn with the slot of collection feature f.
    template <class Fn>
    decltype(auto) withSlot(unsigned long f, Fn&& fn) const {
        // Each branch instantiates fn with a different slot type, yet all must return the same
        // type for decltype(auto) to compile. The collection type chosen here must match the one
        // makeCollection creates for that feature, since callers cast the live collection to the
        // slot's type.
        switch (f) {
        case ITEMS: return fn(saved.slot<Box::ItemMap>(f));
        case CROWD: return fn(saved.slot<Box::ItemMultimap>(f));
        case LINKS:
        case SOURCES:
        case PARTS:
        case MEMBERS: return fn(saved.slot<Box::ItemSequence>(f));
        case TAGS: return fn(saved.slot<Box::ItemSet>(f));
        // Takes in any index not named above, not just INDEX, so callers must first make sure that
        // f lies from ITEMS to INDEX (1 to 8).
        default: return fn(saved.slot<Box::ItemMap>(INDEX));
        }
    }

    void revertUnchanged(ModelElement::Impl& element) override;
    Value getOldValue(meta::Property const& property, ModelElement::Impl::ReflectionPrivateTag const& tag) const override;

    qm::zero::SavedCollections saved;
};

meta::Property const& feature(BoxFeature f) { return Metamodel::get().of(f); }
meta::Property const& feature(ItemFeature f) { return Metamodel::get().of(f); }

// The box feature a property is, or 0.
unsigned long boxFeatureOf(meta::Property const& property) {
    // Starts at 1 because index 0 belongs to the framework's container feature, which leaves 0
    // free to mean "not a Box feature". Callers test for 0 and pass such properties on to the base
    // class.
    for (unsigned long f = ITEMS; f < BOX_FEATURES; ++f) {
        if (Metamodel::get().boxFeatures[f] == property) {
            return f;
        }
    }
    return 0;
}

unsigned long itemFeatureOf(meta::Property const& property) {
    for (unsigned long f = NAME; f < ITEM_FEATURES; ++f) {
        if (Metamodel::get().itemFeatures[f] == property) {
            return f;
        }
    }
    return 0;
}

template <class Handle>
Value elementValue(meta::Property const& property, Handle const& handle) {
    return Value::createElementValue<Handle>(property, handle);
}

} // namespace

// --- metamodel ---

Metamodel& Metamodel::get() {
    // Never destroyed: handles released at exit still find it.
    static Metamodel* const instance = new Metamodel();
    return *instance;
}

// Works on its own members throughout: a call to Metamodel::get(), or to a metaClass() that uses
// it, would re-enter the initialisation of the static that is still running. The order matters
// too: classes come first, then the properties they own, then qualifiers and opposites, which
// refer to finished properties, and registration last.
Metamodel::Metamodel() {
    Package maker;
    meta::Package const package = maker.createPackage(u"coltest", u"http://schema.qm0.invalid/coltest");
    auto makeClass = [&](char16_t const* name, char const* uuid) {
        // Builds the qualified name by narrowing each char16_t to char, so class names here must
        // stay ASCII. "Item" gives "coltest.Item", the text foreignProxy uses for its element id.
        meta::Class cls = maker.createClass(name, std::string("coltest.") + std::string(name, name + std::char_traits<char16_t>::length(name)), false, uuid);
        cls->setOwningPackage(package);
        return cls;
    };
    item = makeClass(u"Item", "5d0c1a70-0000-4000-8000-000000000001");
    subItem = makeClass(u"SubItem", "5d0c1a70-0000-4000-8000-000000000002");
    stranger = makeClass(u"Stranger", "5d0c1a70-0000-4000-8000-000000000003");
    box = makeClass(u"Box", "5d0c1a70-0000-4000-8000-000000000004");
    subItem->setSuperclass(item);

    meta::PrimitiveType const string = meta::MetaRegistry::getInstance()->getPrimitiveType(u"String");
    int serial = 0;
    auto makeProperty = [&](meta::Class const& owner, char16_t const* name, ValueFlags kind, bool containment,
                            meta::Type const& type, unsigned long index) {
        char uuid[40];
        // The identity depends on the order of the makeProperty calls below: name gets the number
        // 1, memberOf 5, items 6 and index 13. Inserting a call in the middle shifts the ones
        // after it. The text is 24 characters plus 12 digits plus the terminator, 37 in all, which
        // fits the 40-byte buffer.
        std::snprintf(uuid, sizeof uuid, "5d0c1a70-0000-4000-8001-%012d", ++serial);
        meta::Property property = maker.createProperty(name, kind, containment, uuid);
        property->setOwningType(owner);
        property->setType(type);
        maker.setPropertyIndex(property, static_cast<int>(index));
        property->setIsOrdered(kind == ValueFlags::SEQUENCE);
        // Makes each collection feature unique at first, the multimap included; sources is the
        // exception and is switched back below.
        property->setIsUnique(kind != ValueFlags::SINGLE);
        return property;
    };
    itemFeatures[NAME] = makeProperty(item, u"name", ValueFlags::SINGLE, false, string, NAME);
    itemFeatures[BOX] = makeProperty(item, u"box", ValueFlags::SINGLE, false, box, BOX);
    itemFeatures[HOLDER] = makeProperty(item, u"holder", ValueFlags::SINGLE, false, box, HOLDER);
    itemFeatures[INDEXED_BY] = makeProperty(item, u"indexedBy", ValueFlags::SINGLE, false, box, INDEXED_BY);
    itemFeatures[MEMBER_OF] = makeProperty(item, u"memberOf", ValueFlags::SINGLE, false, box, MEMBER_OF);

    boxFeatures[ITEMS] = makeProperty(box, u"items", ValueFlags::MAP, true, item, ITEMS);
    boxFeatures[CROWD] = makeProperty(box, u"crowd", ValueFlags::MULTIMAP, true, item, CROWD);
    boxFeatures[LINKS] = makeProperty(box, u"links", ValueFlags::SEQUENCE, false, item, LINKS);
    boxFeatures[SOURCES] = makeProperty(box, u"sources", ValueFlags::SEQUENCE, false, item, SOURCES);
    boxFeatures[PARTS] = makeProperty(box, u"parts", ValueFlags::SEQUENCE, true, item, PARTS);
    boxFeatures[MEMBERS] = makeProperty(box, u"members", ValueFlags::SEQUENCE, true, item, MEMBERS);
    boxFeatures[TAGS] = makeProperty(box, u"tags", ValueFlags::SET, false, item, TAGS);
    boxFeatures[INDEX] = makeProperty(box, u"index", ValueFlags::MAP, false, item, INDEX);
    // makeCollection reads this flag when it builds a sequence, so this is what lets the same item
    // stand twice in sources but not in links, parts or members.
    boxFeatures[SOURCES]->setIsUnique(false);
    for (BoxFeature keyed : {ITEMS, CROWD, INDEX}) {
        boxFeatures[keyed]->setQualifiedBy(itemFeatures[NAME]);
    }
    // Sets both directions, as each end looks up the other: makeCollection asks the box property
    // for its opposite, and the item's inverse methods are called with the item's property. Crowd,
    // sources, parts and tags are left unpaired.
    auto pair = [](meta::Property const& a, meta::Property const& b) {
        a->setOpposite(b);
        b->setOpposite(a);
    };
    pair(boxFeatures[ITEMS], itemFeatures[BOX]);
    pair(boxFeatures[LINKS], itemFeatures[HOLDER]);
    pair(boxFeatures[MEMBERS], itemFeatures[MEMBER_OF]);
    pair(boxFeatures[INDEX], itemFeatures[INDEXED_BY]);

    meta::MetaRegistry* registry = meta::MetaRegistry::getInstance();
    registry->registerType(item, nullptr, &makeProxyBuilder<Item::Impl, Item>);
    registry->registerType(subItem, nullptr, &makeProxyBuilder<SubItem::Impl, SubItem>);
    // Stranger and Box are registered without a builder, so unlike Item and SubItem they have no
    // ProxyBuilder to create proxies with.
    registry->registerType(stranger, nullptr, nullptr);
    registry->registerType(box, nullptr, nullptr);
    maker.registerRootPackage(package);
}

// --- handles ---

Item::Item(Impl* impl) noexcept : ModelElement(impl) {}
// The cast is unchecked. It also holds for a SubItem, whose Impl derives from Item::Impl.
Item::Impl* Item::getImpl() const noexcept { return static_cast<Impl*>(m_impl); }
meta::Class const& Item::metaClass() { return Metamodel::get().item; }

Item Item::create(Model const& model, std::u16string const& name) {
    return Item(new Impl(model, boost::uuids::uuid(), name));
}

std::u16string const& Item::name() const { return getImpl()->getName(); }
void Item::setName(std::u16string const& name) const { getImpl()->setName(name); }
// box() and memberOf() are both derived from the item's single container, so at most one of them
// is set. An item contained through crowd or parts gives an empty handle for both.
Box Item::box() const { return Box(getImpl()->containerBox(ITEMS)); }
Box Item::holder() const { return getImpl()->holder(); }
Box Item::indexedBy() const { return getImpl()->indexedBy(); }
Box Item::memberOf() const { return Box(getImpl()->containerBox(MEMBERS)); }
ModelElement Item::container() const { return getImpl()->container(); }
void Item::failNextInverseAdd() { g_failNextInverseAdd = true; }

SubItem::SubItem(Impl* impl) noexcept : Item(impl) {}
meta::Class const& SubItem::metaClass() { return Metamodel::get().subItem; }
SubItem SubItem::create(Model const& model, std::u16string const& name) {
    return SubItem(new Impl(model, boost::uuids::uuid(), name));
}

Stranger::Stranger(Impl* impl) noexcept : ModelElement(impl) {}
meta::Class const& Stranger::metaClass() { return Metamodel::get().stranger; }
Stranger Stranger::create(Model const& model) { return Stranger(new Impl(model, boost::uuids::uuid())); }

Box::Box(Impl* impl) noexcept : ModelElement(impl) {}
Box::Impl* Box::getImpl() const noexcept { return static_cast<Impl*>(m_impl); }
meta::Class const& Box::metaClass() { return Metamodel::get().box; }
Box Box::create(Model const& model) { return Box(new Impl(model, boost::uuids::uuid())); }

// These accessors cast without a check and rely on makeCollection having created exactly this type
// for the feature. Change the kind of a feature in both places, and in BoxStorage::withSlot as
// well.
Box::ItemMap& Box::items() const { return static_cast<ItemMap&>(collection(ITEMS)); }
Box::ItemMultimap& Box::crowd() const { return static_cast<ItemMultimap&>(collection(CROWD)); }
Box::ItemSequence& Box::links() const { return static_cast<ItemSequence&>(collection(LINKS)); }
Box::ItemSequence& Box::sources() const { return static_cast<ItemSequence&>(collection(SOURCES)); }
Box::ItemSequence& Box::parts() const { return static_cast<ItemSequence&>(collection(PARTS)); }
Box::ItemSequence& Box::members() const { return static_cast<ItemSequence&>(collection(MEMBERS)); }
Box::ItemSet& Box::tags() const { return static_cast<ItemSet&>(collection(TAGS)); }
Box::ItemMap& Box::index() const { return static_cast<ItemMap&>(collection(INDEX)); }
ReferenceCollection& Box::collection(BoxFeature f) const { return getImpl()->collection(f); }

qm::zero::SharedText itemName(Item::Impl* item) { return item->getSharedName(); }

Item makeProxy(Model const& where, Item const& target) {
    bool const elsewhere = target->getModelImpl() != where.getImpl();
    // Uses the target's own class, not Item's, so a proxy for a SubItem is made by the SubItem
    // builder. Both builders create an Item::Impl or a class derived from it, which is what the
    // cast below needs.
    ModelElement proxy = where->createProxy(target->getMetaClass(), target->getPersistentProxyId(elsewhere));
    return Item(static_cast<Item::Impl*>(proxy.getImpl()));
}

std::unique_ptr<ReferenceCollection> makeDetachedCopy(Box const& box, BoxFeature f) {
    std::unique_ptr<ReferenceCollection> copy = box.getImpl()->makeCollection(f, nullptr);
    box->_basicCopyValues(copy.get(), &box.collection(f));
    return copy;
}

// --- Item::Impl ---

Item::Impl::Impl(Model const& model, boost::uuids::uuid const& uuid, std::u16string name)
    : ModelElement::Impl(model, uuid), m_name(std::move(name)) {}

// A proxy gets no name here: m_name and both plain ends start out default-constructed.
Item::Impl::Impl(ModelElement::Builder& builder, boost::uuids::uuid const& uuid) : ModelElement::Impl(builder, uuid) {}

meta::Class Item::Impl::getMetaClass() const { return Item::metaClass(); }

Box::Impl* Item::Impl::containerBox(BoxFeature f) const noexcept {
    // The feature is tested before the cast. The container counts as a Box here just because the
    // item sits in it through a Box feature; with no container, or another feature, the result is
    // null.
    return containmentFeature() == feature(f) ? static_cast<Box::Impl*>(containerImpl()) : nullptr;
}

Value Item::Impl::getPropertyValue(meta::Property const& property, ReflectionPrivateTag const& tag) const {
    switch (itemFeatureOf(property)) {
    case NAME:
        return Value::createPrimitiveValue<std::u16string>(property->getType(), m_name.str());
    case BOX:
        return elementValue(property, Box(containerBox(ITEMS)));
    case HOLDER:
        return elementValue(property, m_holder);
    case INDEXED_BY:
        return elementValue(property, m_indexedBy);
    case MEMBER_OF:
        return elementValue(property, Box(containerBox(MEMBERS)));
    default:
        return ModelElement::Impl::getPropertyValue(property, tag);
    }
}

// The far end of a Box collection updates this end: a container reference moves the item out of
// its former container, a plain reference out of its former owner's collection.
void Item::Impl::inverseAdd(ModelElement const& other, meta::Property const& property) {
    // Disarmed before the throw, so the next update goes through. It also runs ahead of any
    // notifyModifying or assignment, which leaves this item's end as it was.
    if (g_failNextInverseAdd) {
        g_failNextInverseAdd = false;
        throw std::runtime_error("opposite end refused");
    }
    unsigned long const f = itemFeatureOf(property);
    auto plain = [&](Box& end, BoxFeature collection) {
        notifyModifying(f);
        // Moving an item from box A's links to box B's takes it out of A first and then points
        // holder at B. If the end already names the same box nothing is removed, as that would
        // take out the entry being added.
        if (end && end.getImpl() != other.getImpl()) {
            _inverseRemoveThis(end, feature(collection));
        }
        end = Box(static_cast<Box::Impl*>(other.getImpl()));
    };
    auto containing = [&](BoxFeature collection) {
        notifyModifying(f);
        // Both the container and the feature must match for this to be a repeat. An item that goes
        // from A.items to A.members keeps its container but still has to leave items, so it
        // carries on to makeUncontained.
        if (containerImpl() == other.getImpl() && containmentFeature() == feature(collection)) {
            return;
        }
        makeUncontained();
        basicSetContainer(other.getImpl(), feature(collection), NO_INDEX);
    };
    switch (f) {
    case BOX:
        return containing(ITEMS);
    case MEMBER_OF:
        return containing(MEMBERS);
    case HOLDER:
        return plain(m_holder, LINKS);
    case INDEXED_BY:
        return plain(m_indexedBy, INDEX);
    default:
        return ModelElement::Impl::inverseAdd(other, property);
    }
}

// Clears this end without comparing `other` with the box it currently names, so the caller must be
// the owner the item is leaving.
void Item::Impl::inverseRemove(ModelElement const& other, meta::Property const& property) {
    unsigned long const f = itemFeatureOf(property);
    switch (f) {
    case BOX:
    case MEMBER_OF:
        notifyModifying(f);
        basicSetContainer(nullptr, meta::Property(), NO_INDEX);
        return;
    case HOLDER:
        notifyModifying(f);
        m_holder = Box();
        return;
    case INDEXED_BY:
        notifyModifying(f);
        m_indexedBy = Box();
        return;
    default:
        return ModelElement::Impl::inverseRemove(other, property);
    }
}

ModelElement::Impl::Storage* Item::Impl::createStorage() const {
    return new ItemStorage(getUUID(), getModel(), getMetaClass(), ITEM_FEATURES);
}

void Item::Impl::copyValue(Storage* storage, unsigned long index) const {
    auto* saved = static_cast<ItemStorage*>(storage);
    // BOX and MEMBER_OF fall through to the default because this class has no field for them: both
    // are worked out from the container.
    switch (index) {
    case NAME:
        saved->name = m_name;
        break;
    case HOLDER:
        saved->holder = m_holder;
        break;
    case INDEXED_BY:
        saved->indexedBy = m_indexedBy;
        break;
    default:
        break;
    }
}

// Values and text by content, handles by implementation; container references are the base's.
void ItemStorage::revertUnchanged(ModelElement::Impl& element) {
    auto& item = static_cast<Item::Impl&>(element);
    // `name` is the saved text and getName() the current one. An item renamed from "a" to "b" and
    // back to "a" before this runs counts as unchanged, and its flag is cleared.
    if (isChanged(NAME) && name == item.getName()) {
        clearChanged(NAME);
    }
    if (isChanged(HOLDER) && holder.getImpl() == item.holder().getImpl()) {
        clearChanged(HOLDER);
    }
    if (isChanged(INDEXED_BY) && indexedBy.getImpl() == item.indexedBy().getImpl()) {
        clearChanged(INDEXED_BY);
    }
    Storage::revertUnchanged(element);
}

void Item::Impl::copyStateFromStorage(Storage* storage) {
    auto* saved = static_cast<ItemStorage*>(storage);
    // The flags must be respected: a field that was not saved may still hold its default value,
    // and copying it would blank the item's name or ends.
    if (saved->isChanged(NAME)) {
        m_name = saved->name;
    }
    if (saved->isChanged(HOLDER)) {
        m_holder = saved->holder;
    }
    if (saved->isChanged(INDEXED_BY)) {
        m_indexedBy = saved->indexedBy;
    }
}

meta::Property Item::Impl::getPropertyByIndex(unsigned long index) const {
    // Index 0 and anything from ITEM_FEATURES (6) up go to the base class.
    return index > 0 && index < ITEM_FEATURES ? feature(static_cast<ItemFeature>(index))
                                              : ModelElement::Impl::getPropertyByIndex(index);
}

void Item::Impl::basicDisassociateAll() {
    m_holder = Box();
    m_indexedBy = Box();
    ModelElement::Impl::basicDisassociateAll();
}

// Leaves every keyed collection through its owner, changes the key, comes back.
void Item::Impl::setName(std::u16string const& name) {
    // Returns before a transaction is opened, so setting the same name adds no change set.
    if (m_name == name) {
        return;
    }
    Box::Impl* const box = containerBox(ITEMS);
    Box::Impl* const indexer = m_indexedBy.getImpl();
    // Found separately because a multimap accepts equal names, so the crowd owner takes no part in
    // the uniqueness test below. The item has one container, so at most one of box and crowdOwner
    // is set, while indexer can accompany either.
    Box::Impl* const crowdOwner = containmentFeature() == feature(CROWD) ? static_cast<Box::Impl*>(containerImpl()) : nullptr;
    for (Box::Impl* owner : {box, indexer}) {
        BoxFeature const f = owner == box ? ITEMS : INDEX;
        if (owner != nullptr && static_cast<Box::ItemMap&>(owner->collection(f))[name]) {
            qm::zero::reportException(qm0::messages::UniquenessConstraint());
        }
    }
    // The new name's block is made before anything changes.
    qm::zero::SharedText renamed(name);
    // Passed to the owners, and keeps a handle on the item during the gap between leaving and
    // returning, when its former containers may no longer hold one.
    ModelElement const self(this);
    Transaction transaction = getModelImpl()->beginTransaction();
    // The removals must come before the name changes. The maps find their key through itemName,
    // which reads the item's current name: an item filed under "a" has to leave as "a", become
    // "b", and then be filed again under "b".
    if (box) {
        box->inverseRemove(self, feature(ITEMS));
    }
    if (indexer) {
        indexer->inverseRemove(self, feature(INDEX));
    }
    if (crowdOwner) {
        crowdOwner->inverseRemove(self, feature(CROWD));
    }
    notifyModifying(NAME);
    m_name = std::move(renamed);
    // Uses the box pointers read at the start, so the item returns to the same boxes whatever the
    // removals did to its own ends.
    if (box) {
        box->inverseAdd(self, feature(ITEMS));
    }
    if (indexer) {
        indexer->inverseAdd(self, feature(INDEX));
    }
    if (crowdOwner) {
        crowdOwner->inverseAdd(self, feature(CROWD));
    }
    transaction.commit();
}

meta::Class SubItem::Impl::getMetaClass() const { return SubItem::metaClass(); }

meta::Class Stranger::Impl::getMetaClass() const { return Stranger::metaClass(); }
meta::Property Stranger::Impl::getPropertyByIndex(unsigned long index) const {
    return ModelElement::Impl::getPropertyByIndex(index);
}

// --- Box::Impl ---

Box::Impl::Impl(Model const& model, boost::uuids::uuid const& uuid) : ModelElement::Impl(model, uuid) {
    // Slot 0 stays null, so collection() may be called with the features 1 to 8 and nothing else.
    for (unsigned long f = ITEMS; f < BOX_FEATURES; ++f) {
        m_collections[f] = makeCollection(static_cast<BoxFeature>(f), this);
    }
}

std::unique_ptr<ReferenceCollection> Box::Impl::makeCollection(BoxFeature f, ModelElement::Impl* owner) const {
    qm::zero::ModelElement::CollectionPrivateTag const tag;
    // Each collection keeps working with raw property pointers; they stay valid because the
    // metamodel is never destroyed.
    meta::Property::Impl* const property = feature(f).getImpl();
    meta::Property::Impl* const opposite = property->getOppositeImpl();
    switch (f) {
    case ITEMS:
    case INDEX:
        return std::make_unique<ItemMap>(tag, &itemName, owner, property, opposite);
    case CROWD:
        return std::make_unique<ItemMultimap>(tag, &itemName, owner, property, opposite);
    case TAGS:
        return std::make_unique<ItemSet>(tag, owner, property, opposite);
    default:
        // Serves links, sources, parts and members. Uniqueness comes from the metamodel, so it is
        // false for sources alone.
        return std::make_unique<ItemSequence>(tag, owner, property->isUnique(), property, opposite);
    }
}

meta::Class Box::Impl::getMetaClass() const { return Box::metaClass(); }

Value Box::Impl::getPropertyValue(meta::Property const& property, ReflectionPrivateTag const& tag) const {
    unsigned long const f = boxFeatureOf(property);
    if (f == 0) {
        return ModelElement::Impl::getPropertyValue(property, tag);
    }
    // The tag is compared by address, not by content. Public readers get the collection after
    // resolveAll has run; callers with another tag see it as it stands, without triggering any
    // resolution.
    if (&tag == &PUBLIC_ACCESS) {
        m_collections[f]->resolveAll();
    }
    return Value(qm::zero::ValueMeta(property), m_collections[f].get());
}

void Box::Impl::inverseAdd(ModelElement const& other, meta::Property const& property) {
    if (unsigned long const f = boxFeatureOf(property)) {
        // Announced before the element goes in, while copyValue would still read the collection's
        // old content.
        notifyModifying(f);
        _basicAdd(m_collections[f].get(), other);
        return;
    }
    ModelElement::Impl::inverseAdd(other, property);
}

void Box::Impl::inverseRemove(ModelElement const& other, meta::Property const& property) {
    if (unsigned long const f = boxFeatureOf(property)) {
        _basicRemove(m_collections[f].get(), other);
        return;
    }
    ModelElement::Impl::inverseRemove(other, property);
}

ModelElement::Impl::Storage* Box::Impl::createStorage() const {
    return new BoxStorage(getUUID(), getModel(), getMetaClass(), BOX_FEATURES);
}

void Box::Impl::copyValue(Storage* storage, unsigned long index) const {
    // Without this guard, index 0 or one past the end would reach withSlot's default branch and be
    // treated as INDEX.
    if (index < ITEMS || index >= BOX_FEATURES) {
        return;
    }
    static_cast<BoxStorage*>(storage)->withSlot(index, [&](auto slot) {
        slot.save(static_cast<typename decltype(slot)::Collection const&>(*m_collections[index]));
    });
}

void Box::Impl::copyStateFromStorage(Storage* storage) {
    auto* saved = static_cast<BoxStorage*>(storage);
    for (unsigned long f = ITEMS; f < BOX_FEATURES; ++f) {
        // Restores just the flagged features and leaves the other collections untouched.
        if (saved->isChanged(f)) {
            saved->withSlot(f, [](auto slot) { slot.restore(); });
        }
    }
}

void BoxStorage::revertUnchanged(ModelElement::Impl& element) {
    auto& box = static_cast<Box::Impl&>(element);
    for (unsigned long f = ITEMS; f < BOX_FEATURES; ++f) {
        // The flag is tested first, so withSlot is not called for a feature that has no change
        // recorded. The lambda returns bool for every slot type, as withSlot requires.
        bool const unchanged = isChanged(f) && withSlot(f, [&](auto slot) {
            using C = typename decltype(slot)::Collection;
            return slot.unchanged(static_cast<C const&>(box.collection(static_cast<BoxFeature>(f))));
        });
        if (unchanged) {
            clearChanged(f);
        }
    }
    Storage::revertUnchanged(element);
}

Value BoxStorage::getOldValue(meta::Property const& property, ModelElement::Impl::ReflectionPrivateTag const& tag) const {
    unsigned long const f = boxFeatureOf(property);
    // Both tests are needed: 0 marks a property that is not a Box feature, and a feature without a
    // recorded change has no old value in its slot. Either case is answered by the base class.
    if (f != 0 && isChanged(f)) {
        return withSlot(f, [&](auto slot) { return slot.oldValue(property); });
    }
    return Storage::getOldValue(property, tag);
}

meta::Property Box::Impl::getPropertyByIndex(unsigned long index) const {
    return index >= ITEMS && index < BOX_FEATURES ? feature(static_cast<BoxFeature>(index))
                                                  : ModelElement::Impl::getPropertyByIndex(index);
}

void Box::Impl::basicDisassociateAll() {
    for (unsigned long f = ITEMS; f < BOX_FEATURES; ++f) {
        m_collections[f]->basicClear();
        // The source is a new collection of the same kind with no owner and no elements. It is a
        // temporary that lives until the end of this statement.
        m_collections[f]->basicCopyValues(*makeCollection(static_cast<BoxFeature>(f), nullptr));
    }
    ModelElement::Impl::basicDisassociateAll();
}

} // namespace coltest

#pragma once

// A small hand-written metamodel whose classes hold every kind of element collection, written
// the way generated element classes are: a Box owns the collections, Items are kept in them.
//
//   Box.items    map by Item.name, containment, opposite Item.box (container reference)
//   Box.crowd    multimap by Item.name, containment, no opposite
//   Box.links    ordered unique sequence, opposite Item.holder
//   Box.sources  ordered sequence with duplicates, no opposite
//   Box.parts    ordered unique sequence, containment, no opposite
//   Box.members  ordered unique sequence, containment, opposite Item.memberOf (container reference)
//   Box.tags     unordered set, no opposite, no containment
//   Box.index    map by Item.name, opposite Item.indexedBy, no containment
//
// SubItem derives from Item; Stranger is unrelated to both.

#include "qm/zero/ElementMap.hpp"
#include "qm/zero/ElementMultimap.hpp"
#include "qm/zero/ElementSequence.hpp"
#include "qm/zero/UnorderedElementSet.hpp"

#include <qm/zero/QM0.hpp>
#include <qm/zero/SharedText.hpp>

#include <array>
#include <memory>
#include <string>

namespace coltest {

using qm::zero::Model;
using qm::zero::ModelElement;
namespace meta = qm::zero::meta;

// Feature indexes; 0 is the framework's own container feature of every element.
enum BoxFeature : unsigned long { ITEMS = 1, CROWD, LINKS, SOURCES, PARTS, MEMBERS, TAGS, INDEX, BOX_FEATURES };
enum ItemFeature : unsigned long { NAME = 1, BOX, HOLDER, INDEXED_BY, MEMBER_OF, ITEM_FEATURES };

class Metamodel {
public:
    static Metamodel& get();

    meta::Class item;
    meta::Class subItem;
    meta::Class stranger;
    meta::Class box;
    std::array<meta::Property, ITEM_FEATURES> itemFeatures;
    std::array<meta::Property, BOX_FEATURES> boxFeatures;

    meta::Property const& of(BoxFeature f) const { return boxFeatures[f]; }
    meta::Property const& of(ItemFeature f) const { return itemFeatures[f]; }

private:
    Metamodel();
};

class Box;

class Item : public ModelElement {
public:
    class Impl;

    Item() noexcept = default;
    explicit Item(Impl* impl) noexcept;
    Impl* getImpl() const noexcept;
    static meta::Class const& metaClass();

    // A new item named `name` in the model, in its own transaction.
    static Item create(Model const& model, std::u16string const& name);

    std::u16string const& name() const;
    // Renames through the owner's path: refused with "UniquenessConstraint" when a map that holds
    // the item already files another element under the new name; otherwise the item leaves its
    // keyed collections, changes its name and comes back, in one transaction.
    void setName(std::u16string const& name) const;

    Box box() const;
    Box holder() const;
    Box indexedBy() const;
    Box memberOf() const;
    ModelElement container() const;

    // The next opposite-end update an item receives raises std::runtime_error, once.
    static void failNextInverseAdd();
};

class SubItem : public Item {
public:
    class Impl;
    SubItem() noexcept = default;
    explicit SubItem(Impl* impl) noexcept;
    static meta::Class const& metaClass();
    static SubItem create(Model const& model, std::u16string const& name);
};

class Stranger : public ModelElement {
public:
    class Impl;
    Stranger() noexcept = default;
    explicit Stranger(Impl* impl) noexcept;
    static meta::Class const& metaClass();
    static Stranger create(Model const& model);
};

class Box : public ModelElement {
public:
    class Impl;

    using ItemMap = qm::zero::ElementMap<std::u16string, Item>;
    using ItemMultimap = qm::zero::ElementMultimap<std::u16string, Item>;
    using ItemSequence = qm::zero::ElementSequence<Item>;
    using ItemSet = qm::zero::UnorderedElementSet<Item>;

    Box() noexcept = default;
    explicit Box(Impl* impl) noexcept;
    Impl* getImpl() const noexcept;
    static meta::Class const& metaClass();
    static Box create(Model const& model);

    ItemMap& items() const;
    ItemMultimap& crowd() const;
    ItemSequence& links() const;
    ItemSequence& sources() const;
    ItemSequence& parts() const;
    ItemSequence& members() const;
    ItemSet& tags() const;
    ItemMap& index() const;
    qm::zero::ReferenceCollection& collection(BoxFeature feature) const;
};

class Item::Impl : public ModelElement::Impl {
public:
    Impl(Model const& model, boost::uuids::uuid const& uuid, std::u16string name);
    Impl(ModelElement::Builder& builder, boost::uuids::uuid const& uuid);

    meta::Class getMetaClass() const override;
    qm::zero::Value getPropertyValue(meta::Property const& property, ReflectionPrivateTag const& tag) const override;
    void inverseAdd(ModelElement const& other, meta::Property const& property) override;
    void inverseRemove(ModelElement const& other, meta::Property const& property) override;
    Storage* createStorage() const override;
    void copyValue(Storage* storage, unsigned long index) const override;
    void copyStateFromStorage(Storage* storage) override;
    meta::Property getPropertyByIndex(unsigned long index) const override;
    void basicDisassociateAll() override;

    std::u16string const& getName() const noexcept { return m_name.str(); }
    // The name's block: the keyed collections file the item under it, as the model's rows file an
    // element under its own name.
    qm::zero::SharedText const& getSharedName() const noexcept { return m_name; }
    void setName(std::u16string const& name);
    // Changes the key while the item stays filed: what a renaming path that forgets to leave
    // and come back would do.
    void renameInPlace(std::u16string name) { m_name = qm::zero::SharedText(std::move(name)); }
    Box::Impl* containerBox(BoxFeature feature) const noexcept;
    Box const& holder() const noexcept { return m_holder; }
    Box const& indexedBy() const noexcept { return m_indexedBy; }

private:
    qm::zero::SharedText m_name;
    Box m_holder;
    Box m_indexedBy;
};

class SubItem::Impl : public Item::Impl {
public:
    using Item::Impl::Impl;
    meta::Class getMetaClass() const override;
};

class Stranger::Impl : public ModelElement::Impl {
public:
    using ModelElement::Impl::Impl;
    meta::Class getMetaClass() const override;
    meta::Property getPropertyByIndex(unsigned long index) const override;
};

class Box::Impl : public ModelElement::Impl {
public:
    Impl(Model const& model, boost::uuids::uuid const& uuid);

    meta::Class getMetaClass() const override;
    qm::zero::Value getPropertyValue(meta::Property const& property, ReflectionPrivateTag const& tag) const override;
    void inverseAdd(ModelElement const& other, meta::Property const& property) override;
    void inverseRemove(ModelElement const& other, meta::Property const& property) override;
    Storage* createStorage() const override;
    void copyValue(Storage* storage, unsigned long index) const override;
    void copyStateFromStorage(Storage* storage) override;
    meta::Property getPropertyByIndex(unsigned long index) const override;
    void basicDisassociateAll() override;

    qm::zero::ReferenceCollection& collection(BoxFeature feature) const { return *m_collections[feature]; }
    // A new collection of the feature's kind with this owner (null for an undo copy).
    std::unique_ptr<qm::zero::ReferenceCollection> makeCollection(BoxFeature feature, ModelElement::Impl* owner) const;

private:
    std::array<std::unique_ptr<qm::zero::ReferenceCollection>, BOX_FEATURES> m_collections;
};

// The key getter of every keyed collection of the fixture: the item's own name block.
qm::zero::SharedText itemName(Item::Impl* item);

// A proxy, made in `where`, of an element that lives in `target`'s model; it carries the model
// part exactly when `where` is another model.
Item makeProxy(Model const& where, Item const& target);

// Copies that undo storage would make of a Box collection: same template, property, opposite and
// key getter, no owner.
std::unique_ptr<qm::zero::ReferenceCollection> makeDetachedCopy(Box const& box, BoxFeature feature);

// Runs `change` inside a transaction on `model` that is then rolled back.
template <class Change>
void withRolledBackTransaction(Model const& model, Change change) {
    qm::zero::Transaction transaction = model->beginTransaction();
    change();
    transaction.rollBack();
}

} // namespace coltest

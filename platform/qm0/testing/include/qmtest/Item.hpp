/*
 * Defines an element of the test metamodel in four parts: the handle callers hold, the live object
 * behind it, an undo record and a builder. The live object keeps the property values; its setters
 * announce a change by property index inside a transaction before they store it. The undo record
 * copies old values under the same indices, and the builder gathers values before the object
 * exists, marking them in the root builder's pending bits. The indices 1 to 7 therefore have to
 * mean the same property in all of these parts.
 */
#pragma once
#include "qmtest/Colour.hpp"
#include "qmtest/Fwd.hpp"

#include <memory>
#include <string>

namespace qmtest {

class Item : public HandleOps<Item> {
    QMTEST_HANDLE(Item)
    static Item create(Model const& model, boost::uuids::uuid const& uuid = boost::uuids::uuid());
};

class Folder;

class Item::Impl : public ModelElement::Impl {
public:
    class Storage;
    class BuilderImpl;
    template <class B> class BuilderBase;
    // One more than the highest property index, 7, because the indices start at 1 and serve
    // directly as bit positions.
    static constexpr unsigned long FEATURE_COUNT = 8;

    Impl(Model const& model, boost::uuids::uuid const& uuid);
    Impl(BuilderImpl& builder, boost::uuids::uuid const& uuid);
    ~Impl() override;

    meta::Class getMetaClass() const override;
    bool hasPropertyValue(meta::Property const& p, ReflectionPrivateTag const& tag) const override;
    Value getPropertyValue(meta::Property const& p, ReflectionPrivateTag const& tag) const override;
    void setPropertyValue(meta::Property const& p, Value const& v, ReflectionPrivateTag const& tag) override;
    void inverseAdd(ModelElement const& e, meta::Property const& p) override;
    void inverseRemove(ModelElement const& e, meta::Property const& p) override;
    bool inverseContainsProxyTo(ModelElement const& e, meta::Property const& p) const override;
    void disassociateIncoming() override;
    void convertReferencesToProxies(bool convert, boost::optional<qm::zero::ProxyId>& id) override;
    void basicDisassociateAll() override;
    Changes* createChanges() const override;
    ModelElement::Impl::Storage* createStorage() const override;
    void copyValue(ModelElement::Impl::Storage* storage, unsigned long index) const override;
    void copyStateFromStorage(ModelElement::Impl::Storage* storage) override;
    meta::Property getPropertyByIndex(unsigned long index) const override;
    void cascadeCreation(BuilderImpl& builder);

    std::u16string const& getName() const noexcept { return m_name; }
    void setName(std::u16string const& name);
    long getSize() const noexcept { return m_size; }
    void setSize(long size);
    bool getFlag() const noexcept { return m_flag; }
    void setFlag(bool flag);
    Colour getColour() const noexcept { return m_colour; }
    void setColour(Colour colour);
    Folder getOwner() const;
    bool hasOwner() const;
    void setOwner(Folder const& owner);
    Item getLink() const;
    bool hasLink() const noexcept { return static_cast<bool>(m_link); }
    void setLink(Item const& link);
    // Stores the handle with no transaction, notification or model check, so the caller must have
    // done those first, as setLink does.
    void basicSetLink(Item const& link) { m_link = link; }
    Item getPartner() const;
    bool hasPartner() const noexcept { return static_cast<bool>(m_partner); }
    void setPartner(Item const& partner);
    // Changes this end only. The other item's end is kept in step by setPartner and inverseAdd,
    // not here.
    void basicSetPartner(Item const& partner) { m_partner = partner; }
    Item This() const { return Item(const_cast<Impl*>(this)); }

protected:
    std::u16string m_name;
    long m_size = 0;
    bool m_flag = false;
    Colour m_colour = Colour::RED;
    // Mutable because the const getters rewrite these two: a proxy gives way to the element it
    // resolves to, and a dead handle from another model is cleared.
    mutable Item m_link;
    mutable Item m_partner;
};

class Item::Impl::Storage : public ModelElement::Impl::Storage {
public:
    Storage(boost::uuids::uuid const& uuid, Model const& model, meta::Class const& metaClass, unsigned long n);
    ~Storage() override;
    void revertUnchanged(ModelElement::Impl& element) override;
    Value getOldValue(meta::Property const& p, ReflectionPrivateTag const& tag) const override;

    // A field here means something only when isChanged is true for its index; until then it holds
    // a default. The owner has no field, since copyValue passes it to setOldContainer.
    std::u16string name;
    long size = 0;
    bool flag = false;
    Colour colour = Colour::RED;
    Item link;
    Item partner;
};

class Item::Impl::BuilderImpl {
public:
    // Keeps a reference to the builder that owns the pending bits; in BuilderBase that is another
    // base of the same object, so both live equally long.
    explicit BuilderImpl(ModelElement::Builder& root) : m_root(root) {}
    virtual ~BuilderImpl();

    // The doSet methods store a value without marking it. The mark comes from setOrAdd, which sets
    // the bit for the index that doSetOrAdd returns.
    void doSetName(std::u16string v) { m_name = std::move(v); }
    void doSetSize(long v) { m_size = v; }
    void doSetFlag(bool v) { m_flag = v; }
    void doSetColour(Colour v) { m_colour = v; }
    void doSetLink(Item v) { m_link = std::move(v); }
    void doSetPartner(Item v) { m_partner = std::move(v); }
    std::u16string getName() const { return pending(1) ? m_name : std::u16string(); }
    // With bit 2 clear this gives 0 even if m_size holds 5, so an unmarked value never reaches the
    // new object.
    long getSize() const { return pending(2) ? m_size : 0; }
    bool getFlag() const { return pending(3) ? m_flag : false; }
    Colour getColour() const { return pending(4) ? m_colour : Colour::RED; }
    // Unlike the getters above, the two reference getters don't look at the pending bits; the Impl
    // constructor tests bits 6 and 7 before calling them.
    Item const& getLink() const { return m_link; }
    Item const& getPartner() const { return m_partner; }

    int doSetOrAdd(meta::Property const& p, Value const& v);
    int doSetOrAdd(meta::Property const& p, std::unique_ptr<ModelElement::Builder>& b);
    // The size test comes first so that an index past the end of the bitset counts as not pending.
    bool pending(unsigned long i) const { return i < m_root.getPendingBits().size() && m_root.getPendingBits().test(i); }
    ModelElement::Builder& root() const { return m_root; }

private:
    ModelElement::Builder& m_root;
    std::u16string m_name;
    long m_size = 0;
    bool m_flag = false;
    Colour m_colour = Colour::RED;
    Item m_link;
    Item m_partner;
};

template <class B> class Item::Impl::BuilderBase : public ModelElement::Builder, private Item::Impl::BuilderImpl {
public:
    // ModelElement::Builder is the first base and so is already constructed when rootBuilder()
    // hands it to BuilderImpl. Swapping the bases would break that order.
    BuilderBase(Model const& model, unsigned long n) : ModelElement::Builder(model, n), BuilderImpl(rootBuilder()) {}
    explicit BuilderBase(unsigned long n) : ModelElement::Builder(n), BuilderImpl(rootBuilder()) {}

    void setOrAdd(meta::Property const& p, Value const& v) override
    {
        // A result of 0 or more is the property index and becomes the pending bit, such as 2 for
        // the size; -1 means the property isn't handled at this level and goes to the base
        // builder.
        int i = BuilderImpl::doSetOrAdd(p, v);
        if (i >= 0) {
            getPendingBits().set(static_cast<std::size_t>(i), true);
        } else {
            ModelElement::Builder::setOrAdd(p, v);
        }
    }
    void setOrAdd(meta::Property const& p, std::unique_ptr<ModelElement::Builder>& b) override
    {
        int i = BuilderImpl::doSetOrAdd(p, b);
        if (i >= 0) {
            getPendingBits().set(static_cast<std::size_t>(i), true);
        } else {
            ModelElement::Builder::setOrAdd(p, b);
        }
    }
    ModelElement doCreate(bool noCascade, boost::uuids::uuid const& uuid) override
    {
        // The concrete Impl type is fixed here, so a builder for a derived element has to override
        // doCreate with its own type and level.
        return detail::runCreate<Item::Impl>(*this, itemLevel(), noCascade, uuid);
    }

protected:
    Item::Impl::BuilderImpl& itemLevel() { return *this; }

private:
    ModelElement::Builder& rootBuilder() { return *this; }
};

class Item::Builder : public Item::Impl::BuilderBase<Item::Builder> {
public:
    explicit Builder(Model const& model);
    Builder();
    meta::Class getMetaClass() const override;
};

} // namespace qmtest

/*
 * Extends Item with one text property, following the same split into handle, live object, undo
 * record and builder. Each part derives from or refers to its Item counterpart, handles the extra
 * property itself and leaves the rest to the Item level. Index 8 continues Item's numbering, so
 * both levels share one set of pending bits and one change record.
 */
#pragma once
#include "qmtest/Item.hpp"

namespace qmtest {

class SpecialItem : public HandleOps<SpecialItem> {
    QMTEST_HANDLE(SpecialItem)
    static SpecialItem create(Model const& model, boost::uuids::uuid const& uuid = boost::uuids::uuid());
    // The handle classes don't derive from each other, only their Impl classes do, so passing this
    // handle where an Item is expected goes through this conversion.
    operator Item() const noexcept;
};

class SpecialItem::Impl : public Item::Impl {
public:
    class Storage;
    class BuilderImpl;
    template <class B> class BuilderBase;
    // Item uses indices 1 to 7 and the extra text takes 8, which makes 9 with the unused index 0.
    // A property added to Item would shift both numbers.
    static constexpr unsigned long FEATURE_COUNT = 9;

    Impl(Model const& model, boost::uuids::uuid const& uuid);
    Impl(BuilderImpl& builder, boost::uuids::uuid const& uuid);
    ~Impl() override;

    meta::Class getMetaClass() const override;
    bool hasPropertyValue(meta::Property const& p, ReflectionPrivateTag const& tag) const override;
    Value getPropertyValue(meta::Property const& p, ReflectionPrivateTag const& tag) const override;
    void setPropertyValue(meta::Property const& p, Value const& v, ReflectionPrivateTag const& tag) override;
    Changes* createChanges() const override;
    ModelElement::Impl::Storage* createStorage() const override;
    void copyValue(ModelElement::Impl::Storage* storage, unsigned long index) const override;
    void copyStateFromStorage(ModelElement::Impl::Storage* storage) override;
    meta::Property getPropertyByIndex(unsigned long index) const override;
    void cascadeCreation(BuilderImpl& builder);

    std::u16string const& getExtra() const noexcept { return m_extra; }
    void setExtra(std::u16string const& extra);

protected:
    std::u16string m_extra;
};

class SpecialItem::Impl::Storage : public Item::Impl::Storage {
public:
    using Item::Impl::Storage::Storage;
    void revertUnchanged(ModelElement::Impl& element) override;
    Value getOldValue(meta::Property const& p, ReflectionPrivateTag const& tag) const override;

    // Valid only while index 8 is marked as changed; the older indices live in the inherited
    // fields.
    std::u16string extra;
};

class SpecialItem::Impl::BuilderImpl {
public:
    // Refers to the Item level rather than to the root builder; the constructor of the live object
    // can pass up() on to its Item base.
    explicit BuilderImpl(Item::Impl::BuilderImpl& up) : m_up(up) {}
    virtual ~BuilderImpl();
    void doSetExtra(std::u16string v) { m_extra = std::move(v); }
    // The pending bits exist once, in the root builder, so the question for bit 8 goes through the
    // Item level.
    std::u16string getExtra() const { return m_up.pending(8) ? m_extra : std::u16string(); }
    int doSetOrAdd(meta::Property const& p, Value const& v);
    int doSetOrAdd(meta::Property const& p, std::unique_ptr<ModelElement::Builder>& b);
    Item::Impl::BuilderImpl& up() const { return m_up; }

private:
    Item::Impl::BuilderImpl& m_up;
    std::u16string m_extra;
};

template <class B>
class SpecialItem::Impl::BuilderBase : public Item::Impl::BuilderBase<B>, private SpecialItem::Impl::BuilderImpl {
public:
    // The Item builder base is constructed first, so itemLevel() refers to a finished object here.
    // The call needs this-> because the base depends on the template parameter B.
    BuilderBase(Model const& model, unsigned long n)
        : Item::Impl::BuilderBase<B>(model, n), SpecialItem::Impl::BuilderImpl(this->itemLevel())
    {
    }
    explicit BuilderBase(unsigned long n) : Item::Impl::BuilderBase<B>(n), SpecialItem::Impl::BuilderImpl(this->itemLevel()) {}

    void setOrAdd(meta::Property const& p, Value const& v) override
    {
        // The most derived level is asked first. The extra text gives 8 and sets bit 8 here; the
        // size gives -1, moves on to the Item level and sets bit 2 there.
        int i = SpecialItem::Impl::BuilderImpl::doSetOrAdd(p, v);
        if (i >= 0) {
            this->getPendingBits().set(static_cast<std::size_t>(i), true);
        } else {
            Item::Impl::BuilderBase<B>::setOrAdd(p, v);
        }
    }
    void setOrAdd(meta::Property const& p, std::unique_ptr<ModelElement::Builder>& b) override
    {
        // The builder is passed by reference, so when this level returns -1 the Item level is
        // offered the same pointer.
        int i = SpecialItem::Impl::BuilderImpl::doSetOrAdd(p, b);
        if (i >= 0) {
            this->getPendingBits().set(static_cast<std::size_t>(i), true);
        } else {
            Item::Impl::BuilderBase<B>::setOrAdd(p, b);
        }
    }
    ModelElement doCreate(bool noCascade, boost::uuids::uuid const& uuid) override
    {
        // Replaces the Item version so that the object created is a SpecialItem::Impl, built from
        // the level that knows both sets of values.
        return detail::runCreate<SpecialItem::Impl>(*this, specialLevel(), noCascade, uuid);
    }

protected:
    SpecialItem::Impl::BuilderImpl& specialLevel() { return *this; }
};

class SpecialItem::Builder : public SpecialItem::Impl::BuilderBase<SpecialItem::Builder> {
public:
    explicit Builder(Model const& model);
    Builder();
    meta::Class getMetaClass() const override;
};

} // namespace qmtest

#pragma once
#include "qmtest/Item.hpp"
#include "qmtest/ItemList.hpp"

#include <memory>
#include <vector>

namespace qmtest {

class Folder : public HandleOps<Folder> {
    QMTEST_HANDLE(Folder)
    static Folder create(Model const& model, boost::uuids::uuid const& uuid = boost::uuids::uuid());
};

class Folder::Impl : public ModelElement::Impl {
public:
    class Storage;
    class BuilderImpl;
    template <class B> class BuilderBase;
    static constexpr unsigned long FEATURE_COUNT = 4;

    Impl(Model const& model, boost::uuids::uuid const& uuid);
    Impl(BuilderImpl& builder, boost::uuids::uuid const& uuid);
    ~Impl() override;

    meta::Class getMetaClass() const override;
    void invalidate() override;
    bool hasPropertyValue(meta::Property const& p, ReflectionPrivateTag const& tag) const override;
    Value getPropertyValue(meta::Property const& p, ReflectionPrivateTag const& tag) const override;
    void setPropertyValue(meta::Property const& p, Value const& v, ReflectionPrivateTag const& tag) override;
    void doDestroy(bool first, bool second) override;
    void inverseAdd(ModelElement const& e, meta::Property const& p) override;
    void inverseRemove(ModelElement const& e, meta::Property const& p) override;
    void basicDisassociateAll() override;
    Changes* createChanges() const override;
    ModelElement::Impl::Storage* createStorage() const override;
    void copyValue(ModelElement::Impl::Storage* storage, unsigned long index) const override;
    void copyStateFromStorage(ModelElement::Impl::Storage* storage) override;
    meta::Property getPropertyByIndex(unsigned long index) const override;
    void cascadeCreation(BuilderImpl& builder);

    std::u16string const& getTitle() const noexcept { return m_title; }
    void setTitle(std::u16string const& title);
    ItemList& getChildren() const;
    ItemList& getChildrenMutable() const { return getChildren(); }
    bool hasChildren() const { return !m_children->empty(); }
    Item getPinned() const;
    void setPinned(Item const& item);
    void basicSetPinned(Item const& item) { m_pinned = item; }
    // Creates a child from the builder straight into children.
    Item createIntoChildren(ModelElement::Builder& builder, boost::uuids::uuid const& uuid = boost::uuids::uuid());
    Folder This() const { return Folder(const_cast<Impl*>(this)); }

protected:
    std::u16string m_title;
    std::unique_ptr<ItemList> m_children;
    mutable Item m_pinned;
};

class Folder::Impl::Storage : public ModelElement::Impl::Storage {
public:
    Storage(boost::uuids::uuid const& uuid, Model const& model, meta::Class const& metaClass, unsigned long n);
    ~Storage() override;
    void revertUnchanged(ModelElement::Impl& element) override;
    Value getOldValue(meta::Property const& p, ReflectionPrivateTag const& tag) const override;

    std::u16string title;
    // Absent when the list was empty when saved.
    mutable std::unique_ptr<ItemList> children;
    Item pinned;
};

class Folder::Impl::BuilderImpl {
public:
    explicit BuilderImpl(ModelElement::Builder& root) : m_root(root) {}
    virtual ~BuilderImpl();
    void doSetTitle(std::u16string v) { m_title = std::move(v); }
    void doSetPinned(std::unique_ptr<ModelElement::Builder> b) { m_pinned = std::move(b); }
    void doAddChildren(std::unique_ptr<ModelElement::Builder> b) { m_children.push_back(std::move(b)); }
    void doClearChildren() { m_children.clear(); }
    std::u16string getTitle() const { return pending(1) ? m_title : std::u16string(); }
    // Creates the pending pinned child under the running orchestrator; empty when none.
    Item getPinned();
    std::vector<std::unique_ptr<ModelElement::Builder>>& pendingChildren() { return m_children; }
    int doSetOrAdd(meta::Property const& p, Value const& v);
    int doSetOrAdd(meta::Property const& p, std::unique_ptr<ModelElement::Builder>& b);
    bool pending(unsigned long i) const { return i < m_root.getPendingBits().size() && m_root.getPendingBits().test(i); }
    ModelElement::Builder& root() const { return m_root; }

private:
    ModelElement::Builder& m_root;
    std::u16string m_title;
    std::unique_ptr<ModelElement::Builder> m_pinned;
    std::vector<std::unique_ptr<ModelElement::Builder>> m_children;
};

template <class B> class Folder::Impl::BuilderBase : public ModelElement::Builder, private Folder::Impl::BuilderImpl {
public:
    BuilderBase(Model const& model, unsigned long n) : ModelElement::Builder(model, n), BuilderImpl(rootBuilder()) {}
    explicit BuilderBase(unsigned long n) : ModelElement::Builder(n), BuilderImpl(rootBuilder()) {}

    void setOrAdd(meta::Property const& p, Value const& v) override
    {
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
        return detail::runCreate<Folder::Impl>(*this, folderLevel(), noCascade, uuid);
    }

protected:
    Folder::Impl::BuilderImpl& folderLevel() { return *this; }

private:
    ModelElement::Builder& rootBuilder() { return *this; }
};

class Folder::Builder : public Folder::Impl::BuilderBase<Folder::Builder> {
public:
    explicit Builder(Model const& model);
    Builder();
    meta::Class getMetaClass() const override;
};

} // namespace qmtest

#ifndef QM_ZERO_MODELELEMENT_HPP
#define QM_ZERO_MODELELEMENT_HPP
// Elements: the reference-counted base of everything that lives in a model, the untyped element
// handle and the element implementation base from which every generated Impl derives.
#include "qm/zero/Handles.hpp"
#include "qm/zero/ProxyId.hpp"

#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace qm::zero {

// Reference-counted base of every element and meta object implementation. Single-threaded
// counting; a count of REFCOUNT_DELETING marks an object whose destructor is running, so that
// temporary handles taken during destruction never delete it a second time.
class ElementImpl {
public:
    static constexpr int32_t REFCOUNT_DELETING = -0x3fffffff;
    // Called by invalidate() of generated classes for each of their collections when set.
    static void (*m_callback)(ModelElement::Impl*, AbstractOwnedCollection*);

    static boost::uuids::uuid generateNewUuid();

    void addRef() noexcept { ++m_refCount; }
    virtual void removeRef() noexcept
    {
        if (--m_refCount == 0) {
            deleteThis();
        }
    }
    int32_t getRefCount() const noexcept { return m_refCount; }

    ElementImpl(ElementImpl const&) = delete;
    ElementImpl& operator=(ElementImpl const&) = delete;

protected:
    ElementImpl() noexcept = default;
    virtual ~ElementImpl();
    void deleteThis() noexcept;

    // Written directly by generated destructors (REFCOUNT_DELETING, then a full fence).
    int32_t m_refCount = 0;
};

namespace internal {
struct ElementAccess;
struct ChangeRecord;
} // namespace internal

class ModelElement::Impl : public ElementImpl {
public:
    // Tags of the reflective operations, told apart by address. IN_MEMORY_ONLY and
    // NO_PROXY_RESOLVE forbid proxy resolution.
    struct ReflectionPrivateTag {
        static ReflectionPrivateTag const PUBLIC_ACCESS;
        static ReflectionPrivateTag const IN_MEMORY_ONLY;
        static ReflectionPrivateTag const NO_PROXY_RESOLVE;

        ReflectionPrivateTag(ReflectionPrivateTag const&) = delete;
        ReflectionPrivateTag& operator=(ReflectionPrivateTag const&) = delete;
        int id() const noexcept { return m_id; }

    private:
        explicit constexpr ReflectionPrivateTag(int id) noexcept : m_id(id) {}
        int m_id;
    };
    static ReflectionPrivateTag const& PUBLIC_ACCESS;
    static ReflectionPrivateTag const& IN_MEMORY_ONLY;
    static ReflectionPrivateTag const& NO_PROXY_RESOLVE;

    class Storage;
    class Changes;

    static constexpr unsigned long NO_INDEX = static_cast<unsigned long>(-1);

    // A nil UUID is replaced by a fresh one. Raises DuplicateUuidError when the UUID is alive in
    // the model already, StandinError when the model is not alive. The element counts as created
    // in the model's open transaction from here on.
    Impl(Model const& model, boost::uuids::uuid const& uuid);
    // Builder form: the model is the builder's.
    Impl(ModelElement::Builder& builder, boost::uuids::uuid const& uuid);

    // --- virtual operations, in slot order ---
    ~Impl() override;
    virtual Model getModel() const;
    virtual meta::Class getMetaClass() const;
    void removeRef() noexcept override { ElementImpl::removeRef(); }
    virtual void invalidate();
    virtual bool hasPropertyValue(meta::Property const& property, ReflectionPrivateTag const& tag) const;
    virtual Value getPropertyValue(meta::Property const& property, ReflectionPrivateTag const& tag) const;
    // Collection features end up here: the live collection is cleared and given the value's
    // elements in order.
    virtual void setPropertyValue(meta::Property const& property, Value const& value, ReflectionPrivateTag const& tag);
    virtual boost::optional<Value> invoke(meta::Operation const& operation, std::vector<Value> const& arguments,
                                          ReflectionPrivateTag const& tag);
    virtual std::u16string identifier() const;
    virtual void doDestroy(bool first, bool second);
    virtual void inverseAdd(ModelElement const& element, meta::Property const& property);
    virtual void inverseRemove(ModelElement const& element, meta::Property const& property);
    virtual bool inverseContainsProxyTo(ModelElement const& element, meta::Property const& property) const;
    virtual void notifyDestroying();
    virtual void disassociateIncoming();
    virtual void convertReferencesToProxies(bool convert, boost::optional<ProxyId>& proxyId);
    virtual void aboutToDestroy();
    virtual void didCreate();
    virtual void basicDisassociateAll();
    virtual void convertToProxy(meta::Property const& property, ProxyId const& proxyId, ModelElement const& element);
    virtual Changes* createChanges() const;
    virtual Storage* createStorage() const;
    virtual void copyValue(Storage* storage, unsigned long index) const;
    virtual void copyStateFromStorage(Storage* storage);
    virtual meta::Property getPropertyByIndex(unsigned long index) const;

    // --- identity and state ---
    boost::uuids::uuid const& getUUID() const noexcept { return m_uuid; }
    bool isAlive() const noexcept { return m_alive != 0; }
    // Raw owning model (not counted by handles; the element keeps the model implementation in
    // existence, closed or not).
    Model::Impl* getModelImpl() const noexcept { return m_model; }

    // --- proxies ---
    bool isProxy() const noexcept { return m_isProxy; }
    boost::optional<ProxyId> getProxyId() const;
    // The id under which proxies of this element are stored; with the model part when
    // withModel is true.
    ProxyId getPersistentProxyId(bool withModel) const;
    ProxyId _getPersistentProxyId() const;
    // Makes target's opposite end hold a proxy of this element (created in target's model).
    void _convertToProxy(ModelElement const& target, meta::Property const& opposite, ProxyId const& id);

    // --- change notification ---
    void notifyCreated();
    // Before a feature changes: the first call per feature and transaction saves the old value.
    void notifyModifying(unsigned long index);

    // --- checks ---
    // Raises IncompatibleModelError when target may not be referenced through the property.
    void checkCompatibleModel(ModelElement const& target, meta::Property const& property) const;
    void checkCompatibleModel(ModelElement::Impl* target, meta::Property const& property) const;
    // Raises CircularContainmentError when being contained by newContainer makes a cycle.
    void checkCircularContainment(ModelElement const& newContainer) const;

    // --- containment ---
    ModelElement container() const;
    meta::Property containmentFeature() const;
    unsigned long containmentIndex() const noexcept { return m_containerIndex == UNCONTAINED ? NO_INDEX : m_containerIndex; }
    Impl* containerImpl() const noexcept { return m_container; }
    bool isTopLevel() const noexcept { return m_container == nullptr; }
    void makeUncontained();
    void basicSetContainer(ModelElement::Impl* container, meta::Property const& feature, unsigned long index);

    // --- opposite ends and collections ---
    void _inverseAddThis(ModelElement::Impl* target, meta::Property const& opposite, bool fromSetter);
    void _inverseAddThis(ModelElement const& target, meta::Property const& opposite, bool fromSetter);
    void _inverseRemoveThis(ModelElement const& target, meta::Property const& opposite);
    void _inverseRemoveThis(ModelElement::Impl* target, meta::Property const& opposite);
    bool _inverseContainsThis(ModelElement::Impl* target, meta::Property const& opposite) const;
    void _setContainedByThis(ModelElement::Impl* child, meta::Property const& property);
    void _setContainedByThis(ModelElement const& child, meta::Property const& property);
    void _basicSetUncontained(ModelElement const& child);
    void _basicSetUncontained(ModelElement::Impl* child);
    void _basicAdd(ReferenceCollection* collection, ModelElement const& element) const;
    void _basicRemove(ReferenceCollection* collection, ModelElement const& element) const;
    void _basicClear(ReferenceCollection* collection) const;
    // A null source clears the target.
    void _basicCopyValues(ReferenceCollection* target, ReferenceCollection const* source) const;
    bool _basicContainsProxyTo(ReferenceCollection* collection, ModelElement const& element) const;

    // --- destruction ---
    // Destroys this element and what it contains inside a transaction (its own when none is open).
    void destroy();
    // Destroys this element as part of a destruction (children get (a, false, b)).
    void destroyRecursively(bool first, bool isRoot, bool second);

    // True while destroyRecursively runs on this element.
    bool isBeingDestroyed() const noexcept { return m_destroying; }

protected:
    // Fields are ordered for size: the UUID, the flags and the containment feature's number fill
    // the count's word and the next, the index takes four bytes (feature indexes are small), and
    // four bytes of the 64 are left to the derived classes. A proxy's identity is kept beside (few
    // elements are proxies): the element holds only the flag.
    boost::uuids::uuid m_uuid;
    uint8_t m_alive = 0;

private:
    bool m_registered : 1 = false;
    bool m_destroying : 1 = false;
    bool m_isProxy : 1 = false;
    // The containment feature by its number in the process-wide property table (0: none), where a
    // pointer took eight bytes; every property has one while it exists.
    uint16_t m_containmentFeature = 0;

protected:
    Model::Impl* m_model = nullptr;

private:
    friend struct internal::ElementAccess;
    void attach(Model::Impl* model, bool drawnUuid);
    // Out of the model's directory and records, the model's reference given back.
    void leaveModel() noexcept;
    static constexpr uint32_t UNCONTAINED = static_cast<uint32_t>(-1);
    static uint32_t packedIndex(unsigned long index) noexcept
    {
        return index >= UNCONTAINED ? UNCONTAINED : static_cast<uint32_t>(index);
    }

    Impl* m_container = nullptr;
    // The element's record in its model's open change set, null outside one (the change set
    // clears it when it ends).
    internal::ChangeRecord* m_record = nullptr;
    uint32_t m_containerIndex = UNCONTAINED;
};

// --- inline members of the handle ---
inline ModelElement::ModelElement(Impl* impl) noexcept : m_impl(impl)
{
    if (m_impl) {
        m_impl->addRef();
    }
}
inline ModelElement::ModelElement(ModelElement const& other) noexcept : m_impl(other.m_impl)
{
    if (m_impl) {
        m_impl->addRef();
    }
}
inline ModelElement& ModelElement::operator=(ModelElement const& other) noexcept
{
    if (other.m_impl) {
        other.m_impl->addRef();
    }
    Impl* old = m_impl;
    m_impl = other.m_impl;
    if (old) {
        old->removeRef();
    }
    return *this;
}
inline ModelElement& ModelElement::operator=(ModelElement&& other) noexcept
{
    if (this != &other) {
        Impl* old = m_impl;
        m_impl = other.m_impl;
        other.m_impl = nullptr;
        if (old) {
            old->removeRef();
        }
    }
    return *this;
}
inline ModelElement::~ModelElement()
{
    if (m_impl) {
        m_impl->removeRef();
    }
}
inline ModelElement::operator bool() const noexcept { return m_impl && m_impl->isAlive(); }
inline void ModelElement::addRef() const noexcept
{
    if (m_impl) {
        m_impl->addRef();
    }
}
inline void ModelElement::removeRef() const noexcept
{
    if (m_impl) {
        m_impl->removeRef();
    }
}

namespace meta {
inline MetaHandleBase::MetaHandleBase(ModelElement::Impl* impl) noexcept : m_ptr(impl)
{
    if (m_ptr) {
        m_ptr->addRef();
    }
}
inline MetaHandleBase::MetaHandleBase(MetaHandleBase const& other) noexcept : m_ptr(other.m_ptr)
{
    if (m_ptr) {
        m_ptr->addRef();
    }
}
inline MetaHandleBase& MetaHandleBase::operator=(MetaHandleBase const& other) noexcept
{
    if (other.m_ptr) {
        other.m_ptr->addRef();
    }
    ModelElement::Impl* old = m_ptr;
    m_ptr = other.m_ptr;
    if (old) {
        old->removeRef();
    }
    return *this;
}
inline MetaHandleBase& MetaHandleBase::operator=(MetaHandleBase&& other) noexcept
{
    if (this != &other) {
        ModelElement::Impl* old = m_ptr;
        m_ptr = other.m_ptr;
        other.m_ptr = nullptr;
        if (old) {
            old->removeRef();
        }
    }
    return *this;
}
inline MetaHandleBase::~MetaHandleBase()
{
    if (m_ptr) {
        m_ptr->removeRef();
    }
}
inline MetaHandleBase::operator bool() const noexcept { return m_ptr && m_ptr->isAlive(); }
inline void MetaHandleBase::addRef() const noexcept
{
    if (m_ptr) {
        m_ptr->addRef();
    }
}
inline void MetaHandleBase::removeRef() const noexcept
{
    if (m_ptr) {
        m_ptr->removeRef();
    }
}
} // namespace meta

} // namespace qm::zero

// The rest of the core: meta objects, values, models and transactions, undo records.
#include "qm/zero/meta/Meta.hpp"
#include "qm/zero/Value.hpp"
#include "qm/zero/Model.hpp"
#include "qm/zero/Storage.hpp"

#endif

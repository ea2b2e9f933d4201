#pragma once
// The shared machinery of the sibling model classes. Every class level keeps its stored features
// as plain fields of its Impl (one Fields member), described by rows of its metapackage (property
// and kind) and a layout shared by all elements of the level, so that reflection, undo, opposite
// ends, destruction and builders are written once here instead of once per feature.
#include "corvane/standin/HostArrays.hpp"

#include "qm/zero/AbstractOwnedCollection.hpp"
#include "qm/zero/Builder.hpp"
#include "qm/zero/QM0.hpp"
#include "qm/zero/SharedText.hpp"

#include <boost/uuid/uuid.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace corvane::standin {

using qm::zero::Model;
using qm::zero::ModelElement;
using qm::zero::Value;
namespace meta = qm::zero::meta;

// Errors of the sibling libraries other than an unresolvable proxy (misuse, renaming a proxy, ...).
class SiblingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a stored feature is held and maintained.
enum class FeatureKind : std::uint8_t {
    TEXT,        // UTF-16 text
    BOOLEAN,
    UUID,        // 16-byte identity
    HOST_ARRAY,  // owned copy of a host array
    REFERENCE,   // single reference, no opposite
    CONTAINMENT, // single containment
    CONTAINER,   // the end whose opposite is a containment: no field, the framework's container link
    LIST,        // ordered containment of elements
};

class SiblingMetaPackage;

// How a sibling property's feature is held, as its metapackage recorded it; raises SiblingError
// for any other property.
FeatureKind featureKindOf(meta::Property const& property);

// One stored feature of a class level: its index and the place of its property in the metapackage.
struct FeatureRef {
    unsigned long index;
    int place;
};

class ElementList;
class ListJournal;
struct ListEdit;
class FeatureLayout;
// Where a class level keeps its layout once the first element of the level made it.
using LayoutCache = std::atomic<FeatureLayout const*>;

// An owned copy of a host array, released with the field.
struct HostArrayField {
    zxArray_tag* array = nullptr;
    HostArrayField() noexcept = default;
    HostArrayField(HostArrayField const&) = delete;
    HostArrayField& operator=(HostArrayField const&) = delete;
    ~HostArrayField() { releaseHostArray(array); }
};

// The field of a container end: the framework's container link is the value, nothing is stored.
struct NoField {};

// The ordered containment lists of the sibling classes. Every change runs through the change
// bracket and announces the list's own feature index, so that undo and reports see it; every edit
// is also told to the undo journals of the list (see ListJournal in Sibling.cpp), which keep the
// list's old values as the edits that undo what happened since.
class ElementList final : public qm::zero::AbstractOwnedCollection {
public:
    // The property is given when the owner declares its fields.
    explicit ElementList(ModelElement::Impl* owner) noexcept;
    ~ElementList() override;
    meta::Type getCollectionType() const override;
    bool empty() const override { return m_items.empty(); }
    void copyContents(qm::zero::AbstractOwnedCollection const& other) override;

    std::vector<ModelElement> const& items() const noexcept { return m_items; }
    std::size_t size() const noexcept { return m_items.size(); }
    bool contains(ModelElement::Impl const* element) const noexcept;

    // Appends and contains the element (moving it out of a previous container).
    void add(ModelElement const& element);

    // Without bracket or containment work (the framework's opposite-end routes).
    void basicAdd(ModelElement const& element);
    // Announces the change, then drops the element.
    void basicRemove(ModelElement const& element);
    void basicClear();

private:
    friend class SiblingImpl;
    friend class ListJournal;
    void insertAt(std::size_t index, ModelElement const& element);
    void eraseAt(std::size_t index);
    // Makes a journal's edit (undoing one), recorded like any other.
    void apply(ListEdit const& edit);
    std::vector<ModelElement> m_items;
    ListJournal* m_newestJournal = nullptr;
};

// The stored type of a feature kind.
template <FeatureKind K> struct FieldOf;
template <> struct FieldOf<FeatureKind::TEXT> { using type = qm::zero::SharedText; };
template <> struct FieldOf<FeatureKind::BOOLEAN> { using type = bool; };
template <> struct FieldOf<FeatureKind::UUID> { using type = boost::uuids::uuid; };
template <> struct FieldOf<FeatureKind::HOST_ARRAY> { using type = HostArrayField; };
template <> struct FieldOf<FeatureKind::REFERENCE> { using type = ModelElement; };
template <> struct FieldOf<FeatureKind::CONTAINMENT> { using type = ModelElement; };
template <> struct FieldOf<FeatureKind::CONTAINER> { using type = NoField; };
template <> struct FieldOf<FeatureKind::LIST> { using type = ElementList; };

// One field, made with its owner (a list needs it).
template <FeatureKind K> struct Field {
    explicit Field(ModelElement::Impl*) noexcept {}
    typename FieldOf<K>::type value{};
};
template <> struct Field<FeatureKind::LIST> {
    explicit Field(ModelElement::Impl* owner) noexcept : value(owner) {}
    ElementList value;
};

// Where one field of a level lies, for its layout.
struct FieldAddress {
    FeatureKind kind;
    void const* field; // null for CONTAINER; for a field in a SeldomBlock, the block's pointer
    std::ptrdiff_t inBlock = -1; // the field's offset in the SeldomBlock, -1 for a field in place
};

// The fields of the named layer that most elements never set: a proxiable element's proxy target,
// a named element's external UID and cached wrapper. An analysis instance sets none of them, so
// they lie behind one pointer (8 bytes instead of 24, which puts every class on the named layer
// one allocator size lower), the block made on the first write of a value. Until then they read
// as empty; a block, once made, stays with its element.
struct SeldomFields {
    ModelElement elemProxy;
    qm::zero::SharedText externalUID;
    HostArrayField cachedWrapper;
};

class SeldomBlock {
public:
    SeldomFields* get() const noexcept { return m_block.get(); }
    SeldomFields& make()
    {
        if (!m_block) {
            m_block = std::make_unique<SeldomFields>();
        }
        return *m_block;
    }
    // Where one of its fields lies, for a level's layout.
    FieldAddress address(FeatureKind kind, std::ptrdiff_t offset) const noexcept { return {kind, this, offset}; }

private:
    std::unique_ptr<SeldomFields> m_block;
};

// The stored fields of one class level, in the order of its feature table: a member of the
// level's Impl, so that a sibling element costs one allocation for all of its sibling state.
template <FeatureKind... K> class Fields {
public:
    explicit Fields(ModelElement::Impl* owner) noexcept : m_fields((static_cast<void>(K), owner)...) {}
    std::array<FieldAddress, sizeof...(K)> addresses() const noexcept
    {
        return addresses(std::index_sequence_for<Field<K>...>());
    }
    // The I-th field itself: a level's own accessors reach it at a fixed offset, without the
    // layout's lookup by index.
    template <std::size_t I> auto& at() noexcept { return std::get<I>(m_fields).value; }
    template <std::size_t I> auto const& at() const noexcept { return std::get<I>(m_fields).value; }

private:
    template <std::size_t... I> std::array<FieldAddress, sizeof...(K)> addresses(std::index_sequence<I...>) const noexcept
    {
        return {FieldAddress{K, K == FeatureKind::CONTAINER ? nullptr : &std::get<I>(m_fields).value}...};
    }
    std::tuple<Field<K>...> m_fields;
};

// Element base of every sibling class with stored features.
class SiblingImpl : public ModelElement::Impl {
public:
    ~SiblingImpl() override;

    bool hasPropertyValue(meta::Property const& property, ReflectionPrivateTag const& tag) const override;
    Value getPropertyValue(meta::Property const& property, ReflectionPrivateTag const& tag) const override;
    void setPropertyValue(meta::Property const& property, Value const& value, ReflectionPrivateTag const& tag) override;
    void doDestroy(bool first, bool second) override;
    void inverseAdd(ModelElement const& element, meta::Property const& property) override;
    void inverseRemove(ModelElement const& element, meta::Property const& property) override;
    bool inverseContainsProxyTo(ModelElement const& element, meta::Property const& property) const override;
    void disassociateIncoming() override;
    void convertReferencesToProxies(bool convert, boost::optional<qm::zero::ProxyId>& proxyId) override;
    void basicDisassociateAll() override;
    Changes* createChanges() const override;
    Storage* createStorage() const override;
    void copyValue(Storage* storage, unsigned long index) const override;
    void copyStateFromStorage(Storage* storage) override;
    meta::Property getPropertyByIndex(unsigned long index) const override;

    // Stored features of the sibling levels (indices 0 to count - 1; index 0 is the framework's).
    unsigned long getSiblingFeatureCount() const noexcept;
    // The index of one of this element's sibling features, or -1 for any other property.
    long siblingIndexOf(meta::Property const& property) const noexcept;

protected:
    SiblingImpl(Model const& model, boost::uuids::uuid const& uuid);
    SiblingImpl(ModelElement::Builder& builder, boost::uuids::uuid const& uuid);

    // Called by every level's constructor, lowest level first, with the level's feature table and
    // the addresses of its fields. The layout is made by the first element of the level and kept
    // in `cache` (a static of the level) for every later one.
    void declareFeatures(LayoutCache& cache, SiblingMetaPackage const& package,
                         std::span<FeatureRef const> features, std::span<FieldAddress const> fields);
    // The same for every element of a level after its first: false while the level has no layout
    // yet (then declareFeatures), so that a level whose field addresses take work skips it.
    bool adoptCachedLayout(LayoutCache const& cache);
    // The first statement of every level destructor whose fields hold handles: a handle taken
    // while they go must never delete the element a second time.
    void beginDestruction() noexcept;

    // --- typed access; the setters are the generated pattern: proxy check, nothing when unchanged,
    // then notification and assignment in a transaction of this element's model ---
    std::u16string const& textAt(unsigned long index) const;
    // The stored text itself: a copy shares it.
    qm::zero::SharedText const& sharedTextAt(unsigned long index) const;
    void setTextAt(unsigned long index, std::u16string const& value);
    // The same on a level's own field (Fields::at), which must be the field of the index.
    void setText(qm::zero::SharedText& field, unsigned long index, std::u16string const& value);
    bool flagAt(unsigned long index) const;
    void setFlagAt(unsigned long index, bool value);
    boost::uuids::uuid const& uuidAt(unsigned long index) const;
    void setUuidAt(unsigned long index, boost::uuids::uuid const& value);
    zxArray_tag const* arrayAt(unsigned long index) const;
    // Stores an owned copy (null clears); the same pointer changes nothing.
    void setArrayAt(unsigned long index, zxArray_tag const* value);
    void setArray(HostArrayField& field, unsigned long index, zxArray_tag const* value);
    // Resolving getter of a reference or containment: a dead element of another model is dropped,
    // a proxy is replaced by its live target.
    ModelElement elementAt(unsigned long index) const;
    // The same on a level's own field: the stored handle is updated as the getter resolves.
    ModelElement resolvedIn(ModelElement const& stored) const;
    // The stored handle, unresolved.
    ModelElement const& storedAt(unsigned long index) const;
    void setReferenceAt(unsigned long index, ModelElement const& value);
    void setContainmentAt(unsigned long index, ModelElement const& value);
    // The container when this element is held through the feature's opposite containment.
    ModelElement containerAt(unsigned long index) const;
    void setContainerAt(unsigned long index, ModelElement const& owner);
    ElementList& listAt(unsigned long index) const;
    meta::Property const& propertyAt(unsigned long index) const;

    // Raises SiblingError when this element is a proxy.
    void checkNotProxy(char const* what) const;

    // Builder support: pending values of one level applied by the level's constructor (attributes
    // directly, references through their setters), pending children created by cascadeCreation.
    void applyPending(class LevelBuilder const& level);
    void cascadePending(LevelBuilder& level);

private:
    struct Entry;
    friend class SiblingStorage;
    friend class FeatureLayout;
    void adoptLayout(FeatureLayout const& layout);
    FeatureLayout const* makeLayout(LayoutCache& cache, SiblingMetaPackage const& package,
                                    std::span<FeatureRef const> features, std::span<FieldAddress const> fields) const;
    Entry const& entry(unsigned long index) const;
    Entry const* entryFor(meta::Property const& property) const noexcept;
    // The field of an entry; one in a SeldomBlock not made yet is made (a write of a value).
    template <class T> T& field(Entry const& e) const;
    // The field when it exists: null for one in a SeldomBlock not made yet (clearing it or
    // writing the empty value changes nothing).
    template <class T> T* fieldIfMade(Entry const& e) const noexcept;
    // The field's value for a read: a field not made yet reads as the empty value.
    template <class T> T const& read(Entry const& e) const noexcept;
    void assign(unsigned long index, Value const& value);
    FeatureLayout const* currentLayout() const noexcept;
    std::span<Entry const> entries() const noexcept;
    // The indices of the features that link to other elements, ascending.
    std::span<unsigned long const> links() const noexcept;
    // The stored feature at the index, null for an index no level of this element stores.
    Entry const* entryAt(unsigned long index) const noexcept;
    // The number of the layout of the most derived level constructed so far (0 before the first;
    // fewer than 256 levels exist). One byte, so that the framework base's tail keeps room for a
    // level's flags: a Boolean field of a level after eight-byte fields takes eight with padding.
    std::uint8_t m_layoutNumber = 0;

protected:
    // One Boolean of a class level built on the sibling layers, kept here in the tail for the same
    // reason (a class takes at most one).
    bool m_levelFlag = false;
};

// Undo record of a sibling element: the saved value of each changed stored feature (a list's as
// the journal of its edits since).
class SiblingStorage : public ModelElement::Impl::Storage {
public:
    SiblingStorage(boost::uuids::uuid const& uuid, Model const& model, meta::Class const& metaClass,
                   unsigned long featureCount);
    ~SiblingStorage() override;
    void revertUnchanged(ModelElement::Impl& element) override;
    Value getOldValue(meta::Property const& property,
                      ModelElement::Impl::ReflectionPrivateTag const& tag) const override;

private:
    friend class SiblingImpl;
    struct Saved;
    Saved& saved(unsigned long index, meta::Property const& property, FeatureKind kind);
    Saved const* savedAt(unsigned long index) const noexcept;
    Saved const* savedFor(meta::Property const& property) const noexcept;
    std::vector<Saved> m_saved;
};

// Pending values of one sibling builder level. The lowest level links to the framework builder,
// every other one to the level below it.
class LevelBuilder {
public:
    LevelBuilder(ModelElement::Builder& root, meta::Class const& levelClass);
    LevelBuilder(LevelBuilder& below, meta::Class const& levelClass);
    virtual ~LevelBuilder();
    LevelBuilder(LevelBuilder const&) = delete;
    LevelBuilder& operator=(LevelBuilder const&) = delete;

    // The feature index taken, or -1 when the property is not a settable feature of this level:
    // attributes and references take a value, containments a builder of a conforming class.
    int doSetOrAdd(meta::Property const& property, Value const& value);
    int doSetOrAdd(meta::Property const& property, std::unique_ptr<ModelElement::Builder>& builder);

    ModelElement::Builder& root() const noexcept { return *m_root; }
    LevelBuilder* below() const noexcept { return m_below; }
    bool pending(unsigned long index) const;

private:
    friend class SiblingImpl;
    static void releaseOwnedArray(meta::Property const& property, Value const& value) noexcept;
    ModelElement::Builder* m_root;
    LevelBuilder* m_below = nullptr;
    meta::Class m_class;
    std::vector<std::pair<meta::Property, Value>> m_values;
    std::vector<std::pair<meta::Property, std::unique_ptr<ModelElement::Builder>>> m_children;
};

// Marks the index a builder level took; false when the level answered -1.
inline bool markPending(ModelElement::Builder& builder, int index)
{
    if (index < 0) {
        return false;
    }
    builder.getPendingBits().set(static_cast<std::size_t>(index), true);
    return true;
}

// create(model, uuid) of a concrete class: a new element in its own transaction (nested in an open
// one). A nil UUID gets a fresh one.
template <class H, class... Args> H createElement(Model const& model, boost::uuids::uuid const& uuid, Args&&... args)
{
    qm::zero::Transaction transaction = model->beginTransaction(false);
    H handle(new typename H::Impl(model, uuid, std::forward<Args>(args)...));
    handle->notifyCreated();
    transaction.commit();
    return handle;
}

// Builder of a sibling class without builder levels of its own: the values it is given are kept
// by the framework's fallback and set on the element right after it is made. With noCascade (a
// proxy, for instance) the element is only constructed.
template <class H> class SiblingBuilder final : public ModelElement::Builder {
public:
    explicit SiblingBuilder(Model const& model) : ModelElement::Builder(model, H::metaClass()->getFeatureCount()) {}
    meta::Class getMetaClass() const override { return H::metaClass(); }
    ModelElement doCreate(bool noCascade, boost::uuids::uuid const& uuid) override
    {
        if (noCascade) {
            return H(new typename H::Impl(getModel(), uuid));
        }
        qm::zero::Transaction transaction = getModel()->beginTransaction(false);
        H handle(new typename H::Impl(getModel(), uuid));
        handle->notifyCreated();
        for (auto const& [property, value] : getFallbackValues()) {
            handle->setPropertyValue(property, value, ModelElement::Impl::PUBLIC_ACCESS);
        }
        transaction.commit();
        return handle;
    }
};

// The builder factory registered for such a class.
template <class H> std::unique_ptr<ModelElement::Builder> makeSiblingBuilder(Model const& model)
{
    return std::make_unique<SiblingBuilder<H>>(model);
}

// doCreate of a concrete level: under a running orchestrator the element already made for the
// builder comes back; otherwise the builder runs its own orchestrator.
template <class ImplT, class LevelT>
ModelElement runCreate(ModelElement::Builder& builder, LevelT& level, bool noCascade, boost::uuids::uuid const& uuid)
{
    std::unique_ptr<ModelElement::Builder::Orchestrator> own;
    if (ModelElement::Builder::Orchestrator* running = builder.getOrchestrator()) {
        if (ModelElement existing = running->getCreatedElement(&builder)) {
            return existing;
        }
    } else {
        own = std::make_unique<ModelElement::Builder::Orchestrator>(builder);
    }
    ModelElement created(new ImplT(level, uuid));
    if (!noCascade) {
        created->notifyCreated();
        static_cast<ImplT*>(created.getImpl())->cascadeCreation(level);
    }
    if (own) {
        own->commit();
    }
    return created;
}

} // namespace corvane::standin

// Handles of the sibling classes: one counted pointer (they are ModelElement handles with a typed
// implementation), so a payload holding one reads as a ModelElement.
#define CORVANE_SIBLING_HANDLE(NAME)                                                                                   \
public:                                                                                                                \
    class Impl;                                                                                                        \
    NAME() noexcept = default;                                                                                         \
    explicit NAME(Impl* impl) noexcept;                                                                                \
    /* Upwards from a handle of a subclass. */                                                                         \
    template <class H, class = std::enable_if_t<std::is_convertible_v<typename H::Impl*, Impl*> &&                     \
                                                !std::is_same_v<H, NAME>>>                                             \
    NAME(H const& other) noexcept : NAME(static_cast<Impl*>(other.getImpl()))                                          \
    {                                                                                                                  \
    }                                                                                                                  \
    Impl* getImpl() const noexcept;                                                                                    \
    Impl* operator->() const noexcept { return getImpl(); }                                                            \
    qm::zero::ModelElement toElement() const noexcept { return *this; }                                                \
    /* Empty when the element is not of this class. */                                                               \
    static NAME from(qm::zero::ModelElement const& element) noexcept;                                                  \
    static qm::zero::meta::Class const& metaClass();                                                                   \
    static boost::uuids::uuid const& Uuid();

#define CORVANE_SIBLING_HANDLE_DEFINITIONS(NAME, PACKAGE, PLACE)                                                      \
    NAME::NAME(Impl* impl) noexcept : qm::zero::ModelElement(impl) {}                                                  \
    NAME::Impl* NAME::getImpl() const noexcept { return static_cast<Impl*>(m_impl); }                                  \
    NAME NAME::from(qm::zero::ModelElement const& element) noexcept                                                    \
    {                                                                                                                  \
        return NAME(dynamic_cast<Impl*>(element.getImpl()));                                                           \
    }                                                                                                                  \
    qm::zero::meta::Class const& NAME::metaClass() { return PACKAGE::getInstance()->getClass(PLACE); }                \
    boost::uuids::uuid const& NAME::Uuid()                                                                             \
    {                                                                                                                  \
        static boost::uuids::uuid const nil{};                                                                         \
        return nil;                                                                                                    \
    }

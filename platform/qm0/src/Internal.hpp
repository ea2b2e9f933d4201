#pragma once
// Framework internals shared by the translation units of the stand-in.
#include "qm/zero/QM0.hpp"
#include "qm/zero/testing/Journal.hpp"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace qm::zero::internal {

// Every property that exists, by its number (slot 0 stays empty: no feature). Written under a lock
// when a property is made or goes; an element reads the slot of a property it holds, made before.
extern meta::Property::Impl* g_propertiesByNumber[PropertyNumber::COUNT];

// What one transaction did to one element, in 32 bytes: a change set keeps two in itself, so a
// one-element transaction is a 72-byte change set.
struct ChangeRecord {
    // Counted by hand (not a handle) so that an element whose constructor throws can unhook itself.
    ModelElement::Impl* element = nullptr;
    std::unique_ptr<ModelElement::Impl::Storage> storage;
    ModelElement oldContainer;
    // The old containment index in four bytes, as the element keeps it.
    uint32_t oldIndexPacked = UINT32_MAX;
    // The old containment feature by its number, counted by hand: neither the old container nor
    // a class keeps every property alive (one can leave its class or have none), and a number
    // given back would name another property.
    uint16_t oldFeatureNumber = 0;
    bool created : 1 = false;
    bool destroyed : 1 = false;
    bool containerSaved : 1 = false;
    // Set when a change set hands the record out: tells the two records kept in the list itself
    // in use or not.
    bool inList : 1 = false;

    unsigned long oldIndex() const noexcept
    {
        return oldIndexPacked == UINT32_MAX ? ModelElement::Impl::NO_INDEX : oldIndexPacked;
    }
    meta::Property::Impl* oldFeature() const noexcept { return g_propertiesByNumber[oldFeatureNumber]; }
    // The placing to restore; the caller saves it once per record.
    void saveContainer(ModelElement::Impl* container, meta::Property::Impl* feature, unsigned long index);

    ChangeRecord() = default;
    ChangeRecord(ChangeRecord const&) = delete;
    ChangeRecord& operator=(ChangeRecord const&) = delete;
    ~ChangeRecord();

private:
    void releaseOldFeature() noexcept
    {
        if (meta::Property::Impl* const old = oldFeature()) {
            old->removeRef();
        }
    }
};
static_assert(sizeof(void*) != 8 || sizeof(ChangeRecord) == 32, "a change record grew");

// A transaction opened on another model for the far ends that this change set changed there; it
// ends with this change set.
struct JoinedTransaction {
    Model::Impl* model;
    Transaction transaction;
};

// The records of one change set in the order they were made. The first two sit in the list
// itself (a one-change transaction has one or two) and the rest in blocks of 4, 8, 16, 32, then
// 64 records, so that a record costs no allocation of its own, never moves (an element points at
// its record) and a large change set leaves fewer than 64 unused. Iterators yield record pointers.
class RecordList {
public:
    static constexpr std::size_t INLINE = 2;

    RecordList() = default;
    RecordList(RecordList const&) = delete;
    RecordList& operator=(RecordList const&) = delete;

    // A new empty record at the end.
    ChangeRecord* emplace()
    {
        std::size_t const n = size();
        if (n >= INLINE) {
            More& more = this->more();
            std::size_t const k = blockOf(n - INLINE);
            if (k == more.blocks.size()) {
                more.blocks.push_back(std::make_unique<ChangeRecord[]>(blockSize(k)));
            }
        }
        ChangeRecord* const record = at(n);
        record->inList = true;
        if (m_more) {
            ++m_more->size;
        }
        return record;
    }

    std::size_t size() const noexcept
    {
        if (m_more) {
            return m_more->size;
        }
        return m_first[1].inList ? 2 : m_first[0].inList ? 1 : 0;
    }

    ChangeRecord* at(std::size_t i) const noexcept
    {
        if (i < INLINE) {
            return &m_first[i];
        }
        std::size_t const j = i - INLINE;
        std::size_t const k = blockOf(j);
        return &m_more->blocks[k][j - blockStart(k)];
    }

    // The transactions joined on far models, null until the first.
    std::vector<JoinedTransaction>* joinedIfAny() const noexcept { return m_more ? &m_more->joined : nullptr; }
    std::vector<JoinedTransaction>& joined() { return more().joined; }

    class iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = ChangeRecord*;
        using difference_type = std::ptrdiff_t;
        using pointer = ChangeRecord* const*;
        using reference = ChangeRecord*;

        iterator() noexcept = default;
        iterator(RecordList const* list, std::size_t i) noexcept : m_list(list), m_i(i) {}
        ChangeRecord* operator*() const noexcept { return m_list->at(m_i); }
        iterator& operator++() noexcept
        {
            ++m_i;
            return *this;
        }
        iterator operator++(int) noexcept
        {
            iterator before = *this;
            ++m_i;
            return before;
        }
        iterator& operator--() noexcept
        {
            --m_i;
            return *this;
        }
        iterator operator--(int) noexcept
        {
            iterator before = *this;
            --m_i;
            return before;
        }
        bool operator==(iterator const& other) const noexcept { return m_i == other.m_i; }

    private:
        RecordList const* m_list = nullptr;
        std::size_t m_i = 0;
    };

    iterator begin() const noexcept { return iterator(this, 0); }
    iterator end() const noexcept { return iterator(this, size()); }
    std::reverse_iterator<iterator> rbegin() const noexcept { return std::reverse_iterator<iterator>(end()); }
    std::reverse_iterator<iterator> rend() const noexcept { return std::reverse_iterator<iterator>(begin()); }

private:
    // What most change sets never need, in one block made on first use: the records past the
    // first two and the far transactions joined. The list is then 88 bytes, where the count and
    // a pointer for each need beside the records made it 104.
    struct More {
        std::vector<std::unique_ptr<ChangeRecord[]>> blocks;
        std::size_t size = 0;
        std::vector<JoinedTransaction> joined;
    };

    More& more()
    {
        if (!m_more) {
            std::size_t const n = size();
            m_more = std::make_unique<More>();
            m_more->size = n;
        }
        return *m_more;
    }

    // Blocks 0..3 hold 4 << k records (60 in all), every later one 64.
    static constexpr std::size_t GROWING = 4;
    static constexpr std::size_t GROWN = 60;
    static constexpr std::size_t FULL_BLOCK = 64;

    static std::size_t blockSize(std::size_t k) noexcept { return k < GROWING ? std::size_t{4} << k : FULL_BLOCK; }
    // Where block k starts, counted past the inline records.
    static std::size_t blockStart(std::size_t k) noexcept
    {
        return k < GROWING ? 4 * ((std::size_t{1} << k) - 1) : GROWN + (k - GROWING) * FULL_BLOCK;
    }
    static std::size_t blockOf(std::size_t j) noexcept
    {
        if (j >= GROWN) {
            return GROWING + (j - GROWN) / FULL_BLOCK;
        }
        std::size_t k = 0;
        while (blockStart(k + 1) <= j) {
            ++k;
        }
        return k;
    }

    mutable ChangeRecord m_first[INLINE];
    std::unique_ptr<More> m_more;
};

struct ChangeSet {
    RecordList records;
};

// Access to private state of elements for the framework's own code.
struct ElementAccess {
    // The identity of an element made as a proxy, once, when it is attached.
    static void makeProxy(ModelElement::Impl* e, ProxyId const& id);
    // The identity of a proxy element; null for any other.
    static ProxyId const* proxyId(ModelElement::Impl const* e);
    static ChangeRecord*& record(ModelElement::Impl* e) { return e->m_record; }
    static uint8_t& alive(ModelElement::Impl* e) { return e->m_alive; }
    static bool registered(ModelElement::Impl const* e) { return e->m_registered; }
    static void setRegistered(ModelElement::Impl* e, bool value) { e->m_registered = value; }
    static uint16_t numberOf(meta::Property::Impl const* f) noexcept { return f ? f->m_number.get() : 0; }
    static void setContainerRaw(ModelElement::Impl* e, ModelElement::Impl* c, meta::Property::Impl* f, unsigned long i)
    {
        e->m_container = c;
        e->m_containmentFeature = numberOf(f);
        e->m_containerIndex = ModelElement::Impl::packedIndex(i);
    }
    static meta::Property::Impl* feature(ModelElement::Impl const* e) { return g_propertiesByNumber[e->m_containmentFeature]; }
    static Model::Impl*& model(ModelElement::Impl* e) { return e->m_model; }
};

inline void ChangeRecord::saveContainer(ModelElement::Impl* container, meta::Property::Impl* feature, unsigned long index)
{
    containerSaved = true;
    oldContainer = ModelElement(container);
    if (feature) {
        feature->addRef();
    }
    releaseOldFeature();
    oldFeatureNumber = ElementAccess::numberOf(feature);
    oldIndexPacked = index >= UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(index);
}

struct ModelAccess {
    // The element's record in the model's open change set (made on first use); null when the
    // model records nothing now (no transaction, restoring, closing).
    // Inline: every setter asks it, and after an element's first change it only finds the record
    // the element holds.
    static ChangeRecord* recordFor(Model::Impl* model, ModelElement::Impl* element)
    {
        // Proxies are placeholders, not content: no change set records them.
        if (isQuiet(model) || element->isProxy()) {
            return nullptr;
        }
        if (model->m_depth == 0 || !model->m_changes) {
            return unrecorded();
        }
        if (ChangeRecord* const held = ElementAccess::record(element)) {
            return held;
        }
        return newRecord(model, element);
    }
    static bool isRecording(Model::Impl const* model) noexcept
    {
        return !isQuiet(model) && model->m_depth > 0 && model->m_changes;
    }
    static bool isQuiet(Model::Impl const* model) noexcept
    {
        return !model || model->m_restoring || model->m_closing || !model->m_alive;
    }
    // Before an element of model near changes a far end in model far: when near records, far's
    // change joins near's change set (a transaction on far that commits or rolls back with near's
    // outermost one) and nothing is returned; otherwise a transaction of its own on far, for the
    // caller to commit after the change.
    static Transaction joinFarModel(Model::Impl* near, Model::Impl* far);
    // True when from's open change set holds a transaction on to, directly or through the change
    // sets of the models it joined.
    static bool joinedTransitively(Model::Impl const* from, Model::Impl const* to);
    // True when ending the model's open outermost transaction now would roll it back (doomed
    // itself, or through a far change set it joined).
    static bool wouldAbort(Model::Impl const* model);
    // drawnUuid: the element's UUID was just drawn by the generator, so no element holds it.
    static void attach(Model::Impl* model, ModelElement::Impl* element, bool drawnUuid);
    static void detachOnDestruction(Model::Impl* model, ModelElement::Impl* element) noexcept;
    static void kill(Model::Impl* model, ModelElement::Impl* element);
    static void revive(Model::Impl* model, ModelElement::Impl* element);
    static Model::Impl* findModel(boost::uuids::uuid const& uuid);
    static ModelElement lookup(ModelElement::Impl const* proxy);

private:
    // A change announced with no transaction open: counted, or refused in strict mode.
    static ChangeRecord* unrecorded();
    static ChangeRecord* newRecord(Model::Impl* model, ModelElement::Impl* element);
};

// The meta objects of the framework's own package.
struct FrameworkMeta {
    meta::Package package;
    meta::Class modelElementClass;
    meta::Class modelClass;
    meta::Class classClass;
    meta::Class primitiveTypeClass;
    meta::Class enumClass;
    meta::Class enumLiteralClass;
    meta::Class propertyClass;
    meta::Class operationClass;
    meta::Class argumentClass;
    meta::Class packageClass;
    // The framework's own feature of every element (index 0): its container.
    meta::Property containerFeature;
};
FrameworkMeta const& frameworkMeta();

// The registry while (and after) it is built; never null once getInstance() has started.
meta::MetaRegistry* registryIfAny() noexcept;

std::u16string uuidText(boost::uuids::uuid const& uuid);
boost::optional<boost::uuids::uuid> parseUuid(std::u16string const& text);
boost::uuids::uuid parseUuidOrThrow(std::string const& text);

// The feature count of an element's class (at least 1).
unsigned long featureCountOf(ModelElement::Impl const* element);

// Element collections are those whose property is typed by a class.
bool isElementCollection(meta::Property::Impl const* property);

// A single value holding an element handle, built with the framework's own function table.
Value makeElementValue(meta::Type const& type, ModelElement const& element);
// The element held by a single element value (empty for anything else).
ModelElement elementOf(Value const& value);

} // namespace qm::zero::internal

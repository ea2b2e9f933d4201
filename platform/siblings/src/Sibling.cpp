// The slot machinery shared by every sibling class: one generic body per framework operation,
// dispatching on how each stored feature is held.
#include "corvane/standin/Sibling.hpp"

#include "SiblingValues.hpp"
#include "corvane/standin/SiblingMetaPackage.hpp"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <mutex>
#include <variant>

namespace corvane::standin {

using qm::zero::Transaction;

namespace {
bool resolving(ModelElement::Impl::ReflectionPrivateTag const& tag)
{
    return &tag != &ModelElement::Impl::IN_MEMORY_ONLY && &tag != &ModelElement::Impl::NO_PROXY_RESOLVE;
}
} // namespace

// One stored feature of an element's layout: where its field lies from the element base.
struct SiblingImpl::Entry {
    meta::Property property; // empty: an index no sibling level of this element stores
    FeatureKind kind = FeatureKind::TEXT;
    std::ptrdiff_t offset = 0;  // of the field, or of the SeldomBlock that holds it
    std::ptrdiff_t inBlock = -1; // the field's offset in that block
};

// The stored features of one class level and every level below it, made once per level. The
// fields are plain members of the levels' Impls at fixed offsets from the element base (single
// inheritance), so one layout serves every element of the level and of every class above it.
class FeatureLayout {
public:
    std::vector<SiblingImpl::Entry> entries; // by feature index
    // The level's own attributes with a metamodel default, and its own lists.
    struct Default {
        unsigned long index;
        std::u16string text;
        bool flag;
    };
    std::vector<Default> defaults;
    std::vector<unsigned long> lists;
    // Every feature that links to another element (reference, containment, container end, list),
    // by index: the walks of destruction and unlinking visit only these, never the attributes.
    std::vector<unsigned long> links;
    std::uint8_t number = 0; // in g_layouts
};

// --- undo journals of the lists ---

// One edit of a list: the element that came in at the index, or went from it.
struct ListEdit {
    ModelElement element;
    std::size_t index;
    bool insert;
};

namespace {
// Grows geometrically, as push_back would.
template <class T> void reserveOneMore(std::vector<T>& v)
{
    if (v.size() == v.capacity()) {
        v.reserve(std::max<std::size_t>(1, 2 * v.size()));
    }
}

ListEdit inverse(ListEdit const& edit) { return ListEdit{edit.element, edit.index, !edit.insert}; }

bool undoes(ListEdit const& later, ListEdit const& earlier) noexcept
{
    return later.insert != earlier.insert && later.index == earlier.index &&
           later.element.getImpl() == earlier.element.getImpl();
}

// An edit on a plain copy of the contents.
void applyTo(std::vector<ModelElement>& items, ListEdit const& edit)
{
    if (edit.insert) {
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(edit.index), edit.element);
    } else {
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(edit.index));
    }
}
} // namespace

// The old value of a list in an undo record, kept as the edits that happened to the list since
// instead of as a copy of its elements: saving costs nothing and each later edit one entry, so a
// record stays of the size of what changed.
//
// The journals of one list form a chain ordered by save; every edit of the list goes to the
// newest. A journal's old value is therefore the live contents with the edits of every newer
// journal and then its own undone. A journal that goes hands its edits to the next older one (they
// happened after that one's save), where an edit followed by its inverse cancels out, so an undo
// and its redo leave nothing behind.
class ListJournal {
public:
    explicit ListJournal(ElementList& live) : m_live(&live), m_oldSize(live.size())
    {
        m_older = live.m_newestJournal;
        if (m_older) {
            m_older->m_newer = this;
        }
        live.m_newestJournal = this;
    }

    ListJournal(ListJournal const&) = delete;
    ListJournal& operator=(ListJournal const&) = delete;

    ~ListJournal()
    {
        if (!m_live) {
            return;
        }
        if (m_older) {
            for (ListEdit& edit : m_edits) {
                m_older->append(std::move(edit));
            }
            m_older->m_newer = m_newer;
        }
        if (m_newer) {
            m_newer->m_older = m_older;
        } else {
            m_live->m_newestJournal = m_older;
        }
    }

    // An edit the list just made; called on the newest journal only.
    void record(ListEdit edit) { append(std::move(edit)); }
    // Room for one more edit, so that recording it cannot fail.
    void reserve() { reserveOneMore(m_edits); }

    // The list takes the old value back: every edit since the save is undone, newest first. The
    // undoing edits are edits like any other and go to the newest journal: into the redo record of
    // an undo, or, when this journal is the newest (a rollback), cancelling its own edits.
    void restore()
    {
        if (!m_live) {
            return;
        }
        std::vector<ListEdit> since;
        for (ListJournal const* j = this; j; j = j->m_newer) {
            since.insert(since.end(), j->m_edits.begin(), j->m_edits.end());
        }
        for (auto it = since.rbegin(); it != since.rend(); ++it) {
            m_live->apply(inverse(*it));
        }
    }

    std::size_t oldSize() const noexcept { return m_oldSize; }

    // The old value, made on first read and kept.
    std::vector<ModelElement> const& oldItems() const
    {
        if (!m_old) {
            m_old = std::make_unique<std::vector<ModelElement>>(realise());
        }
        return *m_old;
    }

    // True when the list holds what it held at the save: no edit since, or the same elements in
    // the same order again.
    bool unchangedFrom(ElementList const& live) const
    {
        bool edited = false;
        for (ListJournal const* j = this; j && !edited; j = j->m_newer) {
            edited = !j->m_edits.empty();
        }
        if (!edited) {
            return true;
        }
        if (m_oldSize != live.size()) {
            return false;
        }
        return m_old ? *m_old == live.items() : realise() == live.items();
    }

    // Before the list goes: every journal of its chain makes its copy while the contents are
    // there, then the chain is dissolved.
    static void liveDestroyed(ListJournal* newest) noexcept
    {
        if (!newest) {
            return;
        }
        try {
            std::vector<ModelElement> items = newest->m_live->items();
            for (ListJournal* j = newest; j; j = j->m_older) {
                for (auto it = j->m_edits.rbegin(); it != j->m_edits.rend(); ++it) {
                    applyTo(items, inverse(*it));
                }
                if (!j->m_old) {
                    j->m_old = std::make_unique<std::vector<ModelElement>>(items);
                }
            }
        } catch (...) {
            // Without memory for the copies the old values read as empty; the records stay sound.
        }
        for (ListJournal* j = newest; j;) {
            ListJournal* older = j->m_older;
            j->m_live = nullptr;
            j->m_older = nullptr;
            j->m_newer = nullptr;
            j->m_edits.clear();
            j = older;
        }
    }

private:
    void append(ListEdit&& edit)
    {
        if (!m_edits.empty() && undoes(edit, m_edits.back())) {
            m_edits.pop_back();
            return;
        }
        m_edits.push_back(std::move(edit));
    }

    // The live contents with every edit from the newest journal back to this one's undone.
    std::vector<ModelElement> realise() const
    {
        if (!m_live) {
            return {};
        }
        std::vector<ModelElement> items = m_live->items();
        ListJournal const* newest = this;
        while (newest->m_newer) {
            newest = newest->m_newer;
        }
        for (ListJournal const* j = newest;; j = j->m_older) {
            for (auto it = j->m_edits.rbegin(); it != j->m_edits.rend(); ++it) {
                applyTo(items, inverse(*it));
            }
            if (j == this) {
                break;
            }
        }
        return items;
    }

    ElementList* m_live;
    ListJournal* m_older = nullptr;
    ListJournal* m_newer = nullptr;
    std::size_t m_oldSize;
    std::vector<ListEdit> m_edits;
    mutable std::unique_ptr<std::vector<ModelElement>> m_old;
};

namespace {
struct ArrayRelease {
    void operator()(zxArray_tag* array) const noexcept { releaseHostArray(array); }
};
using OwnedArray = std::unique_ptr<zxArray_tag, ArrayRelease>;
} // namespace

// The saved value of one feature: the kind's stored type, a list's journal.
struct SiblingStorage::Saved {
    std::uint32_t index;
    FeatureKind kind;
    meta::Property::Impl const* property; // a sibling metapackage's, never destroyed
    std::variant<std::monostate, qm::zero::SharedText, bool, boost::uuids::uuid, OwnedArray, ModelElement,
                 std::unique_ptr<ListJournal>>
        value;
};

// --- construction ---

SiblingImpl::SiblingImpl(Model const& model, boost::uuids::uuid const& uuid) : ModelElement::Impl(model, uuid) {}

SiblingImpl::SiblingImpl(ModelElement::Builder& builder, boost::uuids::uuid const& uuid)
    : ModelElement::Impl(builder, uuid)
{
}

SiblingImpl::~SiblingImpl() { beginDestruction(); }

void SiblingImpl::beginDestruction() noexcept
{
    // Every level's destructor calls this, the most derived first: the first one marks and fences.
    if (m_refCount != REFCOUNT_DELETING) {
        m_refCount = REFCOUNT_DELETING;
        std::atomic_thread_fence(std::memory_order_seq_cst);
    }
}

namespace {
std::mutex g_layoutMutex;
// Every level's layout by its number (from 1, in the order made; 0 is none): an element keeps the
// number, one byte in the tail of the framework's element base, instead of a pointer. Written
// once under the mutex before any element of the level exists.
FeatureLayout const* g_layouts[256] = {};
std::uint32_t g_layoutCount = 0;
} // namespace

FeatureLayout const* SiblingImpl::currentLayout() const noexcept { return g_layouts[m_layoutNumber]; }

std::span<SiblingImpl::Entry const> SiblingImpl::entries() const noexcept
{
    FeatureLayout const* const layout = currentLayout();
    return layout ? std::span<Entry const>(layout->entries) : std::span<Entry const>();
}

SiblingImpl::Entry const* SiblingImpl::entryAt(unsigned long index) const noexcept
{
    std::span<Entry const> const all = entries();
    return index < all.size() && all[index].property.getImpl() ? &all[index] : nullptr;
}

void SiblingImpl::declareFeatures(LayoutCache& cache, SiblingMetaPackage const& package,
                                  std::span<FeatureRef const> features, std::span<FieldAddress const> fields)
{
    if (!adoptCachedLayout(cache)) {
        adoptLayout(*makeLayout(cache, package, features, fields));
    }
}

bool SiblingImpl::adoptCachedLayout(LayoutCache const& cache)
{
    FeatureLayout const* const layout = cache.load(std::memory_order_acquire);
    if (!layout) {
        return false;
    }
    // Most levels have neither lists nor defaults: their number is all there is to take.
    if (layout->lists.empty() && layout->defaults.empty()) {
        m_layoutNumber = layout->number;
    } else {
        adoptLayout(*layout);
    }
    return true;
}

void SiblingImpl::adoptLayout(FeatureLayout const& layout)
{
    m_layoutNumber = layout.number;
    for (unsigned long index : layout.lists) {
        Entry const& e = layout.entries[index];
        field<ElementList>(e).m_collectionProperty = e.property;
    }
    for (FeatureLayout::Default const& d : layout.defaults) {
        Entry const& e = layout.entries[d.index];
        if (e.kind == FeatureKind::TEXT) {
            // A block of the element's own: counts are not atomic, and elements of a level may
            // live in models of different threads.
            field<qm::zero::SharedText>(e) = qm::zero::SharedText(d.text);
        } else {
            field<bool>(e) = d.flag;
        }
    }
}

// Once per level, apart from the path every element takes.
FeatureLayout const* SiblingImpl::makeLayout(LayoutCache& cache, SiblingMetaPackage const& package,
                                             std::span<FeatureRef const> features,
                                             std::span<FieldAddress const> fields) const
{
    std::lock_guard<std::mutex> lock(g_layoutMutex);
    if (FeatureLayout const* const made = cache.load(std::memory_order_acquire)) {
        return made;
    }
    if (features.size() != fields.size()) {
        throw SiblingError("a class level declares a field per feature");
    }
    auto made = std::make_unique<FeatureLayout>();
    if (FeatureLayout const* const below = currentLayout()) {
        made->entries = below->entries;
    }
    char const* const base = reinterpret_cast<char const*>(static_cast<SiblingImpl const*>(this));
    for (std::size_t i = 0; i < features.size(); ++i) {
        FeatureRef const& f = features[i];
        Entry e;
        e.property = package.getProperty(f.place);
        e.kind = package.getKind(f.place);
        if (e.kind != fields[i].kind || (fields[i].field == nullptr) != (e.kind == FeatureKind::CONTAINER)) {
            throw SiblingError("a class level's field does not match its feature");
        }
        e.offset = e.kind == FeatureKind::CONTAINER ? 0 : static_cast<char const*>(fields[i].field) - base;
        e.inBlock = fields[i].inBlock;
        if (e.kind == FeatureKind::LIST) {
            made->lists.push_back(f.index);
        }
        // Metamodel defaults of attributes are where a new element starts, not a change.
        if (auto const& text = e.property->getDefaultValue();
            text && (e.kind == FeatureKind::TEXT || e.kind == FeatureKind::BOOLEAN)) {
            made->defaults.push_back({f.index, e.kind == FeatureKind::TEXT ? *text : std::u16string(),
                                      e.kind == FeatureKind::BOOLEAN && *text == u"true"});
        }
        if (made->entries.size() <= f.index) {
            made->entries.resize(f.index + 1);
        }
        made->entries[f.index] = std::move(e);
    }
    if (g_layoutCount + 1 >= std::size(g_layouts)) {
        throw SiblingError("too many sibling class levels");
    }
    for (unsigned long i = 0; i < made->entries.size(); ++i) {
        Entry const& e = made->entries[i];
        if (e.property.getImpl() && e.kind != FeatureKind::TEXT && e.kind != FeatureKind::BOOLEAN &&
            e.kind != FeatureKind::UUID && e.kind != FeatureKind::HOST_ARRAY) {
            made->links.push_back(i);
        }
    }
    made->number = static_cast<std::uint8_t>(++g_layoutCount);
    // Kept for the program's life, as the metapackages are.
    FeatureLayout const* const layout = made.release();
    g_layouts[layout->number] = layout;
    cache.store(layout, std::memory_order_release);
    return layout;
}

template <class T> T& SiblingImpl::field(Entry const& e) const
{
    char* const at = reinterpret_cast<char*>(const_cast<SiblingImpl*>(this)) + e.offset;
    if (e.inBlock < 0) {
        return *reinterpret_cast<T*>(at);
    }
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(&reinterpret_cast<SeldomBlock*>(at)->make()) + e.inBlock);
}

template <class T> T* SiblingImpl::fieldIfMade(Entry const& e) const noexcept
{
    char* const at = reinterpret_cast<char*>(const_cast<SiblingImpl*>(this)) + e.offset;
    if (e.inBlock < 0) {
        return reinterpret_cast<T*>(at);
    }
    SeldomFields* const block = reinterpret_cast<SeldomBlock*>(at)->get();
    return block ? reinterpret_cast<T*>(reinterpret_cast<char*>(block) + e.inBlock) : nullptr;
}

template <class T> T const& SiblingImpl::read(Entry const& e) const noexcept
{
    static T const empty{};
    T const* const f = fieldIfMade<T>(e);
    return f ? *f : empty;
}

SiblingImpl::Entry const& SiblingImpl::entry(unsigned long index) const
{
    if (Entry const* const e = entryAt(index)) {
        return *e;
    }
    throw SiblingError("no sibling feature at this index");
}

SiblingImpl::Entry const* SiblingImpl::entryFor(meta::Property const& property) const noexcept
{
    meta::Property::Impl* p = property.getImpl();
    if (!p || p->getFeatureIndex() < 0) {
        return nullptr;
    }
    Entry const* const e = entryAt(static_cast<unsigned long>(p->getFeatureIndex()));
    return e && e->property.getImpl() == p ? e : nullptr;
}

unsigned long SiblingImpl::getSiblingFeatureCount() const noexcept
{
    return static_cast<unsigned long>(entries().size());
}

long SiblingImpl::siblingIndexOf(meta::Property const& property) const noexcept
{
    return entryFor(property) ? static_cast<long>(property->getFeatureIndex()) : -1;
}

meta::Property const& SiblingImpl::propertyAt(unsigned long index) const { return entry(index).property; }

void SiblingImpl::checkNotProxy(char const* what) const
{
    if (isProxy()) {
        throw SiblingError(std::string("CannotModifyProxy: ") + what);
    }
}

// --- typed access ---

namespace {
// The typed-setter frame: proxy check, then notification and assignment in one transaction.
template <class Assign> void change(SiblingImpl& self, Model::Impl* model, unsigned long index, Assign&& assign)
{
    Transaction transaction = model->beginTransaction(false);
    self.notifyModifying(index);
    assign();
    transaction.commit();
}
} // namespace

std::u16string const& SiblingImpl::textAt(unsigned long index) const { return read<qm::zero::SharedText>(entry(index)).str(); }

qm::zero::SharedText const& SiblingImpl::sharedTextAt(unsigned long index) const
{
    return read<qm::zero::SharedText>(entry(index));
}

void SiblingImpl::setTextAt(unsigned long index, std::u16string const& value)
{
    Entry const& e = entry(index);
    if (qm::zero::SharedText* const made = fieldIfMade<qm::zero::SharedText>(e)) {
        return setText(*made, index, value);
    }
    // A field not made yet holds the empty text: only a value makes it.
    checkNotProxy("setting a text");
    if (!value.empty()) {
        setText(field<qm::zero::SharedText>(e), index, value);
    }
}

void SiblingImpl::setText(qm::zero::SharedText& text, unsigned long index, std::u16string const& value)
{
    assert(fieldIfMade<qm::zero::SharedText>(entry(index)) == &text);
    checkNotProxy("setting a text");
    if (text == value) {
        return;
    }
    // Made before the change opens: a failed allocation changes nothing.
    qm::zero::SharedText made(value);
    change(*this, m_model, index, [&] { text = std::move(made); });
}

bool SiblingImpl::flagAt(unsigned long index) const { return field<bool>(entry(index)); }

void SiblingImpl::setFlagAt(unsigned long index, bool value)
{
    checkNotProxy("setting a flag");
    bool& flag = field<bool>(entry(index));
    if (flag == value) {
        return;
    }
    change(*this, m_model, index, [&] { flag = value; });
}

boost::uuids::uuid const& SiblingImpl::uuidAt(unsigned long index) const { return field<boost::uuids::uuid>(entry(index)); }

void SiblingImpl::setUuidAt(unsigned long index, boost::uuids::uuid const& value)
{
    checkNotProxy("setting an identity");
    boost::uuids::uuid& id = field<boost::uuids::uuid>(entry(index));
    if (id == value) {
        return;
    }
    change(*this, m_model, index, [&] { id = value; });
}

zxArray_tag const* SiblingImpl::arrayAt(unsigned long index) const { return read<HostArrayField>(entry(index)).array; }

void SiblingImpl::setArrayAt(unsigned long index, zxArray_tag const* value)
{
    Entry const& e = entry(index);
    if (HostArrayField* const made = fieldIfMade<HostArrayField>(e)) {
        return setArray(*made, index, value);
    }
    checkNotProxy("setting a host array");
    if (value) {
        setArray(field<HostArrayField>(e), index, value);
    }
}

void SiblingImpl::setArray(HostArrayField& f, unsigned long index, zxArray_tag const* value)
{
    assert(fieldIfMade<HostArrayField>(entry(index)) == &f);
    checkNotProxy("setting a host array");
    if (f.array == value) {
        return;
    }
    // The copy is made first: when it fails nothing has changed.
    zxArray_tag* copy = copyHostArray(value);
    try {
        change(*this, m_model, index, [&] { std::swap(f.array, copy); });
    } catch (...) {
        releaseHostArray(copy);
        throw;
    }
    releaseHostArray(copy);
}

ModelElement const& SiblingImpl::storedAt(unsigned long index) const { return read<ModelElement>(entry(index)); }

// A field not made yet reads as the empty handle, which resolving leaves as it is.
ModelElement SiblingImpl::elementAt(unsigned long index) const { return resolvedIn(read<ModelElement>(entry(index))); }

ModelElement SiblingImpl::resolvedIn(ModelElement const& field) const
{
    // The handle lies in this element's own fields, which the getter keeps up to date.
    ModelElement& stored = const_cast<ModelElement&>(field);
    ModelElement::Impl* e = stored.getImpl();
    if (!e) {
        return ModelElement();
    }
    if (!e->isAlive()) {
        if (e->getModelImpl() == m_model) {
            return stored;
        }
        stored = ModelElement();
        return ModelElement();
    }
    if (e->isProxy()) {
        ModelElement resolved = m_model->resolveProxy(this, stored);
        if (resolved && !resolved->isProxy()) {
            stored = resolved;
        }
    }
    return stored;
}

void SiblingImpl::setReferenceAt(unsigned long index, ModelElement const& value)
{
    checkNotProxy("setting a reference");
    Entry const& e = entry(index);
    if (elementAt(index) == value) {
        return;
    }
    checkCompatibleModel(value, e.property);
    // Made before the change opens (the value is not empty: the empty one is unchanged here).
    ModelElement& stored = field<ModelElement>(e);
    change(*this, m_model, index, [&] { stored = value; });
}

void SiblingImpl::setContainmentAt(unsigned long index, ModelElement const& value)
{
    checkNotProxy("setting a contained element");
    Entry const& e = entry(index);
    if (elementAt(index) == value) {
        return;
    }
    checkCompatibleModel(value, e.property);
    if (value) {
        value->checkCircularContainment(ModelElement(this));
    }
    ModelElement* const made = value ? &field<ModelElement>(e) : fieldIfMade<ModelElement>(e);
    change(*this, m_model, index, [&] {
        ModelElement& stored = *made;
        if (stored) {
            _basicSetUncontained(stored);
        }
        stored = value;
        if (value) {
            _setContainedByThis(value, e.property);
        }
    });
}

ModelElement SiblingImpl::containerAt(unsigned long index) const
{
    meta::Property::Impl* opposite = entry(index).property->getOppositeImpl();
    ModelElement c = container();
    if (c && opposite && containmentFeature().getImpl() == opposite) {
        return c;
    }
    return ModelElement();
}

void SiblingImpl::setContainerAt(unsigned long index, ModelElement const& owner)
{
    checkNotProxy("moving an element");
    meta::Property opposite = entry(index).property->getOpposite();
    if (containerAt(index) == owner) {
        return;
    }
    checkCircularContainment(owner);
    change(*this, m_model, index, [&] {
        if (!isTopLevel()) {
            makeUncontained();
        }
        if (owner.getImpl()) {
            basicSetContainer(owner.getImpl(), opposite, index);
            _inverseAddThis(owner.getImpl(), opposite, true);
        }
    });
}

ElementList& SiblingImpl::listAt(unsigned long index) const
{
    Entry const& e = entry(index);
    if (e.kind != FeatureKind::LIST) {
        throw SiblingError("not a list feature");
    }
    return field<ElementList>(e);
}

// --- reflection ---

bool SiblingImpl::hasPropertyValue(meta::Property const& property, ReflectionPrivateTag const& tag) const
{
    Entry const* e = entryFor(property);
    if (!e) {
        return ModelElement::Impl::hasPropertyValue(property, tag);
    }
    switch (e->kind) {
    case FeatureKind::REFERENCE:
    case FeatureKind::CONTAINMENT: return static_cast<bool>(read<ModelElement>(*e));
    case FeatureKind::CONTAINER: return static_cast<bool>(containerAt(static_cast<unsigned long>(property->getFeatureIndex())));
    case FeatureKind::LIST: return !field<ElementList>(*e).empty();
    case FeatureKind::HOST_ARRAY: return read<HostArrayField>(*e).array != nullptr;
    default: return true;
    }
}

Value SiblingImpl::getPropertyValue(meta::Property const& property, ReflectionPrivateTag const& tag) const
{
    Entry const* e = entryFor(property);
    if (!e) {
        return ModelElement::Impl::getPropertyValue(property, tag);
    }
    auto const index = static_cast<unsigned long>(property->getFeatureIndex());
    switch (e->kind) {
    case FeatureKind::TEXT: return values::text(property->getType(), read<qm::zero::SharedText>(*e).str());
    case FeatureKind::BOOLEAN: return values::boolean(property->getType(), field<bool>(*e));
    case FeatureKind::UUID: return values::identity(property->getType(), field<boost::uuids::uuid>(*e));
    case FeatureKind::HOST_ARRAY: return values::hostArray(property->getType(), read<HostArrayField>(*e).array);
    case FeatureKind::REFERENCE:
    case FeatureKind::CONTAINMENT:
        return values::element(property, resolving(tag) ? elementAt(index) : read<ModelElement>(*e));
    case FeatureKind::CONTAINER: return values::element(property, containerAt(index));
    case FeatureKind::LIST: return values::list(property, field<ElementList>(*e).items());
    }
    return ModelElement::Impl::getPropertyValue(property, tag);
}

void SiblingImpl::setPropertyValue(meta::Property const& property, Value const& value, ReflectionPrivateTag const& tag)
{
    Entry const* e = entryFor(property);
    if (!e) {
        return ModelElement::Impl::setPropertyValue(property, value, tag);
    }
    auto const index = static_cast<unsigned long>(property->getFeatureIndex());
    switch (e->kind) {
    case FeatureKind::TEXT: return setTextAt(index, values::readText(value, property->getType()));
    case FeatureKind::BOOLEAN: return setFlagAt(index, values::readBoolean(value, property->getType()));
    case FeatureKind::UUID: return setUuidAt(index, values::readIdentity(value, property->getType()));
    case FeatureKind::HOST_ARRAY: return setArrayAt(index, values::readHostArray(value, property->getType()));
    case FeatureKind::REFERENCE:
    case FeatureKind::CONTAINMENT: {
        ModelElement target = values::readElement(value, meta::Class(property->getType()));
        ModelElement* const stored = fieldIfMade<ModelElement>(*e);
        if (!resolving(tag) && target && !target->isProxy() && stored && *stored && (*stored)->isProxy()) {
            *stored = ModelElement();
        }
        return e->kind == FeatureKind::REFERENCE ? setReferenceAt(index, target) : setContainmentAt(index, target);
    }
    case FeatureKind::CONTAINER:
        return setContainerAt(index, values::readElement(value, meta::Class(property->getType())));
    case FeatureKind::LIST: throw SiblingError("a sibling list changes through its accessors");
    }
}

meta::Property SiblingImpl::getPropertyByIndex(unsigned long index) const
{
    if (Entry const* const e = entryAt(index)) {
        return e->property;
    }
    return ModelElement::Impl::getPropertyByIndex(index);
}

// --- opposite ends ---

void SiblingImpl::inverseAdd(ModelElement const& element, meta::Property const& property)
{
    Entry const* e = entryFor(property);
    if (!e) {
        return ModelElement::Impl::inverseAdd(element, property);
    }
    auto const index = static_cast<unsigned long>(property->getFeatureIndex());
    // A seldom-set field is made before the change is announced.
    ModelElement* const stored =
        e->kind == FeatureKind::REFERENCE || e->kind == FeatureKind::CONTAINMENT ? &field<ModelElement>(*e) : nullptr;
    notifyModifying(index);
    switch (e->kind) {
    case FeatureKind::LIST: field<ElementList>(*e).basicAdd(element); return;
    case FeatureKind::REFERENCE:
    case FeatureKind::CONTAINMENT: *stored = element; return;
    case FeatureKind::CONTAINER:
        if (!isTopLevel()) {
            makeUncontained();
        }
        basicSetContainer(element.getImpl(), e->property->getOpposite(), index);
        return;
    default: throw SiblingError("an attribute has no opposite end");
    }
}

void SiblingImpl::inverseRemove(ModelElement const& element, meta::Property const& property)
{
    Entry const* e = entryFor(property);
    if (!e) {
        return ModelElement::Impl::inverseRemove(element, property);
    }
    auto const index = static_cast<unsigned long>(property->getFeatureIndex());
    if (e->kind == FeatureKind::LIST) {
        // The list announces its own change.
        field<ElementList>(*e).basicRemove(element);
        return;
    }
    notifyModifying(index);
    switch (e->kind) {
    case FeatureKind::REFERENCE:
    case FeatureKind::CONTAINMENT:
        if (ModelElement* const stored = fieldIfMade<ModelElement>(*e)) {
            *stored = ModelElement();
        }
        return;
    case FeatureKind::CONTAINER: basicSetContainer(nullptr, meta::Property(), index); return;
    default: throw SiblingError("an attribute has no opposite end");
    }
}

bool SiblingImpl::inverseContainsProxyTo(ModelElement const& element, meta::Property const& property) const
{
    Entry const* e = entryFor(property);
    if (!e) {
        return ModelElement::Impl::inverseContainsProxyTo(element, property);
    }
    if (e->kind == FeatureKind::LIST) {
        return field<ElementList>(*e).contains(element.getImpl());
    }
    return e->kind == FeatureKind::REFERENCE && read<ModelElement>(*e).getImpl() == element.getImpl();
}

std::span<unsigned long const> SiblingImpl::links() const noexcept
{
    FeatureLayout const* const layout = currentLayout();
    return layout ? std::span<unsigned long const>(layout->links) : std::span<unsigned long const>();
}

void SiblingImpl::disassociateIncoming()
{
    for (unsigned long const i : links()) {
        Entry const& e = entries()[i];
        if (e.kind == FeatureKind::REFERENCE && read<ModelElement>(e).getImpl()) {
            setReferenceAt(i, ModelElement());
        }
    }
    ModelElement::Impl::disassociateIncoming();
}

void SiblingImpl::convertReferencesToProxies(bool convert, boost::optional<qm::zero::ProxyId>& proxyId)
{
    // Sibling references stay inside their model: they are dropped, never converted.
    for (unsigned long const i : links()) {
        Entry const& e = entries()[i];
        if (ModelElement* const stored = e.kind == FeatureKind::REFERENCE ? fieldIfMade<ModelElement>(e) : nullptr) {
            *stored = ModelElement();
        }
    }
    ModelElement::Impl::convertReferencesToProxies(convert, proxyId);
}

void SiblingImpl::basicDisassociateAll()
{
    for (unsigned long const i : links()) {
        Entry const& e = entries()[i];
        switch (e.kind) {
        case FeatureKind::REFERENCE:
        case FeatureKind::CONTAINMENT:
            if (ModelElement* const stored = fieldIfMade<ModelElement>(e)) {
                *stored = ModelElement();
            }
            break;
        case FeatureKind::LIST: field<ElementList>(e).basicClear(); break;
        case FeatureKind::CONTAINER:
            if (containerAt(i)) {
                basicSetContainer(nullptr, meta::Property(), i);
            }
            break;
        default: break;
        }
    }
    ModelElement::Impl::basicDisassociateAll();
}

void SiblingImpl::doDestroy(bool first, bool second)
{
    for (unsigned long const i : links()) {
        Entry const& e = entries()[i];
        if (e.kind == FeatureKind::CONTAINMENT && read<ModelElement>(e)) {
            notifyModifying(i);
            ModelElement child = read<ModelElement>(e);
            child->destroyRecursively(first, false, second);
            if (ModelElement* const stored = fieldIfMade<ModelElement>(e)) {
                *stored = ModelElement();
            }
        } else if (e.kind == FeatureKind::LIST) {
            ElementList& list = field<ElementList>(e);
            std::vector<ModelElement> const snapshot = list.items();
            for (ModelElement const& child : snapshot) {
                if (child.getImpl() && !child->isProxy()) {
                    child->destroyRecursively(first, false, second);
                }
            }
            list.basicClear();
        }
    }
    ModelElement::Impl::doDestroy(first, second);
}

// --- undo ---

ModelElement::Impl::Changes* SiblingImpl::createChanges() const
{
    unsigned long const count = getMetaClass()->getFeatureCount();
    return new Changes(getUUID(), getModel(), getMetaClass(), count - 1);
}

ModelElement::Impl::Storage* SiblingImpl::createStorage() const
{
    return new SiblingStorage(getUUID(), getModel(), getMetaClass(), getMetaClass()->getFeatureCount());
}

void SiblingImpl::copyValue(Storage* storage, unsigned long index) const
{
    Entry const* const found = entryAt(index);
    if (!found) {
        return ModelElement::Impl::copyValue(storage, index);
    }
    Entry const& e = *found;
    if (e.kind == FeatureKind::CONTAINER) {
        storage->setOldContainer(container(), containmentFeature());
        return;
    }
    SiblingStorage::Saved& saved = static_cast<SiblingStorage*>(storage)->saved(index, e.property, e.kind);
    switch (e.kind) {
    case FeatureKind::TEXT: saved.value = read<qm::zero::SharedText>(e); break;
    case FeatureKind::BOOLEAN: saved.value = field<bool>(e); break;
    case FeatureKind::UUID: saved.value = field<boost::uuids::uuid>(e); break;
    case FeatureKind::HOST_ARRAY: saved.value = OwnedArray(copyHostArray(read<HostArrayField>(e).array)); break;
    case FeatureKind::REFERENCE:
    case FeatureKind::CONTAINMENT: saved.value = read<ModelElement>(e); break;
    case FeatureKind::LIST:
        // A journal saved before in this record goes first: the new one takes over from now.
        saved.value = std::monostate();
        saved.value = std::make_unique<ListJournal>(field<ElementList>(e));
        break;
    case FeatureKind::CONTAINER: break;
    }
}

void SiblingImpl::copyStateFromStorage(Storage* storage)
{
    auto* st = static_cast<SiblingStorage*>(storage);
    for (SiblingStorage::Saved& saved : st->m_saved) {
        Entry const* const e = entryAt(saved.index);
        if (!e || e->property.getImpl() != saved.property || !st->isChanged(saved.index)) {
            continue;
        }
        // A field not made yet already holds an empty saved value; only a value makes it.
        switch (e->kind) {
        case FeatureKind::TEXT:
            if (auto const& text = std::get<qm::zero::SharedText>(saved.value); !text.str().empty()) {
                field<qm::zero::SharedText>(*e) = text;
            } else if (qm::zero::SharedText* const made = fieldIfMade<qm::zero::SharedText>(*e)) {
                *made = text;
            }
            break;
        case FeatureKind::BOOLEAN: field<bool>(*e) = std::get<bool>(saved.value); break;
        case FeatureKind::UUID: field<boost::uuids::uuid>(*e) = std::get<boost::uuids::uuid>(saved.value); break;
        case FeatureKind::HOST_ARRAY: {
            zxArray_tag const* const old = std::get<OwnedArray>(saved.value).get();
            HostArrayField* const f = old ? &field<HostArrayField>(*e) : fieldIfMade<HostArrayField>(*e);
            if (f) {
                zxArray_tag* copy = copyHostArray(old);
                releaseHostArray(f->array);
                f->array = copy;
            }
            break;
        }
        case FeatureKind::REFERENCE:
        case FeatureKind::CONTAINMENT: {
            ModelElement const& old = std::get<ModelElement>(saved.value);
            if (ModelElement* const f = old ? &field<ModelElement>(*e) : fieldIfMade<ModelElement>(*e)) {
                *f = old;
            }
            break;
        }
        case FeatureKind::LIST: std::get<std::unique_ptr<ListJournal>>(saved.value)->restore(); break;
        case FeatureKind::CONTAINER: break;
        }
    }
    ModelElement::Impl::copyStateFromStorage(storage);
}

SiblingStorage::SiblingStorage(boost::uuids::uuid const& uuid, Model const& model, meta::Class const& metaClass,
                               unsigned long featureCount)
    : ModelElement::Impl::Storage(uuid, model, metaClass, featureCount)
{
}

SiblingStorage::~SiblingStorage() = default;

SiblingStorage::Saved& SiblingStorage::saved(unsigned long index, meta::Property const& property, FeatureKind kind)
{
    for (Saved& s : m_saved) {
        if (s.index == index) {
            return s;
        }
    }
    return m_saved.emplace_back(Saved{static_cast<std::uint32_t>(index), kind, property.getImpl(), std::monostate()});
}

SiblingStorage::Saved const* SiblingStorage::savedAt(unsigned long index) const noexcept
{
    for (Saved const& s : m_saved) {
        if (s.index == index) {
            return &s;
        }
    }
    return nullptr;
}

SiblingStorage::Saved const* SiblingStorage::savedFor(meta::Property const& property) const noexcept
{
    meta::Property::Impl* p = property.getImpl();
    if (!p || p->getFeatureIndex() < 0) {
        return nullptr;
    }
    auto const index = static_cast<unsigned long>(p->getFeatureIndex());
    Saved const* s = savedAt(index);
    if (!s || s->property != p || !isChanged(index)) {
        return nullptr;
    }
    return s;
}

void SiblingStorage::revertUnchanged(ModelElement::Impl& element)
{
    auto& e = static_cast<SiblingImpl&>(element);
    for (Saved const& saved : m_saved) {
        SiblingImpl::Entry const* const entry = e.entryAt(saved.index);
        if (!entry || entry->property.getImpl() != saved.property || !isChanged(saved.index)) {
            continue;
        }
        bool same = false;
        switch (entry->kind) {
        case FeatureKind::TEXT: same = std::get<qm::zero::SharedText>(saved.value) == e.read<qm::zero::SharedText>(*entry); break;
        case FeatureKind::BOOLEAN: same = std::get<bool>(saved.value) == e.field<bool>(*entry); break;
        case FeatureKind::UUID: same = std::get<boost::uuids::uuid>(saved.value) == e.field<boost::uuids::uuid>(*entry); break;
        case FeatureKind::HOST_ARRAY:
            same = std::get<OwnedArray>(saved.value).get() == e.read<HostArrayField>(*entry).array;
            break;
        case FeatureKind::REFERENCE:
        case FeatureKind::CONTAINMENT:
            same = std::get<ModelElement>(saved.value).getImpl() == e.read<ModelElement>(*entry).getImpl();
            break;
        case FeatureKind::LIST:
            same = std::get<std::unique_ptr<ListJournal>>(saved.value)->unchangedFrom(e.field<ElementList>(*entry));
            break;
        case FeatureKind::CONTAINER: break;
        }
        if (same) {
            clearChanged(saved.index);
        }
    }
    ModelElement::Impl::Storage::revertUnchanged(element);
}

Value SiblingStorage::getOldValue(meta::Property const& property, ModelElement::Impl::ReflectionPrivateTag const& tag) const
{
    Saved const* saved = savedFor(property);
    if (!saved) {
        return ModelElement::Impl::Storage::getOldValue(property, tag);
    }
    switch (saved->kind) {
    case FeatureKind::TEXT: return values::text(property->getType(), std::get<qm::zero::SharedText>(saved->value).str());
    case FeatureKind::BOOLEAN: return values::boolean(property->getType(), std::get<bool>(saved->value));
    case FeatureKind::UUID: return values::identity(property->getType(), std::get<boost::uuids::uuid>(saved->value));
    case FeatureKind::HOST_ARRAY: return values::hostArray(property->getType(), std::get<OwnedArray>(saved->value).get());
    case FeatureKind::REFERENCE:
    case FeatureKind::CONTAINMENT: return values::element(property, std::get<ModelElement>(saved->value));
    case FeatureKind::LIST:
        return values::list(property, std::get<std::unique_ptr<ListJournal>>(saved->value)->oldItems());
    case FeatureKind::CONTAINER: break;
    }
    return ModelElement::Impl::Storage::getOldValue(property, tag);
}

// --- builders ---

LevelBuilder::LevelBuilder(ModelElement::Builder& root, meta::Class const& levelClass)
    : m_root(&root), m_class(levelClass)
{
}

LevelBuilder::LevelBuilder(LevelBuilder& below, meta::Class const& levelClass)
    : m_root(below.m_root), m_below(&below), m_class(levelClass)
{
}

LevelBuilder::~LevelBuilder()
{
    while (!m_children.empty()) {
        m_children.pop_back();
    }
    for (auto const& [property, value] : m_values) {
        releaseOwnedArray(property, value);
    }
}

// A pending host array is the level's own copy: the caller may free what it handed in as soon as
// the call returns, as it may with a generated level.
void LevelBuilder::releaseOwnedArray(meta::Property const& property, Value const& value) noexcept
{
    if (featureKindOf(property) == FeatureKind::HOST_ARRAY) {
        releaseHostArray(const_cast<zxArray_tag*>(values::readHostArray(value, property->getType())));
    }
}

namespace {
// The kind of a feature this level owns, or nothing.
FeatureKind const* ownKind(meta::Class const& levelClass, meta::Property const& property, FeatureKind& out)
{
    meta::Property::Impl* p = property.getImpl();
    if (!p || p->getFeatureIndex() < 0 || p->getOwningType() != levelClass) {
        return nullptr;
    }
    out = featureKindOf(property);
    return &out;
}
} // namespace

int LevelBuilder::doSetOrAdd(meta::Property const& property, Value const& value)
{
    FeatureKind kind;
    if (!ownKind(m_class, property, kind) || kind == FeatureKind::CONTAINMENT || kind == FeatureKind::CONTAINER ||
        kind == FeatureKind::LIST) {
        return -1;
    }
    values::checkSettable(kind, property, value);
    Value kept = value;
    if (kind == FeatureKind::HOST_ARRAY) {
        kept = values::hostArray(property->getType(),
                                 copyHostArray(values::readHostArray(value, property->getType())));
    }
    auto it = std::find_if(m_values.begin(), m_values.end(), [&](auto const& e) { return e.first == property; });
    if (it != m_values.end()) {
        releaseOwnedArray(property, it->second);
        it->second = kept;
    } else {
        m_values.emplace_back(property, kept);
    }
    return property->getFeatureIndex();
}

int LevelBuilder::doSetOrAdd(meta::Property const& property, std::unique_ptr<ModelElement::Builder>& builder)
{
    FeatureKind kind;
    if (!builder || !ownKind(m_class, property, kind) ||
        (kind != FeatureKind::CONTAINMENT && kind != FeatureKind::LIST)) {
        return -1;
    }
    meta::Class cls = builder->getMetaClass();
    if (!cls.getImpl() || !cls->conformsTo(property->getType())) {
        return -1;
    }
    if (kind == FeatureKind::CONTAINMENT) {
        auto it = std::find_if(m_children.begin(), m_children.end(), [&](auto const& e) { return e.first == property; });
        if (it != m_children.end()) {
            it->second = std::move(builder);
            return property->getFeatureIndex();
        }
    }
    m_children.emplace_back(property, std::move(builder));
    return property->getFeatureIndex();
}

bool LevelBuilder::pending(unsigned long index) const
{
    auto const& bits = m_root->getPendingBits();
    return index < bits.size() && bits.test(index);
}

void SiblingImpl::assign(unsigned long index, Value const& value)
{
    Entry const& e = entry(index);
    meta::Type const type = e.property->getType();
    switch (e.kind) {
    // A field not made yet holds the empty value: only a value makes it.
    case FeatureKind::TEXT: {
        std::u16string text = values::readText(value, type);
        if (qm::zero::SharedText* const f = text.empty() ? fieldIfMade<qm::zero::SharedText>(e) : &field<qm::zero::SharedText>(e)) {
            *f = std::move(text);
        }
        break;
    }
    case FeatureKind::BOOLEAN: field<bool>(e) = values::readBoolean(value, type); break;
    case FeatureKind::UUID: field<boost::uuids::uuid>(e) = values::readIdentity(value, type); break;
    case FeatureKind::HOST_ARRAY: {
        zxArray_tag const* const given = values::readHostArray(value, type);
        if (HostArrayField* const f = given ? &field<HostArrayField>(e) : fieldIfMade<HostArrayField>(e)) {
            zxArray_tag* copy = copyHostArray(given);
            releaseHostArray(f->array);
            f->array = copy;
        }
        break;
    }
    case FeatureKind::REFERENCE: setReferenceAt(index, values::readElement(value, meta::Class(type))); break;
    default: break;
    }
}

void SiblingImpl::applyPending(LevelBuilder const& level)
{
    for (auto const& [property, value] : level.m_values) {
        long const i = siblingIndexOf(property);
        if (i >= 0) {
            assign(static_cast<unsigned long>(i), value);
        }
    }
}

void SiblingImpl::cascadePending(LevelBuilder& level)
{
    for (auto& [property, builder] : level.m_children) {
        long const i = siblingIndexOf(property);
        if (i < 0 || !builder) {
            continue;
        }
        if (ModelElement::Builder::Orchestrator* run = level.root().getOrchestrator()) {
            run->addBuilder(builder.get());
        }
        ModelElement child = builder->create(boost::uuids::uuid());
        auto const index = static_cast<unsigned long>(i);
        if (entry(index).kind == FeatureKind::LIST) {
            listAt(index).add(child);
        } else {
            setContainmentAt(index, child);
        }
    }
}

// --- lists ---

ElementList::ElementList(ModelElement::Impl* owner) noexcept
    : AbstractOwnedCollection(owner, static_cast<meta::Property::Impl*>(nullptr))
{
}

ElementList::~ElementList() { ListJournal::liveDestroyed(m_newestJournal); }

meta::Type ElementList::getCollectionType() const { return m_collectionProperty->getType(); }

void ElementList::copyContents(qm::zero::AbstractOwnedCollection const& other)
{
    std::vector<ModelElement> const items = static_cast<ElementList const&>(other).m_items;
    basicClear();
    for (ModelElement const& e : items) {
        insertAt(m_items.size(), e);
    }
}

bool ElementList::contains(ModelElement::Impl const* element) const noexcept
{
    return std::any_of(m_items.begin(), m_items.end(), [element](ModelElement const& e) { return e.getImpl() == element; });
}

// Every edit of the contents runs through these two, so that the newest journal sees it. Room is
// made first: when it fails, neither the contents nor the journal have changed.
void ElementList::insertAt(std::size_t index, ModelElement const& element)
{
    reserveOneMore(m_items);
    if (m_newestJournal) {
        m_newestJournal->reserve();
        m_newestJournal->record(ListEdit{element, index, true});
    }
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), element);
}

void ElementList::eraseAt(std::size_t index)
{
    if (m_newestJournal) {
        m_newestJournal->reserve();
        m_newestJournal->record(ListEdit{m_items[index], index, false});
    }
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
}

void ElementList::apply(ListEdit const& edit)
{
    if (edit.insert) {
        if (edit.index > m_items.size()) {
            throw SiblingError("a list's undo journal is out of step with the list");
        }
        insertAt(edit.index, edit.element);
    } else {
        if (edit.index >= m_items.size() || m_items[edit.index].getImpl() != edit.element.getImpl()) {
            throw SiblingError("a list's undo journal is out of step with the list");
        }
        eraseAt(edit.index);
    }
}

void ElementList::basicClear()
{
    while (!m_items.empty()) {
        eraseAt(m_items.size() - 1);
    }
}

void ElementList::add(ModelElement const& element)
{
    if (!element || !m_owner) {
        throw SiblingError("only a live element can be added to a sibling list");
    }
    // A live element of the list is contained through it: no need to search the list. A proxy
    // the list holds has no container link.
    bool const held = element->isProxy() ? contains(element.getImpl())
                                         : element->containerImpl() == m_owner &&
                                               element->containmentFeature().getImpl() == m_collectionProperty.getImpl();
    if (held) {
        return;
    }
    m_owner->checkCompatibleModel(element, m_collectionProperty);
    element->checkCircularContainment(ModelElement(m_owner));
    Operation operation(*this);
    // Leaving an old container first keeps both lists consistent.
    if (!element->isTopLevel()) {
        element->makeUncontained();
    }
    modifying();
    insertAt(m_items.size(), element);
    element->basicSetContainer(m_owner, m_collectionProperty, ModelElement::Impl::NO_INDEX);
    operation.commit();
}

void ElementList::basicAdd(ModelElement const& element)
{
    if (!contains(element.getImpl())) {
        insertAt(m_items.size(), element);
    }
}

void ElementList::basicRemove(ModelElement const& element)
{
    auto it = std::find(m_items.begin(), m_items.end(), element);
    if (it == m_items.end()) {
        return;
    }
    modifying();
    eraseAt(static_cast<std::size_t>(it - m_items.begin()));
}

} // namespace corvane::standin

// Undo records, listeners and reports, queries, hashers, the bloom filter and the serializer
// registry.
#include "Internal.hpp"

#include <boost/functional/hash.hpp>

namespace qm::zero {

// --- undo records ---

ModelElement::Impl::Storage::Storage(boost::uuids::uuid const& uuid, Model const& model, meta::Class const& metaClass,
                                     unsigned long featureCount)
    : m_uuid(uuid), m_modelAndFlags(reinterpret_cast<std::uintptr_t>(model.getImpl())), m_metaClass(metaClass)
{
    // A narrow storage packs two things into one word: the change bits below NARROW and the
    // feature count above them. Five features start out as 5 << NARROW with no change bit set.
    // More than NARROW features need the heap bitset, and the WIDE flag beside the model pointer
    // says which form is in use.
    if (featureCount > NARROW) {
        m_changed.wide = new boost::dynamic_bitset<>(featureCount);
        m_modelAndFlags |= WIDE;
    } else {
        m_changed.word = uint64_t{featureCount} << NARROW;
    }
}

ModelElement::Impl::Storage::~Storage()
{
    if (isWide()) {
        delete m_changed.wide;
    }
}

void ModelElement::Impl::Storage::widen() const
{
    // The count and the bits are read out of the word before the pointer is stored and WIDE is
    // set. If the allocation throws, the storage is still a valid narrow one.
    auto* const wide = new boost::dynamic_bitset<>(getFeatureCount(), m_changed.word & NARROW_BITS);
    m_changed.wide = wide;
    m_modelAndFlags |= WIDE;
}

// Setting an index past the end grows the storage, clearing one there changes nothing. With 3
// features, setChanged(5, true) raises the count to 6 and sets bit 5, while bits 3 and 4 stay
// clear.
void ModelElement::Impl::Storage::setChanged(unsigned long index, bool value)
{
    if (index >= getFeatureCount()) {
        if (!value) {
            return;
        }
        if (index + 1 > NARROW && !isWide()) {
            widen();
        }
        if (isWide()) {
            m_changed.wide->resize(index + 1);
        } else {
            // Replaces the count in the upper part and keeps the change bits already set.
            m_changed.word = (m_changed.word & NARROW_BITS) | uint64_t{index + 1} << NARROW;
        }
    }
    if (isWide()) {
        m_changed.wide->set(index, value);
    } else if (value) {
        m_changed.word |= uint64_t{1} << index;
    } else {
        m_changed.word &= ~(uint64_t{1} << index);
    }
}

boost::dynamic_bitset<> const& ModelElement::Impl::Storage::getChangedBits() const
{
    // Callers get a reference to a bitset, so a narrow storage turns wide on the first request.
    // The reference is good only as long as this storage lives.
    if (!isWide()) {
        widen();
    }
    return *m_changed.wide;
}

void ModelElement::Impl::Storage::setOldContainer(ModelElement const& container, meta::Property const& feature)
{
    // The flag is set for an empty container too, which keeps "had no container" apart from
    // "container not recorded".
    m_modelAndFlags |= HAS_OLD_CONTAINER;
    m_oldContainer = container;
    m_oldFeature = container.getImpl() ? feature : meta::Property();
}

// Called by Model::Impl::endOutermost on commit, for elements neither created nor destroyed in the
// change set.
void ModelElement::Impl::Storage::revertUnchanged(ModelElement::Impl&) {}

Value ModelElement::Impl::Storage::getOldValue(meta::Property const& property, ReflectionPrivateTag const&) const
{
    internal::FrameworkMeta const& fw = internal::frameworkMeta();
    // The old container is the one value answered here. Any other property, or a container not
    // recorded, gives a NO_VALUE result that still carries the property's type.
    if (property == fw.containerFeature && hasOldContainer()) {
        return internal::makeElementValue(fw.modelElementClass, m_oldContainer);
    }
    return Value(ValueMeta(property.getImpl() ? property->getType() : meta::Type(), ValueMeta::NO_VALUE));
}

ModelElement::Impl::Changes::Changes(boost::uuids::uuid const& uuid, Model const& model, meta::Class const& metaClass,
                                     unsigned long count)
    : m_uuid(uuid), m_model(model.getImpl()), m_metaClass(metaClass), m_count(count)
{
}

ModelElement::Impl::Changes::~Changes() = default;

// --- listening ---

Listener::~Listener() = default;
ListenerHolderBase::~ListenerHolderBase() = default;

void ReportData::addModified(ModelElement const& e, boost::dynamic_bitset<> const& changed)
{
    m_modified.push_back(e);
    // Keyed by the implementation pointer, as getChangedProperties looks it up. Adding an element
    // again replaces its bits.
    m_changed[e.getImpl()] = changed;
}

std::vector<meta::Property> ReportData::getChangedProperties(ModelElement const& element) const
{
    std::vector<meta::Property> result;
    auto it = m_changed.find(element.getImpl());
    if (it == m_changed.end()) {
        return result;
    }
    // Bit positions are property indexes: bits 1 and 4 ask the element for properties 1 and 4. An
    // index for which it returns an empty property is left out.
    for (auto i = it->second.find_first(); i != it->second.npos; i = it->second.find_next(i)) {
        meta::Property p = element->getPropertyByIndex(i);
        if (p.getImpl()) {
            result.push_back(p);
        }
    }
    return result;
}

Model ReportData::getModel() const { return Model(m_model); }

// --- queries ---

query::AbstractQuery::~AbstractQuery() = default;

ModelElement::Constrainables::Constrainables(query::AbstractQuery& query, meta::Class const& metaClass,
                                             query::SearchClassMatchMode mode)
    : m_query(&query), m_class(metaClass), m_mode(mode)
{
}

ModelElement::Constrainables::~Constrainables() = default;

// --- hashing ---

std::size_t services::hashers::QM0Hasher<boost::uuids::uuid, void>::operator()(boost::uuids::uuid const& uuid) const noexcept
{
    return internal::UuidHash()(uuid);
}

std::size_t services::hashers::QM0Hasher<zxArray_tag*, void>::operator()(zxArray_tag* array) const noexcept
{
    // Hashes the address, so two arrays with equal contents count as different keys.
    return boost::hash<void const*>()(static_cast<void const*>(array));
}

std::size_t SaturatedBloomFilter::slot(boost::uuids::uuid const& uuid, int i) const noexcept
{
    // Multiplying by i gives each of the HASHES rounds its own seed, so one UUID is spread over
    // several counters.
    std::size_t seed = static_cast<std::size_t>(i) * 0x9e3779b97f4a7c15ull;
    boost::hash_range(seed, uuid.begin(), uuid.end());
    return seed % SIZE;
}

void SaturatedBloomFilter::add(boost::uuids::uuid const& uuid) noexcept
{
    for (int i = 0; i < HASHES; ++i) {
        uint8_t& c = m_counters[slot(uuid, i)];
        // A counter that reaches SATURATED stops there and no longer tells how many UUIDs share
        // it.
        if (c < SATURATED) {
            ++c;
        }
    }
}

bool SaturatedBloomFilter::contains(boost::uuids::uuid const& uuid) const noexcept
{
    // One zero counter proves the UUID absent. A true result can be a false positive, made up of
    // counters raised by other UUIDs.
    for (int i = 0; i < HASHES; ++i) {
        if (m_counters[slot(uuid, i)] == 0) {
            return false;
        }
    }
    return true;
}

void SaturatedBloomFilter::remove(boost::uuids::uuid const& uuid) noexcept
{
    // Removing a UUID that was never added could clear counters of present ones.
    if (!contains(uuid)) {
        return;
    }
    for (int i = 0; i < HASHES; ++i) {
        uint8_t& c = m_counters[slot(uuid, i)];
        // A saturated counter is left alone, since its real count is unknown and lowering it could
        // make a present UUID look absent. The test for zero keeps the counter from wrapping
        // around.
        if (c > 0 && c < SATURATED) {
            --c;
        }
    }
}

// --- serializers ---

meta::PropertySerializerRegistry* meta::PropertySerializerRegistry::getInstance()
{
    // Allocated once and not deleted, so it can still be used while static objects are destroyed.
    static PropertySerializerRegistry* instance = new PropertySerializerRegistry();
    return instance;
}

void meta::PropertySerializerRegistry::registerPropertySerializer(Type const& type, PropertySerializer* serializer,
                                                                  std::string const& key)
{
    // Ownership is taken before the check, so the serializer is freed also when this throws.
    std::unique_ptr<PropertySerializer> owned(serializer);
    if (!type.getImpl()) {
        throw StandinError("registerPropertySerializer: empty type");
    }
    // Registering the same type and key again deletes the earlier serializer, and pointers to it
    // from getPropertySerializer end with it.
    auto& slot = m_serializers[{type.getImpl(), key}];
    slot.first = type;
    slot.second = std::move(owned);
}

meta::PropertySerializer* meta::PropertySerializerRegistry::getPropertySerializer(Type const& type,
                                                                                  std::string const& key) const
{
    auto it = m_serializers.find({type.getImpl(), key});
    return it == m_serializers.end() ? nullptr : it->second.second.get();
}

std::size_t meta::PropertySerializerRegistry::getSerializerCount(Type const& type) const
{
    std::size_t n = 0;
    for (auto const& entry : m_serializers) {
        if (entry.first.first == type.getImpl()) {
            ++n;
        }
    }
    return n;
}

} // namespace qm::zero

namespace qm::zero::testing {

bool detail::g_journalOn = false;

namespace {
std::vector<JournalEntry>& entries()
{
    static auto* e = new std::vector<JournalEntry>();
    return *e;
}
} // namespace

void startJournal()
{
    entries().clear();
    detail::g_journalOn = true;
}

// The entries stay readable after stopping; the next startJournal() clears them.
void stopJournal() { detail::g_journalOn = false; }

std::vector<JournalEntry> const& journal() { return entries(); }

std::size_t countJournal(JournalEvent event, void const* subject)
{
    std::size_t n = 0;
    for (auto const& e : entries()) {
        // A null subject counts the event for any subject.
        if (e.event == event && (!subject || e.subject == subject)) {
            ++n;
        }
    }
    return n;
}

void detail::record(JournalEvent event, void const* subject, void const* other, meta::Property::Impl const* property)
{
    // Appends without looking at g_journalOn.
    entries().push_back(JournalEntry{event, subject, other, property});
}

} // namespace qm::zero::testing

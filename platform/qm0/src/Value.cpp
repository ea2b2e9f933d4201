// The variant value's own members: construction, copy, move and destruction through the
// payload's function table.
#include "Internal.hpp"

namespace qm::zero {

ValueMeta::ValueMeta(meta::Type const& t) : type(t), kind(SINGLE) {}

ValueMeta::ValueMeta(meta::Type const& t, int32_t k) : type(t), kind(k) {}

ValueMeta::ValueMeta(meta::Property const& p)
{
    if (!p.getImpl()) {
        return;
    }
    type = p->getType();
    if (!p->isMany()) {
        kind = SINGLE;
    } else {
        kind = p->getKind() == ValueFlags::SEQUENCE || (p->getKind() != ValueFlags::SET && p->getKind() != ValueFlags::MAP &&
                                                          p->getKind() != ValueFlags::MULTIMAP && p->isOrdered())
                   ? SEQUENCE
                   : SET;
    }
}

Value::Value(ValueMeta meta, void* payload, Deleter deleter, Cloner cloner, Comparator comparator, Extractor extractor,
             Hasher hasher) noexcept
    : m_meta(std::move(meta)), m_payload(payload), m_deleter(deleter), m_cloner(cloner), m_comparator(comparator),
      m_extractor(extractor), m_hasher(hasher)
{
}

Value::Value(ValueMeta meta, AbstractOwnedCollection* liveCollection) noexcept
    : m_meta(std::move(meta)), m_payload(static_cast<void*>(liveCollection))
{
    m_meta.managed = 1;
}

Value::Value(Value const& other)
    : m_meta(other.m_meta), m_deleter(other.m_deleter), m_cloner(other.m_cloner), m_comparator(other.m_comparator),
      m_extractor(other.m_extractor), m_hasher(other.m_hasher)
{
    if (other.m_payload) {
        // A value without cloner (a live collection) shares its payload.
        m_payload = other.m_cloner ? other.m_cloner(other.m_payload) : other.m_payload;
    }
}

Value::Value(Value&& other) noexcept
    : m_meta(std::move(other.m_meta)), m_payload(other.m_payload), m_deleter(other.m_deleter), m_cloner(other.m_cloner),
      m_comparator(other.m_comparator), m_extractor(other.m_extractor), m_hasher(other.m_hasher)
{
    other.m_payload = nullptr;
    other.m_meta.kind = ValueMeta::NO_VALUE;
}

Value& Value::operator=(Value const& other)
{
    if (this != &other) {
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    if (this != &other) {
        release();
        m_meta = std::move(other.m_meta);
        m_payload = other.m_payload;
        m_deleter = other.m_deleter;
        m_cloner = other.m_cloner;
        m_comparator = other.m_comparator;
        m_extractor = other.m_extractor;
        m_hasher = other.m_hasher;
        other.m_payload = nullptr;
        other.m_meta.kind = ValueMeta::NO_VALUE;
    }
    return *this;
}

Value::~Value() { release(); }

void Value::release() noexcept
{
    if (m_payload && m_deleter) {
        m_deleter(m_payload);
    }
    m_payload = nullptr;
}

AbstractOwnedCollection* Value::getCollection() const noexcept
{
    if (m_meta.kind >= ValueMeta::SEQUENCE && m_meta.isManaged() && !m_deleter) {
        return static_cast<AbstractOwnedCollection*>(m_payload);
    }
    return nullptr;
}

bool Value::equals(Value const& other) const
{
    if (m_meta.kind != other.m_meta.kind || m_meta.type != other.m_meta.type) {
        return false;
    }
    if (!m_payload || !other.m_payload) {
        return m_payload == other.m_payload;
    }
    return m_comparator ? m_comparator(m_payload, other.m_payload) : m_payload == other.m_payload;
}

unsigned long Value::hash() const { return m_payload && m_hasher ? m_hasher(m_payload) : 0; }

std::vector<Value> Value::extract() const
{
    return m_extractor ? m_extractor(*this) : std::vector<Value>();
}

} // namespace qm::zero

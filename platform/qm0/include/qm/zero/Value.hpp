#include "qm/zero/ModelElement.hpp" // first: it pulls in the whole core in a fixed order
#ifndef QM_ZERO_VALUE_HPP
#define QM_ZERO_VALUE_HPP
// The framework's variant value: a descriptor (type, kind, managed flag) and a type-erased payload
// with the functions that copy, free, compare, split and hash it. The member templates are the
// system's: they are declared here and defined (or specialised) by the system's value templates
// header, which every user of them includes.

#include <cstdint>
#include <vector>

namespace qm::zero {

class AbstractOwnedCollection;

class ValueMeta {
public:
    enum Kind : int32_t { NO_VALUE = 0, SINGLE = 1, SEQUENCE = 2, SET = 3 };

    ValueMeta() noexcept = default;
    // A single value of the type (kind 1), managed.
    explicit ValueMeta(meta::Type const& type);
    // Type and kind from the property: its type; kind 1 for a single-valued property, 2 for an
    // ordered collection, 3 for an unordered or keyed one. Managed.
    explicit ValueMeta(meta::Property const& property);
    ValueMeta(meta::Type const& type, int32_t kind);

    // A collection value that owns a standalone container.
    void setUnmanaged() noexcept { managed = 0; }
    bool isManaged() const noexcept { return managed != 0; }

    // Released in the order property, second type, type (reverse declaration order).
    meta::Type type;
    meta::Type secondType;
    meta::Property property;
    int32_t kind = NO_VALUE;
    uint8_t flag = 0;
    uint8_t managed = 1;
};

class Value {
public:
    using Deleter = void (*)(void*);
    using Cloner = void* (*)(void*);
    using Comparator = bool (*)(void*, void*);
    using Extractor = std::vector<Value> (*)(Value const&);
    using Hasher = unsigned long (*)(void*);

    // No value, no type.
    Value() noexcept = default;
    // A no-value (kind 0) of the descriptor's type, or a value from a raw payload with its
    // functions; the value owns the payload when it has a deleter.
    explicit Value(ValueMeta meta, void* payload = nullptr, Deleter deleter = nullptr, Cloner cloner = nullptr,
                   Comparator comparator = nullptr, Extractor extractor = nullptr, Hasher hasher = nullptr) noexcept;
    // A managed collection value pointing at a live collection (not owned, no functions).
    Value(ValueMeta meta, AbstractOwnedCollection* liveCollection) noexcept;

    Value(Value const& other);
    Value(Value&& other) noexcept;
    Value& operator=(Value const& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    ValueMeta const& getMeta() const noexcept { return m_meta; }
    ValueMeta& getMeta() noexcept { return m_meta; }
    meta::Type const& getType() const noexcept { return m_meta.type; }
    int32_t getKind() const noexcept { return m_meta.kind; }
    bool isManaged() const noexcept { return m_meta.isManaged(); }
    void setUnmanaged() noexcept { m_meta.setUnmanaged(); }
    void* getPayload() const noexcept { return m_payload; }
    // The live collection of a managed collection value; null for any other value.
    AbstractOwnedCollection* getCollection() const noexcept;

    Deleter getDeleter() const noexcept { return m_deleter; }
    Cloner getCloner() const noexcept { return m_cloner; }
    Comparator getComparator() const noexcept { return m_comparator; }
    Extractor getExtractor() const noexcept { return m_extractor; }
    Hasher getHasher() const noexcept { return m_hasher; }
    void setExtractor(Extractor extractor) noexcept { m_extractor = extractor; }

    // Same kind and type and equal payloads (by the comparator; without one, the same pointer).
    bool equals(Value const& other) const;
    // The hasher's result; 0 without payload or hasher.
    unsigned long hash() const;
    // The single values of a standalone collection (the extractor's result); empty without one.
    std::vector<Value> extract() const;

    // --- the system's member templates (declared only) ---
    template <class T> void checkCompatible() const;
    template <class T> T getValue() const;
    template <class X> static Value createElementValue(meta::Property const& property, X const& element);
    template <class T> static Value createPrimitiveValue(meta::Type const& type, T const& value);
    template <class T> static void genericDeleter(void* payload);
    template <class T> static void* genericCloner(void* payload);
    template <class T> static bool genericComparator(void* a, void* b);
    template <class T> static unsigned long genericHasher(void* payload);
    template <class Container> static std::vector<Value> typeMapperBasedExtractor(Value const& value);

private:
    void release() noexcept;

    ValueMeta m_meta;
    void* m_payload = nullptr;
    Deleter m_deleter = nullptr;
    Cloner m_cloner = nullptr;
    Comparator m_comparator = nullptr;
    Extractor m_extractor = nullptr;
    Hasher m_hasher = nullptr;
};

} // namespace qm::zero

#endif

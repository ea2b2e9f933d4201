#include "qm/zero/ModelElement.hpp" // first: it pulls in the whole core in a fixed order
#ifndef QM_ZERO_STORAGE_HPP
#define QM_ZERO_STORAGE_HPP
// Undo records. The framework makes one Storage per element and transaction (createStorage),
// lets the element save old values into it (copyValue) and sets the changed bits; generated
// classes add one old-value field per feature.
#include <boost/dynamic_bitset.hpp>

#include <cstdint>
#include <memory>

namespace qm::zero {

class ModelElement::Impl::Storage {
public:
    Storage(boost::uuids::uuid const& uuid, Model const& model, meta::Class const& metaClass, unsigned long featureCount);
    virtual ~Storage();
    Storage(Storage const&) = delete;
    Storage& operator=(Storage const&) = delete;

    // Records the container the element had before the change (an empty handle: none).
    virtual void setOldContainer(ModelElement const& container, meta::Property const& feature);
    // Clears the bits of features whose current value equals the saved one; the base has none.
    virtual void revertUnchanged(ModelElement::Impl& element);
    // The saved value of a changed feature; the base knows the framework's own feature (the old
    // container) and answers a no-value for anything else.
    virtual Value getOldValue(meta::Property const& property, ReflectionPrivateTag const& tag) const;

    // Changed bits, one per feature index.
    bool isChanged(unsigned long index) const noexcept
    {
        return index < getFeatureCount() && (isWide() ? m_changed.wide->test(index) : (m_changed.word >> index & 1u) != 0);
    }
    void setChanged(unsigned long index, bool value = true);
    void clearChanged(unsigned long index) { setChanged(index, false); }
    bool anyChanged() const noexcept { return isWide() ? m_changed.wide->any() : (m_changed.word & NARROW_BITS) != 0; }
    // The bits as a bitset of the feature count (made when asked, for a report or a redo record;
    // from then on the bits are kept in it).
    boost::dynamic_bitset<> const& getChangedBits() const;
    unsigned long getFeatureCount() const noexcept
    {
        return isWide() ? static_cast<unsigned long>(m_changed.wide->size()) : static_cast<unsigned long>(m_changed.word >> NARROW);
    }

    boost::uuids::uuid const& getUUID() const noexcept { return m_uuid; }
    // Not counted: undo records must not keep their model open.
    Model::Impl* getModelImpl() const noexcept { return reinterpret_cast<Model::Impl*>(m_modelAndFlags & ~FLAG_BITS); }
    meta::Class const& getMetaClassOfElement() const noexcept { return m_metaClass; }

    bool hasOldContainer() const noexcept { return (m_modelAndFlags & HAS_OLD_CONTAINER) != 0; }
    ModelElement const& getOldContainer() const noexcept { return m_oldContainer; }
    meta::Property const& getOldContainmentFeature() const noexcept { return m_oldFeature; }

private:
    // Up to 56 features (every class here) the bits are one word in the record, with the feature
    // count in its top byte, until a bitset is asked for (getChangedBits: a report or a redo
    // record); beyond 56, and once asked, they live in a bitset of the feature count that the
    // word's place points at. The two flags sit in the model pointer's low bits: 64 bytes and no
    // allocation, where the count and flags in a word of their own made 72 (a class's storage with
    // two or three fields of its own one allocator block larger).
    static constexpr unsigned long NARROW = 56;
    static constexpr uint64_t NARROW_BITS = (uint64_t{1} << NARROW) - 1;
    static constexpr std::uintptr_t HAS_OLD_CONTAINER = 1;
    static constexpr std::uintptr_t WIDE = 2;
    static constexpr std::uintptr_t FLAG_BITS = HAS_OLD_CONTAINER | WIDE;
    static_assert(alignof(Model::Impl) > FLAG_BITS, "the model pointer's low bits are free");
    union Bits {
        uint64_t word;
        boost::dynamic_bitset<>* wide;
    };
    bool isWide() const noexcept { return (m_modelAndFlags & WIDE) != 0; }
    // The bits move to a bitset of the feature count.
    void widen() const;

    boost::uuids::uuid m_uuid;
    // Not counted; the flags in the low bits.
    mutable std::uintptr_t m_modelAndFlags;
    meta::Class m_metaClass;
    mutable Bits m_changed{0};
    ModelElement m_oldContainer;
    meta::Property m_oldFeature;
};

// Change record of an element; the framework keeps no data in it beyond its identity. Its count is
// the highest feature index of the element's class (generated classes pass their feature count
// minus one), so every feature up to and including it has its change bit.
class ModelElement::Impl::Changes {
public:
    Changes(boost::uuids::uuid const& uuid, Model const& model, meta::Class const& metaClass, unsigned long count);
    virtual ~Changes();

    boost::uuids::uuid const& getUUID() const noexcept { return m_uuid; }
    meta::Class const& getMetaClassOfElement() const noexcept { return m_metaClass; }
    unsigned long getCount() const noexcept { return m_count; }
    bool covers(unsigned long index) const noexcept { return index <= m_count; }

private:
    boost::uuids::uuid m_uuid;
    Model::Impl* m_model;
    meta::Class m_metaClass;
    unsigned long m_count;
};

} // namespace qm::zero

#endif

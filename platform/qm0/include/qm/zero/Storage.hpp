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
        return index < m_featureCount && (m_wideBits ? m_changed.wide->test(index) : (m_changed.word >> index & 1u) != 0);
    }
    void setChanged(unsigned long index, bool value = true);
    void clearChanged(unsigned long index) { setChanged(index, false); }
    bool anyChanged() const noexcept { return m_wideBits ? m_changed.wide->any() : m_changed.word != 0; }
    // The bits as a bitset of the feature count (made when asked, for a report or a redo record;
    // from then on the bits are kept in it).
    boost::dynamic_bitset<> const& getChangedBits() const;
    unsigned long getFeatureCount() const noexcept { return m_featureCount; }

    boost::uuids::uuid const& getUUID() const noexcept { return m_uuid; }
    // Not counted: undo records must not keep their model open.
    Model::Impl* getModelImpl() const noexcept { return m_model; }
    meta::Class const& getMetaClassOfElement() const noexcept { return m_metaClass; }

    bool hasOldContainer() const noexcept { return m_hasOldContainer; }
    ModelElement const& getOldContainer() const noexcept { return m_oldContainer; }
    meta::Property const& getOldContainmentFeature() const noexcept { return m_oldFeature; }

private:
    // Up to 64 features (every class here) the bits are one word in the record, until a bitset is
    // asked for (getChangedBits: a report or a redo record); beyond 64, and once asked, they live
    // in a bitset the word's place points at. 72 bytes and no allocation, where a bitset of its
    // own made every record 120, and a word beside the bitset's pointer 80.
    static constexpr unsigned long NARROW = 64;
    union Bits {
        uint64_t word;
        boost::dynamic_bitset<>* wide;
    };
    // The bits move to a bitset of the feature count.
    void widen() const;

    boost::uuids::uuid m_uuid;
    bool m_hasOldContainer = false;
    mutable bool m_wideBits = false;
    uint32_t m_featureCount;
    Model::Impl* m_model;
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

#pragma once
// Bases of the plain-value collections (the system's PrimitiveSequence / PrimitiveSet).
#include "qm/zero/AbstractOwnedCollection.hpp"

#include <cstdint>
#include <vector>

namespace qm::zero {

class GenericPrimitiveInterface;

class AbstractPrimitiveCollection : public AbstractOwnedCollection {
public:
    ~AbstractPrimitiveCollection() override {}
    virtual void clear() = 0;
    virtual unsigned long size() const = 0;
    virtual std::vector<Value> getAllValues() const = 0;
    virtual void genericAdd(Value const& value) = 0;
    virtual void genericRemove(Value const& value) = 0;
    // The sequence's untyped view; null for a set.
    virtual GenericPrimitiveInterface* getGenericInterface() const = 0;
    // 1 for a sequence, 0 for a set.
    virtual int32_t getKind() const = 0;

protected:
    AbstractPrimitiveCollection(ModelElement::Impl* owner, meta::Property::Impl* property) noexcept
        : AbstractOwnedCollection(owner, property)
    {
    }
};

class GenericPrimitiveInterface {
public:
    virtual ~GenericPrimitiveInterface() {}

protected:
    GenericPrimitiveInterface() noexcept = default;
};

class GenericPrimitiveSequenceInterface : public GenericPrimitiveInterface {
public:
    ~GenericPrimitiveSequenceInterface() override {}
    virtual Value genericAt(unsigned long index) = 0;
    virtual void genericInsert(Value const& value, unsigned long index) = 0;
    virtual void genericReplace(Value const& value, unsigned long index) = 0;
    virtual void genericRemoveAt(unsigned long index) = 0;
    virtual int32_t genericIndexOf(Value const& value) const = 0;

protected:
    GenericPrimitiveSequenceInterface() noexcept = default;
};

} // namespace qm::zero

#pragma once

// Unordered collection of plain values of one feature of one element, kept in ascending order
// and without repeats.

#include <cstdint>
#include <set>

#include <qm/zero/PrimitiveCollection.hpp>

namespace qm::zero {

template <class T, class Container>
class PrimitiveSetBase : public PrimitiveCollection<T, Container> {
    using Base = PrimitiveCollection<T, Container>;

public:
    // Removes the equal value. The change is reported even when there is none, like an add of a
    // value already held.
    void erase(T const& value) {
        AbstractOwnedCollection::Operation operation(*this);
        this->modifying();
        if (this->m_values.erase(value) != 0) {
            this->note(Base::Edit::INSERT, 0, value);
        }
        operation.commit();
    }

    void genericAdd(Value const& value) override {
        T const datum = Base::readDatum(value);
        AbstractOwnedCollection::Operation operation(*this);
        this->modifying();
        if (this->m_values.insert(datum).second) {
            this->note(Base::Edit::ERASE, 0, datum);
        }
        operation.commit();
    }

    void genericRemove(Value const& value) override { erase(Base::readDatum(value)); }

    void copyContents(AbstractOwnedCollection const& other) override {
        this->assignValues(dynamic_cast<PrimitiveCollection<T, Container> const&>(other).values());
    }

    // A set has no untyped positional view.
    GenericPrimitiveInterface* getGenericInterface() const override { return nullptr; }
    int32_t getKind() const override { return 0; }

protected:
    using Base::Base;
};

template <class T>
class PrimitiveSet : public PrimitiveSetBase<T, std::set<T>> {
public:
    PrimitiveSet(ModelElement::CollectionPrivateTag, ModelElement::Impl* owner, meta::Property::Impl* property)
        : PrimitiveSetBase<T, std::set<T>>(owner, property) {}

    ~PrimitiveSet() override { this->releaseJournals(); }

    PrimitiveSet(PrimitiveSet const&) = delete;
    PrimitiveSet& operator=(PrimitiveSet const&) = delete;

protected:
    PrimitiveSet* newOwnerless() const override {
        return new PrimitiveSet(ModelElement::CollectionPrivateTag(), nullptr, this->getCollectionProperty().getImpl());
    }
};

} // namespace qm::zero

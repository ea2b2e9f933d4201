#pragma once

// Ordered collection of plain values (numbers, enumerators) of one feature of one element.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include <qm/zero/PrimitiveCollection.hpp>
#include <qm/zero/internal/SequenceIteratorPrimitive.hpp>

namespace qm::zero {

template <class T>
class PrimitiveSequence : public PrimitiveCollection<T, std::vector<T>> {
    using Base = PrimitiveCollection<T, std::vector<T>>;

public:
    using iterator = internal::SequenceIteratorPrimitive<T, false>;

    // The untyped view through which the framework reads and writes single positions.
    class SequenceInterface : public GenericPrimitiveSequenceInterface {
    public:
        explicit SequenceInterface(PrimitiveSequence& sequence) noexcept : m_sequence(&sequence) {}
        ~SequenceInterface() override = default;

        Value genericAt(unsigned long index) override { return m_sequence->valueAt(index); }
        void genericInsert(Value const& value, unsigned long index) override { m_sequence->insertValue(value, index); }
        void genericReplace(Value const& value, unsigned long index) override { m_sequence->replaceValue(value, index); }
        void genericRemoveAt(unsigned long index) override { m_sequence->removeAt(index); }
        int32_t genericIndexOf(Value const& value) const override { return m_sequence->indexOfValue(value); }

    private:
        PrimitiveSequence* m_sequence;
    };

    PrimitiveSequence(ModelElement::CollectionPrivateTag, ModelElement::Impl* owner, meta::Property::Impl* property)
        : Base(owner, property), m_view(std::make_unique<SequenceInterface>(*this)),
          m_unique(property && property->isUnique()) {}

    ~PrimitiveSequence() override { this->releaseJournals(); }

    PrimitiveSequence(PrimitiveSequence const&) = delete;
    PrimitiveSequence& operator=(PrimitiveSequence const&) = delete;

    bool isUnique() const noexcept { return m_unique; }

    iterator begin() const noexcept { return iterator(this, 0); }
    iterator end() const noexcept { return iterator(this, this->m_values.size()); }

    // Room for `count` values, so that a run of push_backs does not reallocate. Changes no value
    // and announces nothing; beyond max_size() it raises std::length_error.
    void reserve(std::size_t count) { this->m_values.reserve(count); }

    void push_back(T const& value) {
        // A refused duplicate costs no transaction work.
        if (m_unique && contains(value))
            return;
        AbstractOwnedCollection::Operation operation(*this);
        this->modifying();
        this->m_values.push_back(value);
        this->note(Base::Edit::ERASE, this->m_values.size() - 1, value);
        operation.commit();
    }

    // Inserts before `position`; in a unique sequence that already holds the value, designates
    // that value and changes nothing.
    iterator insert(iterator const& position, T const& value) {
        std::size_t const index = ownIndex(position);
        internal::checkInsertPosition(index, this->m_values.size());
        if (m_unique) {
            auto const found = std::find(this->m_values.begin(), this->m_values.end(), value);
            if (found != this->m_values.end())
                return iterator(this, static_cast<std::size_t>(found - this->m_values.begin()));
        }
        AbstractOwnedCollection::Operation operation(*this);
        this->modifying();
        this->m_values.insert(this->m_values.begin() + static_cast<std::ptrdiff_t>(index), value);
        this->note(Base::Edit::ERASE, index, value);
        operation.commit();
        return iterator(this, index);
    }

    // Removes the value at `position`; the result designates the same index, now the next value.
    iterator erase(iterator const& position) {
        std::size_t const index = ownIndex(position);
        internal::checkValuePosition(index, this->m_values.size());
        AbstractOwnedCollection::Operation operation(*this);
        this->modifying();
        this->note(Base::Edit::INSERT, index, this->m_values[index]);
        this->m_values.erase(this->m_values.begin() + static_cast<std::ptrdiff_t>(index));
        operation.commit();
        return iterator(this, index);
    }

    // Replaces the values by `other`'s, duplicates included (undo snapshots).
    void copyValues(PrimitiveCollection<T, std::vector<T>> const& other) { this->assignValues(other.values()); }

    void copyContents(AbstractOwnedCollection const& other) override {
        copyValues(dynamic_cast<PrimitiveCollection<T, std::vector<T>> const&>(other));
    }

    void genericAdd(Value const& value) override { push_back(Base::readDatum(value)); }

    // Removes the first equal value; nothing happens when there is none.
    void genericRemove(Value const& value) override {
        T const datum = Base::readDatum(value);
        auto const found = std::find(this->m_values.begin(), this->m_values.end(), datum);
        if (found != this->m_values.end())
            erase(iterator(this, static_cast<std::size_t>(found - this->m_values.begin())));
    }

    GenericPrimitiveInterface* getGenericInterface() const override { return m_view.get(); }
    int32_t getKind() const override { return 1; }

protected:
    PrimitiveSequence* newOwnerless() const override {
        return new PrimitiveSequence(ModelElement::CollectionPrivateTag(), nullptr, this->getCollectionProperty().getImpl());
    }

private:
    friend class SequenceInterface;

    bool contains(T const& value) const {
        return std::find(this->m_values.begin(), this->m_values.end(), value) != this->m_values.end();
    }

    std::size_t ownIndex(iterator const& position) const {
        if (position.sequence() != this)
            throw std::invalid_argument("iterator of another sequence");
        return position.index();
    }

    Value valueAt(unsigned long index) const {
        internal::checkValuePosition(index, this->m_values.size());
        // Typed by the feature; a sequence made without a feature falls back to its element type.
        meta::Property const& property = this->getCollectionProperty();
        meta::Type const type = property ? property->getType() : this->getCollectionType();
        return Value::createPrimitiveValue<T>(type, this->m_values[index]);
    }

    void insertValue(Value const& value, unsigned long index) {
        T const datum = Base::readDatum(value);
        if (m_unique && contains(datum))
            return;
        insert(iterator(this, index), datum);
    }

    void replaceValue(Value const& value, unsigned long index) {
        T const datum = Base::readDatum(value);
        // A value present anywhere, at that index included, is refused in a unique sequence.
        if (m_unique && contains(datum))
            return;
        internal::checkValuePosition(index, this->m_values.size());
        AbstractOwnedCollection::Operation operation(*this);
        this->modifying();
        this->note(Base::Edit::ASSIGN, index, this->m_values[index], datum);
        this->m_values[index] = datum;
        operation.commit();
    }

    void removeAt(unsigned long index) { erase(iterator(this, index)); }

    int32_t indexOfValue(Value const& value) const {
        T const datum = Base::readDatum(value);
        auto const found = std::find(this->m_values.begin(), this->m_values.end(), datum);
        if (found == this->m_values.end())
            return -1;
        return static_cast<int32_t>(found - this->m_values.begin());
    }

    std::unique_ptr<SequenceInterface> m_view;
    bool m_unique;
};

} // namespace qm::zero

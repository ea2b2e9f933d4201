#pragma once

// Meta objects the value tests run against: the analysis enumeration as the metamodel registers
// it, a second enumeration, the listener's primitive type, and standard types.

#include <map>
#include <memory>
#include <string>

#include <qm/zero/QM0.hpp>
#include <qm/zero/PrimitiveSequence.hpp>
#include <qm/zero/SavedCollection.hpp>
#include <qm/zero/Storage.hpp>

#include <corvane/analysis/ComputationSemantics.hpp>

namespace corvane::analysis {
class SpecificationListener;
}

namespace valuetest {

namespace meta = qm::zero::meta;

// "corvane.analysis.ComputationSemantics" with INDEPENDENT = 0 and DEPENDENT = 1, made once per
// process.
meta::Enum const& computationSemantics();
meta::Type computationSemanticsType();

// Gives DEPENDENT (and INDEPENDENT) public identifiers, or takes them away again.
void setPublicIds(boost::optional<std::u16string> independent, boost::optional<std::u16string> dependent);

// An enumeration of another name ("valuetest.Colour": RED = 0, GREEN = 257, BLUE = -3).
meta::Enum const& colour();

// "corvane.architecture.model.core.PortAction" with REQUEST = 0 and PROVIDE = 1, standing for the
// architecture model's port action.
meta::Type portActionType();

// The listener's primitive type, registered with the run-time type name of its shared pointer.
meta::PrimitiveType const& listenerType();

// A standard type by registry name ("String", "UInteger64", ...).
meta::Type standard(char16_t const* name);

// A listener pointer that is never dereferenced: it shares ownership of a plain object.
std::shared_ptr<corvane::analysis::SpecificationListener> makeListener();

// The qualified name the value checks report for a type.
std::u16string qualifiedName(meta::Type const& type);

} // namespace valuetest

namespace valuetest {

// Test element classes: Shape (abstract) with the subclass Circle, and the unrelated Label.
// Circle holds its feature "radii" (ordered, unsigned 64-bit numbers) in a plain-value sequence
// and saves and restores it for undo the way generated classes do.
class Shape : public qm::zero::ModelElement {
public:
    class Impl;
    Shape() noexcept = default;
    explicit Shape(Impl* impl) noexcept;
    Impl* getImpl() const noexcept;
    static meta::Class const& metaClass();
};

class Circle : public Shape {
public:
    class Impl;
    Circle() noexcept = default;
    explicit Circle(Impl* impl) noexcept;
    Impl* getImpl() const noexcept;
    static meta::Class const& metaClass();

    // A new circle in the model, in a transaction of its own.
    static Circle create(qm::zero::Model const& model);
    qm::zero::PrimitiveSequence<unsigned long>& radii() const;
    // How often a feature's value was saved for undo: once per transaction that announced a
    // change of it. The circle's features are radii and the three enumeration properties.
    int savedChanges(meta::Property const& feature) const;
};

class Label : public qm::zero::ModelElement {
public:
    class Impl;
    Label() noexcept = default;
    explicit Label(Impl* impl) noexcept;
    Impl* getImpl() const noexcept;
    static meta::Class const& metaClass();

    static Label create(qm::zero::Model const& model);
};

// Label.shape: a single reference typed by Shape; Circle.label: one typed by Label.
meta::Property const& shapeProperty();
meta::Property const& labelProperty();
// Circle.radii: ordered, not unique, "UInteger64".
meta::Property const& radiiProperty();
// Properties typed by the analysis enumeration: ordered and unique, ordered, unordered.
meta::Property const& uniqueSemanticsProperty();
meta::Property const& orderedSemanticsProperty();
meta::Property const& unorderedSemanticsProperty();

} // namespace valuetest

namespace valuetest {

// --- implementations of the test classes ---

inline unsigned long radiiIndex() {
    return static_cast<unsigned long>(radiiProperty()->getFeatureIndex());
}

class Shape::Impl : public qm::zero::ModelElement::Impl {
public:
    using qm::zero::ModelElement::Impl::Impl;
    meta::Class getMetaClass() const override { return Shape::metaClass(); }
};

class Circle::Impl : public Shape::Impl {
public:
    class Storage : public qm::zero::ModelElement::Impl::Storage {
    public:
        using qm::zero::ModelElement::Impl::Storage::Storage;

        void revertUnchanged(qm::zero::ModelElement::Impl& element) override {
            if (isChanged(radiiIndex()) && radii.unchanged(static_cast<Circle::Impl&>(element).m_radii))
                clearChanged(radiiIndex());
            qm::zero::ModelElement::Impl::Storage::revertUnchanged(element);
        }

        qm::zero::Value getOldValue(meta::Property const& property, ReflectionPrivateTag const& tag) const override {
            if (property == radiiProperty() && isChanged(radiiIndex()))
                return radii.oldValue(property);
            return qm::zero::ModelElement::Impl::Storage::getOldValue(property, tag);
        }

        qm::zero::SavedCollection<qm::zero::PrimitiveSequence<unsigned long>> radii;
    };

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& id)
        : Shape::Impl(model, id), m_radii(qm::zero::ModelElement::CollectionPrivateTag{}, this, radiiProperty().getImpl()) {}

    meta::Class getMetaClass() const override { return Circle::metaClass(); }

    qm::zero::ModelElement::Impl::Storage* createStorage() const override {
        return new Storage(getUUID(), getModel(), getMetaClass(), 5);
    }

    // Saves the radii the way generated classes keep undo records of a collection.
    void copyValue(qm::zero::ModelElement::Impl::Storage* storage, unsigned long index) const override {
        ++m_saves[index];
        if (index != radiiIndex()) {
            qm::zero::ModelElement::Impl::copyValue(storage, index);
            return;
        }
        static_cast<Storage*>(storage)->radii.save(m_radii);
    }

    void copyStateFromStorage(qm::zero::ModelElement::Impl::Storage* storage) override {
        auto* own = static_cast<Storage*>(storage);
        if (own->isChanged(radiiIndex()))
            own->radii.restore();
        qm::zero::ModelElement::Impl::copyStateFromStorage(storage);
    }

    qm::zero::PrimitiveSequence<unsigned long> m_radii;
    mutable std::map<unsigned long, int> m_saves;
};

class Label::Impl : public qm::zero::ModelElement::Impl {
public:
    using qm::zero::ModelElement::Impl::Impl;
    meta::Class getMetaClass() const override { return Label::metaClass(); }
};

} // namespace valuetest

/*
 * Builds the meta objects the value tests share and defines the handle side of the test element
 * classes. The first accessor call constructs one package object, which creates and links
 * everything under the registry's lock; later calls only read its members. Elements are created in
 * a transaction of their own, and the feature indexes assigned here are the keys under which a
 * circle counts its saves.
 */
#include "support/ValueFixture.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <typeinfo>

#include <qm/zero/PrimitiveCollectionFactory.hpp>

namespace valuetest {

namespace {

using qm::zero::ModelElement;
using qm::zero::ValueFlags;

// These numbers are set on the properties as feature indexes and come back through
// getFeatureIndex(), so they must stay distinct: two features with one index would share a save
// counter and a changed mark.
enum Feature : unsigned long { RADII = 1, UNIQUE_SEMANTICS = 2, ORDERED_SEMANTICS = 3, UNORDERED_SEMANTICS = 4 };

// The meta objects of the tests, made once in the registry's model and never destroyed.
struct TestPackage : meta::AbstractMetaPackage {
    meta::Package corvane, analysis, test, architecture, architectureModel, core;
    meta::Enum semantics, colour, portAction;
    // Kept apart from the other literals because setPublicIds changes them later.
    meta::EnumLiteral independent, dependent;
    meta::PrimitiveType listener;
    meta::Class shape, circle, label;
    meta::Property shapeRef, labelRef, radii, uniqueSemantics, orderedSemantics, unorderedSemantics;

    TestPackage() {
        auto* registry = meta::MetaRegistry::getInstance();
        // Lock and thaw are named locals, so both last until the constructor ends; they are
        // released in reverse order, the thaw first and then the lock.
        std::lock_guard<std::recursive_mutex> const lock(registry->getMutex());
        auto const thawed = registry->getFreezer().thaw();

        corvane = createPackage(u"corvane", u"urn:valuetest:corvane");
        analysis = createPackage(u"analysis", u"urn:valuetest:corvane:analysis");
        // The parent link puts "corvane" in front, which leads to the qualified name
        // "corvane.analysis.ComputationSemantics".
        analysis->setParentPackage(corvane);
        test = createPackage(u"valuetest", u"urn:valuetest");

        semantics = createEnum(u"ComputationSemantics", "1b7d2f30-4c41-4f59-9d55-2a0c6b1e0a01");
        semantics->setOwningPackage(analysis);
        semantics->setUnderlyingType(registry->getPrimitiveType(u"Integer"));
        independent = literal(semantics, u"INDEPENDENT", 0, "1b7d2f30-4c41-4f59-9d55-2a0c6b1e0a02");
        dependent = literal(semantics, u"DEPENDENT", 1, "1b7d2f30-4c41-4f59-9d55-2a0c6b1e0a03");
        // The factory is instantiated for the C++ enumeration, tying this meta type to collections
        // of it; the port action and the listener are registered with null in its place.
        registry->registerType(semantics, &qm::zero::internal::createPrimitiveCollection<corvane::analysis::ComputationSemantics>,
                               nullptr);

        colour = createEnum(u"Colour", "1b7d2f30-4c41-4f59-9d55-2a0c6b1e0a04");
        colour->setOwningPackage(test);
        literal(colour, u"RED", 0, "1b7d2f30-4c41-4f59-9d55-2a0c6b1e0a05");
        // 257 does not fit in eight bits (it would become 1) and -3 is negative, so a conversion
        // that narrows or drops the sign changes these values visibly. The literals are also
        // neither consecutive nor ascending.
        literal(colour, u"GREEN", 257, "1b7d2f30-4c41-4f59-9d55-2a0c6b1e0a06");
        literal(colour, u"BLUE", -3, "1b7d2f30-4c41-4f59-9d55-2a0c6b1e0a07");

        architecture = createPackage(u"architecture", u"urn:valuetest:corvane:architecture");
        architecture->setParentPackage(corvane);
        architectureModel = createPackage(u"model", u"urn:valuetest:corvane:architecture:model");
        architectureModel->setParentPackage(architecture);
        core = createPackage(u"core", u"urn:valuetest:corvane:architecture:model:core");
        core->setParentPackage(architectureModel);
        portAction = createEnum(u"PortAction", "1b7d2f30-4c41-4f59-9d55-2a0c6b1e0a30");
        portAction->setOwningPackage(core);
        portAction->setUnderlyingType(registry->getPrimitiveType(u"Integer"));
        literal(portAction, u"REQUEST", 0, "1b7d2f30-4c41-4f59-9d55-2a0c6b1e0a31");
        literal(portAction, u"PROVIDE", 1, "1b7d2f30-4c41-4f59-9d55-2a0c6b1e0a32");
        registry->registerType(portAction, nullptr, nullptr);

        listener = meta::PrimitiveType::create(registry->getModel(), uuid("1b7d2f30-4c41-4f59-9d55-2a0c6b1e0a08"));
        listener->setName(u"SpecificationListener");
        listener->setOwningPackage(analysis);
        registry->registerType(listener, nullptr, nullptr);
        // The run-time name is implementation-defined, so it is taken from typeid instead of being
        // spelled out. The listener class may stay incomplete, since the type named is the shared
        // pointer.
        registry->registerTypeNames(listener, "std::shared_ptr<corvane::analysis::SpecificationListener>", "",
                                    typeid(std::shared_ptr<corvane::analysis::SpecificationListener>).name());

        shape = createClass(u"Shape", "valuetest.Shape", true, "1b7d2f30-4c41-4f59-9d55-2a0c6b1e0a10");
        shape->setOwningPackage(test);
        circle = createClass(u"Circle", "valuetest.Circle", false, "1b7d2f30-4c41-4f59-9d55-2a0c6b1e0a11");
        circle->setOwningPackage(test);
        // Repeats the C++ inheritance of Circle from Shape in the metamodel; the two must agree.
        circle->setSuperclass(shape);
        label = createClass(u"Label", "valuetest.Label", false, "1b7d2f30-4c41-4f59-9d55-2a0c6b1e0a12");
        label->setOwningPackage(test);

        // With -1 no feature index is assigned, which holds for both references; the four features
        // of the circle below get one.
        shapeRef = property(label, u"shape", ValueFlags::SINGLE, shape, -1, "1b7d2f30-4c41-4f59-9d55-2a0c6b1e0a20");
        labelRef = property(circle, u"label", ValueFlags::SINGLE, label, -1, "1b7d2f30-4c41-4f59-9d55-2a0c6b1e0a21");
        radii = property(circle, u"radii", ValueFlags::SEQUENCE, registry->getPrimitiveType(u"UInteger64"), RADII,
                         "1b7d2f30-4c41-4f59-9d55-2a0c6b1e0a22");
        radii->setIsOrdered(true);
        uniqueSemantics = property(circle, u"uniqueSemantics", ValueFlags::SEQUENCE, semantics, UNIQUE_SEMANTICS,
                                   "1b7d2f30-4c41-4f59-9d55-2a0c6b1e0a23");
        uniqueSemantics->setIsOrdered(true);
        uniqueSemantics->setIsUnique(true);
        // Differs from uniqueSemantics only in that setIsUnique is not called.
        orderedSemantics = property(circle, u"orderedSemantics", ValueFlags::SEQUENCE, semantics, ORDERED_SEMANTICS,
                                    "1b7d2f30-4c41-4f59-9d55-2a0c6b1e0a24");
        orderedSemantics->setIsOrdered(true);
        unorderedSemantics = property(circle, u"unorderedSemantics", ValueFlags::SET, semantics, UNORDERED_SEMANTICS,
                                      "1b7d2f30-4c41-4f59-9d55-2a0c6b1e0a25");
        unorderedSemantics->setIsOrdered(false);
    }

    // Reads hexadecimal digits in pairs, the first into the high half of a byte and the second
    // into the low half: "1b" gives 0x10, then 0x10 | 0x0b = 0x1b. Dashes are skipped without
    // advancing the index, and reading stops after 32 digits. Letters must be lower case, as the
    // arithmetic counts from 'a' and nothing is checked; a shorter text leaves the remaining bytes
    // zero.
    static boost::uuids::uuid uuid(char const* text) {
        boost::uuids::uuid id{};
        unsigned index = 0;
        for (char const* c = text; *c && index < 32; ++c) {
            if (*c == '-')
                continue;
            unsigned const nibble = *c <= '9' ? unsigned(*c - '0') : unsigned(*c - 'a' + 10);
            id.data[index / 2] = static_cast<std::uint8_t>(index % 2 ? (id.data[index / 2] | nibble) : (nibble << 4));
            ++index;
        }
        return id;
    }

    meta::EnumLiteral literal(meta::Enum const& owner, std::u16string const& name, int value, char const* id) {
        meta::EnumLiteral l = createEnumLiteral(name, value, id);
        l->setParentEnum(owner);
        return l;
    }

    meta::Property property(meta::Class const& owner, std::u16string const& name, ValueFlags kind, meta::Type const& type,
                            int index, char const* id) {
        meta::Property p = createProperty(name, kind, false, id);
        p->setType(type);
        p->setOwningType(owner);
        if (index >= 0)
            setPropertyIndex(p, index);
        return p;
    }
};

// The static local is initialised once even when threads race for it, and the object is never
// deleted, so references to its members stay valid through program exit. The constructor must not
// call the accessors below, because they would re-enter this initialisation.
TestPackage& package() {
    static TestPackage* const instance = new TestPackage;
    return *instance;
}

} // namespace

meta::Enum const& computationSemantics() { return package().semantics; }
meta::Type computationSemanticsType() { return package().semantics; }
meta::Enum const& colour() { return package().colour; }
meta::Type portActionType() { return package().portAction; }
meta::PrimitiveType const& listenerType() { return package().listener; }

// Changes literals shared by the whole process, so the identifiers remain for later tests until
// another call replaces or clears them.
void setPublicIds(boost::optional<std::u16string> independent, boost::optional<std::u16string> dependent) {
    package().independent->setPublicId(std::move(independent));
    package().dependent->setPublicId(std::move(dependent));
}

// The package is called only for its effect: the test types are registered before the lookup,
// whichever test runs first.
meta::Type standard(char16_t const* name) {
    package();
    return meta::MetaRegistry::getInstance()->getType(name);
}

// Uses the aliasing constructor: the result shares the int's reference count but stores its
// address as a listener pointer. The cast goes through void* because the types are unrelated. The
// last release deletes the int, so no complete listener type is needed. Each call makes a new int,
// so two live listeners compare unequal.
std::shared_ptr<corvane::analysis::SpecificationListener> makeListener() {
    std::shared_ptr<int> const owner = std::make_shared<int>(0);
    return std::shared_ptr<corvane::analysis::SpecificationListener>(
        owner, static_cast<corvane::analysis::SpecificationListener*>(static_cast<void*>(owner.get())));
}

// An empty handle gives an empty name instead of a call through a null implementation.
std::u16string qualifiedName(meta::Type const& type) {
    return type.getImpl() ? type->getQualifiedName() : std::u16string();
}

meta::Property const& shapeProperty() { return package().shapeRef; }
meta::Property const& labelProperty() { return package().labelRef; }
meta::Property const& radiiProperty() { return package().radii; }
meta::Property const& uniqueSemanticsProperty() { return package().uniqueSemantics; }
meta::Property const& orderedSemanticsProperty() { return package().orderedSemantics; }
meta::Property const& unorderedSemanticsProperty() { return package().unorderedSemantics; }

// --- element classes ---

Shape::Shape(Impl* impl) noexcept : ModelElement(impl) {}
// The downcast is unchecked and relies on the handle having been built from an Impl of its own
// class.
Shape::Impl* Shape::getImpl() const noexcept { return static_cast<Impl*>(m_impl); }
meta::Class const& Shape::metaClass() { return package().shape; }

Circle::Circle(Impl* impl) noexcept : Shape(impl) {}
Circle::Impl* Circle::getImpl() const noexcept { return static_cast<Impl*>(m_impl); }
meta::Class const& Circle::metaClass() { return package().circle; }

// The circle's Impl asks for the radii property while it is constructed, so creating a circle also
// builds the package if no test has done so yet. Creation is announced after the handle exists and
// before the commit, so both belong to the same transaction.
Circle Circle::create(qm::zero::Model const& model) {
    qm::zero::Transaction transaction = model->beginTransaction();
    Circle circle(new Impl(model, boost::uuids::uuid()));
    circle.getImpl()->notifyCreated();
    transaction.commit();
    return circle;
}

// Refers to the sequence inside the Impl, not to a copy: changes made through it are changes to
// the circle, and it must not outlive that Impl.
qm::zero::PrimitiveSequence<unsigned long>& Circle::radii() const { return getImpl()->m_radii; }

// Reads the counter that copyValue raises under the same index. Using find leaves the map
// untouched, and a feature that was never saved gives 0.
int Circle::savedChanges(meta::Property const& feature) const {
    auto const found = getImpl()->m_saves.find(static_cast<unsigned long>(feature->getFeatureIndex()));
    return found == getImpl()->m_saves.end() ? 0 : found->second;
}

Label::Label(Impl* impl) noexcept : ModelElement(impl) {}
Label::Impl* Label::getImpl() const noexcept { return static_cast<Impl*>(m_impl); }
meta::Class const& Label::metaClass() { return package().label; }

// Follows the same order as Circle::create: begin, construct, announce, commit.
Label Label::create(qm::zero::Model const& model) {
    qm::zero::Transaction transaction = model->beginTransaction();
    Label label(new Impl(model, boost::uuids::uuid()));
    label.getImpl()->notifyCreated();
    transaction.commit();
    return label;
}

} // namespace valuetest

// Every feature of every class of the analysis package, read from the meta registry and driven by
// reflection alone: the index the element answers, presence on a new element, writing and reading
// back, the far end and the container, the live collection and the re-filing by key, the change
// report and the undo record's old value, undo and redo, a value of the wrong type, and a proxy.
// What a feature does beyond that has its own test beside its class.
#include "LeafTest.hpp"

#include "corvane/analysis/AnalysisPropertyDefinition.hpp"
#include "corvane/analysis/ArchitectureInstance.hpp"
#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"
#include "corvane/analysis/PropertySetMapping.hpp"

#include <qm/zero/AbstractPrimitiveCollection.hpp>
#include <qm/zero/Listener.hpp>
#include <qm/zero/ReferenceCollection.hpp>
#include <qm/zero/meta/MetaRegistry.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace modeltest;

namespace {

using Package = MetaPackageCorvane_analysis_datamodel;
using Storage = ModelElement::Impl::Storage;

// Each UTF-16 unit becomes one char, so the result is right for ASCII text only, which is what the
// type names, feature names and keys spelled out in this file are. A wider character would lose
// its upper bits.
std::string narrow(std::u16string const& text) { return std::string(text.begin(), text.end()); }

// The classes of the analysis package as the registry holds them.
std::vector<meta::Class> analysisClasses() {
    // The order is the one in which the package lists its types. makeConforming and makeOther take
    // the first match from it, so this order decides which class stands in for an abstract or a
    // wrong one.
    std::vector<meta::Class> out;
    for (meta::Type const& type : Package::getInstance()->getPackage(Package::ANALYSIS_PACKAGE)->getOwnedTypes()) {
        // The package also owns types that are not classes, such as the ComputationSemantics
        // enumeration. Converting one of those to a class handle leaves the handle without an
        // impl, and that is how they are dropped here.
        if (meta::Class const cls(type); cls.getImpl()) {
            out.push_back(cls);
        }
    }
    return out;
}

// An abstract class cannot be instantiated, so the tests that build elements loop over this list.
// What an abstract class declares is still covered, because its features come back among those of
// its concrete subclasses.
std::vector<meta::Class> concreteClasses() {
    std::vector<meta::Class> out = analysisClasses();
    std::erase_if(out, [](meta::Class const& c) { return c->isAbstract(); });
    return out;
}

// Asks for the package of the type that declares the feature, not of the class being walked. A
// feature inherited from a superclass in another package is therefore not owned by analysis, even
// when the walked class is.
bool ownedByAnalysis(meta::Property const& p) {
    return p->getOwningType()->getOwningPackage() ==
           Package::getInstance()->getPackage(Package::ANALYSIS_PACKAGE);
}

// The handle has no impl when the feature's type is not a class. The helpers below use that check
// to tell a reference feature from a plain one.
meta::Class classOf(meta::Property const& p) { return meta::Class(p->getType()); }

// The features a class takes from the analysis package (its own and its analysis superclasses').
std::vector<meta::Property> analysisFeatures(meta::Class const& cls) {
    // getAllFeatures includes the inherited features, so one declared by Instance turns up once
    // for each concrete subclass and is tested on each of them.
    std::vector<meta::Property> out = cls->getAllFeatures();
    std::erase_if(out, [](meta::Property const& p) { return !ownedByAnalysis(p); });
    return out;
}

// The one feature the walk cannot give a value: the listener is made and driven by its owner (its
// own tests are the tracking tests). Derived features have no index and are no features here.
std::set<std::string> const LEFT_TO_THEIR_OWN_TESTS = {"ArchitectureInstance.listener"};

// The name starts with the class passed in, which need not be the one that declares the feature.
// With NodeInstance an inherited feature is called "NodeInstance.propertyValues"; typedReads needs
// "Instance.propertyValues", so its caller passes the owning type instead.
std::string nameOf(meta::Class const& cls, meta::Property const& p) {
    return narrow(cls->getName()) + "." + narrow(p->getName());
}

// A proxy of the element, made in `where` by the element's own class.
using ProxyMaker = std::function<ModelElement(Model const&, ModelElement const&)>;
// Turns the static type X into a function that takes any ModelElement, so that a class known only
// through the registry can still reach the typed proxyOf.
template <class X>
ProxyMaker proxyMaker() {
    // The static_cast is unchecked: the target has to be an X. That holds as long as the maker is
    // looked up by the target's own class.
    return [](Model const& where, ModelElement const& target) -> ModelElement {
        return proxyOf(where, X(static_cast<typename X::Impl*>(target.getImpl())));
    };
}
// Keyed by the impl pointer of the class, which a class handle from the registry shares. Instance
// has no entry because it is abstract. A new concrete class needs a row here, or the lookup with
// at() in the proxy test throws.
std::map<meta::Class::Impl const*, ProxyMaker> const& proxyMakers() {
    // Built on the first call rather than at program start, so the metaClass() calls run once a
    // test is already under way.
    static std::map<meta::Class::Impl const*, ProxyMaker> const makers = {
        {AnalysisPropertyDefinition::metaClass().getImpl(), proxyMaker<AnalysisPropertyDefinition>()},
        {ArchitectureInstance::metaClass().getImpl(), proxyMaker<ArchitectureInstance>()},
        {ConnectorInstance::metaClass().getImpl(), proxyMaker<ConnectorInstance>()},
        {InstanceModel::metaClass().getImpl(), proxyMaker<InstanceModel>()},
        {ModelValueSet::metaClass().getImpl(), proxyMaker<ModelValueSet>()},
        {NodeInstance::metaClass().getImpl(), proxyMaker<NodeInstance>()},
        {PortInstance::metaClass().getImpl(), proxyMaker<PortInstance>()},
        {PropertySetMapping::metaClass().getImpl(), proxyMaker<PropertySetMapping>()},
        {PropertySetValue::metaClass().getImpl(), proxyMaker<PropertySetValue>()},
        {PropertyValue::metaClass().getImpl(), proxyMaker<PropertyValue>()},
        {ValueSet::metaClass().getImpl(), proxyMaker<ValueSet>()},
    };
    return makers;
}

// Every report the model sends while it is watched.
struct Reports : qm::zero::Listener {
    // Reports are appended in the order they arrive, so back() is the latest one. Holding the
    // shared pointers keeps a report readable after the sender has let go of it.
    std::vector<std::shared_ptr<qm::zero::ReportData>> received;
    void onReport(std::shared_ptr<qm::zero::ReportData> const& report) { received.push_back(report); }
    void detach() override {}
};

// The elements a reference feature holds, read without resolving anything.
std::vector<ModelElement::Impl*> held(ModelElement const& element, meta::Property const& p) {
    // Reading with IN_MEMORY_ONLY keeps the check from altering what it looks at, since a read
    // that resolved a proxy could change the reference under test.
    Value const value = element->getPropertyValue(p, Tag::IN_MEMORY_ONLY);
    std::vector<ModelElement::Impl*> out;
    if (p->getKind() == qm::zero::ValueFlags::SINGLE) {
        // An empty reference gives an empty vector, not a vector with a null entry. Two readings
        // of an unset feature therefore compare equal, and holds() finds nothing in them.
        if (ModelElement const target = value.getValue<ModelElement>()) {
            out.push_back(target.getImpl());
        }
    } else if (auto const* collection = dynamic_cast<qm::zero::ReferenceCollection const*>(value.getCollection())) {
        // A collection of plain values fails the cast above and leaves the result empty. Such
        // features are read through AbstractPrimitiveCollection in read().
        for (ModelElement const& e : collection->getAllValues()) {
            out.push_back(e.getImpl());
        }
    }
    return out;
}

bool holds(ModelElement const& element, meta::Property const& p, ModelElement const& target) {
    std::vector<ModelElement::Impl*> const all = held(element, p);
    // Compares impl pointers, so it asks for the very same element and not for one with equal
    // content.
    return std::find(all.begin(), all.end(), target.getImpl()) != all.end();
}

// What a feature reads as, comparable across undo and redo: the value itself for a single
// feature, the members for a collection (elements by identity, plain values by their text), a host
// array by the number it holds (undo and redo restore copies of their own).
struct Reading {
    // Presence is kept apart from the content, so a feature that goes from unset to set with an
    // equal value still gives a different reading.
    bool present;
    // Filled for reference features, single or many, in the collection's own order. same()
    // compares that order too, so an undo that brought the members back in another order would
    // count as a difference.
    std::vector<ModelElement::Impl*> elements;
    // One entry for a plain single feature, the members for a plain collection, and empty for
    // references and host arrays.
    std::vector<Value> values;
    // Stays unset for every feature that is not a host array.
    std::optional<double> array;
};

// The fixture holds all helpers that need the model. The listener is registered for the whole life
// of a test, so reports from building elements are collected as well; a test that counts reports
// must compare with a count taken earlier.
struct Walk : LeafFixture {
    // A member rather than a local, because values built from it carry the raw array pointer and
    // need the array to outlive the call that makes them. The write test expects the number 4.5
    // back.
    HostArray array{4.5};
    Reports reports;

    Walk() { model->addShallowListener(&reports); }
    // The model was given a plain pointer to reports. The destructor body runs before the members
    // are destroyed, so the model lets go of the listener while it still exists.
    ~Walk() override { model->removeListener(&reports); }

    // Goes through the registry's builder, so no static type is needed. The element is created in
    // the fixture's model, and each call makes a new one.
    ModelElement make(meta::Class const& cls) const { return meta::Class::Impl::instantiateBuilder(cls, model)->create(); }

    // A new element of the class, or of the first concrete analysis class that conforms to it.
    ModelElement makeConforming(meta::Class const& cls) const {
        // An abstract class, as for a feature typed by Instance, has no element of its own, so a
        // conforming concrete subclass must stand in for it.
        if (!cls->isAbstract()) {
            return make(cls);
        }
        for (meta::Class const& c : concreteClasses()) {
            if (c->conformsTo(meta::Type(cls))) {
                return make(c);
            }
        }
        // ADD_FAILURE marks the test as failed but does not stop it, so the caller still receives
        // the empty element below.
        ADD_FAILURE() << "no concrete class for " << narrow(cls->getName());
        return ModelElement();
    }

    // A new element of a class the feature does not take.
    ModelElement makeOther(meta::Class const& cls) const {
        // Conformance is tested, not equality. A subclass of the feature's type would be a legal
        // value and so could not serve as a wrong one.
        for (meta::Class const& c : concreteClasses()) {
            if (!c->conformsTo(meta::Type(cls))) {
                return make(c);
            }
        }
        return ModelElement();
    }

    // An element value typed by the element's own class, as reflection reads it.
    static Value elementValue(ModelElement const& element) {
        // The type given is the element's runtime class, not the declared type of the feature it
        // will be written to. wrongValue relies on this for its mismatch, and the write test
        // expects to read back a value typed the same way.
        return qm::zero::internal::makeSingleValue(meta::Type(element->getMetaClass()),
                                                   std::make_unique<ModelElement>(element));
    }

    static Value text(std::u16string const& t) {
        // Key lookups and key writes go through the generic interfaces, which take a Value, so a
        // plain string has to be wrapped with the registry's String type first.
        return Value::createPrimitiveValue<std::u16string>(
            meta::Type(meta::MetaRegistry::getInstance()->getPrimitiveType(u"String")), t);
    }

    // A value of a single plain feature that differs from what `now` holds.
    Value otherPlain(meta::Property const& p, Value const& now) const {
        // The cases are chosen by the qualified name of the type, and the C++ type in each case
        // must match it. Most cases derive the new value from the old one, so the result differs
        // whatever the default is: an empty string becomes "x", false becomes true.
        meta::Type const type = p->getType();
        std::u16string const name = type->getQualifiedName();
        if (name == u"Boolean") {
            return Value::createPrimitiveValue<bool>(type, !now.getValue<bool>());
        }
        if (name == u"String") {
            return Value::createPrimitiveValue<std::u16string>(type, now.getValue<std::u16string>() + u"x");
        }
        if (name == u"Integer64") {
            return Value::createPrimitiveValue<long>(type, now.getValue<long>() + 7);
        }
        if (name == u"UInteger8") {
            // The sum is computed as int and cast back, so it wraps: 0 gives 3 and 254 gives 1.
            // Adding 3 modulo 256 can never return the starting value.
            return Value::createPrimitiveValue<unsigned char>(type, static_cast<unsigned char>(now.getValue<unsigned char>() + 3));
        }
        if (name == u"ZxArray") {
            // Does not look at the present value. It counts as a change because a new element
            // holds no array, while this one holds 4.5.
            return Value::createPrimitiveValue<zxArray_tag*>(type, array.array);
        }
        if (name == u"corvane.architecture.model.core.PortAction") {
            // Switches between two literals: PROVIDE becomes REQUEST, and anything else becomes
            // PROVIDE. The result differs in either case.
            return Value::createPrimitiveValue<PortAction>(type, now.getValue<PortAction>() == PortAction::PROVIDE
                                                                     ? PortAction::REQUEST
                                                                     : PortAction::PROVIDE);
        }
        if (name == u"corvane.analysis.ComputationSemantics") {
            return Value::createPrimitiveValue<ComputationSemantics>(
                type, now.getValue<ComputationSemantics>() == ComputationSemantics::DEPENDENT
                          ? ComputationSemantics::INDEPENDENT
                          : ComputationSemantics::DEPENDENT);
        }
        // A feature of a new plain type ends up here and fails the test. It then needs a case
        // above and one in reflectedText, whose last line would otherwise read it as
        // ComputationSemantics.
        ADD_FAILURE() << "no value for the type " << narrow(name);
        return Value();
    }

    // A value of a single feature that differs from what the element holds.
    Value otherValue(ModelElement const& element, meta::Property const& p) const {
        // For a reference each call creates a new element in the model, which cannot be the one
        // already held. Creating it is a change of the model in itself, so callers that look at
        // the history or at the last report have to mind when they call this.
        if (meta::Class const cls = classOf(p); cls.getImpl()) {
            return elementValue(makeConforming(cls));
        }
        return otherPlain(p, element->getPropertyValue(p, Tag::IN_MEMORY_ONLY));
    }

    // A value of another type than the feature's.
    Value wrongValue(meta::Property const& p) const {
        // A reference feature gets a real element of a class that does not conform, so the refusal
        // has to come from comparing classes and not merely from telling an element from a plain
        // value.
        if (meta::Class const cls = classOf(p); cls.getImpl()) {
            return elementValue(makeOther(cls));
        }
        // Text is the wrong value for the other plain types, but for a String feature it would be
        // accepted, so that one gets a Boolean.
        if (p->getType()->getQualifiedName() == u"String") {
            return Value::createPrimitiveValue<bool>(meta::Type(meta::MetaRegistry::getInstance()->getPrimitiveType(u"Boolean")),
                                                     true);
        }
        return text(u"text");
    }

    static Reading read(ModelElement const& element, meta::Property const& p) {
        // The flag is the first member of the aggregate. The three content members start empty,
        // and only the one that fits the feature is filled below.
        Reading r{element->hasPropertyValue(p, Tag::PUBLIC_ACCESS), {}, {}, {}};
        Value const value = element->getPropertyValue(p, Tag::IN_MEMORY_ONLY);
        // Plain collections are tested first. Their element type is not a class, so they would
        // otherwise fall through to the last branch and be stored as one collection value instead
        // of as their members.
        if (auto* const primitives = dynamic_cast<qm::zero::AbstractPrimitiveCollection*>(value.getCollection())) {
            r.values = primitives->getAllValues();
        } else if (classOf(p).getImpl()) {
            r.elements = held(element, p);
        } else if (p->getType()->getQualifiedName() == u"ZxArray") {
            // The number is stored instead of the pointer, since the copy put back by undo or redo
            // has another address and would look like a change.
            r.array = scalarIn(value.getValue<zxArray_tag*>());
        } else {
            r.values.push_back(value);
        }
        return r;
    }

    // The four-iterator form of std::equal also compares the lengths, so one list being the
    // beginning of the other is not enough.
    static bool same(Reading const& a, Reading const& b) {
        return a.present == b.present && a.elements == b.elements && a.array == b.array &&
               std::equal(a.values.begin(), a.values.end(), b.values.begin(), b.values.end(),
                          [](Value const& x, Value const& y) { return x.equals(y); });
    }

    // The record the framework keeps of the feature before it changes.
    static std::unique_ptr<Storage> save(ModelElement const& element, meta::Property const& p) {
        // createStorage hands over a raw pointer, and the unique_ptr takes ownership of it at
        // once.
        std::unique_ptr<Storage> storage(element->createStorage());
        // The index must not be negative. Derived features have no index of their own, and a
        // negative number would turn into a huge one in this cast.
        auto const index = static_cast<unsigned long>(p->getFeatureIndex());
        // The value is copied as it stands at this moment, so save() has to run before the change
        // whose old value the record should answer.
        element->copyValue(storage.get(), index);
        // Marks the feature as changed in the record, since a record also has slots for features
        // that a change did not touch.
        storage->setChanged(index);
        return storage;
    }

    bool reported(ModelElement const& element, meta::Property const& p) const {
        // Calling back() on an empty vector is undefined, so having no report at all is answered
        // first.
        if (reports.received.empty()) {
            return false;
        }
        // Looks at the latest report only. Call it directly after the change in question; a later
        // change of the model would put another report in that place.
        std::vector<meta::Property> const changed = reports.received.back()->getChangedProperties(element);
        return std::find(changed.begin(), changed.end(), p) != changed.end();
    }

    // Changes one feature of a new element of the class by reflection and returns what the change
    // reached (a target element for a reference feature).
    ModelElement change(ModelElement const& element, meta::Property const& p) {
        meta::Class const type = classOf(p);
        if (p->getKind() == qm::zero::ValueFlags::SINGLE) {
            // The new value, and with it any target element, is made before the write. The write
            // is then the last thing done to the model, so it is what the last report describes
            // and what one undo() takes back.
            Value const written = otherValue(element, p);
            element->setPropertyValue(p, written, Tag::PUBLIC_ACCESS);
            // Plain features return an empty element. Callers test it to skip the checks on the
            // far end and the container.
            return type.getImpl() ? written.getValue<ModelElement>() : ModelElement();
        }
        // Read with PUBLIC_ACCESS this is the element's live collection, so adding to it below
        // changes the element without any setPropertyValue.
        Value const live = element->getPropertyValue(p, Tag::PUBLIC_ACCESS);
        if (!type.getImpl()) {
            auto* const primitives = dynamic_cast<qm::zero::AbstractPrimitiveCollection*>(live.getCollection());
            // EXPECT is used because gtest's ASSERT macros return without a value and so do not
            // compile in a function that returns one.
            EXPECT_NE(primitives, nullptr);
            // Whatever the feature, the member added is the unsigned long 3. A plain collection of
            // another C++ type would need a case of its own.
            primitives->genericAdd(Value::createPrimitiveValue<unsigned long>(p->getType(), 3));
            return ModelElement();
        }
        ModelElement const target = makeConforming(type);
        // The key is set before the member is added, so the member is filed under "k1" from the
        // start. Set afterwards, the key would be the last change, and the report and the undo
        // checked by the callers would be about the key instead of the collection. The re-filing
        // test looks for "k1".
        if (meta::Property const key = p->getQualifiedBy(); key.getImpl()) {
            target->setPropertyValue(key, text(u"k1"), Tag::PUBLIC_ACCESS);
        }
        auto* const collection = dynamic_cast<qm::zero::ReferenceCollection*>(live.getCollection());
        EXPECT_NE(collection, nullptr);
        collection->genericAdd(target);
        return target;
    }
};

// The analysis package as the walk sees it: a class missing here or a class without a proxy
// maker would be walked by nobody.
TEST_F(Walk, TheRegistryHoldsEveryClassWithItsFeatures) {
    std::set<std::string> classes;
    for (meta::Class const& cls : analysisClasses()) {
        classes.insert(narrow(cls->getName()));
        // Abstract classes need no maker, as no element of theirs can be made. The other classes
        // have to be found in the table.
        EXPECT_TRUE(cls->isAbstract() || proxyMakers().count(cls.getImpl())) << narrow(cls->getName());
    }
    // Written out by hand on purpose: the tests take their classes from the registry, so a class
    // dropping out of it would just shorten the loops and leave them green.
    EXPECT_EQ(classes, (std::set<std::string>{"AnalysisPropertyDefinition", "ArchitectureInstance", "ConnectorInstance",
                                              "Instance", "InstanceModel", "ModelValueSet", "NodeInstance", "PortInstance",
                                              "PropertySetMapping", "PropertySetValue", "PropertyValue", "ValueSet"}));
    std::set<std::string> left;
    for (meta::Class const& cls : concreteClasses()) {
        for (meta::Property const& p : analysisFeatures(cls)) {
            if (LEFT_TO_THEIR_OWN_TESTS.count(nameOf(cls, p))) {
                left.insert(nameOf(cls, p));
            }
        }
    }
    // If the excluded feature were renamed or removed, its entry would exclude nothing without
    // anyone noticing. Comparing the names actually met with the whole list turns that into a
    // failure.
    EXPECT_EQ(left, LEFT_TO_THEIR_OWN_TESTS) << "each left-out feature exists";
}

// Each element answers each of its features (inherited ones too) by the feature's index, nothing
// past the last, and makes undo records of its class's size.
TEST_F(Walk, EveryElementAnswersEveryFeatureByItsIndex) {
    for (meta::Class const& cls : concreteClasses()) {
        SCOPED_TRACE(narrow(cls->getName()));
        ModelElement const element = make(cls);
        EXPECT_EQ(element->getMetaClass(), cls);
        // Uses getAllFeatures and not analysisFeatures, because the indexes run through all
        // features of the class, including those inherited from outside the analysis package.
        for (meta::Property const& p : cls->getAllFeatures()) {
            // Derived features report a negative index and cannot be asked for by one.
            if (p->getFeatureIndex() < 0) {
                continue;
            }
            SCOPED_TRACE(nameOf(cls, p));
            EXPECT_EQ(element->getPropertyByIndex(static_cast<unsigned long>(p->getFeatureIndex())), p);
        }
        // The indexes run from 0 to count - 1, so count itself is the first that must find
        // nothing.
        unsigned long const count = cls->getFeatureCount();
        EXPECT_FALSE(element->getPropertyByIndex(count).getImpl()) << "no feature past the last";
        std::unique_ptr<Storage> const storage(element->createStorage());
        std::unique_ptr<ModelElement::Impl::Changes> const changes(element->createChanges());
        EXPECT_EQ(storage->getFeatureCount(), count);
        // The changes object is expected to count one less than the storage: for a class with 12
        // features, 12 in the storage and 11 here.
        EXPECT_EQ(changes->getCount(), count - 1);
    }
}

// Per feature, on a new element: the change is read back (a single value equal to the one
// written, an element typed by its own class, a collection live with one member), the far end
// holds the element, a contained element has it as container, the report names the feature,
// the undo record answers the old value, undo gives the old reading back and redo the new.
TEST_F(Walk, EveryFeatureIsWrittenReportedUndoneAndRedone) {
    for (meta::Class const& cls : concreteClasses()) {
        for (meta::Property const& p : analysisFeatures(cls)) {
            if (LEFT_TO_THEIR_OWN_TESTS.count(nameOf(cls, p))) {
                continue;
            }
            SCOPED_TRACE(nameOf(cls, p));
            // A new element for each feature keeps the steps apart: what was read before is the
            // untouched state, and a collection starts empty.
            ModelElement const element = make(cls);
            bool const single = p->getKind() == qm::zero::ValueFlags::SINGLE;
            Reading const before = read(element, p);
            Value const oldValue = element->getPropertyValue(p, Tag::IN_MEMORY_ONLY);
            // Taken before the change, as it has to hold the old value. The model's own undo
            // history is not involved; this record is compared by hand further down.
            std::unique_ptr<Storage> const record = save(element, p);

            // Making the element above has already been able to send reports, so the count is
            // taken just before the change and only growth after it is tested.
            std::size_t const reportsBefore = reports.received.size();
            ModelElement const target = change(element, p);
            EXPECT_GT(reports.received.size(), reportsBefore);
            Reading const after = read(element, p);
            // Fatal, because the checks after it mean nothing if the feature did not move: undo
            // would trivially match. It ends the whole test and not just this feature, so later
            // features are not walked.
            ASSERT_FALSE(same(after, before)) << "the change changed nothing";
            EXPECT_TRUE(after.present);
            // Must stay ahead of undo and redo, since reported() looks at the latest report only.
            EXPECT_TRUE(reported(element, p)) << "the report names the feature";

            if (single) {
                Value const now = element->getPropertyValue(p, Tag::PUBLIC_ACCESS);
                // The target is set for reference features alone; plain ones take the other branch
                // or need no check of their own, as the reading has already been compared.
                if (target) {
                    EXPECT_EQ(now.getValue<ModelElement>().getImpl(), target.getImpl());
                    EXPECT_EQ(now.getType(), meta::Type(target->getMetaClass())) << "typed by the element's class";
                } else if (p->getType()->getQualifiedName() == u"ZxArray") {
                    // The pointer must differ while the number stays the same. If the element kept
                    // the caller's array, freeing that array would leave the feature dangling.
                    EXPECT_NE(now.getValue<zxArray_tag*>(), array.array) << "the element keeps a copy of its own";
                    EXPECT_EQ(scalarIn(now.getValue<zxArray_tag*>()), 4.5);
                }
                EXPECT_TRUE(record->getOldValue(p, Tag::IN_MEMORY_ONLY).equals(oldValue)) << "the record's old value";
            } else {
                // Both ways of reading must give the same live collection, bound to this element
                // and this feature. With a detached copy, an addition by the caller would be lost.
                for (Tag const* tag : {&Tag::IN_MEMORY_ONLY, &Tag::PUBLIC_ACCESS}) {
                    Value const live = element->getPropertyValue(p, *tag);
                    if (auto* const collection = dynamic_cast<qm::zero::ReferenceCollection*>(live.getCollection())) {
                        EXPECT_EQ(collection->getCollectionProperty(), p);
                        EXPECT_EQ(collection->getOwner(), element.getImpl());
                        // A new element starts with an empty collection and change() adds one
                        // member, hence exactly one.
                        EXPECT_EQ(collection->getAllValues().size(), 1u);
                    } else {
                        // The cast also fails for a plain collection, which is fine. This check
                        // makes sure a reference feature cannot slip into this branch and go
                        // untested.
                        EXPECT_FALSE(classOf(p).getImpl()) << "a reference collection is read as one";
                    }
                }
                Value const old = record->getOldValue(p, Tag::IN_MEMORY_ONLY);
                // Plain collections fail the cast and are left out here. For references the saved
                // collection must still be empty although the live one has a member by now, which
                // shows that the record does not share it.
                if (auto* const saved = dynamic_cast<qm::zero::ReferenceCollection*>(old.getCollection())) {
                    EXPECT_TRUE(saved->getAllValues().empty()) << "the record's old members";
                    // With an owner, the saved copy would act on the element when touched; the old
                    // members must be readable without that.
                    EXPECT_EQ(saved->getOwner(), nullptr) << "a detached copy";
                }
            }
            meta::Property const opposite = p->getOpposite();
            // A reference without an opposite has no far end to look at. Where there is one,
            // writing this side must have set the other, although the test never touches it.
            if (target && opposite.getImpl()) {
                EXPECT_TRUE(holds(target, opposite, element)) << "the far end holds the element";
            }
            if (target && p->isContainment()) {
                EXPECT_EQ(target->container().getImpl(), element.getImpl());
            }

            // One step must take back the whole change, both ends included. The target was made
            // before the write, so it stays in existence and can still be asked.
            model->undo();
            EXPECT_TRUE(same(read(element, p), before)) << "undo";
            if (target && opposite.getImpl()) {
                EXPECT_FALSE(holds(target, opposite, element)) << "undo lets go of the far end";
            }
            // Follows the undo with nothing but reads in between, so the step just undone is the
            // one redone. The reading compares elements by identity, so the same target has to
            // come back and not a copy.
            model->redo();
            EXPECT_TRUE(same(read(element, p), after)) << "redo";
            if (target && opposite.getImpl()) {
                EXPECT_TRUE(holds(target, opposite, element)) << "redo";
            }
        }
    }
}

// A member of a keyed collection renamed by reflection is found under its new key only, and undo
// files it under the old one again.
TEST_F(Walk, EveryKeyedCollectionReFilesARenamedMember) {
    for (meta::Class const& cls : concreteClasses()) {
        for (meta::Property const& p : analysisFeatures(cls)) {
            meta::Property const key = p->getQualifiedBy();
            // The features with a qualifying key are the keyed collections; the others have
            // nothing to file by.
            if (!key.getImpl()) {
                continue;
            }
            SCOPED_TRACE(nameOf(cls, p));
            ModelElement const element = make(cls);
            // change() has given the member the key "k1" before adding it.
            ModelElement const member = change(element, p);
            // The collection is fetched anew on each call, so every lookup below sees the state
            // after the step just taken.
            auto const generic = [&] {
                Value const live = element->getPropertyValue(p, Tag::PUBLIC_ACCESS);
                return dynamic_cast<qm::zero::ReferenceCollection*>(live.getCollection())->getGenericInterface();
            };
            // A map has at most one element under a key and a multimap any number. Both answers
            // are put into a vector, so one comparison serves both kinds, and an empty vector
            // means that nothing is filed there.
            auto const filedUnder = [&](std::u16string const& k) -> std::vector<ModelElement::Impl*> {
                std::vector<ModelElement::Impl*> out;
                if (auto const* map = dynamic_cast<qm::zero::GenericMapInterface const*>(generic())) {
                    if (ModelElement const found = map->genericGet(text(k))) {
                        out.push_back(found.getImpl());
                    }
                } else if (auto const* multimap = dynamic_cast<qm::zero::GenericMultimapInterface const*>(generic())) {
                    for (ModelElement const& found : multimap->genericGet(text(k))) {
                        out.push_back(found.getImpl());
                    }
                } else {
                    ADD_FAILURE() << "a keyed feature without a keyed collection";
                }
                return out;
            };
            using Impls = std::vector<ModelElement::Impl*>;
            EXPECT_EQ(filedUnder(u"k1"), Impls{member.getImpl()});
            // The rename goes through the member and not through the collection, so the owner's
            // collection has to learn of it by itself.
            member->setPropertyValue(key, text(u"k2"), Tag::PUBLIC_ACCESS);
            EXPECT_EQ(filedUnder(u"k2"), Impls{member.getImpl()});
            // Without this check, a member filed under the new key but left behind under the old
            // one would go unnoticed.
            EXPECT_EQ(filedUnder(u"k1"), Impls{});
            // Takes back the rename alone. The adding was an earlier step, so the member is still
            // in the collection and must be found under "k1".
            model->undo();
            EXPECT_EQ(filedUnder(u"k1"), Impls{member.getImpl()});
            EXPECT_EQ(filedUnder(u"k2"), Impls{});
        }
    }
}

// A value of another type is refused with its message and changes nothing, not even the history.
TEST_F(Walk, AValueOfTheWrongTypeIsRefusedAndChangesNothing) {
    for (meta::Class const& cls : concreteClasses()) {
        for (meta::Property const& p : analysisFeatures(cls)) {
            // Collections are changed through their own interface, as change() does, and not by
            // setting the feature, so only single features are walked here.
            if (p->getKind() != qm::zero::ValueFlags::SINGLE || LEFT_TO_THEIR_OWN_TESTS.count(nameOf(cls, p))) {
                continue;
            }
            SCOPED_TRACE(nameOf(cls, p));
            ModelElement const element = make(cls);
            // Made before the depth is read: for a reference it creates an element, which must not
            // be counted as a trace of the refused write.
            Value const wrong = wrongValue(p);
            Reading const before = read(element, p);
            std::size_t const steps = model->getUndoDepth();
            EXPECT_EQ(keyRaisedBy([&] { element->setPropertyValue(p, wrong, Tag::PUBLIC_ACCESS); }),
                      "CannotCastIncompatibleTypes");
            // The exception alone would not show that the old value survived, as a write could
            // fail halfway. The reading covers the value, and the depth below the history.
            EXPECT_TRUE(same(read(element, p), before));
            EXPECT_EQ(model->getUndoDepth(), steps);
        }
    }
}

// What a typed accessor of the feature reads, as text: an element by its address, a collection
// by its number of members.
using TypedRead = std::function<std::string(ModelElement::Impl&)>;

// Printing the address makes equal text mean the same object. A null element gives "0", which
// matches an empty reference on the other side.
std::string textOf(ModelElement::Impl const* element) { return std::to_string(reinterpret_cast<std::uintptr_t>(element)); }
// Spelled like the default values in the registry, since the test of the defaults compares the two
// as text.
std::string textOf(bool value) { return value ? "true" : "false"; }
std::string textOf(std::u16string const& value) { return narrow(value); }
// An array by its address: reflection hands out the element's own copy, not another one.
std::string textOf(zxArray_tag const* array) { return std::to_string(reinterpret_cast<std::uintptr_t>(array)); }
// Small integers and enumerations are cast to long by the callers. An unsigned char would
// otherwise convert equally well to bool and to long, and the call would be ambiguous.
std::string textOf(long value) { return std::to_string(value); }
// Takes the typed handles the accessors return. A raw pointer has no getImpl() member, so the
// constraint sends it to the overloads above.
template <class H>
std::string textOf(H const& handle) requires requires { handle.getImpl(); } {
    // The cast to the common base matters for the address: a typed accessor gives a pointer to a
    // derived impl, and both sides must print the address of the same base object to be
    // comparable.
    return textOf(static_cast<ModelElement::Impl const*>(handle.getImpl()));
}

template <class X, class Get>
TypedRead typed(Get get) {
    // A dynamic_cast to a reference throws std::bad_cast if the element is not an X, so a row
    // under the wrong owner fails loudly. For Instance it accepts an element of any subclass.
    return [get](ModelElement::Impl& element) { return get(dynamic_cast<typename X::Impl&>(element)); };
}

// The same reading by reflection.
std::string reflectedText(ModelElement const& element, meta::Property const& p) {
    Value const value = element->getPropertyValue(p, Tag::PUBLIC_ACCESS);
    // A collection is reduced to its size here as in countOf, so the two texts agree.
    if (p->getKind() != qm::zero::ValueFlags::SINGLE) {
        if (auto* const primitives = dynamic_cast<qm::zero::AbstractPrimitiveCollection*>(value.getCollection())) {
            return std::to_string(primitives->getAllValues().size());
        }
        return std::to_string(dynamic_cast<qm::zero::ReferenceCollection*>(value.getCollection())->getAllValues().size());
    }
    if (classOf(p).getImpl()) {
        return textOf(value.getValue<ModelElement>());
    }
    // The cases must print just as the typed accessor rows do, as the two texts are compared
    // directly.
    std::u16string const type = p->getType()->getQualifiedName();
    if (type == u"Boolean") {
        return textOf(value.getValue<bool>());
    }
    if (type == u"String") {
        return textOf(value.getValue<std::u16string>());
    }
    if (type == u"ZxArray") {
        return textOf(value.getValue<zxArray_tag*>());
    }
    if (type == u"Integer64") {
        return textOf(value.getValue<long>());
    }
    if (type == u"UInteger8") {
        return textOf(static_cast<long>(value.getValue<unsigned char>()));
    }
    if (type == u"corvane.architecture.model.core.PortAction") {
        return textOf(static_cast<long>(value.getValue<PortAction>()));
    }
    // Reached by every type not named above, so a new plain type needs its own case before this
    // line.
    return textOf(static_cast<long>(value.getValue<ComputationSemantics>()));
}

template <class C>
std::string countOf(C const& collection) {
    return std::to_string(collection.size());
}

// Each feature by the owner that declares it; a subclass inherits the row.
std::map<std::string, TypedRead> const& typedReads() {
    using I = Instance;
    // The key is the declaring class and the feature's registry name, which may differ from the
    // accessor's: "InstanceModel.p_Name" is read by getName(). Features declared by Instance have
    // one row that serves all subclasses. The row for "Instance.current" reads the field directly
    // through a member pointer. A new feature needs a row, or the accessor test stops at it.
    static std::map<std::string, TypedRead> const reads = {
        {"AnalysisPropertyDefinition.semantics",
         typed<AnalysisPropertyDefinition>([](auto& e) { return textOf(static_cast<long>(e.getSemantics())); })},
        {"ArchitectureInstance.analysisCount", typed<ArchitectureInstance>([](auto& e) { return textOf(e.getAnalysisCount()); })},
        {"ArchitectureInstance.analysisFunctionName",
         typed<ArchitectureInstance>([](auto& e) { return textOf(e.getAnalysisFunctionName()); })},
        {"ArchitectureInstance.direction",
         typed<ArchitectureInstance>([](auto& e) { return textOf(static_cast<long>(e.getDirection())); })},
        {"ArchitectureInstance.arguments", typed<ArchitectureInstance>([](auto& e) { return textOf(e.getArguments()); })},
        {"ArchitectureInstance.root", typed<ArchitectureInstance>([](auto& e) { return textOf(e.getRoot()); })},
        {"ArchitectureInstance.specificationProxy",
         typed<ArchitectureInstance>([](auto& e) { return textOf(e.getSpecificationProxy()); })},
        {"ConnectorInstance.source", typed<ConnectorInstance>([](auto& e) { return textOf(e.getSource()); })},
        {"ConnectorInstance.dest", typed<ConnectorInstance>([](auto& e) { return textOf(e.getDest()); })},
        {"ConnectorInstance.parent", typed<ConnectorInstance>([](auto& e) { return textOf(e.getParent()); })},
        {"ConnectorInstance.specificationProxy",
         typed<ConnectorInstance>([](auto& e) { return textOf(e.getSpecificationProxy()); })},
        {"Instance.current", typed<I>([](auto& e) { return textOf(e.*Instance::Impl::Features::Current::field); })},
        {"Instance.propertyValues", typed<I>([](auto& e) { return countOf(e.getPropertyValues()); })},
        {"Instance.instanceModel", typed<I>([](auto& e) { return textOf(e.getInstanceModel()); })},
        {"Instance.sourceInstances", typed<I>([](auto& e) { return countOf(e.getSourceInstances()); })},
        {"InstanceModel.immediateUpdate", typed<InstanceModel>([](auto& e) { return textOf(e.getImmediateUpdate()); })},
        {"InstanceModel.isStrict", typed<InstanceModel>([](auto& e) { return textOf(e.getIsStrict()); })},
        {"InstanceModel.normalizeUnits", typed<InstanceModel>([](auto& e) { return textOf(e.getNormalizeUnits()); })},
        {"InstanceModel.instances", typed<InstanceModel>([](auto& e) { return countOf(e.getInstances()); })},
        {"InstanceModel.modelValueSets", typed<InstanceModel>([](auto& e) { return countOf(e.getModelValueSets()); })},
        {"InstanceModel.mapping", typed<InstanceModel>([](auto& e) { return countOf(e.getMapping()); })},
        {"InstanceModel.p_Name", typed<InstanceModel>([](auto& e) { return textOf(e.getName()); })},
        {"InstanceModel.cachedWrapper", typed<InstanceModel>([](auto& e) { return textOf(e.getCachedWrapper()); })},
        {"ModelValueSet.valueSets", typed<ModelValueSet>([](auto& e) { return countOf(e.getValueSets()); })},
        {"ModelValueSet.instanceModel", typed<ModelValueSet>([](auto& e) { return textOf(e.getInstanceModel()); })},
        {"NodeInstance.connectors", typed<NodeInstance>([](auto& e) { return countOf(e.getConnectors()); })},
        {"NodeInstance.ports", typed<NodeInstance>([](auto& e) { return countOf(e.getPorts()); })},
        {"NodeInstance.children", typed<NodeInstance>([](auto& e) { return countOf(e.getChildren()); })},
        {"NodeInstance.parent", typed<NodeInstance>([](auto& e) { return textOf(e.getParent()); })},
        {"NodeInstance.specificationProxy", typed<NodeInstance>([](auto& e) { return textOf(e.getSpecificationProxy()); })},
        {"NodeInstance.architectureProxy", typed<NodeInstance>([](auto& e) { return textOf(e.getArchitectureProxy()); })},
        {"PortInstance.Action", typed<PortInstance>([](auto& e) { return textOf(static_cast<long>(e.getAction())); })},
        {"PortInstance.outgoing", typed<PortInstance>([](auto& e) { return countOf(e.getOutgoing()); })},
        {"PortInstance.incoming", typed<PortInstance>([](auto& e) { return countOf(e.getIncoming()); })},
        {"PortInstance.parent", typed<PortInstance>([](auto& e) { return textOf(e.getParent()); })},
        {"PortInstance.specificationProxy", typed<PortInstance>([](auto& e) { return textOf(e.getSpecificationProxy()); })},
        {"PropertySetMapping.instanceModel", typed<PropertySetMapping>([](auto& e) { return textOf(e.getInstanceModel()); })},
        {"PropertySetMapping.usages", typed<PropertySetMapping>([](auto& e) { return countOf(e.getUsages()); })},
        {"PropertySetValue.values", typed<PropertySetValue>([](auto& e) { return countOf(e.getValues()); })},
        {"PropertyValue.current", typed<PropertyValue>([](auto& e) { return textOf(e.getCurrent()); })},
        {"PropertyValue.parent", typed<PropertyValue>([](auto& e) { return textOf(e.getParent()); })},
        {"PropertyValue.readOnly", typed<PropertyValue>([](auto& e) { return textOf(e.getReadOnly()); })},
        {"PropertyValue.isDirty", typed<PropertyValue>([](auto& e) { return textOf(e.getIsDirty()); })},
        {"PropertyValue.cachedValue", typed<PropertyValue>([](auto& e) { return textOf(e.getCachedValue()); })},
        {"PropertyValue.value", typed<PropertyValue>([](auto& e) { return textOf(e.getValue()); })},
        {"PropertyValue.units", typed<PropertyValue>([](auto& e) { return textOf(e.getUnits()); })},
        {"PropertyValue.dimensions", typed<PropertyValue>([](auto& e) { return countOf(e.getDimensions()); })},
        {"PropertyValue.propertyUsageProxy", typed<PropertyValue>([](auto& e) { return textOf(e.getPropertyUsageProxy()); })},
        {"PropertyValue.definition", typed<PropertyValue>([](auto& e) { return textOf(e.getDefinition()); })},
        {"ValueSet.values", typed<ValueSet>([](auto& e) { return countOf(e.getValues()); })},
        {"ValueSet.parentSet", typed<ValueSet>([](auto& e) { return textOf(e.getParentSet()); })},
        {"ValueSet.parentSetUUID", typed<ValueSet>([](auto& e) { return textOf(e.getParentSetUUID()); })},
        {"ValueSet.instance", typed<ValueSet>([](auto& e) { return textOf(e.getInstance()); })},
    };
    return reads;
}

// A new element holds its plain single features and no reference, no collection and no host
// array; a plain feature reads its default (the enumerations their literal's number), one without
// a default reads empty or zero.
TEST_F(Walk, ANewElementHoldsItsPlainFeaturesWithTheirDefaults) {
    for (meta::Class const& cls : concreteClasses()) {
        // One element serves all features of the class, because this test only reads.
        ModelElement const element = make(cls);
        for (meta::Property const& p : analysisFeatures(cls)) {
            if (LEFT_TO_THEIR_OWN_TESTS.count(nameOf(cls, p))) {
                continue;
            }
            SCOPED_TRACE(nameOf(cls, p));
            std::u16string const type = p->getType()->getQualifiedName();
            bool const plain = p->getKind() == qm::zero::ValueFlags::SINGLE && !classOf(p).getImpl() && type != u"ZxArray";
            // Tests both directions: plain single features must be present from the start, and
            // references, collections and host arrays must be absent.
            EXPECT_EQ(element->hasPropertyValue(p, Tag::PUBLIC_ACCESS), plain);
            if (!plain) {
                continue;
            }
            // The registry holds defaults as text. Without one, a String is expected to read ""
            // and any other type "0". A Boolean reads as "true" or "false", so it relies on having
            // a default in the registry.
            std::string expected = narrow(p->getDefaultValue().value_or(type == u"String" ? u"" : u"0"));
            // The default of an enumeration is the name of a literal, while reflectedText prints
            // the number, so the name is translated first. value() has no fallback, so an
            // enumeration feature here must have a default.
            if (meta::Enum const literals(p->getType()); literals.getImpl()) {
                expected = std::to_string(literals->getLiteralByName(p->getDefaultValue().value())->getValue());
            }
            EXPECT_EQ(reflectedText(element, p), expected);
        }
    }
}

// After a change by reflection the class's typed accessor reads what reflection reads; every
// feature of every class has its accessor here.
TEST_F(Walk, TypedAccessorsReadWhatReflectionWrote) {
    for (meta::Class const& cls : concreteClasses()) {
        for (meta::Property const& p : analysisFeatures(cls)) {
            if (LEFT_TO_THEIR_OWN_TESTS.count(nameOf(cls, p))) {
                continue;
            }
            SCOPED_TRACE(nameOf(cls, p));
            // Looked up by the owning type and not by the walked class, since the table has its
            // rows under the declaring class.
            auto const found = typedReads().find(nameOf(p->getOwningType(), p));
            ASSERT_NE(found, typedReads().end()) << "a feature without its typed accessor here";
            ModelElement const element = make(cls);
            // Read twice on purpose. On a new element many features share the same default, so an
            // accessor reading the wrong feature could still agree here; after the change below
            // only the right one does.
            EXPECT_EQ(found->second(*element.getImpl()), reflectedText(element, p)) << "a new element";
            change(element, p);
            EXPECT_EQ(found->second(*element.getImpl()), reflectedText(element, p)) << "after the change";
        }
    }
}

// A proxy refuses every change of a single feature, also to the value it holds already.
TEST_F(Walk, AProxyRefusesEveryChange) {
    // A second model, so that the proxies stand in another model than the elements they refer to.
    Model const away = Model::create(u"away");
    for (meta::Class const& cls : concreteClasses()) {
        SCOPED_TRACE(narrow(cls->getName()));
        // The maker is found by the class that also makes the element, as the unchecked cast
        // inside it requires.
        ModelElement const stand = proxyMakers().at(cls.getImpl())(away, make(cls));
        ASSERT_TRUE(stand->isProxy());
        for (meta::Property const& p : analysisFeatures(cls)) {
            if (p->getKind() != qm::zero::ValueFlags::SINGLE || LEFT_TO_THEIR_OWN_TESTS.count(nameOf(cls, p))) {
                continue;
            }
            SCOPED_TRACE(nameOf(cls, p));
            // Writing back the value already held catches a setter that compares first and returns
            // early when nothing would change: it would raise nothing. Reading in memory only
            // leaves the proxy unresolved.
            Value const same = stand->getPropertyValue(p, Tag::IN_MEMORY_ONLY);
            EXPECT_EQ(keyRaisedBy([&] { stand->setPropertyValue(p, same, Tag::PUBLIC_ACCESS); }), "CannotModifyProxy");
            EXPECT_EQ(keyRaisedBy([&] { stand->setPropertyValue(p, otherValue(stand, p), Tag::PUBLIC_ACCESS); }),
                      "CannotModifyProxy");
        }
    }
}


// A proxy refuses its collections and the changes made through its typed members, also while
// resolution is held back.
TEST_F(Walk, AProxyRefusesItsCollectionsThroughItsAccessors) {
    Model const away = Model::create(u"away");
    InstanceModel const modelStand = proxyOf(away, owner);
    ModelValueSet const listStand = proxyOf(away, ModelValueSet::create(model));
    PropertySetMapping const mapStand = proxyOf(away, PropertySetMapping::create(model));
    ValueSet const setStand = proxyOf(away, ValueSet::create(model));
    NodeInstance const nodeStand = proxyOf(away, node(u"n"));
    PortInstance const portStand = proxyOf(away, PortInstance::create(model));
    PropertySetValue const setValueStand = proxyOf(away, setValue(u"s"));
    // The array and the builder below are locals because the table's functions capture by
    // reference; both have to live until the loop is done.
    HostArray const wrapper(1.0);
    PropertyValue::Builder child(away);
    // Pairs a call with the name shown when it fails. The rows mix plain getters, Mutable getters,
    // setters and a create call, since even a getter that hands out a live collection would open a
    // way to change the proxy.
    struct Call {
        char const* what;
        std::function<void()> call;
    } const calls[] = {
        {"InstanceModel.instances", [&] { modelStand->getInstances(); }},
        {"InstanceModel.modelValueSets", [&] { modelStand->getModelValueSetsMutable(); }},
        {"InstanceModel.mapping", [&] { modelStand->getMapping(); }},
        {"InstanceModel.setName", [&] { modelStand->setName(u"x"); }},
        {"InstanceModel.setCachedWrapper", [&] { modelStand->setCachedWrapper(wrapper.array); }},
        {"ModelValueSet.valueSets", [&] { listStand->getValueSets(); }},
        {"PropertySetMapping.usages", [&] { mapStand->getUsages(); }},
        {"ValueSet.values", [&] { setStand->getValues(); }},
        {"NodeInstance.children", [&] { nodeStand->getChildren(); }},
        {"NodeInstance.ports", [&] { nodeStand->getPortsMutable(); }},
        {"NodeInstance.connectors", [&] { nodeStand->getConnectors(); }},
        {"NodeInstance.propertyValues", [&] { nodeStand->getPropertyValues(); }},
        {"NodeInstance.sourceInstances", [&] { nodeStand->getSourceInstances(); }},
        {"PortInstance.outgoing", [&] { portStand->getOutgoing(); }},
        {"PortInstance.incoming", [&] { portStand->getIncomingMutable(); }},
        {"PropertySetValue.values", [&] { setValueStand->getValues(); }},
        {"PropertySetValue.createIntoValues",
         [&] { setValueStand->createIntoValues(PropertyValue::BuilderWrapper(child), {}); }},
    };
    // The first round runs with resolution as usual, the second while it is held back, so the
    // refusal cannot depend on the proxy having been resolved.
    for (bool const held : {false, true}) {
        if (held) {
            away->raiseResolutionHold();
        }
        for (Call const& c : calls) {
            SCOPED_TRACE(c.what);
            // EXPECT does not leave the loop on a failure, so the hold raised above is lowered
            // again in any case and the remaining rows still run.
            EXPECT_EQ(keyRaisedBy(c.call), "CannotModifyProxy") << (held ? "while resolution is held back" : "");
        }
        if (held) {
            away->lowerResolutionHold();
        }
    }
}

} // namespace

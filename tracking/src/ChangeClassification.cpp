// Turning a completed change set of a watched specification model into pending changes: which
// instances a change concerns and why. Changed elements are matched to instances only through the
// listener's map, so the work grows with the changed elements and their instances, never with the
// size of the specification.

#include "corvane/analysis/ModelListener.hpp"

#include "corvane/analysis/SpecificationListener.hpp"

#include <corvane/architecture/model/design/Architecture.hpp>
#include <corvane/architecture/model/design/BaseComponent.hpp>
#include <corvane/architecture/model/design/ComponentPort.hpp>
#include <corvane/architecture/model/design/Port.hpp>
#include <corvane/architecture/model/design/VariantComponent.hpp>
#include <corvane/internal/Prototypable.hpp>
#include <corvane/property/PropertySetUsage.hpp>
#include <corvane/property/PropertyUsage.hpp>
#include <corvane/property/Value.hpp>
#include <corvane/property/ValueTable.hpp>
#include <corvane/property/ValueTableEntry.hpp>
#include <zx/zx.hpp>

#include <string_view>

namespace corvane::analysis {

namespace {

namespace design = architecture::model::design;
using qm::zero::ModelElement;
using qm::zero::ReportData;

// The element as an X when its metaclass conforms to X's, else an empty handle.
template <class X>
X ofClass(ModelElement const& element) {
    if (element.getImpl() == nullptr) {
        return X();
    }
    qm::zero::meta::Class const metaClass = element->getMetaClass();
    if (metaClass.getImpl() == nullptr || !metaClass->conformsTo(X::metaClass())) {
        return X();
    }
    return X::from(element);
}

bool named(qm::zero::meta::Property const& property, std::u16string_view name) {
    return property.getImpl() != nullptr && property->getName() == name;
}

bool anyNamed(std::vector<qm::zero::meta::Property> const& properties, std::u16string_view name) {
    for (qm::zero::meta::Property const& property : properties) {
        if (named(property, name)) {
            return true;
        }
    }
    return false;
}

// What a value-table entry says: whose value it is, for which property of which set.
struct EntryTarget {
    ModelElement owner;
    property::PropertyUsage usage;
    property::PropertySetUsage set;

    std::u16string key() const { return set->getP_Name() + u'.' + usage->getP_Name(); }
};

// Empty when the entry lies in no table, or the table names no property of a set: then no
// instance can hold the value.
bool targetOf(property::ValueTableEntry const& entry, EntryTarget& target) {
    property::ValueTable const table = entry->getP_Table();
    if (!table) {
        return false;
    }
    target.usage = table->getP_PropertyUsage();
    if (!target.usage) {
        return false;
    }
    target.set = target.usage->getPropertySet();
    if (!target.set) {
        return false;
    }
    target.owner = entry->getP_Element();
    return true;
}

// Whether a new cached array of a value is news for the instance: an empty or missing array
// always is; otherwise only when the instance has the value and holds a different array for it.
// An instance that is gone has no values.
bool valueRecordDue(Instance const& instance, std::u16string const& key, zxArray_tag const* array) {
    if (array == nullptr || zxIsEmpty(array)) {
        return true;
    }
    if (!instance || !instance->hasValue(key)) {
        return false;
    }
    zxArray_tag const* const held = instance->getCachedValue(key);
    return held == nullptr || !zxAreMatricesEqual(array, held);
}

void appendFor(SpecificationListener const& listener, ModelElement const& key, PendingChanges& pending,
               std::u16string const& label, corvane::internal::NamedElement const& element, std::uint8_t flags) {
    for (Instance const& instance : listener.instancesFor(key)) {
        pending.push_back(PendingChange{instance, label, element, flags});
    }
}

void appendValueRecords(SpecificationListener const& listener, EntryTarget const& target, zxArray_tag const* array,
                        std::uint8_t flags, PendingChanges& pending) {
    std::u16string const key = target.key();
    for (Instance const& instance : listener.instancesFor(target.owner)) {
        if (valueRecordDue(instance, key, array)) {
            pending.push_back(PendingChange{instance, target.set->getP_Name(), target.usage, flags});
        }
    }
}

// A changed "cachedValue" or "units" of a value held by a value-table entry.
void classifyValue(SpecificationListener const& listener, ReportData const& report, property::Value const& value,
                   PendingChanges& pending) {
    std::uint8_t flags = 0;
    zxArray_tag const* array = nullptr;
    for (qm::zero::meta::Property const& property : report.getChangedProperties(value)) {
        if (named(property, u"cachedValue")) {
            flags |= PendingChange::CACHED_VALUE_CHANGED;
            array = value->getCachedValue();
        } else if (named(property, u"units")) {
            flags |= PendingChange::UNITS_CHANGED;
        }
    }
    if (flags == 0) {
        return;
    }
    ModelElement const container = value->container();
    property::ValueTableEntry const entry = ofClass<property::ValueTableEntry>(container);
    EntryTarget target;
    if (!entry || !targetOf(entry, target)) {
        return;
    }
    appendValueRecords(listener, target, array, flags, pending);
}

// A renamed or re-linked component: the records go to the instances of the architecture it
// stands for, or for a variant to those of each alternative's architecture.
void classifyComponent(SpecificationListener& listener, ReportData const& report, design::BaseComponent const& component,
                       PendingChanges& pending) {
    std::u16string tag;
    for (qm::zero::meta::Property const& property : report.getChangedProperties(component)) {
        if (named(property, u"p_Name")) {
            tag = u"#N";
            break;
        }
        if (named(property, u"p_ArchitectureProxy")) {
            tag = u"#I";
            break;
        }
    }
    if (tag.empty()) {
        return;
    }
    if (tag == u"#N") {
        // An alternative of a variant is renamed within the variant: nothing the instances show.
        design::Architecture const parent = component->getContainingArchitecture();
        design::BaseComponent const holder = parent ? parent->getOwningComponent() : design::BaseComponent();
        if (holder && ofClass<design::VariantComponent>(holder)) {
            return;
        }
    }
    design::Architecture const architecture = component->getArchitecture();
    if (tag == u"#I" && architecture) {
        listener.createListener(architecture);
        listener.startListener(architecture);
    }
    if (!architecture) {
        // Stands for nothing (or for an architecture out of reach): no instance is filed under it.
        return;
    }
    if (ofClass<design::VariantComponent>(component)) {
        for (design::BaseComponent const& alternative : architecture->getComponents()) {
            design::Architecture const own = alternative->getArchitecture();
            if (own) {
                appendFor(listener, own, pending, tag, component, 0);
            }
        }
        return;
    }
    appendFor(listener, architecture, pending, tag, component, 0);
}

} // namespace

void ModelListener::collectChanges(ReportData const& report, PendingChanges& pending) {
    SpecificationListener& listener = *m_owner;
    for (ModelElement const& created : report.getCreatedElements()) {
        property::ValueTableEntry const entry = ofClass<property::ValueTableEntry>(created);
        EntryTarget target;
        if (!entry || !targetOf(entry, target)) {
            continue;
        }
        property::Value const value = entry->getP_Value();
        zxArray_tag const* const array = value ? value->getCachedValue() : nullptr;
        appendValueRecords(listener, target, array, PendingChange::CACHED_VALUE_CHANGED, pending);
    }
    for (ModelElement const& deleted : report.getDeletedElements()) {
        if (deleted.getImpl() == nullptr) {
            continue;
        }
        appendFor(listener, deleted, pending, u"#D", corvane::internal::NamedElement(), 0);
        // Whatever the report then does with the instances, the element is gone for good.
        listener.eraseSpecification(deleted);
    }
    for (ModelElement const& modified : report.getModifiedElements()) {
        if (modified.getImpl() != nullptr) {
            classifyChange(*this, report, pending, modified);
        }
    }
}

void ModelListener::classifyChange(ModelListener& modelListener, ReportData const& report, PendingChanges& pending,
                                   ModelElement const& element) {
    SpecificationListener& listener = *modelListener.m_owner;
    if (property::Value const value = ofClass<property::Value>(element)) {
        classifyValue(listener, report, value, pending);
        return;
    }
    corvane::internal::Prototypable const prototypable = ofClass<corvane::internal::Prototypable>(element);
    if (!prototypable) {
        return;
    }
    std::vector<qm::zero::meta::Property> const changed = report.getChangedProperties(element);
    ArchitectureInstance const& owner = listener.getArchitectureInstance();
    if (prototypable->isStereotypable() && owner && owner->getIsStrict() && anyNamed(changed, u"p_PropertySets")) {
        appendFor(listener, element, pending, std::u16string(), corvane::internal::NamedElement(), 0);
        return;
    }
    if (ofClass<design::Architecture>(element)) {
        for (qm::zero::meta::Property const& property : changed) {
            if (named(property, u"p_Components") || named(property, u"p_Ports") || named(property, u"p_Connectors")) {
                appendFor(listener, element, pending, std::u16string(), corvane::internal::NamedElement(), 0);
            }
        }
        return;
    }
    if (design::BaseComponent const component = ofClass<design::BaseComponent>(element)) {
        classifyComponent(listener, report, component, pending);
        return;
    }
    if (design::Port const port = ofClass<design::Port>(element)) {
        if (!anyNamed(changed, u"p_Name")) {
            return;
        }
        design::ComponentPort const componentPort = ofClass<design::ComponentPort>(port);
        ModelElement const key = componentPort ? ModelElement(componentPort->getArchitecturePort()) : ModelElement(port);
        appendFor(listener, key, pending, u"#N", port, 0);
    }
}

} // namespace corvane::analysis

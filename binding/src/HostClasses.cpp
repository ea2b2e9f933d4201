// The package's host classes as tables, one section per class: the rows name the metamodel's
// features and operations and add what is the binding's own (members, host types, method objects).

#include "Records.hpp"

#include "corvane/analysis/zi/HostClass.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/ModelValueSet.hpp"
#include "corvane/analysis/PortInstance.hpp"
#include "corvane/analysis/PropertySetMapping.hpp"
#include "corvane/analysis/PropertySetValue.hpp"
#include "corvane/analysis/PropertyValue.hpp"
#include "corvane/analysis/ValueSet.hpp"

#include <corvane/architecture/model/design/Architecture.hpp>
#include <corvane/architecture/model/design/BaseComponent.hpp>
#include <corvane/architecture/model/design/BaseConnector.hpp>
#include <corvane/architecture/model/design/Port.hpp>
#include <corvane/internal/NamedElement.hpp>
#include <corvane/property/PropertyDefinition.hpp>
#include <corvane/property/PropertySetUsage.hpp>
#include <corvane/property/PropertyUsage.hpp>
#include <corvane/services/proxy/ProxySource.hpp>

namespace corvane::analysis::zi {

namespace {

namespace analysisPropertyDefinition {

using Impl = AnalysisPropertyDefinition::Impl;
using Rows = HostClass<AnalysisPropertyDefinition, u"AnalysisPropertyDefinition">;

// The row binds reading and writing; a row without a setter, such as Instance's propertyValues,
// has nothing to write with. Being constexpr, this and the other tables are constant-initialised,
// so they are complete before any registration function runs, whatever the order of start-up code.
constexpr PropertyRow properties[] = {
    Rows::property<u"semantics", &Impl::getSemantics, &Impl::setSemantics>(),
};

// make spells out its types: an AnalysisPropertyDefinition comes back, a PropertyDefinition and a
// Model go in. The signature keeps this argument order, so it has to agree with the order in which
// Make reads its inputs.
constexpr MethodRow methods[] = {
    Rows::method<u"make", &makeMethod<AnalysisPropertyDefinitionWrapper::Make>>(
        hostClassOf<AnalysisPropertyDefinition>(),
        {hostClassOf<corvane::property::PropertyDefinition>(), hostClassOf<qm::zero::Model>()}),
};

// The empty second argument means that no feature is created in place. The same array names recur
// from section to section, and the enclosing namespace makes the unqualified names here pick this
// class's rows.
constexpr ClassTable table = Rows::table(properties, {}, methods, Rows::hostOperations);

} // namespace analysisPropertyDefinition

namespace architectureInstance {

using W = ArchitectureInstanceWrapper;
using Impl = ArchitectureInstance::Impl;
using Rows = HostClass<ArchitectureInstance, u"ArchitectureInstance">;

// The listener is the model's own business and has no host property.
constexpr PropertyRow properties[] = {
    Rows::property<u"analysisCount", &Impl::getAnalysisCount, &Impl::setAnalysisCount>(),
    Rows::property<u"analysisFunctionName", &Impl::getAnalysisFunctionName, &Impl::setAnalysisFunctionName>(),
    Rows::property<u"direction", &Impl::getDirection, &Impl::setDirection>(),
    Rows::property<u"arguments", &Impl::getArguments, &Impl::setArguments>(),
    Rows::property<u"root", &Impl::getRoot, &Impl::setRoot>(),
    Rows::property<u"specificationProxy", &Impl::getSpecificationProxy, &Impl::setSpecificationProxy>(),
    Rows::property<u"specification", &Impl::getSpecification, &Impl::setSpecification>(),
};

// The proxy is stored through its setter; collections such as Instance's propertyValues name a
// mutable getter instead. The row shares its name with a property row, so rename the two together.
constexpr CreateIntoRow createIntos[] = {
    Rows::createInto<u"specificationProxy", &Impl::setSpecificationProxy>(),
};

// Native rows take the method type alone and spell no host types, unlike make above. They are
// added in this order, with the instance as first input unless the row is static.
constexpr MethodRow methods[] = {
    Rows::native<u"createListener", W::CreateListener>(),
    Rows::native<u"startListener", W::StartListener>(),
    Rows::native<u"stopListener", W::StopListener>(),
    Rows::native<u"addInstanceToMap", W::AddInstanceToMap>(),
    Rows::native<u"addInstanceForSpecification", W::AddInstanceForSpecification>(),
    Rows::native<u"deleteInstance", W::DeleteInstance>(),
};

// Rows::hostOperations stands where ConnectorInstance, NodeInstance and PortInstance pass a list
// of names written out by hand.
constexpr ClassTable table = Rows::table(properties, createIntos, methods, Rows::hostOperations);

} // namespace architectureInstance

namespace connectorInstance {

using Impl = ConnectorInstance::Impl;
using Rows = HostClass<ConnectorInstance, u"ConnectorInstance">;

// The five features can be assigned separately. The table checks nothing across rows, for example
// that source and dest fit the parent.
constexpr PropertyRow properties[] = {
    Rows::property<u"source", &Impl::getSource, &Impl::setSource>(),
    Rows::property<u"dest", &Impl::getDest, &Impl::setDest>(),
    Rows::property<u"parent", &Impl::getParent, &Impl::setParent>(),
    Rows::property<u"specificationProxy", &Impl::getSpecificationProxy, &Impl::setSpecificationProxy>(),
    Rows::property<u"specification", &Impl::getSpecification, &Impl::setSpecification>(),
};

// The resulting method takes the connector, an optional initialiser and an optional UUID, so the
// host may pass one, two or three inputs.
constexpr CreateIntoRow createIntos[] = {
    Rows::createInto<u"specificationProxy", &Impl::setSpecificationProxy>(),
};

// The connector's own names, then one of Instance's the host class declares again.
constexpr auto declared = Rows::declare<u"populate", u"constructName", u"findPropertyUsage", u"updateDetails">;

// With no method rows, populate and the other declared names reach the host class as bare
// declarations without a signature.
constexpr ClassTable table = Rows::table(properties, createIntos, {}, declared);

} // namespace connectorInstance

namespace instance {

using Impl = Instance::Impl;
using Rows = HostClass<Instance, u"Instance">;

// Three kinds of row meet here: current reads a field but writes through a setter, instanceModel
// uses an accessor pair, and the two collections have a getter alone, so these rows give no way to
// replace them by assignment.
constexpr PropertyRow properties[] = {
    // The flag is kept in the element base: its row names the field.
    Rows::property<u"current", Impl::Features::Current::field, &Impl::setCurrent>(),
    Rows::property<u"instanceModel", &Impl::getInstanceModel, &Impl::setInstanceModel>(),
    Rows::property<u"propertyValues", &Impl::getPropertyValues>(),
    Rows::property<u"sourceInstances", &Impl::getSourceInstances>(),
};

// New property values go in through the mutable getter, since the property row has no setter.
// sourceInstances has no row here, so nothing is created in place there.
constexpr CreateIntoRow createIntos[] = {
    Rows::createInto<u"propertyValues", &Impl::getPropertyValuesMutable>(),
};

// getCachedValue spells its types because its result is a raw host array and not a metamodel type.
// With the instance in front, the signature has two inputs: the instance and the name.
constexpr MethodRow methods[] = {
    // the cached value may be of any kind
    Rows::method<u"getCachedValue", &makeMethod<InstanceWrapper::GetCachedValue>>(
        typeString("any"), {typeString("ZcosFactoryString scalar")}),
    Rows::native<u"hasValue", InstanceWrapper::HasValue>(),
};

// Abstract: the host cannot construct it.
constexpr ClassTable table = Rows::table(properties, createIntos, methods, Rows::hostOperations);

} // namespace instance

namespace instanceModel {

using Impl = InstanceModel::Impl;
using W = InstanceModelWrapper;
using Rows = HostClass<InstanceModel, u"InstanceModel">;

// The two methods on the cached wrapper carry the host's attribute word 6.
constexpr uint32_t WRAPPER_METHOD = 6;

// cachedWrapper names no accessor: the model holds a raw host array there, which
// releaseCachedWrapper detaches and destroys. instances, modelValueSets and mapping have getters
// alone and are filled through the create-into rows below.
constexpr PropertyRow properties[] = {
    Rows::property<u"immediateUpdate", &Impl::getImmediateUpdate, &Impl::setImmediateUpdate>(),
    Rows::property<u"isStrict", &Impl::getIsStrict, &Impl::setIsStrict>(),
    Rows::property<u"normalizeUnits", &Impl::getNormalizeUnits, &Impl::setNormalizeUnits>(),
    Rows::property<u"p_Name", &Impl::getP_Name, &Impl::setP_Name>(),
    Rows::property<u"cachedWrapper">(),
    Rows::property<u"instances", &Impl::getInstances>(),
    Rows::property<u"modelValueSets", &Impl::getModelValueSets>(),
    Rows::property<u"mapping", &Impl::getMapping>(),
};

constexpr CreateIntoRow createIntos[] = {
    Rows::createInto<u"instances", &Impl::getInstancesMutable>(),
    Rows::createInto<u"modelValueSets", &Impl::getModelValueSetsMutable>(),
    Rows::createInto<u"mapping", &Impl::getMappingMutable>(),
};

// releaseCachedWrapper has a method object of its own because the array must be fetched, detached
// and destroyed in one call. Its void output agrees with the nout of 0 it reports. getName and
// setName pass no attribute word and take the row's default.
constexpr MethodRow methods[] = {
    Rows::native<u"getName", W::GetName>(),
    Rows::native<u"setName", W::SetName>(),
    Rows::native<u"destroyCachedWrapper", W::DestroyCachedWrapper>(WRAPPER_METHOD),
    Rows::method<u"releaseCachedWrapper", &makeMethod<W::ReleaseCachedWrapper>>(typeString("void"), WRAPPER_METHOD),
};

// The arguments go by position: properties, create-into rows, methods, declared names. A class
// without one of the middle two passes empty braces to keep the later ones in place.
constexpr ClassTable table = Rows::table(properties, createIntos, methods, Rows::hostOperations);

} // namespace instanceModel

namespace modelValueSet {

using Impl = ModelValueSet::Impl;
using Rows = HostClass<ModelValueSet, u"ModelValueSet">;

// valueSets has neither a setter nor a create-into row, so this table offers no way to add a value
// set, whereas InstanceModel's modelValueSets can be created in place.
constexpr PropertyRow properties[] = {
    Rows::property<u"instanceModel", &Impl::getInstanceModel, &Impl::setInstanceModel>(),
    Rows::property<u"valueSets", &Impl::getValueSets>(),
};

// The last argument gives the superclass as text. superclassOf returns such a name as it stands,
// so the host class derives from qm.zero.ModelElement whatever superclass the metamodel reports.
constexpr ClassTable table = Rows::table(properties, {}, {}, Rows::hostOperations, "qm.zero.ModelElement");

} // namespace modelValueSet

namespace nodeInstance {

using Impl = NodeInstance::Impl;
using Rows = HostClass<NodeInstance, u"NodeInstance">;

// connectors, ports and children are bound to getters alone and have no create-into rows. The
// parent, the two proxies and the specification can be assigned.
constexpr PropertyRow properties[] = {
    Rows::property<u"parent", &Impl::getParent, &Impl::setParent>(),
    Rows::property<u"specificationProxy", &Impl::getSpecificationProxy, &Impl::setSpecificationProxy>(),
    Rows::property<u"architectureProxy", &Impl::getArchitectureProxy, &Impl::setArchitectureProxy>(),
    Rows::property<u"connectors", &Impl::getConnectors>(),
    Rows::property<u"ports", &Impl::getPorts>(),
    Rows::property<u"children", &Impl::getChildren>(),
    Rows::property<u"specification", &Impl::getSpecification, &Impl::setSpecification>(),
};

constexpr CreateIntoRow createIntos[] = {
    Rows::createInto<u"specificationProxy", &Impl::setSpecificationProxy>(),
    Rows::createInto<u"architectureProxy", &Impl::setArchitectureProxy>(),
};

// getArchitecture has a native implementation and therefore stands here and not in the declared
// list; a name in both would be added once as a method and once as a declaration.
constexpr MethodRow methods[] = {
    Rows::native<u"getArchitecture", NodeInstanceWrapper::GetArchitecture>(),
};

// The instance's own names, with two of Instance's the host class declares again.
constexpr auto declared =
    Rows::declare<u"addPortFromSpecification", u"addConnectorFromSpecification", u"addNodeFromSpecification",
                  u"populate", u"findPropertyUsage", u"findInstanceFromQualifiedNameArray",
                  u"findConnectorInstanceFromEnds", u"findInstanceFromQualifiedName", u"instanceExists",
                  u"changeName", u"updateDetails", u"buildNode", u"populateDescendants">;

// All four parts are filled, so after any constructor the host class gets the properties, two
// create-into methods, StaticMetaClass, getArchitecture and the declared names, in that order.
constexpr ClassTable table = Rows::table(properties, createIntos, methods, declared);

} // namespace nodeInstance

namespace portInstance {

using Impl = PortInstance::Impl;
using Rows = HostClass<PortInstance, u"PortInstance">;

// "Action" crosses as a 1x1 object of the enumeration's host class (EnumHostClass<PortAction>).
constexpr PropertyRow properties[] = {
    Rows::property<u"Action", &Impl::getAction, &Impl::setAction>(),
    Rows::property<u"parent", &Impl::getParent, &Impl::setParent>(),
    Rows::property<u"specificationProxy", &Impl::getSpecificationProxy, &Impl::setSpecificationProxy>(),
    Rows::property<u"outgoing", &Impl::getOutgoing>(),
    Rows::property<u"incoming", &Impl::getIncoming>(),
    Rows::property<u"specification", &Impl::getSpecification, &Impl::setSpecification>(),
};

// outgoing and incoming have no row here and no setter above, so through this table they can be
// read but not filled.
constexpr CreateIntoRow createIntos[] = {
    Rows::createInto<u"specificationProxy", &Impl::setSpecificationProxy>(),
};

// The port's own names, then two of Instance's the host class declares again.
constexpr auto declared = Rows::declare<u"populate", u"findPropertyUsage", u"changeName", u"updateDetails">;

constexpr ClassTable table = Rows::table(properties, createIntos, {}, declared);

} // namespace portInstance

namespace propertySetMapping {

using Impl = PropertySetMapping::Impl;
using Rows = HostClass<PropertySetMapping, u"PropertySetMapping">;

constexpr PropertyRow properties[] = {
    Rows::property<u"instanceModel", &Impl::getInstanceModel, &Impl::setInstanceModel>(),
    Rows::property<u"usages", &Impl::getUsages>(),
};

constexpr ClassTable table = Rows::table(properties, {}, {}, Rows::hostOperations);

} // namespace propertySetMapping

namespace propertySetValue {

using Impl = PropertySetValue::Impl;
using Rows = HostClass<PropertySetValue, u"PropertySetValue">;

constexpr PropertyRow properties[] = {
    Rows::property<u"values", &Impl::getValues>(),
};

// The property row reads the collection through the plain getter, while creation needs the mutable
// one to insert the new value.
constexpr CreateIntoRow createIntos[] = {
    Rows::createInto<u"values", &Impl::getValuesMutable>(),
};

constexpr ClassTable table = Rows::table(properties, createIntos, {}, Rows::hostOperations);

} // namespace propertySetValue

namespace propertyValue {

using Impl = PropertyValue::Impl;
using Rows = HostClass<PropertyValue, u"PropertyValue">;

// Nine of the eleven rows carry a setter; dimensions has a getter alone and cachedValue names no
// accessor. readOnly is an ordinary property at this level: the row for value does not consult it.
constexpr PropertyRow properties[] = {
    Rows::property<u"current", &Impl::getCurrent, &Impl::setCurrent>(),
    Rows::property<u"parent", &Impl::getParent, &Impl::setParent>(),
    Rows::property<u"readOnly", &Impl::getReadOnly, &Impl::setReadOnly>(),
    Rows::property<u"isDirty", &Impl::getIsDirty, &Impl::setIsDirty>(),
    Rows::property<u"cachedValue">(),
    Rows::property<u"value", &Impl::getValue, &Impl::setValue>(),
    Rows::property<u"units", &Impl::getUnits, &Impl::setUnits>(),
    Rows::property<u"propertyUsageProxy", &Impl::getPropertyUsageProxy, &Impl::setPropertyUsageProxy>(),
    Rows::property<u"definition", &Impl::getDefinition, &Impl::setDefinition>(),
    Rows::property<u"dimensions", &Impl::getDimensions>(),
    Rows::property<u"usage", &Impl::getUsage, &Impl::setUsage>(),
};

constexpr CreateIntoRow createIntos[] = {
    Rows::createInto<u"propertyUsageProxy", &Impl::setPropertyUsageProxy>(),
};

constexpr ClassTable table = Rows::table(properties, createIntos, {}, Rows::hostOperations);

} // namespace propertyValue

namespace valueSet {

using Impl = ValueSet::Impl;
using Rows = HostClass<ValueSet, u"ValueSet">;

// parentSet and parentSetUUID are separate rows with their own accessors; nothing in the table
// makes one follow the other.
constexpr PropertyRow properties[] = {
    Rows::property<u"parentSet", &Impl::getParentSet, &Impl::setParentSet>(),
    Rows::property<u"parentSetUUID", &Impl::getParentSetUUID, &Impl::setParentSetUUID>(),
    Rows::property<u"instance", &Impl::getInstance, &Impl::setInstance>(),
    Rows::property<u"values", &Impl::getValues>(),
};

constexpr CreateIntoRow createIntos[] = {
    Rows::createInto<u"values", &Impl::getValuesMutable>(),
};

// As with ModelValueSet, the superclass is fixed as text; PropertySetValue, which also holds
// values, leaves it to the metamodel.
constexpr ClassTable table = Rows::table(properties, createIntos, {}, Rows::hostOperations, "qm.zero.ModelElement");

} // namespace valueSet

} // namespace

// Each constructor here hands its base the table of its own section. The tables share the type
// ClassTable, so the compiler also accepts one from the wrong namespace, and the host class would
// then be described with another class's rows.
AnalysisPropertyDefinitionWrapper::AnalysisPropertyDefinitionWrapper()
        : ElementWrapper(analysisPropertyDefinition::table) {}
ArchitectureInstanceWrapper::ArchitectureInstanceWrapper() : ElementWrapper(architectureInstance::table) {}
ConnectorInstanceWrapper::ConnectorInstanceWrapper() : ElementWrapper(connectorInstance::table) {}
InstanceWrapper::InstanceWrapper() : ElementWrapper(instance::table) {}
InstanceModelWrapper::InstanceModelWrapper() : ElementWrapper(instanceModel::table) {}
ModelValueSetWrapper::ModelValueSetWrapper() : ElementWrapper(modelValueSet::table) {}
NodeInstanceWrapper::NodeInstanceWrapper() : ElementWrapper(nodeInstance::table) {}
PortInstanceWrapper::PortInstanceWrapper() : ElementWrapper(portInstance::table) {}
PropertySetMappingWrapper::PropertySetMappingWrapper() : ElementWrapper(propertySetMapping::table) {}
PropertySetValueWrapper::PropertySetValueWrapper() : ElementWrapper(propertySetValue::table) {}
PropertyValueWrapper::PropertyValueWrapper() : ElementWrapper(propertyValue::table) {}
ValueSetWrapper::ValueSetWrapper() : ElementWrapper(valueSet::table) {}

// Pastes the class name into two identifiers: ValueSet gives registerValueSetWrapper, which
// registers ValueSetWrapper. A wrapper type must therefore be named as the class plus Wrapper.
#define CORVANE_DEFINE_REGISTRATION(Class)                                                                   \
    void register##Class##Wrapper(zcos::COSPackage& package) { registerWrapper<Class##Wrapper>(package); }
// Stamps out one function per entry of the class list, so a class added to the list also needs a
// wrapper type of the matching name.
CORVANE_ANALYSIS_ELEMENT_CLASSES(CORVANE_DEFINE_REGISTRATION)
#undef CORVANE_DEFINE_REGISTRATION

} // namespace corvane::analysis::zi

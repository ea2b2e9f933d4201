#include "MetaPackageCorvane_architecture_model.hpp"

#include "MetaPackageCorvane_property.hpp"
#include "corvane/architecture/model/design/Adaptation.hpp"
#include "corvane/architecture/model/design/ArchitecturePort.hpp"
#include "corvane/architecture/model/design/Component.hpp"
#include "corvane/architecture/model/design/ComponentPort.hpp"
#include "corvane/architecture/model/design/Connector.hpp"
#include "corvane/architecture/model/design/VariantComponent.hpp"

namespace {

using K = corvane::standin::FeatureKind;
namespace design = corvane::architecture::model::design;
using MP = MetaPackageCorvane_architecture_model;
using Row = corvane::standin::SiblingMetaPackage;

constexpr int CORE = 4;
constexpr int DESIGN = 5;
constexpr char16_t const* PROTOTYPABLE = u"corvane.internal.Prototypable";

constexpr Row::PackageRow packages[] = {
    {MP::ROOT, u"", -1}, {1, u"corvane", MP::ROOT}, {2, u"architecture", 1},
    {3, u"model", 2},    {CORE, u"core", 3},        {DESIGN, u"design", 3},
};
constexpr Row::LiteralRow portActions[] = {
    {MP::PORT_ACTION_REQUEST, u"REQUEST", 0, "c0a70007-0000-4000-8000-000000000007"},
    {MP::PORT_ACTION_PROVIDE, u"PROVIDE", 1, "c0a70007-0000-4000-8000-000000000008"},
    {MP::PORT_ACTION_PROVIDE_REQUEST, u"PROVIDE_REQUEST", 2, "c0a70007-0000-4000-8000-000000000009"},
};
Row::EnumRow const enums[] = {
    {MP::PORT_ACTION, u"PortAction", CORE, "c0a70007-0000-4000-8000-000000000006", portActions},
};
Row::ClassRow const classes[] = {
    {MP::ARCHITECTURE, u"Architecture", DESIGN, false, "c0a70007-0000-4000-8000-000000000010", PROTOTYPABLE, &corvane::standin::makeSiblingBuilder<design::Architecture>},
    {MP::BASE_COMPONENT, u"BaseComponent", DESIGN, true, "c0a70007-0000-4000-8000-000000000020", PROTOTYPABLE,
     nullptr},
    {MP::COMPONENT, u"Component", DESIGN, false, "c0a70007-0000-4000-8000-000000000030",
     u"corvane.architecture.model.design.BaseComponent", &corvane::standin::makeSiblingBuilder<design::Component>},
    {MP::VARIANT_COMPONENT, u"VariantComponent", DESIGN, false, "c0a70007-0000-4000-8000-000000000031",
     u"corvane.architecture.model.design.BaseComponent", &corvane::standin::makeSiblingBuilder<design::VariantComponent>},
    {MP::ADAPTATION, u"Adaptation", DESIGN, false, "c0a70007-0000-4000-8000-000000000032",
     u"corvane.architecture.model.design.BaseComponent", &corvane::standin::makeSiblingBuilder<design::Adaptation>},
    {MP::PORT, u"Port", DESIGN, true, "c0a70007-0000-4000-8000-000000000040", PROTOTYPABLE, nullptr},
    {MP::ARCHITECTURE_PORT, u"ArchitecturePort", DESIGN, false, "c0a70007-0000-4000-8000-000000000041",
     u"corvane.architecture.model.design.Port", &corvane::standin::makeSiblingBuilder<design::ArchitecturePort>},
    {MP::COMPONENT_PORT, u"ComponentPort", DESIGN, false, "c0a70007-0000-4000-8000-000000000042",
     u"corvane.architecture.model.design.Port", &corvane::standin::makeSiblingBuilder<design::ComponentPort>},
    {MP::BASE_CONNECTOR, u"BaseConnector", DESIGN, true, "c0a70007-0000-4000-8000-000000000050", PROTOTYPABLE,
     nullptr},
    {MP::CONNECTOR, u"Connector", DESIGN, false, "c0a70007-0000-4000-8000-000000000053",
     u"corvane.architecture.model.design.BaseConnector", &corvane::standin::makeSiblingBuilder<design::Connector>},
};
constexpr Row::PropertyRow properties[] = {
    {MP::ARCHITECTURE_P_COMPONENTS, MP::ARCHITECTURE, u"p_Components", K::LIST, 7,
     u"corvane.architecture.model.design.BaseComponent", -1, "c0a70007-0000-4000-8000-000000000011"},
    {MP::ARCHITECTURE_P_PORTS, MP::ARCHITECTURE, u"p_Ports", K::LIST, 8,
     u"corvane.architecture.model.design.ArchitecturePort", -1, "c0a70007-0000-4000-8000-000000000012"},
    {MP::ARCHITECTURE_P_CONNECTORS, MP::ARCHITECTURE, u"p_Connectors", K::LIST, 9,
     u"corvane.architecture.model.design.BaseConnector", -1, "c0a70007-0000-4000-8000-000000000013"},
    {MP::BASE_COMPONENT_P_COMPONENT_PORTS, MP::BASE_COMPONENT, u"p_ComponentPorts", K::LIST, 7,
     u"corvane.architecture.model.design.ComponentPort", -1, "c0a70007-0000-4000-8000-000000000021"},
    {MP::BASE_COMPONENT_P_ARCHITECTURE_PROXY, MP::BASE_COMPONENT, u"p_ArchitectureProxy", K::CONTAINMENT, 8,
     u"corvane.services.proxy.ProxySource", -1, "c0a70007-0000-4000-8000-000000000022"},
    {MP::BASE_COMPONENT_OWNED_ARCHITECTURE, MP::BASE_COMPONENT, u"ownedArchitecture", K::CONTAINMENT, 9,
     u"corvane.architecture.model.design.Architecture", -1, "c0a70007-0000-4000-8000-000000000023"},
    {MP::COMPONENT_PORT_ARCHITECTURE_PORT, MP::COMPONENT_PORT, u"architecturePort", K::REFERENCE, 7,
     u"corvane.architecture.model.design.ArchitecturePort", -1, "c0a70007-0000-4000-8000-000000000043"},
    {MP::BASE_CONNECTOR_SOURCE, MP::BASE_CONNECTOR, u"source", K::REFERENCE, 7,
     u"corvane.architecture.model.design.Port", -1, "c0a70007-0000-4000-8000-000000000051"},
    {MP::BASE_CONNECTOR_DESTINATION, MP::BASE_CONNECTOR, u"destination", K::REFERENCE, 8,
     u"corvane.architecture.model.design.Port", -1, "c0a70007-0000-4000-8000-000000000052"},
};

} // namespace

MetaPackageCorvane_architecture_model* MetaPackageCorvane_architecture_model::getInstance()
{
    static MetaPackageCorvane_architecture_model* instance = new MetaPackageCorvane_architecture_model();
    return instance;
}

MetaPackageCorvane_architecture_model::MetaPackageCorvane_architecture_model()
{
    MetaPackageCorvane_property::getInstance();
    define({u"/qm0/corvane_architecture_model/3.6", packages, {}, enums, classes, properties});
}

#pragma once
// Metapackage of the architecture model ("/qm0/corvane_architecture_model/3.6"). Places (class,
// then its properties; feature index in brackets):
//   0 root, 1 "corvane", 2 "architecture", 3 "model", 4 "core", 5 "design"
//   6 enumeration core.PortAction: 7 REQUEST (0), 8 PROVIDE (1), 9 PROVIDE_REQUEST (2)
//   10 Architecture     11 p_Components (7), 12 p_Ports (8), 13 p_Connectors (9)
//   20 BaseComponent    21 p_ComponentPorts (7), 22 p_ArchitectureProxy (8), 23 ownedArchitecture (9)
//   30 Component, 31 VariantComponent, 32 Adaptation
//   40 Port, 41 ArchitecturePort, 42 ComponentPort 43 architecturePort (7)
//   50 BaseConnector    51 source (7), 52 destination (8)
//   53 Connector
#include "corvane/standin/SiblingMetaPackage.hpp"

class MetaPackageCorvane_architecture_model : public corvane::standin::SiblingMetaPackage {
public:
    enum Place : int {
        ROOT = 0,
        PORT_ACTION = 6,
        PORT_ACTION_REQUEST = 7,
        PORT_ACTION_PROVIDE = 8,
        PORT_ACTION_PROVIDE_REQUEST = 9,
        ARCHITECTURE = 10,
        ARCHITECTURE_P_COMPONENTS = 11,
        ARCHITECTURE_P_PORTS = 12,
        ARCHITECTURE_P_CONNECTORS = 13,
        BASE_COMPONENT = 20,
        BASE_COMPONENT_P_COMPONENT_PORTS = 21,
        BASE_COMPONENT_P_ARCHITECTURE_PROXY = 22,
        BASE_COMPONENT_OWNED_ARCHITECTURE = 23,
        COMPONENT = 30,
        VARIANT_COMPONENT = 31,
        ADAPTATION = 32,
        PORT = 40,
        ARCHITECTURE_PORT = 41,
        COMPONENT_PORT = 42,
        COMPONENT_PORT_ARCHITECTURE_PORT = 43,
        BASE_CONNECTOR = 50,
        BASE_CONNECTOR_SOURCE = 51,
        BASE_CONNECTOR_DESTINATION = 52,
        CONNECTOR = 53,
    };
    // Created on first use (after the property model's metapackage), never destroyed.
    static MetaPackageCorvane_architecture_model* getInstance();

private:
    MetaPackageCorvane_architecture_model();
};

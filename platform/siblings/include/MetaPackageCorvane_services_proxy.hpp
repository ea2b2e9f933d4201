#pragma once
// Metapackage of the proxy services ("/qm0/corvane_services_proxy/1.1"). Places:
//   0 root, 1 "corvane", 2 "services", 3 "proxy", 5 primitive type UUID
//   10 ProxyTarget
//   20 Proxy            21 identity (1), 22 modelIdentity (2)
//   30 ProxySource      31 proxy (1, containment of Proxy)
//   51 ProxiableElement 52 elemProxy (1, containment of ProxyTarget)
#include "corvane/standin/SiblingMetaPackage.hpp"

class MetaPackageCorvane_services_proxy : public corvane::standin::SiblingMetaPackage {
public:
    enum Place : int {
        ROOT = 0,
        UUID_TYPE = 5,
        PROXY_TARGET = 10,
        PROXY = 20,
        PROXY_IDENTITY = 21,
        PROXY_MODEL_IDENTITY = 22,
        PROXY_SOURCE = 30,
        PROXY_SOURCE_PROXY = 31,
        PROXIABLE_ELEMENT = 51,
        PROXIABLE_ELEMENT_ELEM_PROXY = 52,
    };
    // Created on first use, never destroyed.
    static MetaPackageCorvane_services_proxy* getInstance();

private:
    MetaPackageCorvane_services_proxy();
};

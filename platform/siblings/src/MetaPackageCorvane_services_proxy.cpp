#include "MetaPackageCorvane_services_proxy.hpp"

#include "corvane/services/proxy/ProxySource.hpp"

namespace {

using K = corvane::standin::FeatureKind;
using MP = MetaPackageCorvane_services_proxy;
using Row = corvane::standin::SiblingMetaPackage;

std::unique_ptr<qm::zero::ModelElement::Builder> makeProxySourceBuilder(qm::zero::Model const& model)
{
    return std::make_unique<corvane::services::proxy::ProxySource::Builder>(model);
}

constexpr Row::PackageRow packages[] = {
    {MP::ROOT, u"", -1},
    {1, u"corvane", MP::ROOT},
    {2, u"services", 1},
    {3, u"proxy", 2},
};
constexpr Row::PrimitiveRow primitives[] = {
    {MP::UUID_TYPE, u"UUID", 3, "c0a70005-0000-4000-8000-000000000005"},
};
Row::ClassRow const classes[] = {
    {MP::PROXY_TARGET, u"ProxyTarget", 3, false, "c0a70005-0000-4000-8000-000000000010", nullptr,
     &corvane::standin::makeSiblingBuilder<corvane::services::proxy::ProxyTarget>},
    {MP::PROXY, u"Proxy", 3, false, "c0a70005-0000-4000-8000-000000000020", nullptr, nullptr},
    {MP::PROXY_SOURCE, u"ProxySource", 3, false, "c0a70005-0000-4000-8000-000000000030", nullptr,
     &makeProxySourceBuilder},
    {MP::PROXIABLE_ELEMENT, u"ProxiableElement", 3, true, "c0a70005-0000-4000-8000-000000000051", nullptr, nullptr},
};
constexpr Row::PropertyRow properties[] = {
    {MP::PROXY_IDENTITY, MP::PROXY, u"identity", K::UUID, 1, u"corvane.services.proxy.UUID", -1,
     "c0a70005-0000-4000-8000-000000000021"},
    {MP::PROXY_MODEL_IDENTITY, MP::PROXY, u"modelIdentity", K::UUID, 2, u"corvane.services.proxy.UUID", -1,
     "c0a70005-0000-4000-8000-000000000022"},
    {MP::PROXY_SOURCE_PROXY, MP::PROXY_SOURCE, u"proxy", K::CONTAINMENT, 1, u"corvane.services.proxy.Proxy", -1,
     "c0a70005-0000-4000-8000-000000000031"},
    {MP::PROXIABLE_ELEMENT_ELEM_PROXY, MP::PROXIABLE_ELEMENT, u"elemProxy", K::CONTAINMENT, 1,
     u"corvane.services.proxy.ProxyTarget", -1, "c0a70005-0000-4000-8000-000000000052"},
};

} // namespace

MetaPackageCorvane_services_proxy* MetaPackageCorvane_services_proxy::getInstance()
{
    static MetaPackageCorvane_services_proxy* instance = new MetaPackageCorvane_services_proxy();
    return instance;
}

MetaPackageCorvane_services_proxy::MetaPackageCorvane_services_proxy()
{
    define({u"/qm0/corvane_services_proxy/1.1", packages, primitives, {}, classes, properties});
    getProperty(PROXIABLE_ELEMENT_ELEM_PROXY)->setIsZcosHidden(true);
}

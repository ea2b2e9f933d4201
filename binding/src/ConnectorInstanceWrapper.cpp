#include "corvane/analysis/zi/Constructor.hpp"
#include "corvane/analysis/zi/CreateInto.hpp"
#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/PropertyAdapters.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/PortInstance.hpp"

#include <corvane/architecture/model/design/BaseConnector.hpp>
#include <corvane/services/proxy/ProxySource.hpp>

namespace corvane::analysis::zi {

namespace {

using Impl = ConnectorInstance::Impl;
using services::proxy::ProxySource;

PropertyRow const properties[] = {
    {"source", 0, &makeProperty<ConnectorInstance, &Impl::getSource, &Impl::setSource>},
    {"dest", 0, &makeProperty<ConnectorInstance, &Impl::getDest, &Impl::setDest>},
    {"parent", 0, &makeProperty<ConnectorInstance, &Impl::getParent, &Impl::setParent>},
    {"specificationProxy", zcos::COSPropInfo::HIDDEN,
     &makeProperty<ConnectorInstance, &Impl::getSpecificationProxy, &Impl::setSpecificationProxy>},
    {"specification", 0, &makeLinkProperty<ConnectorInstance, &Impl::getSpecification, &Impl::setSpecification>},
};

CreateIntoRow const createIntos[] = {
    {"createIntoSpecificationProxy", hostClassOf<ProxySource>(), &makeCreateInto<ProxySource, &Impl::setSpecificationProxy>},
};

constexpr DeclaredName declared[] = {
    {"populate", false},
    {"constructName", false},
    {"findPropertyUsage", false},
    {"updateDetails", false},
};

ClassTable const table{"ConnectorInstance",
                       &ConnectorInstance::metaClass,
                       nullptr,
                       false,
                       &makeConstructor<ConnectorInstance>,
                       properties,
                       createIntos,
                       {},
                       declared};

} // namespace

void registerConnectorInstanceWrapper(zcos::COSPackage& package) { registerWrapper<ConnectorInstance>(package, table); }

} // namespace corvane::analysis::zi

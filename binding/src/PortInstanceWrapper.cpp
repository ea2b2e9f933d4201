#include "corvane/analysis/zi/Constructor.hpp"
#include "corvane/analysis/zi/CreateInto.hpp"
#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/PropertyAdapters.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/PortInstance.hpp"

#include <corvane/architecture/model/design/Port.hpp>
#include <corvane/services/proxy/ProxySource.hpp>

namespace corvane::analysis::zi {

namespace {

using Impl = PortInstance::Impl;
using services::proxy::ProxySource;

// "Action" crosses as a 1x1 object of the enumeration's host class (EnumHostClass<PortAction>).
PropertyRow const properties[] = {
    {"Action", 0, &makeProperty<PortInstance, &Impl::getAction, &Impl::setAction>},
    {"parent", 0, &makeProperty<PortInstance, &Impl::getParent, &Impl::setParent>},
    {"specificationProxy", zcos::COSPropInfo::HIDDEN,
     &makeProperty<PortInstance, &Impl::getSpecificationProxy, &Impl::setSpecificationProxy>},
    {"outgoing", 0, &makeProperty<PortInstance, &Impl::getOutgoing>},
    {"incoming", 0, &makeProperty<PortInstance, &Impl::getIncoming>},
    {"specification", 0, &makeLinkProperty<PortInstance, &Impl::getSpecification, &Impl::setSpecification>},
};

CreateIntoRow const createIntos[] = {
    {"createIntoSpecificationProxy", hostClassOf<ProxySource>(), &makeCreateInto<ProxySource, &Impl::setSpecificationProxy>},
};

constexpr DeclaredName declared[] = {
    {"populate", false},
    {"findPropertyUsage", false},
    {"changeName", false},
    {"updateDetails", false},
};

ClassTable const table{"PortInstance",   &PortInstance::metaClass, nullptr, false, &makeConstructor<PortInstance>,
                       properties,       createIntos,              {},      declared};

} // namespace

void registerPortInstanceWrapper(zcos::COSPackage& package) { registerWrapper<PortInstance>(package, table); }

} // namespace corvane::analysis::zi

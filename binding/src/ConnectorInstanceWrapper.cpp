/*
 * Describes ConnectorInstance to the host through constant tables. Property rows bind names to
 * accessors, one create-into row lets the host build the specification proxy in place, and a list
 * of names covers what the host class declares itself. The register function hands the finished
 * table and the package to registerWrapper; the rest has internal linkage, so it is the way in
 * from outside.
 */
#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/HostClass.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/PortInstance.hpp"

#include <corvane/architecture/model/design/BaseConnector.hpp>
#include <corvane/services/proxy/ProxySource.hpp>

namespace corvane::analysis::zi {

namespace {

using Impl = ConnectorInstance::Impl;
using Rows = HostClass<ConnectorInstance, u"ConnectorInstance">;

constexpr PropertyRow properties[] = {
    Rows::property<u"source", &Impl::getSource, &Impl::setSource>(),
    Rows::property<u"dest", &Impl::getDest, &Impl::setDest>(),
    Rows::property<u"parent", &Impl::getParent, &Impl::setParent>(),
    Rows::property<u"specificationProxy", &Impl::getSpecificationProxy, &Impl::setSpecificationProxy>(),
    Rows::property<u"specification", &Impl::getSpecification, &Impl::setSpecification>(),
};

constexpr CreateIntoRow createIntos[] = {
    Rows::createInto<u"specificationProxy", &Impl::setSpecificationProxy>(),
};

// The connector's own names, then one of Instance's the host class declares again.
constexpr auto declared = Rows::declare<u"populate", u"constructName", u"findPropertyUsage", u"updateDetails">;

// The empty braces stand for the method rows: no native method is bound here, and the declared
// names follow as bare names.
constexpr ClassTable table = Rows::table(properties, createIntos, {}, declared);

} // namespace

void registerConnectorInstanceWrapper(zcos::COSPackage& package) { registerWrapper<ConnectorInstance>(package, table); }

} // namespace corvane::analysis::zi

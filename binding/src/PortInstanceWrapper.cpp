/*
 * Describes the host class for PortInstance in compile-time tables and registers it with the
 * package. Property rows tie host names to accessors of PortInstance::Impl; they are joined with
 * one create-into row and a list of declared method names in a single ClassTable, which
 * registerWrapper receives.
 */
#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/HostClass.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/PortInstance.hpp"

#include <corvane/architecture/model/design/Port.hpp>
#include <corvane/services/proxy/ProxySource.hpp>

namespace corvane::analysis::zi {

namespace {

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

constexpr CreateIntoRow createIntos[] = {
    Rows::createInto<u"specificationProxy", &Impl::setSpecificationProxy>(),
};

// The port's own names, then two of Instance's the host class declares again.
constexpr auto declared = Rows::declare<u"populate", u"findPropertyUsage", u"changeName", u"updateDetails">;

// Passes its own list of declared names where the sibling wrappers pass Rows::hostOperations.
constexpr ClassTable table = Rows::table(properties, createIntos, {}, declared);

} // namespace

// The function name has to keep the registerXWrapper form, because initializePackage builds its
// calls by pasting class names into it.
void registerPortInstanceWrapper(zcos::COSPackage& package) { registerWrapper<PortInstance>(package, table); }

} // namespace corvane::analysis::zi

/*
 * Supplies the host classes of the neighbouring libraries that an analysis refers to, with native
 * bodies for the few methods the script calls on them. defineForeignHostClasses derives the class
 * chains from the metaclasses first and then attaches the methods. An element method takes the
 * host object as its first argument, gets the native element through elementOf or namedElementOf,
 * which raise a host error for an unusable one, and wraps its result as a host value.
 */
#include "ForeignHostClasses.hpp"

#include <corvane/architecture/model/design/Architecture.hpp>
#include <corvane/architecture/model/design/ArchitecturePort.hpp>
#include <corvane/architecture/model/design/Component.hpp>
#include <corvane/architecture/model/design/ComponentPort.hpp>
#include <corvane/architecture/model/design/Connector.hpp>
#include <corvane/internal/NamedElement.hpp>
#include <corvane/property/PropertyDefinition.hpp>
#include <corvane/property/PropertySetOwner.hpp>
#include <corvane/property/PropertyUsage.hpp>
#include <corvane/services/proxy/ProxySource.hpp>
#include <qm/zero/Model.hpp>
#include <qm/zero/zi/testing/Elements.hpp>
#include <zemlo/HostCallError.hpp>

#include <boost/uuid/uuid_io.hpp>

#include <set>
#include <string>

namespace corvane::examples {

namespace {

namespace design = corvane::architecture::model::design;
using zemlo::test::Host;
using zemlo::test::HostValue;
using zemlo::test::HostValues;

constexpr char const* INVALID_HANDLE = "Zemlo:class:InvalidHandle";

// The live element an object of the class stands for; a host error as the framework's own binding
// raises for anything else.
qm::zero::ModelElement::Impl* elementOf(zxArray_tag const* self) {
    // The cast checks nothing, so this is for objects whose native pointer is a
    // ModelElement::Impl; models are handled apart in their own getUUID below. Null is tested
    // before isAlive, which needs an object.
    auto* const element = static_cast<qm::zero::ModelElement::Impl*>(zemlo::fakehost::nativeOf(self));
    if (element == nullptr || !element->isAlive())
        throw zemlo::HostCallError(INVALID_HANDLE, "not a live element");
    return element;
}

corvane::internal::NamedElement::Impl* namedElementOf(zxArray_tag const* self) {
    // elementOf has already ruled out null and dead elements, so a null here means a live element
    // of another kind.
    auto* const element = dynamic_cast<corvane::internal::NamedElement::Impl*>(elementOf(self));
    if (element == nullptr)
        throw zemlo::HostCallError(INVALID_HANDLE, "not a named element");
    return element;
}

HostValue uuidText(boost::uuids::uuid const& uuid) {
    std::string const text = boost::uuids::to_string(uuid);
    // The text is plain ASCII, 36 characters of hex digits and hyphens, so widening it char by
    // char is exact.
    return Host::str(std::u16string(text.begin(), text.end()));
}

} // namespace

void defineForeignHostClasses(Host& host) {
    std::string const named = corvane::internal::NamedElement::metaClass()->getHostClassName();
    // Each class below the superclasses its metaclass records.
    std::set<std::string> defined;
    // One `defined` set goes through all the calls, so a chain can tell which superclasses an
    // earlier chain has already defined.
    for (qm::zero::meta::Class const& cls :
         {corvane::internal::NamedElement::metaClass(), corvane::property::PropertySetOwner::metaClass(),
          corvane::property::PropertyDefinition::metaClass(),
          corvane::property::PropertyUsage::metaClass(), corvane::services::proxy::ProxySource::metaClass(),
          design::Architecture::metaClass(), design::Component::metaClass(), design::ComponentPort::metaClass(),
          design::ArchitecturePort::metaClass(), design::Connector::metaClass()})
        qm::zero::zi::testing::defineElementClassChain(cls, defined);
    host.defineValueClass("corvane.architecture.model.core.PortAction", "int32");

    host.defineHostMethod("qm.zero.ModelElement", "getUUID", [](std::vector<zxArray_tag*> const& ins) {
        return HostValues{uuidText(elementOf(ins.at(0))->getUUID())};
    });
    host.defineHostMethod("qm.zero.ModelElement", "destroy", [](std::vector<zxArray_tag*> const& ins) {
        // elementOf runs first, so an element that is no longer alive raises the host error and is
        // not destroyed again.
        elementOf(ins.at(0))->destroy();
        return HostValues{};
    });
    host.defineHostMethod("qm.zero.Model", "getUUID", [](std::vector<zxArray_tag*> const& ins) {
        auto* const model = static_cast<qm::zero::Model::Impl*>(zemlo::fakehost::nativeOf(ins.at(0)));
        if (model == nullptr)
            throw zemlo::HostCallError(INVALID_HANDLE, "not a model");
        return HostValues{uuidText(model->getUUID())};
    });
    // Both name methods sit on the named element's class and serve the classes below it;
    // followRenames reads a specification's new name through this one.
    host.defineHostMethod(named, "getName", [](std::vector<zxArray_tag*> const& ins) {
        return HostValues{Host::str(namedElementOf(ins.at(0))->getP_Name())};
    });
    host.defineHostMethod(named, "setName", [](std::vector<zxArray_tag*> const& ins) {
        // The arguments come as raw arrays, and Host::text takes a HostValue, hence the copy. A
        // call without a name fails at ins.at(1) before the element changes.
        namedElementOf(ins.at(0))->setP_Name(Host::text(HostValue::copyOf(ins.at(1))));
        return HostValues{};
    });
}

} // namespace corvane::examples

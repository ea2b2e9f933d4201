#pragma once
// Base of the generated metapackages: creation of meta objects in the registry's model, feature
// indices, invokers and root packages.
#include "qm/zero/ModelElement.hpp"
#include "qm/zero/meta/AbstractMethodInvoker.hpp"
#include "qm/zero/meta/MetaRegistry.hpp"

#include <string>

namespace qm::zero::meta {

class AbstractMetaPackage {
public:
    AbstractMetaPackage() = default;
    virtual ~AbstractMetaPackage();
    AbstractMetaPackage(AbstractMetaPackage const&) = delete;
    AbstractMetaPackage& operator=(AbstractMetaPackage const&) = delete;

    // UUID texts are canonical 36-character forms; a malformed text raises StandinError.
    Package createPackage(std::u16string const& name, std::u16string const& uri);
    Class createClass(std::u16string const& name, std::string const& hostClassName, bool isAbstract,
                      std::string const& uuidText);
    // Kind 1 is single-valued (0..1), the collection kinds are 0..unbounded.
    Property createProperty(std::u16string const& name, ValueFlags kind, bool isContainment, std::string const& uuidText);
    Operation createOperation(std::u16string const& name, boost::uuids::uuid const& uuid);
    Argument createArgument(std::u16string const& name, boost::uuids::uuid const& uuid);
    Enum createEnum(std::u16string const& name, std::string const& uuidText);
    EnumLiteral createEnumLiteral(std::u16string const& name, int value, std::string const& uuidText);
    void setPropertyIndex(Property const& property, int index);
    // Takes ownership of the invoker.
    void setInvoker(Operation const& operation, AbstractMethodInvoker* invoker);
    void registerRootPackage(Package const& package);
    void unregisterRootPackage(std::u16string const& uri);
};

} // namespace qm::zero::meta

#pragma once

// A host package description that registers nothing itself: the parents of a library's package,
// and the base of the library's own package description.

#include "zcos/COSPackage.hpp"

#include <string>

namespace qm::zero::meta {
class Type;
}

namespace qm::zero::zi {

class ValueMarshaler;

class EmptyParentPackage : public zcos::COSPackageInfo {
public:
    // From a full dotted name: the short name is the text after the last '.', the parent the text
    // before it; a name without '.' is a top-level package.
    explicit EmptyParentPackage(char const* fullName);

    char const* getName() const override { return name_.c_str(); }
    std::string const& getParentName() const noexcept { return parentName_; }
    void initializePackage(zcos::COSPackage& package) override;

    // Adds this package (a heap object the host then owns) below its parent, creating the missing
    // parents first.
    void registerPackage();

    // The value marshalers of types the framework does not know itself.
    class Registrar {
    public:
        // Takes the marshaler; one registered before for the type is deleted.
        static void registerTypeMarshaler(meta::Type const& type, ValueMarshaler* marshaler);
        // Deletes the type's marshaler; nothing when there is none.
        static void unregisterTypeMarshaler(meta::Type const& type);
    };

private:
    std::string name_;
    std::string parentName_;
};

} // namespace qm::zero::zi

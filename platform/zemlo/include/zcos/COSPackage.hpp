#pragma once

// Packages of the host: a tree by full dotted name. The host owns the package descriptions and
// the class records it is given.

#include "zcos/Interned.hpp"

namespace zcos {

class COSClassInfo;
class COSPackage;

// What a native library hands the host for a package.
class COSPackageInfo {
public:
    virtual ~COSPackageInfo();
    // The short name (the text after the parent's name).
    virtual char const* getName() const = 0;
    // Called once, when the host first needs the package (or a test asks); registers its classes.
    virtual void initializePackage(COSPackage& package) = 0;
};

class COSPackage {
public:
    // The package of the full name; null when the host has none.
    static COSPackage* getPackage(COSInterned const& fullName);
    // Adds a top-level package; the host owns the description from then on.
    static void addPackage(COSPackageInfo* info);

    // Adds a package below this one; the host owns the description from then on.
    void addSubPackage(COSPackageInfo* info);
    // Adds a class record of this package; the host owns it from then on.
    void addClass(COSClassInfo* record, int flags);

    COSInterned const& getName() const noexcept { return fullName_; }
    COSPackageInfo* getPackageInfo() const noexcept { return info_; }

private:
    friend struct PackageAccess;
    COSPackage(COSInterned fullName, COSPackageInfo* info) noexcept : fullName_(fullName), info_(info) {}
    ~COSPackage() = default;

    COSInterned fullName_;
    COSPackageInfo* info_;
};

} // namespace zcos

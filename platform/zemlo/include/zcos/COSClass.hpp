#pragma once

// A class the host knows: registered by a native library (with a record), built in ("int32",
// ...), or defined by a test (zemlo::fakehost::defineStubClass / defineValueClass).

#include "zcos/Interned.hpp"

namespace zcos {

class COSClassDescription;
class COSClassInfo;

class COSClass {
public:
    // The class of the name, its package initialised and its description made on first use; null
    // for an unknown name. The second argument is unused (pass null).
    static COSClass* getClass(COSInterned const& name, void const* unused = nullptr);

    COSInterned const& getName() const noexcept { return name_; }
    // Null for built-in and test classes.
    COSClassInfo* getClassInfo() const noexcept { return record_; }
    COSClassDescription const& getDescription() const noexcept { return *description_; }
    COSClassDescription& getDescription() noexcept { return *description_; }
    bool isHandle() const noexcept { return handle_; }
    bool isAbstract() const;
    // The class is the named one or inherits from it (superclasses looked up by name, depth first).
    bool isSubclassOf(COSInterned const& base) const;

private:
    friend struct ClassAccess;
    COSClass() = default;
    ~COSClass() = default;

    COSInterned name_;
    COSClassInfo* record_ = nullptr;
    COSClassDescription* description_ = nullptr;
    bool handle_ = true;
};

} // namespace zcos

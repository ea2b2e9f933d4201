#pragma once

// The host's description of a class, filled by the class record when the host first needs the
// class, and kept in call order so that it can be read back.

#include "zcos/COSEnumInfo.hpp"
#include "zcos/COSMethodInfo.hpp"
#include "zcos/COSPropInfo.hpp"
#include "zcos/Interned.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zcos {

class COSClassDescription {
public:
    struct Superclass {
        COSInterned name;
        int first, second, third;
    };
    struct Declared {
        COSInterned name;
        bool isStatic;
        int first, second;
    };

    explicit COSClassDescription(COSInterned name);
    ~COSClassDescription();
    COSClassDescription(COSClassDescription const&) = delete;
    COSClassDescription& operator=(COSClassDescription const&) = delete;

    // --- what class records call; the description owns what it is given (null is refused) ---
    void addSuperclass(COSInterned const& name, int first, int second, int third);
    void addMethod(COSMethodInfo* method);
    void addProperty(COSPropInfo* property);
    void declareMethod(COSInterned const& name, int first, int second);
    void declareStaticMethod(COSInterned const& name, int first, int second);
    void addEnumerationValue(COSEnumInfo* value);
    // The class's own name.
    COSInterned const& getName() const noexcept { return name_; }

    // --- read back ---
    std::vector<Superclass> const& getSuperclasses() const noexcept { return superclasses_; }
    std::vector<std::unique_ptr<COSMethodInfo>> const& getMethods() const noexcept { return methods_; }
    std::vector<std::unique_ptr<COSPropInfo>> const& getProperties() const noexcept { return properties_; }
    std::vector<Declared> const& getDeclared() const noexcept { return declared_; }
    std::vector<std::unique_ptr<COSEnumInfo>> const& getEnumerationValues() const noexcept { return values_; }
    // Every call in order: "superclass N 1 0 1", "method N", "property N", "declare N",
    // "declareStatic N", "value N".
    std::vector<std::string> const& getCalls() const noexcept { return calls_; }

    // This class's own members only (the first of the name); null when none.
    COSMethodInfo* findMethod(std::string_view name) const;
    COSPropInfo* findProperty(std::string_view name) const;
    Declared const* findDeclared(std::string_view name) const;

private:
    COSInterned name_;
    std::vector<Superclass> superclasses_;
    std::vector<std::unique_ptr<COSMethodInfo>> methods_;
    std::vector<std::unique_ptr<COSPropInfo>> properties_;
    std::vector<Declared> declared_;
    std::vector<std::unique_ptr<COSEnumInfo>> values_;
    std::vector<std::string> calls_;
};

} // namespace zcos

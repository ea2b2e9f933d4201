#pragma once

// A host class of the analysis package as data: everything its description declares, in the order
// the description declares it. Each class keeps one table in its record's source; one procedure
// (describeFromTable) turns any table into the host's class description.
//
// Rows that later work fills in (properties, constructors, createInto methods) plug in as factory
// functions: a row names the member and its attributes, its factory makes the host object that
// carries the behaviour. The frame adds the signature.

#include "corvane/analysis/internal/Places.hpp"

#include <qm/zero/QM0.hpp>
#include <zcos/COSPropInfo.hpp>
#include <zcos/factory/ZcosMethod.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace zcos {
class COSClassDescription;
}

namespace corvane::analysis::zi {

// A type in a signature or property: a type string ("any", "char", "int32 scalar", ...) or the host
// class recorded by a metaclass. Metaclasses are read when the class is described, so the host
// names of classes stay where the metamodels keep them.
struct TypeRef {
    char const* text = nullptr;
    qm::zero::meta::Class const& (*metaClass)() = nullptr;

    // The type string, or the metaclass's host class name; "" for neither.
    std::string resolve() const;
};

constexpr TypeRef typeString(char const* text) { return TypeRef{text, nullptr}; }

template <class X>
constexpr TypeRef hostClassOf() {
    return TypeRef{nullptr, &X::metaClass};
}

// The metaclass at a place of the analysis metapackage; also stands for the static `metaClass` of
// a class whose handle is reached through the place.
template <int Place>
qm::zero::meta::Class const& analysisMetaClass() {
    return internal::analysisClass(Place);
}

// A method object with the name and attribute word; the frame fills in its signature.
using MethodFactory = zcos::factory::ZcosMethod* (*)(char const* name, uint32_t attributes);
// A property description with the name and attribute word (0, or COSPropInfo::HIDDEN).
using PropertyFactory = zcos::COSPropInfo* (*)(char const* name, uint32_t attributes);

struct PropertyRow {
    char const* name;
    uint32_t attributes;
    PropertyFactory create;
};

// A createInto method: result the child class; inputs the object, "any", "char"; two optional.
struct CreateIntoRow {
    char const* name;
    TypeRef result;
    MethodFactory create;
};

// A natively bodied method. Instance methods get the class itself as first input type; static
// ones (attribute 0x8) list only their arguments.
struct MethodRow {
    char const* name;
    uint32_t attributes;
    TypeRef output; // typeString("void") for none
    std::array<TypeRef, 2> arguments;
    int argumentCount;
    MethodFactory create;
};

// A host-implemented method, declared by name; Zemlo supplies its body.
struct DeclaredName {
    char const* name;
    bool isStatic;
};

struct ClassTable {
    char const* name;                            // the short name, e.g. "NodeInstance"
    qm::zero::meta::Class const& (*metaClass)(); // the class's static metaClass
    char const* superclass;                      // literal host superclass; null: the model superclass's
    bool isAbstract;                             // abstract classes have no constructor
    MethodFactory constructor;                   // null until the class has one
    std::span<PropertyRow const> properties;
    std::span<CreateIntoRow const> createIntos;
    std::span<MethodRow const> methods;
    std::span<DeclaredName const> declared;
};

// "corvane.internal.analysis." followed by the short name.
std::string hostClassName(ClassTable const& table);

// Fills the description: superclass, text types, constructor, properties, createInto methods,
// "StaticMetaClass", natively bodied methods, declared names. Each object is owned here until the
// description takes it, so a failure leaks nothing.
void describeFromTable(zcos::COSClassDescription& description, ClassTable const& table);

} // namespace corvane::analysis::zi

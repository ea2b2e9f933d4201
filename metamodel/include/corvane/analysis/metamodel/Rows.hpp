#pragma once

// The row types of the analysis metamodel's tables: one row per meta object, its columns in the
// order of the metamodel's own tables, so that a row reads like the line it was copied from. Every
// row carries its place. Types, opposites and keys are names as the metamodel writes them: a bare
// name is a class or type of this package or a framework primitive type, a dotted name a type of a
// sibling model.

#include "qm/zero/Enums.hpp"

#include <cstddef>

namespace corvane::analysis::metamodel {

// The yes/no columns.
inline constexpr bool yes = true;
inline constexpr bool no = false;

using enum qm::zero::ValueFlags;

struct PackageRow {
    std::size_t place;
    char16_t const* name;
    // Appended to the framework's schema base.
    char16_t const* uriPath;
};

struct ClassRow {
    std::size_t place;
    char16_t const* name;
    char16_t const* superclass;
    bool isAbstract;
    char const* hostClassName;
    char const* uuid;
};

// The marks of a property: each one set with true, a mark not listed left to the framework.
enum PropertyMarks : unsigned {
    NO_MARKS = 0,
    DERIVED = 1u << 0,
    HIDDEN = 1u << 1,
    ORDERED = 1u << 2,
    UNIQUE = 1u << 3,
    TRANSIENT = 1u << 4,
};

// The default column: "-" (the default value is not set), "none" (set to an empty optional) or a
// text.
struct DefaultValue {
    enum Kind { NOT_SET, NONE, TEXT } kind;
    char16_t const* text;
};
inline constexpr DefaultValue NO_DEFAULT_CALL{DefaultValue::NOT_SET, nullptr};
inline constexpr DefaultValue DEFAULT_NONE{DefaultValue::NONE, nullptr};
constexpr DefaultValue defaultText(char16_t const* text) { return {DefaultValue::TEXT, text}; }

// The key of a map or multimap, unique per key unless duplicates are allowed.
struct Key {
    char16_t const* property;
    bool unique;
};
inline constexpr Key NO_KEY{nullptr, false};
constexpr Key keyedBy(char16_t const* property) { return {property, true}; }
constexpr Key keyedWithDuplicates(char16_t const* property) { return {property, false}; }

// A derived property has no feature index.
inline constexpr int UNINDEXED = -1;

struct PropertyRow {
    std::size_t place;
    char16_t const* name;
    char16_t const* type;
    qm::zero::ValueFlags kind;
    bool containment;
    unsigned marks;
    DefaultValue defaultValue;
    // Qualified as "Class.property"; null for none.
    char16_t const* opposite;
    Key key;
    int index;
    char const* uuid;

    bool has(PropertyMarks mark) const noexcept { return (marks & mark) != 0; }
};

// [1], [0..*] and [0..*, ordered].
enum class Multiplicity { ONE, MANY, MANY_ORDERED };
using enum Multiplicity;

struct TypedAs {
    // Null for an operation without a result.
    char16_t const* type;
    Multiplicity multiplicity;
};
inline constexpr TypedAs NO_RESULT{nullptr, ONE};

// Where an operation's body lives: host code only, native without an invoker, or native and
// callable through the framework's invocation.
enum class Body { HOST, NATIVE, NATIVE_INVOKER };
using enum Body;

// Every operation is created not abstract, public and not an event; only the static flag differs.
struct OperationRow {
    std::size_t place;
    char16_t const* name;
    TypedAs result;
    bool isStatic;
    Body body;
    char const* uuid;
};

// An argument belongs to the nearest operation before it; every argument is an input.
struct ArgumentRow {
    std::size_t place;
    char16_t const* name;
    TypedAs type;
    char const* uuid;
};

// A framework primitive type is looked up by name; the metamodel's own one is created.
struct PrimitiveTypeRow {
    std::size_t place;
    // An array, so that the message naming a missing type takes it as it is.
    char16_t name[24];
    bool lookedUp;
    // Null for a looked-up type.
    char const* uuid;
};

struct EnumRow {
    std::size_t place;
    char16_t const* name;
    char const* uuid;
};

struct EnumLiteralRow {
    std::size_t place;
    char16_t const* name;
    int value;
    char const* uuid;
};

} // namespace corvane::analysis::metamodel

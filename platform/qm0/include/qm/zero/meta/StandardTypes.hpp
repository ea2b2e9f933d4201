#pragma once
// Shared handles of the built-in primitive types. They start empty; their first user fills them
// (getPrimitiveTypeFromMetaRegistry) and they keep their type for the rest of the process.
#include "qm/zero/ModelElement.hpp"

namespace qm::zero::meta {

struct StandardTypes {
    static PrimitiveType stringMeta;
    static PrimitiveType booleanMeta;
    static PrimitiveType integerMeta;
    static PrimitiveType integer8Meta;
    static PrimitiveType integer64Meta;
    static PrimitiveType uinteger8Meta;
    static PrimitiveType uinteger64Meta;
    static PrimitiveType zxArrayMeta;
    static PrimitiveType stdStringMeta;
};

namespace internal {
// The registry's primitive type of that name; empty when there is none.
PrimitiveType getPrimitiveTypeFromMetaRegistry(char16_t const* name);
} // namespace internal

} // namespace qm::zero::meta

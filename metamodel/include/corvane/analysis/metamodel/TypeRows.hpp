#pragma once

// The packages, the types at the end of the definition and the enumeration's literals.

#include "corvane/analysis/metamodel/Rows.hpp"

namespace corvane::analysis::metamodel {

// The root package: empty name, a fixed identity that is the same in every process, and
// the URIs of the packages it imports, each appended to the framework's schema base.
inline constexpr char const* ROOT_PACKAGE_UUID = "194fec62-e6af-3ca1-a6f7-b72626d86bce";
inline constexpr char16_t const* ROOT_PACKAGE_URI_PATH = u"/qm0/corvane_analysis_datamodel/19700101";
inline constexpr char16_t const* IMPORTED_PACKAGE_URI_PATHS[] = {
    u"/qm0/meta/19700101",
    u"/qm0/corvane_architecture_model/3.6",
    u"/qm0/corvane_property/2.8",
    u"/qm0/corvane_services_proxy/1.1",
};

// place, package, URI path
inline constexpr PackageRow PACKAGE_ROWS[] = {
    {1, u"corvane", u"/qm0/corvane_analysis_datamodel/19700101/corvane"},
    {2, u"analysis", u"/qm0/corvane_analysis_datamodel/19700101/corvane.analysis"},
};

// place, primitive type, looked up, UUID of the created one. The order is the places' order, not
// an alphabetical one.
inline constexpr PrimitiveTypeRow PRIMITIVE_TYPE_ROWS[] = {
    {230, u"Integer64", yes, nullptr},
    {231, u"ZxArray", yes, nullptr},
    {232, u"SpecificationListener", no, "f9bbf338-14f9-3c7f-9e08-1f101fd00838"},
    {233, u"UInteger64", yes, nullptr},
    {234, u"UInteger8", yes, nullptr},
};

// place, enumeration, UUID
inline constexpr EnumRow ENUM_ROWS[] = {
    {235, u"ComputationSemantics", "db75bf22-b375-3c9e-979c-6471679654c2"},
};

// place, literal, value, UUID
inline constexpr EnumLiteralRow ENUM_LITERAL_ROWS[] = {
    {236, u"INDEPENDENT", 0, "68955db0-c824-3bda-913b-bf6681b87ef6"},
    {237, u"DEPENDENT", 1, "b2b07aac-0109-3283-97b4-9f04fbc9f7b3"},
};

} // namespace corvane::analysis::metamodel

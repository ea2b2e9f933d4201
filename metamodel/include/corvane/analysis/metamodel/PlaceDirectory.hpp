/*
 * Turns the separate row tables into one array indexed by place, where each entry tells which
 * table to open and at which row. Each table claims its places in turn, and a last sweep looks for
 * gaps. The finished array is then compared with the metapackage's named constants. All of this
 * runs in constant evaluation, so a throw or a false result is a build error and costs nothing at
 * run time.
 */
#pragma once

// Which table row fills each place. Built when the tables compile: a place that no row or two rows
// claim, a named place holding something else, or a malformed identity, stops the build.

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"
#include "corvane/analysis/metamodel/ArgumentRows.hpp"
#include "corvane/analysis/metamodel/ClassRows.hpp"
#include "corvane/analysis/metamodel/OperationRows.hpp"
#include "corvane/analysis/metamodel/PropertyRows.hpp"
#include "corvane/analysis/metamodel/TypeRows.hpp"
#include "corvane/analysis/metamodel/UuidText.hpp"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace corvane::analysis::metamodel {

inline constexpr std::size_t PLACE_COUNT = MetaPackageCorvane_analysis_datamodel::PLACE_COUNT;

// In the order of the alternatives of MetaPackageCorvane_analysis_datamodel::PlaceHandle.
enum class PlaceKind : std::uint8_t { PACKAGE, CLASS, PROPERTY, OPERATION, ARGUMENT, PRIMITIVE_TYPE, ENUM, ENUM_LITERAL };

// A zeroed entry reads as PACKAGE, row 0, which is also a valid value, so kind and row mean
// something only once filled is set.
struct PlaceEntry {
    PlaceKind kind;
    // The row in the kind's table; the root package has none.
    std::uint16_t row;
    bool filled;
};

// Lies beyond the end of the tables, so the row bound in namedAt rejects it instead of reading a
// row.
inline constexpr std::uint16_t ROOT_ROW = 0xffff;

namespace detail {
// Records each row's index under its place: Instance is row 3 of CLASS_ROWS with place 56, so
// entry 56 becomes CLASS, row 3.
template <class Row, std::size_t N>
constexpr void claim(std::array<PlaceEntry, PLACE_COUNT>& places, PlaceKind kind, Row const (&rows)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        std::size_t const place = rows[i].place;
        // The range test must come first, as it keeps the second test from indexing past the
        // array.
        if (place >= PLACE_COUNT || places[place].filled) {
            // Reaching a throw makes the initializer of PLACE_DIRECTORY no constant expression,
            // which is what stops the build.
            throw std::logic_error("a place claimed twice or out of range");
        }
        // The cast is needed because braces reject narrowing from size_t; a table must therefore
        // stay small enough for a 16-bit index.
        places[place] = PlaceEntry{kind, static_cast<std::uint16_t>(i), true};
    }
}

template <class Row, std::size_t N> constexpr bool uuidsWellFormed(Row const (&rows)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        // A null UUID is accepted as a row without an identity; only text that is present is
        // checked.
        if (rows[i].uuid != nullptr && !isNameBasedUuidText(rows[i].uuid)) {
            return false;
        }
    }
    return true;
}

// Compares characters, since comparing the pointers would only compare addresses.
constexpr bool sameText(char16_t const* a, char16_t const* b)
{
    // Runs until both texts end, so a prefix does not match: "Instance" and "InstanceModel" differ
    // at index 8, terminator against M. That mismatch returns before either pointer passes its
    // end.
    for (; *a != u'\0' || *b != u'\0'; ++a, ++b) {
        if (*a != *b) {
            return false;
        }
    }
    return true;
}

constexpr std::array<PlaceEntry, PLACE_COUNT> makePlaceDirectory()
{
    // The braces clear every filled flag, on which both the duplicate test and the sweep for gaps
    // depend.
    std::array<PlaceEntry, PLACE_COUNT> places{};
    // The root has no row, so it is entered by hand, and before the claims, so that a row using
    // its place counts as a duplicate.
    places[MetaPackageCorvane_analysis_datamodel::ROOT_PACKAGE] = PlaceEntry{PlaceKind::PACKAGE, ROOT_ROW, true};
    claim(places, PlaceKind::PACKAGE, PACKAGE_ROWS);
    claim(places, PlaceKind::CLASS, CLASS_ROWS);
    claim(places, PlaceKind::PROPERTY, PROPERTY_ROWS);
    claim(places, PlaceKind::OPERATION, OPERATION_ROWS);
    claim(places, PlaceKind::ARGUMENT, ARGUMENT_ROWS);
    claim(places, PlaceKind::PRIMITIVE_TYPE, PRIMITIVE_TYPE_ROWS);
    claim(places, PlaceKind::ENUM, ENUM_ROWS);
    claim(places, PlaceKind::ENUM_LITERAL, ENUM_LITERAL_ROWS);
    // Finds gaps that no single claim can see: places 6 and 7, between operation 5 and class 8,
    // have to come from another table.
    for (PlaceEntry const& entry : places) {
        if (!entry.filled) {
            throw std::logic_error("a place no row claims");
        }
    }
    return places;
}
} // namespace detail

// Has to be defined before namedAt, which reads it.
inline constexpr std::array<PlaceEntry, PLACE_COUNT> PLACE_DIRECTORY = detail::makePlaceDirectory();

namespace detail {
using MP = MetaPackageCorvane_analysis_datamodel;

// Kind is compared before the row is used, because the same row number exists in several tables
// and would otherwise pick a name from the wrong one.
template <class Row, std::size_t N>
constexpr bool namedAt(PlaceKind kind, Row const (&rows)[N], std::size_t place, char16_t const* name)
{
    PlaceEntry const entry = PLACE_DIRECTORY[place];
    return entry.kind == kind && entry.row < N && sameText(rows[entry.row].name, name);
}

// The named places of the metapackage hold what their names say.
constexpr bool namedPlacesMatchTheRows()
{
    // The root has no name to compare, so its row marker is tested instead.
    return PLACE_DIRECTORY[MP::ROOT_PACKAGE].row == ROOT_ROW &&
           namedAt(PlaceKind::PACKAGE, PACKAGE_ROWS, MP::CORVANE_PACKAGE, u"corvane") &&
           namedAt(PlaceKind::PACKAGE, PACKAGE_ROWS, MP::ANALYSIS_PACKAGE, u"analysis") &&
           namedAt(PlaceKind::CLASS, CLASS_ROWS, MP::ANALYSIS_PROPERTY_DEFINITION, u"AnalysisPropertyDefinition") &&
           namedAt(PlaceKind::CLASS, CLASS_ROWS, MP::ARCHITECTURE_INSTANCE, u"ArchitectureInstance") &&
           namedAt(PlaceKind::CLASS, CLASS_ROWS, MP::CONNECTOR_INSTANCE, u"ConnectorInstance") &&
           namedAt(PlaceKind::CLASS, CLASS_ROWS, MP::INSTANCE, u"Instance") &&
           namedAt(PlaceKind::CLASS, CLASS_ROWS, MP::INSTANCE_MODEL, u"InstanceModel") &&
           namedAt(PlaceKind::CLASS, CLASS_ROWS, MP::MODEL_VALUE_SET, u"ModelValueSet") &&
           namedAt(PlaceKind::CLASS, CLASS_ROWS, MP::NODE_INSTANCE, u"NodeInstance") &&
           namedAt(PlaceKind::CLASS, CLASS_ROWS, MP::PORT_INSTANCE, u"PortInstance") &&
           namedAt(PlaceKind::CLASS, CLASS_ROWS, MP::PROPERTY_SET_MAPPING, u"PropertySetMapping") &&
           namedAt(PlaceKind::CLASS, CLASS_ROWS, MP::PROPERTY_SET_VALUE, u"PropertySetValue") &&
           namedAt(PlaceKind::CLASS, CLASS_ROWS, MP::PROPERTY_VALUE, u"PropertyValue") &&
           namedAt(PlaceKind::CLASS, CLASS_ROWS, MP::VALUE_SET, u"ValueSet") &&
           namedAt(PlaceKind::PRIMITIVE_TYPE, PRIMITIVE_TYPE_ROWS, MP::INTEGER64, u"Integer64") &&
           namedAt(PlaceKind::PRIMITIVE_TYPE, PRIMITIVE_TYPE_ROWS, MP::ZX_ARRAY, u"ZxArray") &&
           namedAt(PlaceKind::PRIMITIVE_TYPE, PRIMITIVE_TYPE_ROWS, MP::SPECIFICATION_LISTENER, u"SpecificationListener") &&
           namedAt(PlaceKind::PRIMITIVE_TYPE, PRIMITIVE_TYPE_ROWS, MP::UINTEGER64, u"UInteger64") &&
           namedAt(PlaceKind::PRIMITIVE_TYPE, PRIMITIVE_TYPE_ROWS, MP::UINTEGER8, u"UInteger8") &&
           namedAt(PlaceKind::ENUM, ENUM_ROWS, MP::COMPUTATION_SEMANTICS, u"ComputationSemantics") &&
           namedAt(PlaceKind::ENUM_LITERAL, ENUM_LITERAL_ROWS, MP::INDEPENDENT, u"INDEPENDENT") &&
           namedAt(PlaceKind::ENUM_LITERAL, ENUM_LITERAL_ROWS, MP::DEPENDENT, u"DEPENDENT");
}
} // namespace detail

// Ties the metapackage's constants to the tables: if a class moves to another place and its
// constant does not follow, the build fails here.
static_assert(detail::namedPlacesMatchTheRows());
// Checked on its own because the root's UUID stands in no table.
static_assert(isNameBasedUuidText(ROOT_PACKAGE_UUID));
static_assert(detail::uuidsWellFormed(CLASS_ROWS) && detail::uuidsWellFormed(PROPERTY_ROWS) &&
              detail::uuidsWellFormed(OPERATION_ROWS) && detail::uuidsWellFormed(ARGUMENT_ROWS) &&
              detail::uuidsWellFormed(PRIMITIVE_TYPE_ROWS) && detail::uuidsWellFormed(ENUM_ROWS) &&
              detail::uuidsWellFormed(ENUM_LITERAL_ROWS));

} // namespace corvane::analysis::metamodel

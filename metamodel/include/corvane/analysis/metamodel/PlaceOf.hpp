#pragma once

// Places by name, read from the tables when the code compiles: "Class" names a class,
// "Class.feature" one of its properties or operations, as the tables' opposite and key columns
// write them. A
// name that no row holds is not a constant, so a misspelt or removed feature stops the build and
// a class sorted in before others moves every later place with its rows.

#include "corvane/analysis/metamodel/ClassRows.hpp"
#include "corvane/analysis/metamodel/OperationRows.hpp"
#include "corvane/analysis/metamodel/PropertyRows.hpp"
#include "corvane/analysis/metamodel/TypeRows.hpp"

#include <string_view>

namespace corvane::analysis::metamodel {

namespace detail {

struct NoRowOfThisName {};

constexpr ClassRow const& classRowOf(std::u16string_view name) {
    for (ClassRow const& row : CLASS_ROWS) {
        if (name == row.name) {
            return row;
        }
    }
    throw NoRowOfThisName{};
}

// The place of the row of that name between first and end; 0 (the root package's) for none. Places,
// not row pointers: the undefined-behaviour sanitizer's null checks are not constant expressions.
template <class Row, std::size_t N>
constexpr std::size_t placeNamed(Row const (&rows)[N], std::size_t first, std::size_t end, std::u16string_view name) {
    for (Row const& row : rows) {
        if (row.place > first && row.place < end && name == row.name) {
            return row.place;
        }
    }
    return 0;
}

} // namespace detail

// The first place after the class's block of properties and operations.
constexpr std::size_t blockEnd(ClassRow const& cls) {
    for (ClassRow const& row : CLASS_ROWS) {
        if (row.place > cls.place) {
            return row.place;
        }
    }
    return PRIMITIVE_TYPE_ROWS[0].place;
}

consteval int placeOf(std::u16string_view name) {
    std::size_t const dot = name.find(u'.');
    ClassRow const& cls = detail::classRowOf(name.substr(0, dot));
    if (dot == std::u16string_view::npos) {
        return static_cast<int>(cls.place);
    }
    std::u16string_view const feature = name.substr(dot + 1);
    if (std::size_t const place = detail::placeNamed(PROPERTY_ROWS, cls.place, blockEnd(cls), feature)) {
        return static_cast<int>(place);
    }
    if (std::size_t const place = detail::placeNamed(OPERATION_ROWS, cls.place, blockEnd(cls), feature)) {
        return static_cast<int>(place);
    }
    throw detail::NoRowOfThisName{};
}

} // namespace corvane::analysis::metamodel

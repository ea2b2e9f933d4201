#pragma once

// Reading the metamodel tables the way the tests need them: the rows behind a place and the class a
// feature belongs to.

#include "corvane/analysis/metamodel/PlaceDirectory.hpp"

#include <string>
#include <variant>

namespace metamodel_test {

namespace mm = corvane::analysis::metamodel;

inline mm::PlaceKind kindAt(std::size_t place) { return mm::PLACE_DIRECTORY.at(place).kind; }
inline std::size_t rowAt(std::size_t place) { return mm::PLACE_DIRECTORY.at(place).row; }

// The nearest class at or before the place (properties, operations and arguments follow their
// class); 0 before the first class.
inline std::size_t owningClassPlace(std::size_t place)
{
    for (std::size_t p = place + 1; p-- > 0;) {
        if (kindAt(p) == mm::PlaceKind::CLASS) {
            return p;
        }
    }
    return 0;
}

inline mm::ClassRow const& classRowAt(std::size_t place) { return mm::CLASS_ROWS[rowAt(place)]; }

inline std::u16string owningClassName(std::size_t place) { return classRowAt(owningClassPlace(place)).name; }

// "Class.property" of a property place.
inline std::u16string qualifiedPropertyName(std::size_t place)
{
    return owningClassName(place) + u"." + mm::PROPERTY_ROWS[rowAt(place)].name;
}

inline bool isFilled(MetaPackageCorvane_analysis_datamodel::PlaceHandle const& handle)
{
    return std::visit([](auto const& h) { return h.getElementImpl() != nullptr; }, handle);
}

inline std::string narrow(std::u16string const& text) { return std::string(text.begin(), text.end()); }

} // namespace metamodel_test

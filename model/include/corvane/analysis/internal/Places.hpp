#pragma once

// The meta objects the element classes read, by their place in the metapackages. Every class
// reaches its metaclass and features only through these functions, so a change of how the
// metapackages hand out their places is one edit here.

#include "corvane/analysis/metamodel/PlaceOf.hpp"

#include <qm/zero/meta/Meta.hpp>

namespace corvane::analysis::internal {

// Rows and classes name their places as the metamodel tables do ("NodeInstance.parent").
using metamodel::placeOf;

// The metamodel row of the property `feature` of class `cls`, as a class's feature list names it:
// the accessor's name, which is the row's name or the row's name with its first letter lowered
// ("action" for "Action"). No such row stops the build.
consteval metamodel::PropertyRow const& featureRow(std::u16string_view cls, std::u16string_view feature) {
    std::size_t const first = static_cast<std::size_t>(placeOf(cls));
    std::size_t const end = metamodel::blockEnd(metamodel::detail::classRowOf(cls));
    for (metamodel::PropertyRow const& row : metamodel::PROPERTY_ROWS) {
        std::u16string_view const name = row.name;
        if (row.place > first && row.place < end && name.size() == feature.size() &&
            name.substr(1) == feature.substr(1) &&
            (name[0] == feature[0] || (name[0] >= u'A' && name[0] <= u'Z' && name[0] - u'A' + u'a' == feature[0]))) {
            return row;
        }
    }
    throw metamodel::detail::NoRowOfThisName{};
}
consteval int featurePlace(std::u16string_view cls, std::u16string_view feature) {
    return static_cast<int>(featureRow(cls, feature).place);
}
consteval unsigned long featureIndex(std::u16string_view cls, std::u16string_view feature) {
    return static_cast<unsigned long>(featureRow(cls, feature).index);
}

// The analysis metapackage (places 0 to 237).
qm::zero::meta::Class const& analysisClass(int place);
qm::zero::meta::Property const& analysisProperty(int place);

// The sibling metapackages that define the named-element layer and the proxy services.
qm::zero::meta::Property const& propertyModelProperty(int place);
qm::zero::meta::Property const& proxyServicesProperty(int place);

// Where a feature is defined: the analysis metapackage unless said otherwise.
enum class Package { ANALYSIS, PROPERTY_MODEL, PROXY_SERVICES };

template <Package P = Package::ANALYSIS>
qm::zero::meta::Property const& propertyAt(int place) {
    if constexpr (P == Package::PROPERTY_MODEL) {
        return propertyModelProperty(place);
    } else if constexpr (P == Package::PROXY_SERVICES) {
        return proxyServicesProperty(place);
    } else {
        return analysisProperty(place);
    }
}

} // namespace corvane::analysis::internal

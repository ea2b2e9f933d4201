#include "corvane/analysis/internal/Places.hpp"

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <MetaPackageCorvane_services_proxy.hpp>

#include <MetaPackageCorvane_architecture_model.hpp>

namespace corvane::analysis::internal {

namespace {

// The analysis metapackage weaves its classes onto the sibling ones by name, so these are defined
// first.
MetaPackageCorvane_analysis_datamodel const& analysisPackage() {
    static MetaPackageCorvane_analysis_datamodel const* const package = [] {
        MetaPackageCorvane_architecture_model::getInstance();
        MetaPackageCorvane_property::getInstance();
        MetaPackageCorvane_services_proxy::getInstance();
        return MetaPackageCorvane_analysis_datamodel::getInstance();
    }();
    return *package;
}

} // namespace

qm::zero::meta::Class const& analysisClass(int place) {
    return analysisPackage().getClass(static_cast<std::size_t>(place));
}

qm::zero::meta::Property const& analysisProperty(int place) {
    return analysisPackage().getProperty(static_cast<std::size_t>(place));
}

qm::zero::meta::Property const& propertyModelProperty(int place) {
    return MetaPackageCorvane_property::getInstance()->getProperty(place);
}

qm::zero::meta::Property const& proxyServicesProperty(int place) {
    return MetaPackageCorvane_services_proxy::getInstance()->getProperty(place);
}

} // namespace corvane::analysis::internal

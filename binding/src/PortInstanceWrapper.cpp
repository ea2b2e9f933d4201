#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/PortInstance.hpp"

namespace corvane::analysis::zi {

class PortInstanceWrapper : public ElementWrapper<PortInstance> {
public:
    PortInstanceWrapper();
};

namespace {

constexpr DeclaredName declared[] = {
    {"populate", false},
    {"findPropertyUsage", false},
    {"changeName", false},
    {"updateDetails", false},
};

// The constructor, properties and createInto methods join with the adapters and constructors.
ClassTable const table{"PortInstance", &PortInstance::metaClass, nullptr, false, nullptr, {}, {}, {}, declared};

} // namespace

PortInstanceWrapper::PortInstanceWrapper() : ElementWrapper(table) {}

void registerPortInstanceWrapper(zcos::COSPackage& package) { registerWrapper<PortInstanceWrapper>(package); }

} // namespace corvane::analysis::zi

#include "qm/zero/zi/EmptyParentPackage.hpp"

#include "zemlo/HostCallError.hpp"

namespace qm::zero::zi {

EmptyParentPackage::EmptyParentPackage(char const* fullName) {
    std::string const name = fullName == nullptr ? std::string() : std::string(fullName);
    std::size_t const dot = name.rfind('.');
    if (dot == std::string::npos) {
        name_ = name;
    } else {
        name_ = name.substr(dot + 1);
        parentName_ = name.substr(0, dot);
    }
}

void EmptyParentPackage::initializePackage(zcos::COSPackage&) {}

void EmptyParentPackage::registerPackage() {
    if (parentName_.empty()) {
        zcos::COSPackage::addPackage(this);
        return;
    }
    zcos::COSInterned const parentName = zcos::internal::makeInterned(parentName_);
    zcos::COSPackage* parent = zcos::COSPackage::getPackage(parentName);
    if (parent == nullptr) {
        (new EmptyParentPackage(parentName_.c_str()))->registerPackage();
        parent = zcos::COSPackage::getPackage(parentName);
    }
    if (parent == nullptr)
        throw zemlo::HostCallError("Zemlo:UndefinedPackage", "the host did not keep the package " + parentName_);
    parent->addSubPackage(this);
}

} // namespace qm::zero::zi

#include "qm/zero/zi/testing/Elements.hpp"

#include "qm/zero/QM0.hpp"
#include "zcos/factory/BindingRegistry.hpp"
#include "zemlo/HostCallError.hpp"

namespace qm::zero::zi::testing {

void defineElementClass(std::string const& name, std::vector<std::string> const& superclasses) {
    zemlo::fakehost::defineStubClass(name, superclasses,
                                     [](void* native) { static_cast<ModelElement::Impl*>(native)->removeRef(); });
}

zemlo::test::HostValue holdImpl(ModelElement::Impl* element, std::string const& className) {
    std::string name = className;
    if (name.empty() && element != nullptr)
        name = element->getMetaClass()->getHostClassName();
    if (name.empty())
        throw zemlo::HostCallError("Zemlo:UndefinedClass", "no host class for the element");
    bool isNew = false;
    zemlo::test::HostValue object(
        zcos::factory::basic::BindingRegistry::announce(element, zcos::internal::makeInterned(name), isNew));
    if (isNew && element != nullptr)
        element->addRef();
    return object;
}

zemlo::test::HostValue holdModel(Model const& model) {
    bool isNew = false;
    return zemlo::test::HostValue(zcos::factory::basic::BindingRegistry::announce(
        model.getImpl(), zcos::internal::makeInterned("qm.zero.Model"), isNew));
}

} // namespace qm::zero::zi::testing

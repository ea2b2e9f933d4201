#include "qm/zero/zi/testing/Elements.hpp"

#include "qm/zero/QM0.hpp"
#include "zcos/factory/BindingRegistry.hpp"
#include "zemlo/HostCallError.hpp"

namespace qm::zero::zi::testing {

void defineElementClass(std::string const& name, std::vector<std::string> const& superclasses) {
    zemlo::fakehost::defineStubClass(name, superclasses,
                                     [](void* native) { static_cast<ModelElement::Impl*>(native)->removeRef(); });
}

void defineElementClassChain(meta::Class const& cls, std::set<std::string>& defined) {
    std::string const name = cls->getHostClassName();
    if (name.empty() || name.rfind("qm.zero.", 0) == 0 || !defined.insert(name).second)
        return;
    std::vector<std::string> supers;
    for (meta::Class const& super : cls->getSuperclasses()) {
        defineElementClassChain(super, defined);
        if (!super->getHostClassName().empty())
            supers.push_back(super->getHostClassName());
    }
    if (supers.empty())
        supers.push_back("qm.zero.ModelElement");
    defineElementClass(name, supers);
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

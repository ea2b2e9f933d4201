#include "corvane/architecture/model/design/Architecture.hpp"

#include "MetaPackageCorvane_architecture_model.hpp"
#include "corvane/architecture/model/design/ArchitecturePort.hpp"
#include "corvane/architecture/model/design/Component.hpp"
#include "corvane/architecture/model/design/Connector.hpp"
#include "corvane/architecture/model/design/VariantComponent.hpp"

namespace corvane::architecture::model::design {

using MP = MetaPackageCorvane_architecture_model;

namespace {
constexpr standin::FeatureRef features[] = {
    {Architecture::Impl::P_COMPONENTS, MP::ARCHITECTURE_P_COMPONENTS},
    {Architecture::Impl::P_PORTS, MP::ARCHITECTURE_P_PORTS},
    {Architecture::Impl::P_CONNECTORS, MP::ARCHITECTURE_P_CONNECTORS},
};
standin::LayoutCache layout;

template <class H> std::vector<H> typed(standin::ElementList const& list)
{
    std::vector<H> out;
    out.reserve(list.size());
    for (qm::zero::ModelElement const& e : list.items()) {
        out.push_back(H::from(e));
    }
    return out;
}
} // namespace

CORVANE_SIBLING_HANDLE_DEFINITIONS(Architecture, MetaPackageCorvane_architecture_model,
                                   MetaPackageCorvane_architecture_model::ARCHITECTURE)

Architecture Architecture::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
{
    return standin::createElement<Architecture>(model, uuid);
}

Architecture::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
    : internal::Prototypable::Impl(model, uuid), m_fields(this)
{
    declareFeatures(layout, *MP::getInstance(), features, m_fields.addresses());
}

Architecture::Impl::~Impl() { beginDestruction(); }

qm::zero::meta::Class Architecture::Impl::getMetaClass() const { return Architecture::metaClass(); }

std::vector<BaseComponent> Architecture::Impl::getComponents() const { return typed<BaseComponent>(listAt(P_COMPONENTS)); }
std::vector<ArchitecturePort> Architecture::Impl::getPorts() const { return typed<ArchitecturePort>(listAt(P_PORTS)); }
std::vector<BaseConnector> Architecture::Impl::getConnectors() const
{
    return typed<BaseConnector>(listAt(P_CONNECTORS));
}

BaseComponent Architecture::Impl::getOwningComponent() const { return BaseComponent::from(container()); }

namespace {
// Creates a named element and appends it to the list, in one change of the owner's model.
template <class H, class Init>
H addNamed(Architecture::Impl& owner, standin::ElementList& list, std::u16string const& name, Init&& init)
{
    qm::zero::Transaction transaction = owner.getModel()->beginTransaction(false);
    H element = H::create(owner.getModel());
    element->setP_Name(name);
    init(element);
    list.add(element);
    transaction.commit();
    return element;
}
} // namespace

Component Architecture::Impl::addComponent(std::u16string const& name)
{
    checkNotProxy("adding a component");
    return addNamed<Component>(*this, listAt(P_COMPONENTS), name, [](Component const&) {});
}

VariantComponent Architecture::Impl::addVariantComponent(std::u16string const& name)
{
    checkNotProxy("adding a component");
    return addNamed<VariantComponent>(*this, listAt(P_COMPONENTS), name, [](VariantComponent const&) {});
}

ArchitecturePort Architecture::Impl::addPort(std::u16string const& name)
{
    checkNotProxy("adding a port");
    return addNamed<ArchitecturePort>(*this, listAt(P_PORTS), name, [](ArchitecturePort const&) {});
}

Connector Architecture::Impl::addConnector(std::u16string const& name, Port const& source, Port const& destination)
{
    checkNotProxy("adding a connector");
    return addNamed<Connector>(*this, listAt(P_CONNECTORS), name, [&](Connector const& c) {
        c->setSource(source);
        c->setDestination(destination);
    });
}

void Architecture::Impl::addExistingComponent(BaseComponent const& component)
{
    checkNotProxy("adding a component");
    listAt(P_COMPONENTS).add(component);
}

} // namespace corvane::architecture::model::design

#include "ModelTest.hpp"

#include <boost/uuid/uuid_io.hpp>

namespace modeltest {

namespace {
std::string idOf(ModelElement const& element) {
    return element.getImpl() ? boost::uuids::to_string(element->getUUID()) : std::string("-");
}
} // namespace

TreeState snapshot(Model const& model, InstanceModel const& owner) {
    TreeState state;
    for (ModelElement const& element : model->getElements()) {
        auto* const impl = dynamic_cast<NodeInstance::Impl*>(element.getImpl());
        if (impl == nullptr) {
            continue;
        }
        TreeState::Node& node = state.nodes[idOf(element)];
        node.name = impl->getP_Name();
        node.current = impl->*Instance::Impl::Features::Current::field;
        node.parent = idOf(impl->m_parent);
        node.inModel = impl->getInstanceModel().getImpl() == owner.getImpl();
        using N = NodeInstance::Impl::Features;
        using I = Instance::Impl::Features;
        if (auto const* children = internal::existingCollection<N::Children>(*impl)) {
            for (auto const& [key, child] : children->elements()) {
                node.children.emplace_back(key, idOf(child));
            }
        }
        if (auto const* sets = internal::existingCollection<I::PropertyValues>(*impl)) {
            for (auto const& [key, set] : sets->elements()) {
                node.valueSets.push_back(idOf(set));
            }
        }
        if (auto const* sources = internal::existingCollection<I::SourceInstances>(*impl)) {
            for (Instance const& source : sources->elements()) {
                node.sourceInstances.push_back(idOf(source));
            }
        }
        if (auto const* ports = internal::existingCollection<N::Ports>(*impl)) {
            for (auto const& [key, port] : ports->elements()) {
                node.ports.emplace_back(key, idOf(port));
            }
        }
        if (auto const* connectors = internal::existingCollection<N::Connectors>(*impl)) {
            for (auto const& [key, connector] : connectors->elements()) {
                node.connectors.emplace_back(key, idOf(connector));
            }
        }
        node.specificationProxy = idOf(impl->m_specificationProxy);
        node.architectureProxy = idOf(impl->m_architectureProxy);
    }
    if (owner) {
        if (auto const* instances = internal::existingCollection<InstanceModel::Impl::Features::Instances>(*owner.getImpl())) {
            for (auto const& [key, instance] : instances->elements()) {
                state.instances.emplace_back(key, idOf(instance));
            }
        }
    }
    return state;
}

} // namespace modeltest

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
        node.current = impl->m_current;
        node.parent = idOf(impl->m_parent);
        node.inModel = impl->getInstanceModel().getImpl() == owner.getImpl();
        for (auto const& [key, child] : impl->m_children->elements()) {
            node.children.emplace_back(key, idOf(child));
        }
        for (auto const& [key, set] : impl->m_propertyValues->elements()) {
            node.valueSets.push_back(idOf(set));
        }
        for (Instance const& source : impl->m_sourceInstances->elements()) {
            node.sourceInstances.push_back(idOf(source));
        }
        for (auto const& [key, port] : impl->m_ports->elements()) {
            node.ports.emplace_back(key, idOf(port));
        }
        for (auto const& [key, connector] : impl->m_connectors->elements()) {
            node.connectors.emplace_back(key, idOf(connector));
        }
        node.specificationProxy = idOf(impl->m_specificationProxy);
        node.architectureProxy = idOf(impl->m_architectureProxy);
    }
    if (owner) {
        for (auto const& [key, instance] : owner->m_instances->elements()) {
            state.instances.emplace_back(key, idOf(instance));
        }
    }
    return state;
}

} // namespace modeltest

#include "LeafTest.hpp"

#include <boost/uuid/uuid_io.hpp>

namespace modeltest {

std::string idOf(ModelElement const& element) {
    return element.getImpl() ? boost::uuids::to_string(element->getUUID()) : std::string("-");
}

namespace {

template <class Sequence>
std::vector<std::string> idsIn(Sequence const& sequence) {
    std::vector<std::string> ids;
    for (ModelElement const& element : sequence.getAllValues()) {
        ids.push_back(idOf(element));
    }
    return ids;
}

} // namespace

std::vector<unsigned long> dimensionsOf(PropertyValue const& value) {
    return std::vector<unsigned long>(value->getDimensions().begin(), value->getDimensions().end());
}

LeafState leaves(Model const& model) {
    LeafState state;
    for (ModelElement const& element : model->getElements()) {
        ModelElement::Impl* const impl = element.getImpl();
        if (auto* const port = dynamic_cast<PortInstance::Impl*>(impl)) {
            state.ports[idOf(element)] = {port->getP_Name(), static_cast<int>(port->m_action), idOf(port->m_parent),
                                          idsIn(*port->m_outgoing), idsIn(*port->m_incoming),
                                          idOf(port->m_specificationProxy)};
        } else if (auto* const connector = dynamic_cast<ConnectorInstance::Impl*>(impl)) {
            state.connectors[idOf(element)] = {connector->getP_Name(), idOf(connector->m_source),
                                               idOf(connector->m_dest), idOf(connector->m_parent),
                                               idOf(connector->m_specificationProxy)};
        } else if (auto* const set = dynamic_cast<PropertySetValue::Impl*>(impl)) {
            LeafState::SetValue& entry = state.setValues[idOf(element)];
            entry.name = set->getP_Name();
            for (auto const& [key, filed] : set->m_values->elements()) {
                entry.values.emplace_back(key, idOf(filed));
            }
        } else if (auto* const value = dynamic_cast<PropertyValue::Impl*>(impl)) {
            state.values[idOf(element)] = {value->getP_Name(),
                                           value->m_current,
                                           value->m_readOnly,
                                           value->m_isDirty,
                                           scalarIn(value->getCachedValue()),
                                           value->m_value,
                                           value->m_units,
                                           dimensionsOf(PropertyValue(value)),
                                           idOf(value->getParent()),
                                           idOf(value->m_propertyUsageProxy),
                                           idOf(value->m_definition)};
        }
    }
    return state;
}

} // namespace modeltest

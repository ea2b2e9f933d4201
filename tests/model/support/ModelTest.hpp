#pragma once

// Test scaffolding of the model classes: a model with one instance model, nodes made and filed in
// a line, proxies of elements, the message a call raised, and a snapshot of the instance tree that
// undo and redo must bring back exactly.

#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/PortInstance.hpp"
#include "corvane/analysis/ValueSet.hpp"

#include "coltest/Testing.hpp"

#include <qm/zero/ValueTemplates.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace modeltest {

using namespace corvane::analysis;
using coltest::keyRaisedBy;
using qm::zero::Model;
using qm::zero::ModelElement;
using qm::zero::Transaction;
using qm::zero::Value;
using Tag = ModelElement::Impl::ReflectionPrivateTag;
namespace meta = qm::zero::meta;
namespace proxy = corvane::services::proxy;

inline meta::Property const& property(int place) { return internal::analysisProperty(place); }

// A proxy, made in `where`, of an element of class X living in `target`'s model.
template <class X>
X proxyOf(Model const& where, X const& target) {
    bool const elsewhere = target->getModelImpl() != where.getImpl();
    ModelElement const made =
        where->createProxy(target->getPersistentProxyId(elsewhere), [](Model const& model, boost::uuids::uuid const& uuid) {
            return ModelElement(new typename X::Impl(model, uuid));
        });
    return X(static_cast<typename X::Impl*>(made.getImpl()));
}

struct TreeFixture : ::testing::Test {
    Model model = Model::create(u"instances");
    InstanceModel owner = InstanceModel::create(model);

    // A node of the instance model, named, under `parent` when given.
    NodeInstance node(std::u16string const& name, NodeInstance const& parent = NodeInstance()) const {
        NodeInstance const made = NodeInstance::create(model);
        made->setP_Name(name);
        made->setInstanceModel(owner);
        if (parent) {
            made->setParent(parent);
        }
        return made;
    }

    ValueSet valueSet(Instance const& instance, std::u16string const& key) const {
        ValueSet const made = ValueSet::create(model);
        made->setParentSetUUID(key);
        instance->getPropertyValuesMutable().insert(made, qm::zero::CollisionResolution::THROW_ON_COLLISION);
        return made;
    }
};

// The names a keyed map files, with the names the filed elements carry.
template <class Map>
std::vector<std::pair<std::u16string, std::u16string>> filed(Map const& map) {
    std::vector<std::pair<std::u16string, std::u16string>> out;
    for (auto const& [key, element] : map.elements()) {
        out.emplace_back(key, element->getP_Name());
    }
    return out;
}

// Everything of the instance tree that undo and redo restore, by element identity.
struct TreeState {
    struct Node {
        std::u16string name;
        bool current;
        std::string parent;
        bool inModel;
        std::vector<std::pair<std::u16string, std::string>> children;
        std::vector<std::string> valueSets;
        std::vector<std::string> sourceInstances;
        std::vector<std::pair<std::u16string, std::string>> ports;
        std::vector<std::pair<std::u16string, std::string>> connectors;
        std::string specificationProxy;
        std::string architectureProxy;
        auto operator<=>(Node const&) const = default;
    };
    std::map<std::string, Node> nodes;
    std::vector<std::pair<std::u16string, std::string>> instances;
    auto operator<=>(TreeState const&) const = default;
};

TreeState snapshot(Model const& model, InstanceModel const& owner);

} // namespace modeltest

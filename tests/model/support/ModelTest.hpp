#pragma once

// Test scaffolding of the model classes: a model with one instance model, nodes made and filed in
// a line, proxies of elements, the message a call raised, and a snapshot of the instance tree that
// undo and redo must bring back exactly.

#include "Soak.hpp"
#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/PortInstance.hpp"
#include "corvane/analysis/ValueSet.hpp"

#include "coltest/Testing.hpp"

#include <qm/zero/ValueTemplates.hpp>

#include <gtest/gtest.h>

#include <exception>
#include <map>
#include <optional>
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

// A node's collections as they are held, unresolved (made empty on first look).
inline NodeInstance::Impl::ChildMap& childrenOf(NodeInstance const& node) {
    return internal::collectionOf<NodeInstance::Impl::Features::Children>(*node.getImpl());
}
inline Instance::Impl::ValueSetMap& valueSetsOf(Instance const& instance) {
    return internal::collectionOf<Instance::Impl::Features::PropertyValues>(*instance.getImpl());
}
inline Instance::Impl::InstanceSequence& sourcesOf(Instance const& instance) {
    return internal::collectionOf<Instance::Impl::Features::SourceInstances>(*instance.getImpl());
}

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

// The element a single element value holds; none for another kind of value.
inline std::optional<ModelElement::Impl*> elementIn(Value const& value) {
    if (value.getKind() != qm::zero::ValueMeta::SINGLE) {
        return std::nullopt;
    }
    return value.getValue<ModelElement>().getImpl();
}

// A seeded do/undo/redo round trip over h (a model, pick(n) and step()): `warmUp` steps to fill the
// model, then `transactions` transactions of one to four steps, each rolled back when a step is
// refused or one time in six, after which the snapshot must be as before. Undoing all of it gives
// the start exactly, redoing all of it the end.
template <class History, class Snapshot>
void expectRoundTrip(History& h, Snapshot const& snapshot, int warmUp, int transactions) {
    for (int i = 0; i < warmUp; ++i) {
        try {
            h.step();
        } catch (std::exception const&) {
        }
    }
    h.model->clearUndoHistory();
    auto const start = snapshot();
    int refused = 0;
    transactions = soak::steps(transactions);
    for (int t = 0; t < transactions; ++t) {
        auto const before = snapshot();
        Transaction transaction = h.model->beginTransaction(false);
        bool failed = false;
        int const steps = 1 + static_cast<int>(h.pick(4));
        for (int s = 0; s < steps && !failed; ++s) {
            try {
                h.step();
            } catch (std::exception const&) {
                ++refused;
                failed = true;
            }
        }
        if (failed || h.pick(6) == 0) {
            transaction.rollBack();
            ASSERT_EQ(snapshot(), before) << "rolled back transaction " << t;
            continue;
        }
        transaction.commit();
    }
    auto const end = snapshot();
    EXPECT_NE(end, start) << "the history changed something";
    EXPECT_GT(refused, 0) << "some steps were refused";
    while (h.model->canUndo()) {
        h.model->undo();
    }
    EXPECT_EQ(snapshot(), start);
    while (h.model->canRedo()) {
        h.model->redo();
    }
    EXPECT_EQ(snapshot(), end);
}

} // namespace modeltest

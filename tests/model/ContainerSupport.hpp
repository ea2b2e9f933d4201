/*
 * Builds small container models and turns their state into plain values that can be compared. The
 * fixture's helpers give an element its name or key first and attach it second, so it enters its
 * container under the final key. snapshot() walks the model's elements and sorts them by class
 * into the maps of a ContainerState, with idOf(), filed() and listed() replacing references by
 * identity text. The result holds no handles, so it stays comparable after the elements it
 * describes are destroyed or restored.
 */
#pragma once

// Scaffolding of the container tests: a model holding one instance model, nodes and value sets
// made and filed in it, proxies of elements, the message a call raised, and a snapshot of the
// instance model's containers that undo and redo must bring back exactly.

#include "ModelTest.hpp"

#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/ModelValueSet.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/PropertySetMapping.hpp"
#include "corvane/analysis/ValueSet.hpp"

#include <zx/zx.hpp>

#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace containertest {

using namespace corvane::analysis;
using modeltest::keyRaisedBy;
using modeltest::Model;
using modeltest::ModelElement;
using modeltest::property;
using modeltest::proxyOf;
using modeltest::Tag;
using modeltest::Transaction;
using modeltest::Value;
namespace meta = qm::zero::meta;

// An empty handle gives "-", which no UUID text equals, so a cleared reference and a set one
// always differ in a snapshot.
inline std::string idOf(ModelElement const& element) {
    return element.getImpl() ? boost::uuids::to_string(element->getUUID()) : std::string("-");
}

// The keys a keyed collection files, each with the identity of the element filed under it.
template <class Map>
std::vector<std::pair<std::u16string, std::string>> filed(Map const& map) {
    // The pairs stay in the order the collection yields them, so a comparison of two results
    // covers that order too.
    std::vector<std::pair<std::u16string, std::string>> out;
    for (auto const& [key, element] : map.elements()) {
        out.emplace_back(key, idOf(element));
    }
    return out;
}

// The order of the sequence is kept and not sorted: the same elements in another order count as a
// different state.
template <class Sequence>
std::vector<std::string> listed(Sequence const& sequence) {
    std::vector<std::string> out;
    for (ModelElement const& element : sequence.getAllValues()) {
        out.push_back(idOf(element));
    }
    return out;
}

// Needs no host, as it never touches the wrapper; a test that stores arrays adds a host of its
// own.
struct ContainerFixture : ::testing::Test {
    Model model = Model::create(u"instances");
    InstanceModel owner = InstanceModel::create(model);

    NodeInstance node(std::u16string const& name) const {
        NodeInstance const made = NodeInstance::create(model);
        made->setP_Name(name);
        // Filing comes last: the other way round, the node would enter the owner under whatever
        // key it starts with and then be re-keyed, which could collide with a node already there.
        made->setInstanceModel(owner);
        return made;
    }

    // A value set of the instance, filed under the key.
    ValueSet valueSet(Instance const& instance, std::u16string const& key) const {
        ValueSet const made = ValueSet::create(model);
        made->setParentSetUUID(key);
        made->setInstance(instance);
        return made;
    }

    ModelValueSet modelValueSet() const {
        ModelValueSet const made = ModelValueSet::create(model);
        made->setInstanceModel(owner);
        return made;
    }

    PropertySetMapping mapping(std::u16string const& name) const {
        PropertySetMapping const made = PropertySetMapping::create(model);
        made->setP_Name(name);
        made->setInstanceModel(owner);
        return made;
    }

    std::size_t steps() const { return model->getUndoDepth(); }
};

// Everything of the containers that undo and redo restore, by element identity.
struct ContainerState {
    // The state of one value set; instance and parentSet are identities, "-" when unset.
    struct Set {
        std::string instance;
        std::u16string key;
        std::string parentSet;
        std::vector<std::pair<std::u16string, std::string>> values;
        // The defaulted comparison also supplies equality and covers the members in order, so a
        // field added to the struct is compared without further code.
        auto operator<=>(Set const&) const = default;
    };
    struct Owner {
        bool immediateUpdate, isStrict, normalizeUnits;
        std::u16string name;
        std::vector<std::pair<std::u16string, std::string>> instances;
        std::vector<std::string> modelValueSets;
        std::vector<std::pair<std::u16string, std::string>> mapping;
        double wrapper; // the value of the plain array held, -1 for none
        // The double makes this ordering a partial one: an array holding NaN would make a state
        // unequal to itself, so tests should cache ordinary numbers.
        auto operator<=>(Owner const&) const = default;
    };
    // Keyed by the element's own identity, so the order in which the model yields its elements
    // does not matter.
    std::map<std::string, Set> valueSets;
    std::map<std::string, std::vector<std::string>> modelValueSets;          // its list
    struct Mapping {
        std::string owner;
        std::u16string name;
        std::vector<std::string> usages; // sorted
        auto operator<=>(Mapping const&) const = default;
    };
    std::map<std::string, Mapping> mappings;
    std::map<std::string, std::vector<std::pair<std::u16string, std::string>>> instances; // value sets
    std::map<std::string, Owner> owners;
    auto operator<=>(ContainerState const&) const = default;
};

// Reads mostly the stored fields and not the getters. Elements of other classes, such as usages
// and property set values, get no entry of their own and show up only through the containers that
// hold them.
inline ContainerState snapshot(Model const& model) {
    ContainerState state;
    for (ModelElement const& element : model->getElements()) {
        ModelElement::Impl* const impl = element.getImpl();
        if (auto* const set = dynamic_cast<ValueSet::Impl*>(impl)) {
            // The braces fill Set by position. The instance and the parent set are both strings,
            // so swapping them would compile and go unnoticed here.
            state.valueSets[idOf(element)] = {idOf(set->getInstance()), set->m_parentSetUUID, idOf(set->m_parentSet),
                                              filed(*set->m_values)};
        } else if (auto* const list = dynamic_cast<ModelValueSet::Impl*>(impl)) {
            state.modelValueSets[idOf(element)] = listed(*list->m_valueSets);
        } else if (auto* const mapping = dynamic_cast<PropertySetMapping::Impl*>(impl)) {
            std::vector<std::string> usages;
            for (ModelElement const& usage : mapping->m_usages->getAllValues()) {
                usages.push_back(idOf(usage));
            }
            // Sorted because the usages form a set: undo may bring the same members back in
            // another order, which must not count as a difference.
            std::sort(usages.begin(), usages.end());
            state.mappings[idOf(element)] = {idOf(mapping->getInstanceModel()), mapping->getP_Name(), usages};
        } else if (auto* const instance = dynamic_cast<Instance::Impl*>(impl)) {
            state.instances[idOf(element)] = filed(*instance->m_propertyValues);
        } else if (auto* const owner = dynamic_cast<InstanceModel::Impl*>(impl)) {
            // Filled by position as well, with three bools in a row whose order must follow Owner.
            // An array holding 2 gives 2.0 and an empty wrapper -1.0, so a test that stores -1
            // could not tell the two apart.
            state.owners[idOf(element)] = {owner->m_immediateUpdate, owner->m_isStrict, owner->m_normalizeUnits,
                                           owner->m_pName, filed(*owner->m_instances), listed(*owner->m_modelValueSets),
                                           filed(*owner->m_mapping),
                                           owner->getCachedWrapper() ? zxGetScalar(owner->getCachedWrapper()) : -1.0};
        }
    }
    return state;
}

} // namespace containertest

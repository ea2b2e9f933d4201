#pragma once

// Test scaffolding of the leaves of the instance tree: ports and connectors of nodes, property set
// values and their property values, host arrays to cache, and a snapshot of every leaf that undo
// and redo must bring back exactly.

#include "ModelTest.hpp"

#include "corvane/analysis/PropertySetValue.hpp"

#include <zemlo/fakehost/FakeHost.hpp>
#include <zx/zx.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace modeltest {

using corvane::architecture::model::core::PortAction;

// A host array the test owns (a 1x1 double), freed when the test is done with it.
struct HostArray {
    explicit HostArray(double value) : array(zxCreateDoubleScalar(value)) {}
    ~HostArray() { zxDestroyArray(array); }
    HostArray(HostArray const&) = delete;
    HostArray& operator=(HostArray const&) = delete;
    zxArray_tag* array;
};

// The number a 1x1 double array holds; nothing for no array.
inline std::optional<double> scalarIn(zxArray_tag const* array) {
    return array ? std::optional<double>(zxGetScalar(array)) : std::nullopt;
}

struct LeafFixture : TreeFixture {
    PortInstance port(std::u16string const& name, NodeInstance const& parent = NodeInstance()) const {
        PortInstance const made = PortInstance::create(model);
        made->setP_Name(name);
        made->setInstanceModel(owner);
        if (parent) {
            made->setParent(parent);
        }
        return made;
    }

    ConnectorInstance connector(std::u16string const& name, PortInstance const& source, PortInstance const& dest,
                                NodeInstance const& parent = NodeInstance()) const {
        ConnectorInstance const made = ConnectorInstance::create(model);
        made->setP_Name(name);
        made->setInstanceModel(owner);
        made->setSource(source);
        made->setDest(dest);
        if (parent) {
            made->setParent(parent);
        }
        return made;
    }

    PropertySetValue setValue(std::u16string const& name) const {
        PropertySetValue const made = PropertySetValue::create(model);
        made->setP_Name(name);
        return made;
    }

    PropertyValue value(std::u16string const& name, PropertySetValue const& parent = PropertySetValue()) const {
        PropertyValue const made = PropertyValue::create(model);
        made->setP_Name(name);
        if (parent) {
            made->setParent(parent);
        }
        return made;
    }
};

// Every leaf feature that undo and redo restore, by element identity; the cached host array by
// the number it holds.
struct LeafState {
    struct Port {
        std::u16string name;
        int action;
        std::string parent;
        std::vector<std::string> outgoing;
        std::vector<std::string> incoming;
        std::string specificationProxy;
        auto operator<=>(Port const&) const = default;
    };
    struct Connector {
        std::u16string name;
        std::string source;
        std::string dest;
        std::string parent;
        std::string specificationProxy;
        auto operator<=>(Connector const&) const = default;
    };
    struct SetValue {
        std::u16string name;
        std::string valueSet;
        std::vector<std::pair<std::u16string, std::string>> values;
        auto operator<=>(SetValue const&) const = default;
    };
    struct PropertyValue {
        std::u16string name;
        bool current;
        bool readOnly;
        bool isDirty;
        std::optional<double> cached;
        std::u16string value;
        std::u16string units;
        std::vector<unsigned long> dimensions;
        std::string parent;
        std::string propertyUsageProxy;
        std::string definition;
        auto operator<=>(PropertyValue const&) const = default;
    };
    std::map<std::string, Port> ports;
    std::map<std::string, Connector> connectors;
    std::map<std::string, SetValue> setValues;
    std::map<std::string, PropertyValue> values;
    auto operator<=>(LeafState const&) const = default;
};

std::string idOf(ModelElement const& element);
LeafState leaves(Model const& model);

// The call is refused with the message key and leaves every leaf and the undo history as they were.
inline void expectRefusedLeavingAllAsItWas(Model const& model, std::string const& key, auto&& call) {
    LeafState const before = leaves(model);
    std::size_t const steps = model->getUndoDepth();
    EXPECT_EQ(keyRaisedBy(call), key);
    EXPECT_EQ(leaves(model), before);
    EXPECT_EQ(model->getUndoDepth(), steps);
}

// The dimensions a value holds, in order.
std::vector<unsigned long> dimensionsOf(PropertyValue const& value);

} // namespace modeltest

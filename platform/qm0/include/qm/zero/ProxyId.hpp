#pragma once
// Persistent identity of the element a proxy stands for. The hash of a ProxyId belongs to the
// system (std::hash<ProxyId>); the framework hashes it privately where it needs to.
#include <boost/optional.hpp>
#include <string>
#include <utility>

namespace qm::zero {

// Element part of a proxy identity: the element's UUID text and its metaclass's qualified name.
struct ElementId {
    std::u16string first;
    std::u16string second;

    ElementId() = default;
    ElementId(std::u16string a, std::u16string b) : first(std::move(a)), second(std::move(b)) {}

    friend bool operator==(ElementId const& a, ElementId const& b)
    {
        return a.first == b.first && a.second == b.second;
    }
    friend bool operator!=(ElementId const& a, ElementId const& b) { return !(a == b); }
};

struct ProxyId {
    ElementId elementId;
    // UUID text of the model that holds the element, present exactly when that model is not the
    // model of the proxy.
    boost::optional<std::u16string> modelId;

    ProxyId() = default;
    ProxyId(ElementId e, boost::optional<std::u16string> m) : elementId(std::move(e)), modelId(std::move(m)) {}

    friend bool operator==(ProxyId const& a, ProxyId const& b)
    {
        return a.elementId == b.elementId && a.modelId == b.modelId;
    }
    friend bool operator!=(ProxyId const& a, ProxyId const& b) { return !(a == b); }
};

} // namespace qm::zero

#pragma once

// The links of the model's elements to elements of other models (an instance to its component,
// port, connector or architecture; a property value to its usage). A link is a contained proxy
// source, never a plain reference: the setter replaces the source, the getter asks it for its
// target.

#include "corvane/analysis/internal/Accessors.hpp"

#include <corvane/services/proxy/ModelIdentifier.hpp>
#include <corvane/services/proxy/ProxySource.hpp>

#include <stdexcept>

namespace corvane::analysis::internal {

namespace proxy = corvane::services::proxy;

// The identity a proxy records for the target: its own UUID (nil for an empty handle, which
// links nothing).
template <class Target>
boost::uuids::uuid identityOf(Target const& target) {
    return target.getImpl() != nullptr ? target->getUUID() : boost::uuids::uuid{};
}

// Makes the proxy source of Row designate target, whose identity is given: nothing when it does
// already (false), else the present source is destroyed and a new one contained (true). No
// transaction spans the steps: a failure after the old source went leaves the element without
// one. A null target changes nothing; a destroyed one is refused before anything changes.
template <class Row, class Self, class Target>
bool linkThrough(Self& self, Target const& target, boost::uuids::uuid const& identity) {
    checkNotDestroyed(target.getImpl());
    if (!target) {
        return false;
    }
    if (proxy::ProxySource const present = resolvedReference<Row>(self)) {
        proxy::Proxy const recorded = present->getProxy();
        if (recorded && recorded->getIdentity() == identity) {
            return false;
        }
        present->destroy();
    }
    proxy::ModelIdentifier const identifier = proxy::ModelIdentifier::getModelIdentifier(target->getModel());
    proxy::ModelResolver const resolver = identifier.getModelResolver(self.getModel());
    proxy::ProxySource const source =
        proxy::ProxySource::createProxySource(proxy::ProxiableElement(target), self.This(), resolver, false);
    setContainment<Row>(self, source);
    return true;
}

enum class OnLogicError { NULL_HANDLE, RAISE };

// The element Row's proxy source designates, as an H; null without a source, and null when it
// designates an element of another class. A resolution that fails with std::logic_error gives
// null when asked to; every other failure passes.
template <class H, class Row, class Self>
H linkedElement(Self const& self, OnLogicError onLogicError) {
    proxy::ProxySource const source = resolvedReference<Row>(self);
    if (!source) {
        return H();
    }
    try {
        return H::from(source->getTarget());
    } catch (std::logic_error const&) {
        if (onLogicError == OnLogicError::RAISE) {
            throw;
        }
        return H();
    }
}

} // namespace corvane::analysis::internal

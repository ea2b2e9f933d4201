#pragma once

// Keyed and unordered collections keep the proxies they are given in a table beside their
// container, by proxy identity, until a proxy resolves into an element the container accepts.

#include "qm/zero/ProxyIdHash.hpp"
#include "qm/zero/TypedReferenceCollection.hpp"
#include "qm0/messages/CannotCreateCrossModelAssociation.hpp"

#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>

namespace qm::zero {

template <class T, class Container>
class TypedReferenceCollectionWithProxies : public TypedReferenceCollection<T, Container> {
    using Base = TypedReferenceCollection<T, Container>;

public:
    using typename Base::ProxyTable;

    // Stores a proxy under its identity; a second proxy with an equal identity is dropped. A proxy
    // into another model is refused where the feature forbids cross-model references.
    void addProxy(T const& proxy) {
        ProxyId id = internal::implOf(proxy)->getProxyId().value();
        // A collection made without a property has no restriction to carry.
        meta::Property::Impl* const property = this->getCollectionProperty().getImpl();
        if (id.modelId && property != nullptr && property->isCrossModelRestricted()) {
            reportException(qm0::messages::CannotCreateCrossModelAssociation());
        }
        // One bucket, the standard load factor: the default-constructed table. A table made for
        // a change that fails goes with it.
        bool const first = this->kindPart() == nullptr;
        ProxyTable& proxies = this->madeKindPart();
        try {
            this->changing([&] {
                if (proxies.emplace(std::move(id), proxy).second) {
                    this->noteProxyAdded(proxy);
                }
            });
        } catch (...) {
            ProxyTable const* const now = this->kindPart();
            if (first && now != nullptr && now->empty()) {
                this->unmakeKindPart();
            }
            throw;
        }
    }

    void removeProxy(T const& proxy) {
        ProxyTable* const proxies = this->kindPart();
        if (proxies == nullptr) {
            return;
        }
        this->changing([&] {
            auto const held = proxies->find(internal::implOf(proxy)->getProxyId().value());
            if (held != proxies->end()) {
                T const removed = held->second;
                proxies->erase(held);
                this->noteProxyErased(removed);
            }
        });
    }

    void basicAddWithProxy(ModelElement const& element) override {
        if (internal::isProxy(internal::implOf(element))) {
            addProxy(internal::handleTo<T>(internal::implOf(element)));
        } else {
            this->basicAdd(element);
        }
    }

    // Puts a live element into the container in place of the proxy that stood for it. The position
    // serves sequences only.
    void replaceProxy(ModelElement const& element, unsigned long /*position*/) override {
        ProxyTable* const proxies = this->kindPart();
        if (proxies == nullptr) {
            return;
        }
        ModelElement::Impl* const impl = internal::implOf(element);
        ProxyId const key = impl->getPersistentProxyId(true);
        auto const pending = proxies->find(key);
        if (pending == proxies->end()) {
            return;
        }
        // As in the resolution passes, only a live element of class T replaces a proxy: the
        // container and its key getter treat every entry as T, and entries never hold proxies.
        T const proxy = pending->second;
        if (!acceptable(element) || !resolveAdd(element)) {
            return;
        }
        proxies->erase(key);
        this->noteProxyErased(proxy);
        // An undo copy has no owner to record the other end on.
        this->bookkeepEntering(impl);
    }

    // Only proxies into the owner's own model; no back-reference test is made here.
    void resolveLocal() override {
        if (this->kindPart() == nullptr) {
            return;
        }
        forEachProxy([this](T const& proxy) {
            if (internal::implOf(proxy)->getProxyId().value().modelId) {
                return false;
            }
            ModelElement const resolved = this->resolveProxy(internal::elementHandle(proxy));
            return acceptable(resolved) && resolveAdd(resolved);
        });
    }

    // Every proxy; with an opposite, only an element whose opposite feature already refers to the
    // owner is taken. An undo copy resolves nothing.
    void resolveAll() override {
        ModelElement::Impl* const owner = this->ownerImpl();
        if (owner == nullptr || this->kindPart() == nullptr) {
            return;
        }
        forEachProxy([this, owner](T const& proxy) {
            ModelElement const resolved = this->resolveProxy(internal::elementHandle(proxy));
            if (!acceptable(resolved)) {
                return false;
            }
            if (this->oppositeImpl() != nullptr &&
                !owner->_inverseContainsThis(internal::implOf(resolved), internal::propertyHandle(this->oppositeImpl()))) {
                return false;
            }
            return resolveAdd(resolved);
        });
    }

    // Whether a stored proxy stands for the element; when it does and the container takes the
    // element, the proxy's entry goes.
    bool basicContainsProxyTo(ModelElement const& element) override {
        ProxyTable* const proxies = this->kindPart();
        if (proxies == nullptr) {
            return false;
        }
        ModelElement::Impl* const wanted = internal::implOf(element);
        for (auto it = proxies->begin(); it != proxies->end(); ++it) {
            ModelElement const resolved = this->peekResolveProxy(internal::elementHandle(it->second));
            if (internal::implOf(resolved) == nullptr || internal::implOf(resolved) != wanted ||
                !internal::conformsTo<T>(wanted)) {
                continue;
            }
            if (resolveAdd(resolved)) {
                T const proxy = it->second;
                proxies->erase(it);
                this->noteProxyErased(proxy);
                return true;
            }
        }
        return false;
    }

    // The container's elements in its order, then the pending proxies.
    std::vector<ModelElement> getAllValuesAndProxies() const override {
        std::vector<ModelElement> values = this->getAllValues();
        if (ProxyTable const* const proxies = this->kindPart()) {
            values.reserve(values.size() + proxies->size());
            for (auto const& entry : *proxies) {
                values.push_back(internal::elementHandle(entry.second));
            }
        }
        return values;
    }

    // The container inside its own Operation, then the proxy table outside any.
    void basicCopyValues(ReferenceCollection const& other) override {
        auto const& source = static_cast<TypedReferenceCollectionWithProxies const&>(other);
        ProxyTable const* const sourceProxies = source.kindPart();
        std::unique_ptr<ProxyTable> copy = sourceProxies != nullptr ? std::make_unique<ProxyTable>(*sourceProxies) : nullptr;
        // The table's place is made before anything changes.
        std::unique_ptr<ProxyTable>* const proxies = this->proxySlotFor(copy != nullptr);
        Base::basicCopyValues(other);
        if (proxies != nullptr) {
            proxies->swap(copy);
        }
        this->noteProxiesReplaced(std::move(copy));
    }

    // Enters an element that a pending proxy resolved to, with no Operation and no bookkeeping;
    // answers whether the container took it.
    virtual bool resolveAdd(ModelElement const& element) = 0;

    ProxyTable const* proxyTable() const noexcept { return this->kindPart(); }

    // Empties the proxy table without announcing it; the table stays allocated. An owner that
    // empties the collection before it is destroyed drops the pending proxies with it.
    void dropProxies() {
        ProxyTable* const proxies = this->kindPart();
        if (proxies == nullptr || proxies->empty()) {
            return;
        }
        if (this->journaling()) {
            auto empty = std::make_unique<ProxyTable>();
            std::unique_ptr<ProxyTable> dropped = std::exchange(this->kindPartSlot(), std::move(empty));
            this->noteProxiesReplaced(std::move(dropped));
            return;
        }
        proxies->clear();
    }

protected:
    using Base::Base;

    // A resolution result the container may take: live, no proxy, and of class T (the framework
    // resolves by identity only, and the container and its key getter treat entries as T).
    static bool acceptable(ModelElement const& resolved) {
        return resolved && !internal::isProxy(internal::implOf(resolved)) && internal::conformsTo<T>(internal::implOf(resolved));
    }

    // Visits every entry once in table order; an entry whose visit answers true is erased. The
    // successor is taken first, so erasing never skips or repeats another entry.
    template <class Visit>
    void forEachProxy(Visit visit) {
        ProxyTable& proxies = *this->kindPart();
        for (auto it = proxies.begin(); it != proxies.end();) {
            auto const next = std::next(it);
            if (visit(it->second)) {
                T const proxy = it->second;
                proxies.erase(it);
                this->noteProxyErased(proxy);
            }
            it = next;
        }
    }
};

} // namespace qm::zero

#pragma once
// Deferred creation: builders collect pending feature values, then create the element (and, in
// cascade, its contained children) under one orchestrator, in one transaction.
#include "qm/zero/ModelElement.hpp"

#include <boost/dynamic_bitset.hpp>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qm::zero {

class ModelElement::Builder {
public:
    class Orchestrator;

    Builder(Model const& model, unsigned long featureCount);
    explicit Builder(unsigned long featureCount);
    virtual ~Builder();
    Builder(Builder const&) = delete;
    Builder& operator=(Builder const&) = delete;

    // --- virtual operations, in slot order ---
    virtual meta::Class getMetaClass() const;
    // Fallback for properties no generated level knows (derived features, container references):
    // kept and applied to the created element with setPropertyValue(PUBLIC_ACCESS) when the
    // creation commits.
    virtual void setOrAdd(meta::Property const& property, Value const& value);
    // Fallback for a sub-builder no level accepts: it is deleted (the pointer becomes empty).
    virtual void setOrAdd(meta::Property const& property, std::unique_ptr<Builder>& builder);
    virtual ModelElement doCreate(bool noCascade, boost::uuids::uuid const& uuid) = 0;

    // doCreate(false, uuid); a nil UUID gets a fresh one.
    ModelElement create(boost::uuids::uuid const& uuid = boost::uuids::uuid());
    void setModel(Model const& model) { m_model = model; }
    Model const& getModel() const noexcept { return m_model; }
    boost::dynamic_bitset<>& getPendingBits() noexcept { return m_pending; }
    boost::dynamic_bitset<> const& getPendingBits() const noexcept { return m_pending; }
    // The running orchestrator; null outside a creation.
    Orchestrator* getOrchestrator() const noexcept { return m_orchestrator; }
    std::vector<std::pair<meta::Property, Value>> const& getFallbackValues() const noexcept { return m_fallback; }

private:
    friend class Orchestrator;
    friend class ModelElement::Impl;
    Model m_model;
    boost::dynamic_bitset<> m_pending;
    Orchestrator* m_orchestrator = nullptr;
    std::vector<std::pair<meta::Property, Value>> m_fallback;
};

// One creation run: opens a transaction on the builder's model, knows the element created for
// each builder, and commits (applying the builders' fallback values first). Destroyed
// uncommitted, it rolls the creation back.
class ModelElement::Builder::Orchestrator {
public:
    explicit Orchestrator(Builder& builder);
    ~Orchestrator();
    Orchestrator(Orchestrator const&) = delete;
    Orchestrator& operator=(Orchestrator const&) = delete;

    // Attaches a sub-builder to this run; it gets the run's model (it makes a contained child).
    void addBuilder(Builder* builder);
    // The element created for the builder in this run; empty when none.
    ModelElement getCreatedElement(Builder const* builder) const;
    void commit();

private:
    friend class ModelElement::Impl;
    friend class ModelElement::Builder;
    void recordCreated(Builder* builder, boost::uuids::uuid const& uuid);
    void forget(Builder* builder) noexcept;

    Builder* m_root;
    Transaction m_transaction;
    // In the order they joined; a builder destroyed during the run leaves a null behind, so that
    // forgetting it is O(1) like everything else a builder costs the run.
    std::vector<Builder*> m_builders;
    std::unordered_map<Builder const*, std::size_t> m_builderIndex;
    // By UUID: the element is looked up in the model, so a rolled-back one is never handed out.
    std::unordered_map<Builder const*, boost::uuids::uuid> m_created;
    bool m_committed = false;
};

} // namespace qm::zero

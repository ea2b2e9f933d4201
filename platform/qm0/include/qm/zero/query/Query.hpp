#pragma once
// Query support types. No query engine runs in this framework; the types carry what the
// generated constrainables are built from.
#include "qm/zero/ModelElement.hpp"

#include <cstdint>

namespace qm::zero::query {

class AbstractQuery {
public:
    virtual ~AbstractQuery();
};

enum class SearchClassMatchMode : int32_t {
    EXACT_CLASS = 0,
    INCLUDE_SUBCLASSES = 1,
};

// Attachment of a constrainable to the constrainables object under construction.
class InstanceAttachment {
public:
    explicit InstanceAttachment(ModelElement::Constrainables const* owner) noexcept : m_owner(owner) {}
    explicit InstanceAttachment(ModelElement::Constrainables const& owner) noexcept : m_owner(&owner) {}
    ModelElement::Constrainables const* getConstrainables() const noexcept { return m_owner; }

private:
    ModelElement::Constrainables const* m_owner;
};

} // namespace qm::zero::query

namespace qm::zero {

// Root of every X::Constrainables.
class ModelElement::Constrainables {
public:
    Constrainables(query::AbstractQuery& query, meta::Class const& metaClass, query::SearchClassMatchMode mode);
    virtual ~Constrainables();
    Constrainables(Constrainables const&) = delete;
    Constrainables& operator=(Constrainables const&) = delete;

    query::AbstractQuery& getQuery() const noexcept { return *m_query; }
    meta::Class const& getSearchClass() const noexcept { return m_class; }
    query::SearchClassMatchMode getMode() const noexcept { return m_mode; }

private:
    query::AbstractQuery* m_query;
    meta::Class m_class;
    query::SearchClassMatchMode m_mode;
};

} // namespace qm::zero

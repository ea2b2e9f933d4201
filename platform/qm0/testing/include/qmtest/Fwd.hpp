#pragma once
// Handles of the test metamodel. Each is one counted pointer to its implementation.
#include "qm/zero/QM0.hpp"

namespace qmtest {

using qm::zero::Model;
using qm::zero::ModelElement;
using qm::zero::Value;
namespace meta = qm::zero::meta;

// Common shape of the handles: X(X::Impl*) takes a reference; operator bool is present and alive.
template <class Derived> class HandleOps {
public:
    auto getImpl() const noexcept { return static_cast<Derived const*>(this)->m_impl; }
    auto operator->() const noexcept { return getImpl(); }
    explicit operator bool() const noexcept { return getImpl() && getImpl()->isAlive(); }
    void addRef() const noexcept
    {
        if (getImpl()) {
            getImpl()->addRef();
        }
    }
    void removeRef() const noexcept
    {
        if (getImpl()) {
            getImpl()->removeRef();
        }
    }
    ModelElement toElement() const noexcept { return ModelElement(getImpl()); }
    friend bool operator==(Derived const& a, Derived const& b) noexcept { return a.getImpl() == b.getImpl(); }
    friend bool operator!=(Derived const& a, Derived const& b) noexcept { return a.getImpl() != b.getImpl(); }
};

#define QMTEST_HANDLE(NAME)                                                                                            \
public:                                                                                                                \
    class Impl;                                                                                                        \
    class Builder;                                                                                                     \
    NAME() noexcept = default;                                                                                         \
    explicit NAME(Impl* impl) noexcept;                                                                                \
    NAME(NAME const& other) noexcept;                                                                                  \
    NAME(NAME&& other) noexcept : m_impl(other.m_impl) { other.m_impl = nullptr; }                                    \
    NAME& operator=(NAME const& other) noexcept;                                                                       \
    NAME& operator=(NAME&& other) noexcept;                                                                            \
    ~NAME();                                                                                                           \
    /* Empty when the element is not of this class. */                                                               \
    static NAME from(ModelElement const& e) noexcept;                                                                  \
    static meta::Class const& metaClass();                                                                             \
    static boost::uuids::uuid const& Uuid();                                                                           \
                                                                                                                       \
private:                                                                                                               \
    friend class HandleOps<NAME>;                                                                                \
    Impl* m_impl = nullptr;                                                                                            \
                                                                                                                       \
public:

#define QMTEST_HANDLE_DEFINITIONS(NAME)                                                                                \
    NAME::NAME(Impl* impl) noexcept : m_impl(impl)                                                                     \
    {                                                                                                                  \
        if (m_impl) {                                                                                                  \
            m_impl->addRef();                                                                                          \
        }                                                                                                              \
    }                                                                                                                  \
    NAME::NAME(NAME const& other) noexcept : NAME(other.m_impl) {}                                                     \
    NAME& NAME::operator=(NAME const& other) noexcept                                                                  \
    {                                                                                                                  \
        NAME copy(other);                                                                                              \
        std::swap(m_impl, copy.m_impl);                                                                                \
        return *this;                                                                                                  \
    }                                                                                                                  \
    NAME& NAME::operator=(NAME&& other) noexcept                                                                       \
    {                                                                                                                  \
        std::swap(m_impl, other.m_impl);                                                                               \
        return *this;                                                                                                  \
    }                                                                                                                  \
    NAME::~NAME()                                                                                                      \
    {                                                                                                                  \
        if (m_impl) {                                                                                                  \
            m_impl->removeRef();                                                                                       \
        }                                                                                                              \
    }                                                                                                                  \
    NAME NAME::from(ModelElement const& e) noexcept { return NAME(dynamic_cast<Impl*>(e.getImpl())); }                 \
    boost::uuids::uuid const& NAME::Uuid()                                                                             \
    {                                                                                                                  \
        static boost::uuids::uuid const nil{};                                                                         \
        return nil;                                                                                                    \
    }

class Item;
class SpecialItem;
class Folder;
class ItemList;

} // namespace qmtest

namespace qmtest::detail {

// doCreate of the generated builder levels: under a running orchestrator the element already made
// for the builder is returned; otherwise the builder runs its own orchestrator.
template <class ImplT, class LevelT>
ModelElement runCreate(ModelElement::Builder& builder, LevelT& level, bool noCascade, boost::uuids::uuid const& uuid)
{
    if (ModelElement::Builder::Orchestrator* running = builder.getOrchestrator()) {
        ModelElement existing = running->getCreatedElement(&builder);
        if (existing) {
            return existing;
        }
        ModelElement created(new ImplT(level, uuid));
        if (!noCascade) {
            created->notifyCreated();
            static_cast<ImplT*>(created.getImpl())->cascadeCreation(level);
        }
        return created;
    }
    ModelElement::Builder::Orchestrator orchestrator(builder);
    ModelElement created(new ImplT(level, uuid));
    if (!noCascade) {
        created->notifyCreated();
        static_cast<ImplT*>(created.getImpl())->cascadeCreation(level);
    }
    orchestrator.commit();
    return created;
}

// Proxy check of typed setters and collection getters.
void checkNotProxy(qm::zero::ModelElement::Impl const* element);

} // namespace qmtest::detail

#pragma once

// The generated part of an element implementation, written once. A class X derives its Impl from
// ElementBase<X::Impl, superclass Impl>, which overrides every reflective, far-end, destruction and
// undo operation of the framework element by a loop over X::Impl::Features::Table; whatever the
// table does not hold goes to the superclass's same operation, so a call falls through the
// generated levels to the sibling library and the framework.
//
// Self provides:
//   using Handle = X;                          the handle class
//   enum { ..., FEATURE_COUNT };               the named feature indexes, highest plus one last
//   struct Features;                           the rows (Features.hpp) and `using Table = std::tuple<...>`
//   class Storage;                             on StorageBase<Self, superclass Storage>
//   the fields the rows name
// and its destructor calls markDeleting() first.
//
// The bodies are in ElementBaseDefs.hpp; each class's source instantiates them once.

#include "corvane/analysis/internal/Accessors.hpp"

#include <boost/optional.hpp>

namespace corvane::analysis::internal {

template <class Self, class Base>
class ElementBase : public Base {
public:
    using Base::Base;
    using Tag = qm::zero::ModelElement::Impl::ReflectionPrivateTag;

    meta::Class getMetaClass() const override;
    void invalidate() override;
    bool hasPropertyValue(meta::Property const& property, Tag const& tag) const override;
    qm::zero::Value getPropertyValue(meta::Property const& property, Tag const& tag) const override;
    void setPropertyValue(meta::Property const& property, qm::zero::Value const& value, Tag const& tag) override;
    void doDestroy(bool first, bool second) override;
    void inverseAdd(qm::zero::ModelElement const& element, meta::Property const& property) override;
    void inverseRemove(qm::zero::ModelElement const& element, meta::Property const& property) override;
    bool inverseContainsProxyTo(qm::zero::ModelElement const& element, meta::Property const& property) const override;
    void disassociateIncoming() override;
    void convertReferencesToProxies(bool convert, boost::optional<qm::zero::ProxyId>& proxyId) override;
    void basicDisassociateAll() override;
    qm::zero::ModelElement::Impl::Changes* createChanges() const override;
    qm::zero::ModelElement::Impl::Storage* createStorage() const override;
    void copyValue(qm::zero::ModelElement::Impl::Storage* storage, unsigned long index) const override;
    void copyStateFromStorage(qm::zero::ModelElement::Impl::Storage* storage) override;
    meta::Property getPropertyByIndex(unsigned long index) const override;

    // A builder's pending links, applied level by level from the top down once the element is
    // made (see linkLevel in Builders.hpp).
    template <class Level>
    void linkPending(Level const& level);
    // The pending children of every level, made under the running orchestrator, this level's
    // first.
    template <class Level>
    void cascadeCreation(Level& level);

    // A new counted handle on this element.
    auto This() const { return typename Self::Handle(const_cast<Self*>(static_cast<Self const*>(this))); }

protected:
    // First statement of every generated destructor: handles taken while the fields go must not
    // delete the element a second time.
    void markDeleting() noexcept;

    // The constructors' shares: attributes at their defaults. Collections are made on first use
    // (collectionOf), each with this element as owner, its property, its opposite and key getter.
    void constructFields();
    // The same from a builder level: attributes take the level's values.
    template <class Level>
    void constructFields(Level const& level);

private:
    Self& self() noexcept { return static_cast<Self&>(*this); }
    Self const& self() const noexcept { return static_cast<Self const&>(*this); }
};

} // namespace corvane::analysis::internal

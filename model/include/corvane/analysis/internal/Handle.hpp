#pragma once

// The handle of a generated element class: one counted pointer to the implementation, the
// superclass's handle as base (so a node handle is an instance handle), and the statics every
// class has. X states its metaclass place as X::PLACE.

#include "corvane/analysis/internal/Places.hpp"

#include <qm/zero/QM0.hpp>

#include <boost/uuid/uuid.hpp>

#include <type_traits>

namespace corvane::analysis::internal {

// The query accessors X inherits, re-typed by X: a superclass whose features a class inherits
// specialises this once (InheritedTerms.hpp, Instance.hpp), so no class restates them.
template <class X, class Super>
struct Retyped : Super {
    using Super::Super;
};

template <class X, class Super>
class ElementHandle : public Retyped<X, Super> {
public:
    ElementHandle() noexcept = default;
    // Takes one reference on impl (none for null). A template only because X is not complete
    // where this class is; the constraint names X through Y so that it is checked only when used
    // (clang checks constraints that depend on the class alone when the class is instantiated).
    template <class I, class Y = X>
        requires std::is_convertible_v<I*, typename Y::Impl*>
    explicit ElementHandle(I* impl) noexcept : Retyped<X, Super>(impl) {}

    auto getImpl() const noexcept { return static_cast<typename X::Impl*>(this->m_impl); }
    auto operator->() const noexcept { return getImpl(); }
    auto& operator*() const noexcept { return *getImpl(); }

    static qm::zero::meta::Class const& metaClass() { return analysisClass(X::PLACE); }

    // A class-wide UUID that stays all zero.
    static boost::uuids::uuid const& Uuid() {
        static boost::uuids::uuid const nil{};
        return nil;
    }
};

// X::create: a new element with every feature at its default, announced in its own transaction.
// An exception after construction releases the handle; the transaction's destructor ends it.
template <class X>
X createElement(qm::zero::Model const& model, boost::uuids::uuid const& uuid) {
    qm::zero::Transaction transaction = model->beginTransaction(false);
    X const element(new typename X::Impl(model, uuid));
    element->notifyCreated();
    transaction.commit();
    return element;
}

} // namespace corvane::analysis::internal

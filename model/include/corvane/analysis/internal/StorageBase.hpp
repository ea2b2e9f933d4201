#pragma once

// The generated part of an undo record: old values answered and compared by a loop over the
// class's table. X::Impl::Storage derives from StorageBase<X::Impl, superclass Storage> and holds
// the slots the rows name (a value per attribute, a handle per reference or containment, a
// std::unique_ptr per collection, absent until a non-empty value is saved).

#include "corvane/analysis/internal/Features.hpp"

#include <qm/zero/QM0.hpp>

namespace corvane::analysis::internal {

template <class Self, class BaseStorage>
class StorageBase : public BaseStorage {
public:
    using BaseStorage::BaseStorage;
    using Tag = qm::zero::ModelElement::Impl::ReflectionPrivateTag;

    // Clears the changed bit of every own feature that came back to its saved value.
    void revertUnchanged(qm::zero::ModelElement::Impl& element) override;
    // The saved value of a changed own feature, built as reflection builds the live one.
    qm::zero::Value getOldValue(meta::Property const& property, Tag const& tag) const override;
};

} // namespace corvane::analysis::internal

#pragma once

// Query term of a reference to elements of class T, single- or many-valued.

#include <qm/zero/query/AbstractConstrainable.hpp>

namespace qm::zero::query {

template <class T, class Attachment>
class ConstrainableRelationWithAttachment : public AbstractConstrainable<T, Attachment, false> {
public:
    using AbstractConstrainable<T, Attachment, false>::AbstractConstrainable;
};

} // namespace qm::zero::query

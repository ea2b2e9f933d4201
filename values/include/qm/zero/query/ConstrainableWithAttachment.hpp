#pragma once

// Query term of an attribute (plain, text, enumeration or UUID feature).

#include <qm/zero/query/AbstractConstrainable.hpp>

namespace qm::zero::query {

template <class T, class Attachment, bool Flag, class = void>
class ConstrainableWithAttachment : public AbstractConstrainable<T, Attachment, Flag> {
public:
    using AbstractConstrainable<T, Attachment, Flag>::AbstractConstrainable;
};

} // namespace qm::zero::query

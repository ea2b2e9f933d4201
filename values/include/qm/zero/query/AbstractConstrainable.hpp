#pragma once

// Typed query term standing for one feature of one element class. It holds the feature's
// property with one reference for its whole life.

#include <qm/zero/meta/Meta.hpp>
#include <qm/zero/query/Query.hpp>

namespace qm::zero::query {

template <class T, class Attachment, bool Flag>
class AbstractConstrainable {
public:
    using value_type = T;
    using attachment_type = Attachment;
    static constexpr bool flag = Flag;

    // Counts one reference on the property when it is not empty.
    AbstractConstrainable(Attachment const& attachment, meta::Property const& property)
        : m_attachment(attachment), m_property(property) {}

    // Releases the property's reference, if one was taken.
    virtual ~AbstractConstrainable() = default;

    AbstractConstrainable(AbstractConstrainable const&) = delete;
    AbstractConstrainable& operator=(AbstractConstrainable const&) = delete;

    Attachment const& getAttachment() const noexcept { return m_attachment; }
    meta::Property const& getProperty() const noexcept { return m_property; }

protected:
    Attachment m_attachment;
    meta::Property m_property;
};

} // namespace qm::zero::query

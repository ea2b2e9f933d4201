#include "corvane/internal/NamedElement.hpp"

#include "MetaPackageCorvane_property.hpp"
#include "SiblingValues.hpp"

#include <boost/uuid/uuid_io.hpp>

#include <cstddef>

namespace corvane::internal {

using MP = MetaPackageCorvane_property;

namespace {
constexpr standin::FeatureRef features[] = {
    {NamedElement::Impl::P_NAME, MP::NAMED_ELEMENT_P_NAME},
    {NamedElement::Impl::P_EXTERNAL_UID, MP::NAMED_ELEMENT_P_EXTERNAL_UID},
    {NamedElement::Impl::CACHED_WRAPPER, MP::NAMED_ELEMENT_CACHED_WRAPPER},
};
standin::LayoutCache layout;
}

CORVANE_SIBLING_HANDLE_DEFINITIONS(NamedElement, MetaPackageCorvane_property, MetaPackageCorvane_property::NAMED_ELEMENT)

NamedElement::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
    : services::proxy::ProxiableElement::Impl(model, uuid), m_fields(this)
{
    declareLevel();
}

NamedElement::Impl::Impl(BuilderImpl& builder, boost::uuids::uuid const& uuid)
    : services::proxy::ProxiableElement::Impl(builder.belowLevel(), uuid), m_fields(this)
{
    declareLevel();
    applyPending(builder);
}

void NamedElement::Impl::declareLevel()
{
    static_assert(features[NAME_FIELD].index == P_NAME && features[1].index == P_EXTERNAL_UID &&
                  features[2].index == CACHED_WRAPPER);
    if (adoptCachedLayout(layout)) {
        return;
    }
    standin::FieldAddress const fields[] = {
        m_fields.addresses()[NAME_FIELD],
        seldomAddress(standin::FeatureKind::TEXT, offsetof(standin::SeldomFields, externalUID)),
        seldomAddress(standin::FeatureKind::HOST_ARRAY, offsetof(standin::SeldomFields, cachedWrapper)),
    };
    declareFeatures(layout, *MP::getInstance(), features, fields);
}

NamedElement::Impl::~Impl() { beginDestruction(); }

qm::zero::meta::Class NamedElement::Impl::getMetaClass() const { return NamedElement::metaClass(); }

void NamedElement::Impl::setCachedWrapper(zxArray_tag const* wrapper) { setArrayAt(CACHED_WRAPPER, wrapper); }

void NamedElement::Impl::setP_Name(std::u16string const& name) { setText(m_fields.at<NAME_FIELD>(), P_NAME, name); }

// An override of setP_Name (an element its owner files by name) then re-keys the owner's map.
void NamedElement::Impl::setPropertyValue(qm::zero::meta::Property const& property, qm::zero::Value const& value,
                                          ReflectionPrivateTag const& tag)
{
    if (property == MetaPackageCorvane_property::getInstance()->getProperty(MetaPackageCorvane_property::NAMED_ELEMENT_P_NAME)) {
        return setP_Name(standin::values::readText(value, property->getType()));
    }
    services::proxy::ProxiableElement::Impl::setPropertyValue(property, value, tag);
}

std::u16string NamedElement::Impl::getName() const { return getP_Name(); }

void NamedElement::Impl::setName(std::u16string const& name) { setP_Name(name); }

std::u16string NamedElement::Impl::getExternalUID() const
{
    standin::SeldomFields const* const seldom = seldomFields();
    return seldom ? seldom->externalUID.str() : std::u16string();
}

void NamedElement::Impl::setExternalUID(std::u16string const& uid) { setTextAt(P_EXTERNAL_UID, uid); }

void NamedElement::Impl::remapAssociations() {}

NamedElement NamedElement::Impl::clone(qm::zero::Model const&) const
{
    throw standin::SiblingError("cloning a named element is not offered");
}

std::u16string NamedElement::Impl::getCVIdentifier() const
{
    std::string const text = boost::uuids::to_string(getUUID());
    return std::u16string(text.begin(), text.end());
}

bool NamedElement::Impl::shouldDestroyCachedWrapperOnSet() const { return false; }

void NamedElement::Impl::reparent(qm::zero::ModelElement const&)
{
    throw standin::SiblingError("reparenting a named element is not offered");
}

void NamedElement::Impl::cascadeCreation(BuilderImpl& builder)
{
    cascadePending(builder);
    services::proxy::ProxiableElement::Impl::cascadeCreation(builder.belowLevel());
}

NamedElement::Impl::Storage::~Storage() = default;

NamedElement::Impl::BuilderImpl::BuilderImpl(services::proxy::ProxiableElement::Impl::BuilderImpl& below)
    : standin::LevelBuilder(below, NamedElement::metaClass())
{
}

NamedElement::Impl::BuilderImpl::~BuilderImpl() = default;

} // namespace corvane::internal

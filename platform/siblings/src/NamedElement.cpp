#include "corvane/internal/NamedElement.hpp"

#include "MetaPackageCorvane_property.hpp"
#include "SiblingValues.hpp"

#include <boost/uuid/uuid_io.hpp>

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
    static_assert(features[NAME_FIELD].index == P_NAME && features[EXTERNAL_UID_FIELD].index == P_EXTERNAL_UID &&
                  features[WRAPPER_FIELD].index == CACHED_WRAPPER);
    declareFeatures(layout, *MP::getInstance(), features, m_fields.addresses());
}

NamedElement::Impl::Impl(BuilderImpl& builder, boost::uuids::uuid const& uuid)
    : services::proxy::ProxiableElement::Impl(builder.belowLevel(), uuid), m_fields(this)
{
    declareFeatures(layout, *MP::getInstance(), features, m_fields.addresses());
    applyPending(builder);
}

NamedElement::Impl::~Impl() { beginDestruction(); }

qm::zero::meta::Class NamedElement::Impl::getMetaClass() const { return NamedElement::metaClass(); }

void NamedElement::Impl::setCachedWrapper(zxArray_tag const* wrapper)
{
    setArray(m_fields.at<WRAPPER_FIELD>(), CACHED_WRAPPER, wrapper);
}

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

std::u16string NamedElement::Impl::getExternalUID() const { return m_fields.at<EXTERNAL_UID_FIELD>().str(); }

void NamedElement::Impl::setExternalUID(std::u16string const& uid)
{
    setText(m_fields.at<EXTERNAL_UID_FIELD>(), P_EXTERNAL_UID, uid);
}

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

#include "corvane/property/PropertySetUsage.hpp"

#include "MetaPackageCorvane_property.hpp"
#include "corvane/property/PropertyUsage.hpp"

namespace corvane::property {

using MP = MetaPackageCorvane_property;

namespace {
constexpr standin::FeatureRef features[] = {
    {PropertySetUsage::Impl::PROPERTY_SET_REF, MP::PROPERTY_SET_USAGE_PROPERTY_SET_REF},
    {PropertySetUsage::Impl::USAGES, MP::PROPERTY_SET_USAGE_USAGES},
};
standin::LayoutCache layout;
}

CORVANE_SIBLING_HANDLE_DEFINITIONS(PropertySetUsage, MetaPackageCorvane_property,
                                   MetaPackageCorvane_property::PROPERTY_SET_USAGE)

PropertySetUsage PropertySetUsage::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
{
    return standin::createElement<PropertySetUsage>(model, uuid);
}

PropertySetUsage::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
    : internal::NamedElement::Impl(model, uuid), m_fields(this)
{
    declareFeatures(layout, *MP::getInstance(), features, m_fields.addresses());
}

PropertySetUsage::Impl::~Impl() { beginDestruction(); }

qm::zero::meta::Class PropertySetUsage::Impl::getMetaClass() const { return PropertySetUsage::metaClass(); }

PropertySet PropertySetUsage::Impl::getPropertySetRef() const { return PropertySet::from(elementAt(PROPERTY_SET_REF)); }

void PropertySetUsage::Impl::setPropertySetRef(PropertySet const& set) { setReferenceAt(PROPERTY_SET_REF, set); }

std::vector<PropertyUsage> PropertySetUsage::Impl::getUsages() const
{
    std::vector<PropertyUsage> out;
    for (qm::zero::ModelElement const& e : listAt(USAGES).items()) {
        out.push_back(PropertyUsage::from(e));
    }
    return out;
}

void PropertySetUsage::Impl::addUsage(PropertyUsage const& usage)
{
    checkNotProxy("adding a property usage");
    listAt(USAGES).add(usage);
}

PropertyUsage PropertySetUsage::Impl::findUsage(std::u16string const& name) const
{
    for (qm::zero::ModelElement const& e : listAt(USAGES).items()) {
        PropertyUsage usage = PropertyUsage::from(e);
        if (usage && usage->getP_Name() == name) {
            return usage;
        }
    }
    return PropertyUsage();
}

} // namespace corvane::property

#include "corvane/property/PropertySetOwner.hpp"

#include "MetaPackageCorvane_property.hpp"
#include "corvane/property/PropertySetUsage.hpp"

namespace corvane::property {

using MP = MetaPackageCorvane_property;

namespace {
constexpr standin::FeatureRef features[] = {
    {PropertySetOwner::Impl::P_PROPERTY_SETS, MP::PROPERTY_SET_OWNER_P_PROPERTY_SETS}};
standin::LayoutCache layout;
}

CORVANE_SIBLING_HANDLE_DEFINITIONS(PropertySetOwner, MetaPackageCorvane_property,
                                   MetaPackageCorvane_property::PROPERTY_SET_OWNER)

PropertySetOwner::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
    : standin::SiblingImpl(model, uuid), m_fields(this)
{
    declareFeatures(layout, *MP::getInstance(), features, m_fields.addresses());
}

PropertySetOwner::Impl::Impl(BuilderImpl& builder, boost::uuids::uuid const& uuid)
    : standin::SiblingImpl(builder.root(), uuid), m_fields(this)
{
    declareFeatures(layout, *MP::getInstance(), features, m_fields.addresses());
    applyPending(builder);
}

PropertySetOwner::Impl::~Impl() { beginDestruction(); }

qm::zero::meta::Class PropertySetOwner::Impl::getMetaClass() const { return PropertySetOwner::metaClass(); }

std::vector<PropertySetUsage> PropertySetOwner::Impl::getP_PropertySets() const
{
    std::vector<PropertySetUsage> out;
    for (qm::zero::ModelElement const& e : listAt(P_PROPERTY_SETS).items()) {
        out.push_back(PropertySetUsage::from(e));
    }
    return out;
}

void PropertySetOwner::Impl::addP_PropertySet(PropertySetUsage const& usage)
{
    checkNotProxy("adding a property set");
    listAt(P_PROPERTY_SETS).add(usage);
}

bool PropertySetOwner::Impl::isPropertySetApplied(std::u16string const& setName) const
{
    for (PropertySetUsage const& u : getP_PropertySets()) {
        if (u && u->getName() == setName) {
            return true;
        }
    }
    return false;
}

void PropertySetOwner::Impl::initializePostLoad() {}

void PropertySetOwner::Impl::cascadeCreation(BuilderImpl& builder) { cascadePending(builder); }

PropertySetOwner::Impl::Storage::~Storage() = default;

PropertySetOwner::Impl::BuilderImpl::BuilderImpl(qm::zero::ModelElement::Builder& root)
    : standin::LevelBuilder(root, PropertySetOwner::metaClass())
{
}

PropertySetOwner::Impl::BuilderImpl::~BuilderImpl() = default;

} // namespace corvane::property

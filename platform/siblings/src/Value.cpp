#include "corvane/property/Value.hpp"

#include "MetaPackageCorvane_property.hpp"

namespace corvane::property {

using MP = MetaPackageCorvane_property;

namespace {
constexpr standin::FeatureRef features[] = {
    {Value::Impl::VALUE, MP::VALUE_VALUE},
    {Value::Impl::UNITS, MP::VALUE_UNITS},
    {Value::Impl::CACHED_VALUE, MP::VALUE_CACHED_VALUE},
};
standin::LayoutCache layout;
}

CORVANE_SIBLING_HANDLE_DEFINITIONS(Value, MetaPackageCorvane_property, MetaPackageCorvane_property::VALUE)

Value Value::create(qm::zero::Model const& model, boost::uuids::uuid const& uuid)
{
    return standin::createElement<Value>(model, uuid);
}

Value::Impl::Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid) : standin::SiblingImpl(model, uuid), m_fields(this)
{
    static_assert(features[VALUE_FIELD].index == VALUE && features[UNITS_FIELD].index == UNITS &&
                  features[CACHED_VALUE_FIELD].index == CACHED_VALUE);
    declareFeatures(layout, *MP::getInstance(), features, m_fields.addresses());
}

Value::Impl::~Impl() { beginDestruction(); }

qm::zero::meta::Class Value::Impl::getMetaClass() const { return Value::metaClass(); }

std::u16string const& Value::Impl::getValue() const { return m_fields.at<VALUE_FIELD>().str(); }
void Value::Impl::setValue(std::u16string const& text) { setText(m_fields.at<VALUE_FIELD>(), VALUE, text); }
std::u16string const& Value::Impl::getUnits() const { return m_fields.at<UNITS_FIELD>().str(); }
void Value::Impl::setUnits(std::u16string const& units) { setText(m_fields.at<UNITS_FIELD>(), UNITS, units); }
zxArray_tag const* Value::Impl::getCachedValue() const { return m_fields.at<CACHED_VALUE_FIELD>().array; }
void Value::Impl::setCachedValue(zxArray_tag const* array)
{
    setArray(m_fields.at<CACHED_VALUE_FIELD>(), CACHED_VALUE, array);
}

property::Value Value::Impl::copyInto(qm::zero::Model const& target) const
{
    qm::zero::Transaction transaction = target->beginTransaction(false);
    property::Value copy = property::Value::create(target);
    copy->setValue(getValue());
    copy->setUnits(getUnits());
    copy->setCachedValue(getCachedValue());
    transaction.commit();
    return copy;
}

} // namespace corvane::property

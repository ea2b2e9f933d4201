#pragma once
// A property value of the property model: its text (1 value), its units (2 "units") and the host
// array it was last computed as (3 "cachedValue", an owned copy).
#include "corvane/standin/Sibling.hpp"

namespace corvane::property {

class Value : public qm::zero::ModelElement {
    CORVANE_SIBLING_HANDLE(Value)
    static Value create(qm::zero::Model const& model, boost::uuids::uuid const& uuid = {});
};

class Value::Impl : public standin::SiblingImpl {
public:
    static constexpr unsigned long FEATURE_COUNT = 4;
    static constexpr unsigned long VALUE = 1;
    static constexpr unsigned long UNITS = 2;
    static constexpr unsigned long CACHED_VALUE = 3;

    Impl(qm::zero::Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    qm::zero::meta::Class getMetaClass() const override;

    std::u16string const& getValue() const;
    void setValue(std::u16string const& text);
    std::u16string const& getUnits() const;
    void setUnits(std::u16string const& units);
    // The stored copy (null when none); setting stores a copy of the array and frees the old one.
    zxArray_tag const* getCachedValue() const;
    void setCachedValue(zxArray_tag const* array);

    // A new value in the target model with this value's text, units and cached array.
    virtual property::Value copyInto(qm::zero::Model const& target) const;

private:
    // The fields in the order of the level's feature table (VALUE, UNITS, CACHED_VALUE).
    static constexpr std::size_t VALUE_FIELD = 0;
    static constexpr std::size_t UNITS_FIELD = 1;
    static constexpr std::size_t CACHED_VALUE_FIELD = 2;
    standin::Fields<standin::FeatureKind::TEXT, standin::FeatureKind::TEXT, standin::FeatureKind::HOST_ARRAY> m_fields;
};

} // namespace corvane::property

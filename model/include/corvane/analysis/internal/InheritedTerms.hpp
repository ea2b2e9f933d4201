#pragma once

// The query accessors of the named-element layer, typed by the class that inherits them. A class
// on NamedElement gets them from Retyped<X, NamedElement>; a class further down re-exports them
// from its superclass's specialisation.

#include "corvane/analysis/internal/Handle.hpp"
#include "corvane/analysis/internal/QueryTerms.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <MetaPackageCorvane_services_proxy.hpp>
#include <corvane/internal/NamedElement.hpp>
#include <corvane/property/PropertyUsage.hpp>
#include <corvane/services/proxy/ProxyTarget.hpp>

#include <string>

namespace corvane::analysis::internal {

template <class X>
struct NamedElementTerms {
    static AttributeTerm<X, std::u16string> const& p_Name() {
        return staticTerm<AttributeTerm<X, std::u16string>, MetaPackageCorvane_property::NAMED_ELEMENT_P_NAME,
                          Package::PROPERTY_MODEL>();
    }
    static AttributeTerm<X, std::u16string, true> const& p_ExternalUID() {
        return staticTerm<AttributeTerm<X, std::u16string, true>,
                          MetaPackageCorvane_property::NAMED_ELEMENT_P_EXTERNAL_UID, Package::PROPERTY_MODEL>();
    }
    static RelationTerm<X, services::proxy::ProxyTarget> const& elemProxy() {
        return staticTerm<RelationTerm<X, services::proxy::ProxyTarget>,
                          MetaPackageCorvane_services_proxy::PROXIABLE_ELEMENT_ELEM_PROXY, Package::PROXY_SERVICES>();
    }
};

template <class X>
struct Retyped<X, corvane::internal::NamedElement> : corvane::internal::NamedElement, NamedElementTerms<X> {
    using NamedElement::NamedElement;
};

// The property model's usage layer on the named-element layer, for a class on PropertyUsage.
template <class Term, int Place>
Term const& propertyModelTerm() {
    return staticTerm<Term, Place, Package::PROPERTY_MODEL>();
}

template <class X>
struct PropertyUsageTerms : NamedElementTerms<X> {
    static AttributeTerm<X, boost::uuids::uuid> const& lastDefVersionSynced() {
        return propertyModelTerm<AttributeTerm<X, boost::uuids::uuid>,
                                 MetaPackageCorvane_property::PROPERTY_USAGE_LAST_DEF_VERSION_SYNCED>();
    }
    static RelationTerm<X, corvane::property::Value> const& initialValue() {
        return propertyModelTerm<RelationTerm<X, corvane::property::Value>,
                                 MetaPackageCorvane_property::PROPERTY_USAGE_INITIAL_VALUE>();
    }
    static RelationTerm<X, services::proxy::ProxySource> const& propertyDefProxy() {
        return propertyModelTerm<RelationTerm<X, services::proxy::ProxySource>,
                                 MetaPackageCorvane_property::PROPERTY_USAGE_PROPERTY_DEF_PROXY>();
    }
    static RelationTerm<X, corvane::property::PropertySetUsage> const& propertySet() {
        return propertyModelTerm<RelationTerm<X, corvane::property::PropertySetUsage>,
                                 MetaPackageCorvane_property::PROPERTY_USAGE_PROPERTY_SET>();
    }
    static RelationTerm<X, corvane::property::ValueTable> const& p_ValueTable() {
        return propertyModelTerm<RelationTerm<X, corvane::property::ValueTable>,
                                 MetaPackageCorvane_property::PROPERTY_USAGE_P_VALUE_TABLE>();
    }
};

template <class X>
struct Retyped<X, corvane::property::PropertyUsage> : corvane::property::PropertyUsage, PropertyUsageTerms<X> {
    using PropertyUsage::PropertyUsage;
};

} // namespace corvane::analysis::internal

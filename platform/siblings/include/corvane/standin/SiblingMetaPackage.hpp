#pragma once
// Base of the three sibling metapackages. Each defines its meta objects from rows (packages,
// classes, properties, an enumeration), keeps a counted handle to each at a numbered place and
// remembers how each stored feature is held. Places are read by number: getPlace(n) for any meta
// object, getClass(n), getProperty(n) and getEnum(n) for a typed handle (empty when the place holds
// another kind or nothing).
#include "corvane/standin/Sibling.hpp"

#include "qm/zero/meta/AbstractMetaPackage.hpp"

#include <span>
#include <string>
#include <vector>

namespace corvane::standin {

class SiblingMetaPackage : public meta::AbstractMetaPackage {
public:
    struct PackageRow {
        int place;
        char16_t const* name; // empty for the root
        int parentPlace;      // -1 for the root
    };
    struct ClassRow {
        int place;
        char16_t const* name;
        int packagePlace;
        bool isAbstract;
        char const* uuid;
        char16_t const* superclass; // qualified name; null: the framework's root element class
        meta::BuilderFactory builderFactory;
    };
    struct PropertyRow {
        int place;
        int classPlace;
        char16_t const* name;
        FeatureKind kind;
        int index;            // -1: derived, no index
        char16_t const* type; // qualified name of the type
        int oppositePlace;    // -1: none
        char const* uuid;
    };
    struct LiteralRow {
        int place;
        char16_t const* name;
        int value;
        char const* uuid;
    };
    struct EnumRow {
        int place;
        char16_t const* name;
        int packagePlace;
        char const* uuid;
        std::span<LiteralRow const> literals;
    };
    struct PrimitiveRow {
        int place;
        char16_t const* name;
        int packagePlace;
        char const* uuid;
    };
    struct Definition {
        char16_t const* uriTail; // after the schema base, e.g. u"/qm0/corvane_property/2.8"
        std::span<PackageRow const> packages;
        std::span<PrimitiveRow const> primitives;
        std::span<EnumRow const> enums;
        std::span<ClassRow const> classes;
        std::span<PropertyRow const> properties;
    };

    meta::MetaObject const& getPlace(int place) const noexcept;
    meta::Class const& getClass(int place) const noexcept;
    meta::Property const& getProperty(int place) const noexcept;
    meta::Enum const& getEnum(int place) const noexcept;
    meta::Package const& getRootPackage() const noexcept { return getPackage(0); }
    meta::Package const& getPackage(int place) const noexcept;
    // How the feature at a property place is held.
    FeatureKind getKind(int place) const;
    int getPlaceCount() const noexcept { return static_cast<int>(m_places.size()); }

protected:
    SiblingMetaPackage() = default;
    // Defines, weaves and registers everything inside one transaction of the registry model.
    void define(Definition const& definition);

private:
    std::vector<meta::MetaObject> m_places;
    std::vector<meta::Class> m_classes;
    std::vector<meta::Property> m_properties;
    std::vector<meta::Enum> m_enums;
    std::vector<meta::Package> m_packages;
    std::vector<FeatureKind> m_kinds;
};

} // namespace corvane::standin

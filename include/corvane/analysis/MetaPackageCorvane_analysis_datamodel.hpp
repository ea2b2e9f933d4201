#pragma once

// The package singleton of the analysis metamodel "corvane_analysis_datamodel". It defines the
// metamodel in the framework's meta registry on first use and keeps a counted handle to every meta
// object it created, in creation order. That order is the interface: the element classes, the
// operation invokers and the host binding reach a metaclass or a feature through the number of its
// handle (its place, 0 to 237), never through a lookup by name.
//
//   0        the root package         3-229  the twelve classes in alphabetical order, each followed
//   1        package "corvane"               by its properties, then its operations, each operation
//   2        package "analysis"              followed at once by its arguments
//   230-234  the primitive types "Integer64", "ZxArray", "SpecificationListener", "UInteger64",
//            "UInteger8"
//   235      the enumeration ComputationSemantics; 236, 237 its literals INDEPENDENT and DEPENDENT

#include "qm/zero/meta/AbstractMetaPackage.hpp"
#include "qm/zero/meta/PropertySerializer.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <variant>

class MetaPackageCorvane_analysis_datamodel : public qm::zero::meta::AbstractMetaPackage {
public:
    static constexpr std::size_t PLACE_COUNT = 238;

    // The places of the packages, the classes and the types. A feature's place is the first column
    // of its row in the metamodel tables (the k-th property of a class at the class's place + 1 + k).
    enum Place : std::size_t {
        ROOT_PACKAGE = 0,
        CORVANE_PACKAGE = 1,
        ANALYSIS_PACKAGE = 2,
        ANALYSIS_PROPERTY_DEFINITION = 3,
        ARCHITECTURE_INSTANCE = 8,
        CONNECTOR_INSTANCE = 44,
        INSTANCE = 56,
        INSTANCE_MODEL = 88,
        MODEL_VALUE_SET = 109,
        NODE_INSTANCE = 126,
        PORT_INSTANCE = 158,
        PROPERTY_SET_MAPPING = 169,
        PROPERTY_SET_VALUE = 172,
        PROPERTY_VALUE = 189,
        VALUE_SET = 211,
        INTEGER64 = 230,
        ZX_ARRAY = 231,
        SPECIFICATION_LISTENER = 232,
        UINTEGER64 = 233,
        UINTEGER8 = 234,
        COMPUTATION_SEMANTICS = 235,
        INDEPENDENT = 236,
        DEPENDENT = 237,
    };

    // The handle held at one place; each place holds one kind of meta object, fixed by the place.
    using PlaceHandle = std::variant<qm::zero::meta::Package, qm::zero::meta::Class, qm::zero::meta::Property,
                                     qm::zero::meta::Operation, qm::zero::meta::Argument,
                                     qm::zero::meta::PrimitiveType, qm::zero::meta::Enum,
                                     qm::zero::meta::EnumLiteral>;
    using Places = std::array<PlaceHandle, PLACE_COUNT>;

    // The singleton, defined on the first call. A definition that throws leaves no singleton and
    // the next call starts over; once it exists, calls take no lock.
    static MetaPackageCorvane_analysis_datamodel* getInstance();

    // Typed reading of a place. A place out of range raises std::out_of_range, a place of another
    // kind std::bad_variant_access.
    qm::zero::meta::Package const& getPackage(std::size_t place) const { return get<qm::zero::meta::Package>(place); }
    qm::zero::meta::Class const& getClass(std::size_t place) const { return get<qm::zero::meta::Class>(place); }
    qm::zero::meta::Property const& getProperty(std::size_t place) const { return get<qm::zero::meta::Property>(place); }
    qm::zero::meta::Operation const& getOperation(std::size_t place) const
    {
        return get<qm::zero::meta::Operation>(place);
    }
    qm::zero::meta::Argument const& getArgument(std::size_t place) const { return get<qm::zero::meta::Argument>(place); }
    qm::zero::meta::PrimitiveType const& getPrimitiveType(std::size_t place) const
    {
        return get<qm::zero::meta::PrimitiveType>(place);
    }
    qm::zero::meta::Enum const& getEnum(std::size_t place) const { return get<qm::zero::meta::Enum>(place); }
    qm::zero::meta::EnumLiteral const& getEnumLiteral(std::size_t place) const
    {
        return get<qm::zero::meta::EnumLiteral>(place);
    }
    // Any place, whatever its kind.
    PlaceHandle const& getPlace(std::size_t place) const { return m_places.at(place); }

    // Definition steps, run once by the constructor (each locks the registry again).
    void instantiate_corvane(qm::zero::meta::MetaRegistry* registry);
    void instantiate_corvane_analysis(qm::zero::meta::MetaRegistry* registry);
    void weave_corvane(qm::zero::meta::MetaRegistry* registry, qm::zero::meta::PropertySerializerRegistry* serializers);
    void weave_corvane_analysis(qm::zero::meta::MetaRegistry* registry,
                                qm::zero::meta::PropertySerializerRegistry* serializers);

    // The per-type factories the weave registers (defined in metamodel/Factories.hpp): a new
    // collection of the type's values for the property, owned by the caller; a builder of a new
    // element of the concrete class X in the model, owned by the caller.
    template <class T>
    static qm::zero::AbstractOwnedCollection* createCollection(qm::zero::ModelElement const& owner,
                                                               qm::zero::meta::Property const& property);
    template <class X>
    static std::unique_ptr<qm::zero::ModelElement::Builder> createBuilder(qm::zero::Model const& model);

private:
    MetaPackageCorvane_analysis_datamodel();
    void initialize();

    template <class Handle> Handle const& get(std::size_t place) const { return std::get<Handle>(m_places.at(place)); }

    Places m_places;
};

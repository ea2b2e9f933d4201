#include "corvane/analysis/metamodel/Definition.hpp"

#include "qm/zero/Model.hpp"
#include "qm/zero/meta/MetaRegistry.hpp"
#include "qm/zero/reportException.hpp"
#include "qm0/messages/NoSuchType.hpp"

#include <mutex>
#include <type_traits>
#include <utility>

namespace corvane::analysis::metamodel {

namespace meta = qm::zero::meta;
using PlaceHandle = MetaPackageCorvane_analysis_datamodel::PlaceHandle;

namespace {

template <PlaceKind kind, class Handle> constexpr bool kindHolds()
{
    return std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(kind), PlaceHandle>, Handle>;
}
static_assert(kindHolds<PlaceKind::PACKAGE, meta::Package>() && kindHolds<PlaceKind::CLASS, meta::Class>() &&
              kindHolds<PlaceKind::PROPERTY, meta::Property>() && kindHolds<PlaceKind::OPERATION, meta::Operation>() &&
              kindHolds<PlaceKind::ARGUMENT, meta::Argument>() &&
              kindHolds<PlaceKind::PRIMITIVE_TYPE, meta::PrimitiveType>() && kindHolds<PlaceKind::ENUM, meta::Enum>() &&
              kindHolds<PlaceKind::ENUM_LITERAL, meta::EnumLiteral>());

template <std::size_t... I> PlaceHandle emptyHandle(PlaceKind kind, std::index_sequence<I...>)
{
    PlaceHandle handle;
    ((static_cast<std::size_t>(kind) == I ? (void)handle.emplace<I>() : void()), ...);
    return handle;
}

// The registry's lock, a counted reference to its model and the thaw, given back in reverse order.
class DefinitionScope {
public:
    explicit DefinitionScope(meta::MetaRegistry* registry)
        : m_lock(registry->getMutex()), m_model(registry->getModel()), m_thawer(registry->getFreezer().thaw())
    {
    }
    qm::zero::Model const& model() const noexcept { return m_model; }

private:
    std::lock_guard<std::recursive_mutex> m_lock;
    qm::zero::Model m_model;
    qm::zero::Model::Thawer m_thawer;
};

void createProperty(meta::AbstractMetaPackage& creator, Places& places, PropertyRow const& row)
{
    places[row.place] = creator.createProperty(row.name, row.kind, row.containment, row.uuid);
    meta::Property const& property = std::get<meta::Property>(places[row.place]);
    if (row.has(DERIVED)) {
        property->setIsDerived(true);
    }
    if (row.has(HIDDEN)) {
        property->setIsZcosHidden(true);
    }
    if (row.has(ORDERED)) {
        property->setIsOrdered(true);
    }
    if (row.has(UNIQUE)) {
        property->setIsUnique(true);
    }
    if (row.has(TRANSIENT)) {
        property->setIsTransient(true);
    }
    switch (row.defaultValue.kind) {
    case DefaultValue::NOT_SET:
        break;
    case DefaultValue::NONE:
        property->setDefaultValue(boost::none);
        break;
    case DefaultValue::TEXT:
        property->setDefaultValue(std::u16string(row.defaultValue.text));
        break;
    }
    if (row.index != UNINDEXED) {
        creator.setPropertyIndex(property, row.index);
    }
}

void createOperation(meta::AbstractMetaPackage& creator, Places& places, OperationRow const& row)
{
    places[row.place] = creator.createOperation(row.name, toUuid(row.uuid));
    meta::Operation const& operation = std::get<meta::Operation>(places[row.place]);
    operation->setIsAbstract(false);
    operation->setIsStatic(row.isStatic);
    operation->setIsPublic(true);
    operation->setIsEvent(false);
}

void createArgument(meta::AbstractMetaPackage& creator, Places& places, ArgumentRow const& row)
{
    places[row.place] = creator.createArgument(row.name, toUuid(row.uuid));
    std::get<meta::Argument>(places[row.place])->setIsInput(true);
}

void createPrimitiveType(meta::MetaRegistry* registry, qm::zero::Model const& model, Places& places,
                         PrimitiveTypeRow const& row)
{
    if (row.lookedUp) {
        // Stored before the test: a missing type leaves its place empty.
        places[row.place] = registry->getPrimitiveType(row.name);
        if (!std::get<meta::PrimitiveType>(places[row.place])) {
            qm::zero::reportException(qm0::messages::NoSuchType(row.name));
        }
        return;
    }
    places[row.place] = meta::PrimitiveType::create(model, toUuid(row.uuid));
    std::get<meta::PrimitiveType>(places[row.place])->setName(row.name);
}

} // namespace

Places emptyPlaces()
{
    Places places;
    for (std::size_t place = 0; place < PLACE_COUNT; ++place) {
        places[place] = emptyHandle(PLACE_DIRECTORY[place].kind, std::make_index_sequence<std::variant_size_v<PlaceHandle>>());
    }
    return places;
}

void createPlaces(meta::AbstractMetaPackage& creator, Places& places, meta::MetaRegistry* registry, std::size_t first,
                  std::size_t last)
{
    DefinitionScope const scope(registry);
    for (std::size_t place = first; place <= last; ++place) {
        PlaceEntry const entry = PLACE_DIRECTORY.at(place);
        switch (entry.kind) {
        case PlaceKind::PACKAGE: {
            if (entry.row == ROOT_ROW) {
                throw std::logic_error("the root package is created by the metapackage itself");
            }
            PackageRow const& row = PACKAGE_ROWS[entry.row];
            places[place] = creator.createPackage(row.name, registry->getSchemaBase() + row.uriPath);
            break;
        }
        case PlaceKind::CLASS: {
            ClassRow const& row = CLASS_ROWS[entry.row];
            places[place] = creator.createClass(row.name, row.hostClassName, row.isAbstract, row.uuid);
            break;
        }
        case PlaceKind::PROPERTY:
            createProperty(creator, places, PROPERTY_ROWS[entry.row]);
            break;
        case PlaceKind::OPERATION:
            createOperation(creator, places, OPERATION_ROWS[entry.row]);
            break;
        case PlaceKind::ARGUMENT:
            createArgument(creator, places, ARGUMENT_ROWS[entry.row]);
            break;
        case PlaceKind::PRIMITIVE_TYPE:
            createPrimitiveType(registry, scope.model(), places, PRIMITIVE_TYPE_ROWS[entry.row]);
            break;
        case PlaceKind::ENUM: {
            EnumRow const& row = ENUM_ROWS[entry.row];
            places[place] = creator.createEnum(row.name, row.uuid);
            break;
        }
        case PlaceKind::ENUM_LITERAL: {
            EnumLiteralRow const& row = ENUM_LITERAL_ROWS[entry.row];
            places[place] = creator.createEnumLiteral(row.name, row.value, row.uuid);
            break;
        }
        }
    }
}

void releasePlaces(Places& places) noexcept
{
    for (std::size_t place = PLACE_COUNT; place-- > 0;) {
        std::visit([](auto& handle) { handle = std::decay_t<decltype(handle)>(); }, places[place]);
    }
}

} // namespace corvane::analysis::metamodel

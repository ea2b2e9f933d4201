// The definition loop meeting a registry that lacks one of the framework primitive types: it stops
// with "NoSuchType" naming the type, the places before it keep their meta objects, its own place
// stays empty and nothing after it is created. Each attempt runs in a transaction that is rolled
// back, so the next one starts from the same registry; nothing here defines the metapackage itself.

#include "support/MetamodelTables.hpp"
#include "support/MissingTypes.hpp"

#include "corvane/analysis/metamodel/Definition.hpp"

namespace {

using namespace metamodel_test;
namespace meta = qm::zero::meta;

TEST(MissingPrimitiveType, StopsTheDefinitionAtItsPlaceKeepingThePlacesBefore)
{
    meta::MetaRegistry* const registry = meta::MetaRegistry::getInstance();
    qm::zero::Model::Impl* const model = registry->getModel().getImpl();

    for (MissingType const& missing : MISSING_TYPES) {
        SCOPED_TRACE(narrow(missing.name));
        ASSERT_TRUE(registry->withdrawPrimitiveType(missing.name));
        std::size_t const elementsBefore = model->getElementCount();
        qm::zero::Transaction attempt = model->beginTransaction(true);
        meta::AbstractMetaPackage creator;
        mm::Places places = mm::emptyPlaces();

        try {
            mm::createPlaces(creator, places, registry, 1, mm::PLACE_COUNT - 1);
            ADD_FAILURE() << "the definition went through without the type";
        } catch (NoSuchTypeException const& e) {
            EXPECT_EQ(missingTypeName(e), missing.name);
        }

        expectRegistryLockFreeAndFrozen();
        for (std::size_t place = 1; place < mm::PLACE_COUNT; ++place) {
            EXPECT_EQ(isFilled(places[place]), place < missing.place) << "place " << place;
        }
        // Every meta object made is at its place: the model gained exactly the filled places that
        // are not framework types.
        std::size_t made = 0;
        for (std::size_t place = 1; place < missing.place; ++place) {
            bool const lookedUp = kindAt(place) == mm::PlaceKind::PRIMITIVE_TYPE && mm::PRIMITIVE_TYPE_ROWS[rowAt(place)].lookedUp;
            made += lookedUp ? 0 : 1;
        }
        EXPECT_EQ(model->getElementCount() - elementsBefore, made);

        attempt.rollBack();
        mm::releasePlaces(places);
        ASSERT_TRUE(registry->restorePrimitiveType(missing.name));
    }
}

} // namespace

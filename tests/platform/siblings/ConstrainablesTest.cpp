// The sibling query layers hold the properties at the places the analysis reads, in layer order.
#include "corvane/internal/NamedElementConstrainables.hpp"
#include "corvane/property/PropertySetOwnerConstrainables.hpp"
#include "corvane/property/PropertyUsageConstrainables.hpp"

#include <gtest/gtest.h>

namespace {

using MP = MetaPackageCorvane_property;
namespace query = qm::zero::query;

// Adds nothing to its base; it gives the layers below a query object to be constructed with.
struct NoQuery : query::AbstractQuery {};

TEST(SiblingConstrainables, PropertyUsageTermsHoldTheirPropertiesAndAttachToTheirOwner)
{
    // Declared before both layers that take it, so it is destroyed after them.
    NoQuery q;
    corvane::property::PropertyUsage::Constrainables c(q, corvane::property::PropertyUsage::metaClass(),
                                                        query::SearchClassMatchMode::INCLUDE_SUBCLASSES);
    MP const& mp = *MP::getInstance();
    // Places count per metapackage, so elemProxy is looked up in the proxy package (52) and the
    // others in the property package. Place 805, propertyDef, has no check here; it is the one
    // with feature index -1 in MetaPackageTest.
    EXPECT_EQ(c.p_Name.getProperty(), mp.getProperty(5));
    EXPECT_EQ(c.p_ExternalUID.getProperty(), mp.getProperty(6));
    EXPECT_EQ(c.elemProxy.getProperty(), MetaPackageCorvane_services_proxy::getInstance()->getProperty(52));
    EXPECT_EQ(c.initialValue.getProperty(), mp.getProperty(804));
    EXPECT_EQ(c.propertyDefProxy.getProperty(), mp.getProperty(806));
    EXPECT_EQ(c.propertySet.getProperty(), mp.getProperty(807));
    EXPECT_EQ(c.p_ValueTable.getProperty(), mp.getProperty(808));
    EXPECT_EQ(c.lastDefVersionSynced.getProperty(), mp.getProperty(809));
    // Compares addresses: the term has to point back at this very object, not at an equal one.
    EXPECT_EQ(c.p_Name.getAttachment().getConstrainables(), &c);
    EXPECT_EQ(c.getSearchClass(), corvane::property::PropertyUsage::metaClass());

    corvane::property::PropertySetOwner::Constrainables owner(q, corvane::property::PropertySetOwner::metaClass(),
                                                              query::SearchClassMatchMode::EXACT_CLASS);
    EXPECT_EQ(owner.p_PropertySets.getProperty(), mp.getProperty(756));
}

} // namespace

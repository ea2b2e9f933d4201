// The sibling classes in the system's templates: the query layers hold the properties at the places
// the analysis reads, and the handles are element handles the value templates take.
#include "MetaPackageCorvane_architecture_model.hpp"
#include "corvane/architecture/model/core/PortAction.hpp"
#include "corvane/architecture/model/design/Component.hpp"
#include "corvane/internal/NamedElementConstrainables.hpp"
#include "corvane/property/PropertySetOwnerConstrainables.hpp"
#include "corvane/property/PropertyUsageConstrainables.hpp"

#include <qm/zero/ValueTemplates.hpp>

#include <gtest/gtest.h>

namespace {

using MP = MetaPackageCorvane_property;
namespace query = qm::zero::query;

struct NoQuery : query::AbstractQuery {};

TEST(SiblingConstrainables, PropertyUsageTermsHoldTheirPropertiesAndAttachToTheirOwner)
{
    NoQuery q;
    corvane::property::PropertyUsage::Constrainables c(q, corvane::property::PropertyUsage::metaClass(),
                                                        query::SearchClassMatchMode::INCLUDE_SUBCLASSES);
    MP const& mp = *MP::getInstance();
    EXPECT_EQ(c.p_Name.getProperty(), mp.getProperty(5));
    EXPECT_EQ(c.p_ExternalUID.getProperty(), mp.getProperty(6));
    EXPECT_EQ(c.elemProxy.getProperty(), MetaPackageCorvane_services_proxy::getInstance()->getProperty(52));
    EXPECT_EQ(c.initialValue.getProperty(), mp.getProperty(804));
    EXPECT_EQ(c.propertyDefProxy.getProperty(), mp.getProperty(806));
    EXPECT_EQ(c.propertySet.getProperty(), mp.getProperty(807));
    EXPECT_EQ(c.p_ValueTable.getProperty(), mp.getProperty(808));
    EXPECT_EQ(c.lastDefVersionSynced.getProperty(), mp.getProperty(809));
    EXPECT_EQ(c.p_Name.getAttachment().getConstrainables(), &c);
    EXPECT_EQ(c.getSearchClass(), corvane::property::PropertyUsage::metaClass());

    corvane::property::PropertySetOwner::Constrainables owner(q, corvane::property::PropertySetOwner::metaClass(),
                                                              query::SearchClassMatchMode::EXACT_CLASS);
    EXPECT_EQ(owner.p_PropertySets.getProperty(), mp.getProperty(756));
}

// The sibling handles are element handles the system's value templates take: values of a
// subclass read as any of its bases, and port actions travel as their registered enumeration.
TEST(SiblingHandlesInSystemValues, ElementValuesOfSiblingClassesReadAsTheirBases)
{
    namespace design = corvane::architecture::model::design;
    qm::zero::Model const model = qm::zero::Model::create(u"spec");
    design::Component const c = design::Component::create(model);
    qm::zero::meta::Property const& components =
        MetaPackageCorvane_architecture_model::getInstance()->getProperty(MetaPackageCorvane_architecture_model::ARCHITECTURE_P_COMPONENTS);
    qm::zero::Value const v = qm::zero::Value::createElementValue(components, design::BaseComponent(c));
    EXPECT_EQ(v.getValue<design::BaseComponent>(), design::BaseComponent(c));
    EXPECT_EQ(v.getValue<corvane::internal::NamedElement>(), corvane::internal::NamedElement(c));
    EXPECT_EQ(v.getValue<corvane::services::proxy::ProxiableElement>()->getUUID(), c->getUUID());
    EXPECT_ANY_THROW(v.getValue<corvane::property::PropertyUsage>());

    using corvane::architecture::model::core::PortAction;
    qm::zero::meta::Enum const& action = MetaPackageCorvane_architecture_model::getInstance()->getEnum(
        MetaPackageCorvane_architecture_model::PORT_ACTION);
    qm::zero::Value const a = qm::zero::Value::createPrimitiveValue<PortAction>(action, PortAction::PROVIDE);
    EXPECT_EQ(a.getValue<PortAction>(), PortAction::PROVIDE);
    model->close();
}

} // namespace

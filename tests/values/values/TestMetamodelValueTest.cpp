// The value templates on the framework's test metamodel, whose classes follow the generated
// pattern: values built by its reflective getters are read by the templates, and values built by
// the templates are accepted by its setters.

#include <string>

#include <gtest/gtest.h>

#include <qm/zero/ElementTypeList.hpp>
#include <qm/zero/ValueTemplates.hpp>

#include "qmtest/Qmtest.hpp"
#include "support/MessageExpectations.hpp"
#include "support/ValueFixture.hpp"

// An explicit instantiation must stand in a namespace that encloses the template, so it comes
// before the unnamed namespace and not inside it.
template struct qm::zero::internal::InstantiateElementValues<
    qm::zero::ElementTypeList<qmtest::Item, qmtest::SpecialItem, qmtest::Folder>>;

namespace {

using corvane::analysis::ComputationSemantics;
using qm::zero::ModelElement;
using qm::zero::Value;
using qm::zero::ValueMeta;
namespace meta = qm::zero::meta;

auto const& PUBLIC = ModelElement::Impl::ReflectionPrivateTag::PUBLIC_ACCESS;

// A fresh fixture is built for each test, so no test sees property values set by another. Members
// are initialised in the order of their declaration: the model has to stay above the elements that
// are created in it.
class TestMetamodelValueTest : public ::testing::Test {
protected:
    qmtest::MetaPackageQmtest& mp = *qmtest::MetaPackageQmtest::getInstance();
    qm::zero::Model model = qm::zero::Model::create(u"qmtest values");
    qmtest::Item item = qmtest::Item::create(model);
    qmtest::SpecialItem special = qmtest::SpecialItem::create(model);
    qmtest::Folder folder = qmtest::Folder::create(model);
};

TEST_F(TestMetamodelValueTest, ElementValuesOfTheModelAreReadByClassConformance) {
    {
        // The link is set and committed inside its own block, so the transaction object is gone
        // before the reflective read.
        qm::zero::Transaction transaction = model->beginTransaction();
        item->setLink(special);
        transaction.commit();
    }
    Value const link = item->getPropertyValue(mp.item_link, PUBLIC);
    // The value is typed by the class of the linked element, not by the class of the handle it is
    // read with. That is why the reads as Item, SpecialItem and ModelElement all reach the same
    // implementation object, while Folder is refused with SpecialItem named in the error.
    EXPECT_EQ(link.getType(), qmtest::SpecialItem::metaClass());
    EXPECT_EQ(link.getValue<qmtest::Item>().getImpl(), special.getImpl());
    EXPECT_EQ(link.getValue<qmtest::SpecialItem>().getImpl(), special.getImpl());
    EXPECT_EQ(link.getValue<ModelElement>().getImpl(), special.getImpl());
    EXPECT_TRUE(valuetest::raisesCannotCast([&] { link.checkCompatible<qmtest::Folder>(); },
                                            valuetest::qualifiedName(qmtest::SpecialItem::metaClass())));
    // Equal to the value the templates build for the same element, and hashed alike to it.
    Value const built = Value::createElementValue<qmtest::Item>(mp.item_link, special);
    EXPECT_TRUE(built.equals(link));
    // Both sides come from the templates, once through Item and once through SpecialItem: the
    // handle class chosen for building must not influence the hash.
    EXPECT_EQ(built.hash(), Value::createElementValue<qmtest::SpecialItem>(mp.item_link, special).hash());

    // An unset reference is a value typed by the property that reads as an empty handle.
    Value const none = special->getPropertyValue(mp.item_link, PUBLIC);
    EXPECT_EQ(none.getValue<qmtest::Item>().getImpl(), nullptr);
}

// Each value goes in through the reflective setter and is then read by the typed getter, which
// shows that the model stored the datum itself and not just the wrapper. Name and size are read
// reflectively as well, to close the circle.
TEST_F(TestMetamodelValueTest, ValuesBuiltByTheTemplatesAreAcceptedByTheModel) {
    {
        qm::zero::Transaction transaction = model->beginTransaction();
        item->setPropertyValue(mp.item_link, Value::createElementValue<qmtest::SpecialItem>(mp.item_link, special), PUBLIC);
        item->setPropertyValue(mp.item_name, Value::createPrimitiveValue<std::u16string>(mp.item_name->getType(), u"n"),
                               PUBLIC);
        // The payload is a long, the same type that the reflective read of this property asks for
        // further down.
        item->setPropertyValue(mp.item_size, Value::createPrimitiveValue<long>(mp.item_size->getType(), -12L), PUBLIC);
        transaction.commit();
    }
    EXPECT_EQ(item->getLink().getImpl(), special.getImpl());
    EXPECT_EQ(item->getName(), u"n");
    EXPECT_EQ(item->getSize(), -12);
    EXPECT_EQ(item->getPropertyValue(mp.item_name, PUBLIC).getValue<std::u16string>(), u"n");
    EXPECT_EQ(item->getPropertyValue(mp.item_size, PUBLIC).getValue<long>(), -12);
    // The flag is never set in this test, so its value reads as false.
    EXPECT_FALSE(item->getPropertyValue(mp.item_flag, PUBLIC).getValue<bool>());
}

TEST_F(TestMetamodelValueTest, TheLiveCollectionOfElementsIsNoPlainValueCollection) {
    Value const children = folder->getPropertyValue(mp.folder_children, PUBLIC);
    // Kind and management are settled first, so that the refusal below concerns a live sequence.
    // It is refused because its members are elements, and the error names their class, Item.
    ASSERT_TRUE(children.isManaged());
    ASSERT_EQ(children.getKind(), ValueMeta::SEQUENCE);
    EXPECT_TRUE(valuetest::raisesCannotCast([&] { children.checkCompatible<qm::zero::AbstractPrimitiveCollection&>(); },
                                            valuetest::qualifiedName(qmtest::Item::metaClass())));
}

TEST_F(TestMetamodelValueTest, AnotherEnumerationReadsAsANumberButNotAsTheAnalysisEnumeration) {
    {
        qm::zero::Transaction transaction = model->beginTransaction();
        item->setColour(qmtest::Colour::BLUE);
        transaction.commit();
    }
    Value const colour = item->getPropertyValue(mp.item_colour, PUBLIC);
    // BLUE has the number 2, which both integer widths return. The read as ComputationSemantics
    // fails because of the type of the value, whatever its number is.
    EXPECT_EQ(colour.getValue<long>(), 2);
    EXPECT_EQ(colour.getValue<unsigned char>(), 2);
    EXPECT_TRUE(valuetest::raisesCannotCast([&] { colour.getValue<ComputationSemantics>(); },
                                            valuetest::qualifiedName(mp.colour)));
}

} // namespace

// Every kind of stored sibling feature through reflection: set, read back, reported under its
// name, and undone to the value it had.
#include "Support.hpp"

#include "MetaPackageCorvane_architecture_model.hpp"
#include "MetaPackageCorvane_property.hpp"
#include "MetaPackageCorvane_services_proxy.hpp"

#include <boost/uuid/string_generator.hpp>

#include <functional>

namespace {

using namespace siblingtest;
using MP = MetaPackageCorvane_property;
using AM = MetaPackageCorvane_architecture_model;
using PX = MetaPackageCorvane_services_proxy;
using Tag = ModelElement::Impl::ReflectionPrivateTag;
using Names = std::vector<std::string>;

class SiblingReflectionTest : public SpecTest {};

TEST_F(SiblingReflectionTest, EveryFeatureKindRoundTripsReportsItsNameAndUndoes)
{
    auto const top = f.architecture(u"Top");
    auto const c1 = f.component(top, u"C1");
    auto const in = f.architecturePort(top, u"in");
    auto const k = f.connector(top, u"k", in, in);
    auto const use = f.usage(f.apply(c1, f.propertySet(u"Mass", {u"mass"})), u"mass");
    auto const spare = property::Value::create(f.spec());
    auto const version = boost::uuids::string_generator()("5d2c1b0a-0000-4000-8000-00000000aa01");

    struct Row {
        char const* what;
        ModelElement element;
        qm::zero::meta::Property property;
        qm::zero::Value value;
        std::function<bool(qm::zero::Value const&)> holds;
    };
    auto text = [](std::u16string t) {
        return [t](qm::zero::Value const& v) { return *static_cast<std::u16string*>(v.getPayload()) == t; };
    };
    auto same = [](ModelElement e) {
        return [e](qm::zero::Value const& v) { return static_cast<ModelElement*>(v.getPayload())->getImpl() == e.getImpl(); };
    };
    MP const& mp = *MP::getInstance();
    AM const& am = *AM::getInstance();
    Row const rows[] = {
        {"text", c1, mp.getProperty(MP::NAMED_ELEMENT_P_NAME), valueOf(mp.getProperty(5), std::u16string(u"C9")),
         text(u"C9")},
        {"second text", c1, mp.getProperty(MP::NAMED_ELEMENT_P_EXTERNAL_UID),
         valueOf(mp.getProperty(6), std::u16string(u"ext-1")), text(u"ext-1")},
        {"flag", c1, mp.getProperty(MP::PROTOTYPABLE_STEREOTYPABLE),
         valueOf(mp.getProperty(MP::PROTOTYPABLE_STEREOTYPABLE), false),
         [](qm::zero::Value const& v) { return !*static_cast<bool*>(v.getPayload()); }},
        {"identity", use, mp.getProperty(MP::PROPERTY_USAGE_LAST_DEF_VERSION_SYNCED),
         valueOf(mp.getProperty(MP::PROPERTY_USAGE_LAST_DEF_VERSION_SYNCED), version),
         [version](qm::zero::Value const& v) { return *static_cast<boost::uuids::uuid*>(v.getPayload()) == version; }},
        {"reference", k, am.getProperty(AM::BASE_CONNECTOR_DESTINATION), elementValue(f.componentPort(c1, u"p", in)),
         [](qm::zero::Value const& v) {
             return design::ComponentPort::from(*static_cast<ModelElement*>(v.getPayload())).getImpl() != nullptr;
         }},
        {"containment", use, mp.getProperty(MP::PROPERTY_USAGE_INITIAL_VALUE), elementValue(spare), same(spare)},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        ReportLog log(f.spec());
        qm::zero::Value const before = row.element->getPropertyValue(row.property, Tag::PUBLIC_ACCESS);
        row.element->setPropertyValue(row.property, row.value, Tag::PUBLIC_ACCESS);
        EXPECT_TRUE(row.element->hasPropertyValue(row.property, Tag::PUBLIC_ACCESS));
        EXPECT_TRUE(row.holds(row.element->getPropertyValue(row.property, Tag::PUBLIC_ACCESS)));
        ASSERT_EQ(log.reports.size(), 1u);
        std::u16string const& name = row.property->getName();
        EXPECT_EQ(log.changedOn(row.element), Names{std::string(name.begin(), name.end())});
        EXPECT_EQ(row.element->getPropertyByIndex(static_cast<unsigned long>(row.property->getFeatureIndex())),
                  row.property);
        f.spec()->undo();
        EXPECT_TRUE(row.element->getPropertyValue(row.property, Tag::PUBLIC_ACCESS).equals(before));
    }
}

TEST_F(SiblingReflectionTest, AValueOfAnotherTypeIsRefusedBeforeAnythingChanges)
{
    auto const c1 = f.component(f.architecture(u"Top"), u"C1");
    MP const& mp = *MP::getInstance();
    ReportLog log(f.spec());
    EXPECT_THROW(c1->setPropertyValue(mp.getProperty(MP::NAMED_ELEMENT_P_NAME),
                                      valueOf(mp.getProperty(MP::PROTOTYPABLE_STEREOTYPABLE), true), Tag::PUBLIC_ACCESS),
                 corvane::standin::SiblingError);
    EXPECT_EQ(c1->getP_Name(), u"C1");
    EXPECT_TRUE(log.reports.empty());
    EXPECT_FALSE(c1->hasPropertyValue(PX::getInstance()->getProperty(PX::PROXY_SOURCE_PROXY), Tag::PUBLIC_ACCESS));
}

} // namespace

// What a change of a specification reports: the changed properties by the names the change
// classification matches, the created value-table entries, undo, and failed changes.
#include "Support.hpp"

#include "corvane/architecture/model/design/VariantComponent.hpp"

#include <functional>

namespace {

using namespace siblingtest;
using corvane::standin::FakeHostArrays;
using Names = std::vector<std::string>;

class ReportNamesTest : public SpecTest {
protected:
    void SetUp() override
    {
        top = f.architecture(u"Top");
        sub = f.architecture(u"Sub", f.lib());
        other = f.architecture(u"Other", f.lib());
        c1 = f.component(top, u"C1", sub);
        in = f.architecturePort(top, u"in");
        cp = f.componentPort(c1, u"p", in);
        use = f.apply(c1, f.propertySet(u"Mass", {u"mass"}));
        five = FakeHostArrays::scalar(5.0);
        six = FakeHostArrays::scalar(6.0);
        entry = f.setValue(c1, use, u"mass", five, u"kg");
    }
    void TearDown() override
    {
        FakeHostArrays::destroy(five);
        FakeHostArrays::destroy(six);
    }

    design::Architecture top, sub, other;
    design::Component c1;
    design::ArchitecturePort in;
    design::ComponentPort cp;
    property::PropertySetUsage use;
    property::ValueTableEntry entry;
    zxArray_tag* five = nullptr;
    zxArray_tag* six = nullptr;
};

TEST_F(ReportNamesTest, EachChangeNamesExactlyItsProperty)
{
    struct Row {
        char const* what;
        std::function<void()> change;
        std::function<ModelElement()> element;
        Names names;
    };
    Row const rows[] = {
        {"rename a component", [&] { c1->setP_Name(u"C9"); }, [&] { return c1; }, {"p_Name"}},
        {"rename a port", [&] { cp->setP_Name(u"q"); }, [&] { return cp; }, {"p_Name"}},
        {"add a component", [&] { top->addComponent(u"C2"); }, [&] { return top; }, {"p_Components"}},
        {"destroy a component", [&] { c1->destroy(); }, [&] { return top; }, {"p_Components"}},
        {"add an architecture port", [&] { top->addPort(u"out"); }, [&] { return top; }, {"p_Ports"}},
        {"add a connector", [&] { top->addConnector(u"k", cp, in); }, [&] { return top; }, {"p_Connectors"}},
        {"re-link a component", [&] { c1->setArchitecture(other); }, [&] { return c1; }, {"p_ArchitectureProxy"}},
        {"apply a property set", [&] { f.apply(top, f.propertySet(u"Cost", {u"cost"})); }, [&] { return top; },
         {"p_PropertySets"}},
        {"change the units", [&] { entry->getP_Value()->setUnits(u"g"); }, [&] { return entry->getP_Value(); },
         {"units"}},
        {"change the cached value", [&] { entry->getP_Value()->setCachedValue(six); },
         [&] { return entry->getP_Value(); }, {"cachedValue"}},
        {"change both in one change set", [&] { f.setValue(c1, use, u"mass", six, u"g"); },
         [&] { return entry->getP_Value(); }, {"units", "cachedValue"}},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        Model const model = row.element()->getModel();
        ReportLog log(model);
        Model::Impl* m = model.getImpl();
        row.change();
        ASSERT_EQ(log.reports.size(), 1u);
        EXPECT_EQ(log.changedOn(row.element()), row.names);
        // Undo gives the specification back for the next row.
        m->undo();
    }
}

TEST_F(ReportNamesTest, AFirstValueOfAnElementReportsTheNewEntryWithItsValue)
{
    auto const c2 = f.component(top, u"C2");
    auto const use2 = f.apply(c2, f.propertySet(u"Mass", {u"mass"}));
    ReportLog log(f.spec());
    auto const created = f.setValue(c2, use2, u"mass", five, u"kg");
    ASSERT_EQ(log.reports.size(), 1u);
    auto const& list = log.reports.back()->getCreatedElements();
    ASSERT_FALSE(list.empty());
    EXPECT_NE(std::find(list.begin(), list.end(), ModelElement(created)), list.end());
    EXPECT_EQ(created->getP_Table()->getP_PropertyUsage(), f.usage(use2, u"mass"));
    EXPECT_EQ(created->getP_Table()->getP_PropertyUsage()->getPropertySet(), use2);
    EXPECT_EQ(created->getP_Element(), ModelElement(c2));
    EXPECT_EQ(FakeHostArrays::valueOf(created->getP_Value()->getCachedValue()), 5.0);
    EXPECT_NE(created->getP_Value()->getCachedValue(), five); // an owned copy
}

TEST_F(ReportNamesTest, TheAccessorsTheClassificationReadsAnswerForTheFixture)
{
    auto const variant = f.variantComponent(top, u"V");
    auto const alt = f.alternative(variant, u"A1", sub);
    EXPECT_EQ(c1->getContainingArchitecture(), top);
    EXPECT_EQ(c1->getArchitecture(), sub);
    EXPECT_FALSE(top->getOwningComponent());
    EXPECT_EQ(alt->getContainingArchitecture()->getOwningComponent(), design::BaseComponent(variant));
    EXPECT_EQ(variant->getArchitecture()->getComponents(), std::vector<design::BaseComponent>{alt});
    EXPECT_TRUE(design::VariantComponent::from(variant->getArchitecture()->getOwningComponent()));
    EXPECT_EQ(cp->getArchitecturePort(), in);
    EXPECT_TRUE(c1->isStereotypable());
    EXPECT_EQ(c1->getPropertySets(), std::vector<property::PropertySetUsage>{use});
    EXPECT_EQ(use->getName(), u"Mass");
    EXPECT_EQ(f.usage(use, u"mass")->getPropertyDef()->getP_Name(), u"mass");
    EXPECT_EQ(f.value(c1, use, u"mass")->getUnits(), u"kg");
}

TEST_F(ReportNamesTest, UndoRestoresEveryChangedFeature)
{
    auto const value = entry->getP_Value();
    zxArray_tag const* const before = value->getCachedValue();
    f.setValue(c1, use, u"mass", six, u"g");
    f.spec()->undo();
    EXPECT_EQ(value->getUnits(), u"kg");
    EXPECT_EQ(FakeHostArrays::valueOf(value->getCachedValue()), 5.0);
    EXPECT_NE(value->getCachedValue(), before); // restored from the undo record's own copy

    c1->destroy();
    EXPECT_TRUE(top->getComponents().empty());
    f.spec()->undo();
    EXPECT_EQ(top->getComponents(), std::vector<design::BaseComponent>{c1});
    EXPECT_EQ(c1->getContainingArchitecture(), top);
    EXPECT_EQ(c1->getArchitecture(), sub);
}

TEST_F(ReportNamesTest, AFailedChangeChangesNothingAndReportsNothing)
{
    auto const owned = c1->createOwnedArchitecture(u"Own");
    auto const foreign = f.component(sub, u"L");
    ReportLog log(f.spec());
    struct Row {
        char const* what;
        std::function<void()> change;
        std::function<bool()> unchanged;
    };
    Row const rows[] = {
        {"a cached value the host cannot copy",
         [&] {
             auto const saved = corvane::standin::hostArrayFunctions();
             corvane::standin::installHostArrayFunctions({});
             try {
                 entry->getP_Value()->setCachedValue(six);
             } catch (...) {
                 corvane::standin::installHostArrayFunctions(saved);
                 throw;
             }
         },
         [&] { return FakeHostArrays::valueOf(entry->getP_Value()->getCachedValue()) == 5.0; }},
        {"a component moved into the architecture it owns", [&] { owned->addExistingComponent(c1); },
         [&] { return c1->getContainingArchitecture() == top && owned->getComponents().empty(); }},
        {"a component of another model", [&] { top->addExistingComponent(foreign); },
         [&] { return foreign->getContainingArchitecture() == sub && top->getComponents().size() == 1; }},
        {"no architecture for a component", [&] { c1->setArchitecture(design::Architecture()); },
         [&] { return c1->getP_ArchitectureProxy() && c1->getOwnedArchitecture() == owned; }},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_ANY_THROW(row.change());
        EXPECT_TRUE(row.unchanged());
    }
    EXPECT_TRUE(log.reports.empty());
}

TEST_F(ReportNamesTest, RenamingAProxyRaisesAndChangesNothing)
{
    qm::zero::ProxyId const id{{u"0d3c2f70-3a4b-4c5d-8e6f-708192a3b4c5", u"corvane.architecture.model.design.Architecture"},
                               std::u16string(u"6a1f2e30-0000-4000-8000-000000000001")};
    ModelElement const proxy = f.spec()->createProxy(
        id, [](Model const& m, boost::uuids::uuid const& u) { return ModelElement(new design::Architecture::Impl(m, u)); });
    design::Architecture const a = design::Architecture::from(proxy);
    ASSERT_TRUE(a->isProxy());
    try {
        a->setP_Name(u"renamed");
        FAIL() << "renaming a proxy succeeded";
    } catch (std::logic_error const&) {
        FAIL() << "renaming a proxy must not raise a logic error";
    } catch (std::runtime_error const&) {
    }
    EXPECT_EQ(a->getP_Name(), u"");
}

} // namespace

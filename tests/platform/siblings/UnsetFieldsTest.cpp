// The named layer's fields that most elements never set (the proxy target, the external UID, the
// cached wrapper) live apart from the element until first written. On a fresh element: they read
// empty, writing the empty value changes nothing, and the first write, its rollback, undo and
// redo, and a later clearing read back as any other field does.
#include "Support.hpp"

#include "MetaPackageCorvane_property.hpp"
#include "MetaPackageCorvane_services_proxy.hpp"

#include <functional>

namespace {

using namespace siblingtest;
using MP = MetaPackageCorvane_property;
using PX = MetaPackageCorvane_services_proxy;
using Tag = ModelElement::Impl::ReflectionPrivateTag;
using Names = std::vector<std::string>;
using corvane::standin::FakeHostArrays;

class UnsetNamedFields : public SpecTest {};

TEST_F(UnsetNamedFields, AFreshElementReadsEmptyAndItsFirstValueUndoesRedoesAndRollsBack)
{
    auto const top = f.architecture(u"Top");
    using Element = corvane::internal::NamedElement;
    struct Row {
        char const* what;
        qm::zero::meta::Property property;
        std::function<void(Element const&)> write; // a value
        std::function<void(Element const&)> clear; // the empty value; null when the field has no setter for it
        std::function<bool(Element const&)> holds; // the written value is there
        std::function<bool(Element const&)> empty;
    };
    auto writeArray = [](Element const& e) {
        zxArray_tag* const a = FakeHostArrays::scalar(2.0);
        e->setCachedWrapper(a);
        FakeHostArrays::destroy(a);
    };
    Row const rows[] = {
        {"external UID", MP::getInstance()->getProperty(MP::NAMED_ELEMENT_P_EXTERNAL_UID),
         [](Element const& e) { e->setExternalUID(u"ext-1"); }, [](Element const& e) { e->setExternalUID(u""); },
         [](Element const& e) { return e->getExternalUID() == u"ext-1"; },
         [](Element const& e) { return e->getExternalUID().empty(); }},
        {"cached wrapper", MP::getInstance()->getProperty(MP::NAMED_ELEMENT_CACHED_WRAPPER), writeArray,
         [](Element const& e) { e->setCachedWrapper(nullptr); },
         [](Element const& e) { return e->getCachedWrapper() != nullptr; },
         [](Element const& e) { return e->getCachedWrapper() == nullptr; }},
        {"proxy target", PX::getInstance()->getProperty(PX::PROXIABLE_ELEMENT_ELEM_PROXY),
         [](Element const& e) { e->getProxy(); }, nullptr,
         [](Element const& e) { return static_cast<bool>(e->getElemProxy()); },
         [](Element const& e) { return !e->getElemProxy(); }},
    };
    int n = 0;
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        Element const e = f.component(top, u"C" + std::u16string(1, static_cast<char16_t>(u'0' + n++)));
        qm::zero::Value const before = e->getPropertyValue(row.property, Tag::PUBLIC_ACCESS);
        EXPECT_TRUE(row.empty(e));
        ReportLog log(f.spec());
        if (row.clear) {
            row.clear(e);
            EXPECT_TRUE(log.reports.empty());
            EXPECT_TRUE(row.empty(e));
        }
        {
            qm::zero::Transaction t = f.spec()->beginTransaction(false);
            row.write(e);
            EXPECT_TRUE(row.holds(e));
            t.rollBack();
        }
        EXPECT_TRUE(row.empty(e));
        EXPECT_TRUE(e->getPropertyValue(row.property, Tag::PUBLIC_ACCESS).equals(before));

        row.write(e);
        ASSERT_TRUE(row.holds(e));
        ASSERT_EQ(log.reports.size(), 1u);
        std::u16string const& name = row.property->getName();
        EXPECT_EQ(log.changedOn(e), Names{std::string(name.begin(), name.end())});
        qm::zero::Value const written = e->getPropertyValue(row.property, Tag::PUBLIC_ACCESS);

        f.spec()->undo();
        EXPECT_TRUE(row.empty(e));
        EXPECT_TRUE(e->getPropertyValue(row.property, Tag::PUBLIC_ACCESS).equals(before));
        f.spec()->redo();
        EXPECT_TRUE(row.holds(e));
        if (row.property != MP::getInstance()->getProperty(MP::NAMED_ELEMENT_CACHED_WRAPPER)) {
            // (an array reads back as a copy: a pointer of its own)
            EXPECT_TRUE(e->getPropertyValue(row.property, Tag::PUBLIC_ACCESS).equals(written));
        }
        if (row.clear) {
            row.clear(e);
            EXPECT_TRUE(row.empty(e));
            f.spec()->undo();
            EXPECT_TRUE(row.holds(e));
        }
    }
}

} // namespace

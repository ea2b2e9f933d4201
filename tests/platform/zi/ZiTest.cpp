#include "qm/zero/zi/Detail.hpp"
#include "qm/zero/zi/EmptyParentPackage.hpp"
#include "qm/zero/zi/FrameworkClasses.hpp"
#include "qm/zero/zi/MetaMarshalerRegistry.hpp"
#include "qm/zero/zi/PrimitiveProperty.hpp"
#include "qm/zero/zi/ValueMarshaler.hpp"
#include "qm/zero/zi/testing/Elements.hpp"
#include "qmtest/Qmtest.hpp"
#include "zcos/COSClass.hpp"
#include "zcos/COSClassDescription.hpp"
#include "zcos/factory/BindingRegistry.hpp"
#include "zcos/factory/ClassInfo.hpp"
#include "zemlo/test/Expect.hpp"

#include <boost/uuid/string_generator.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using qmtest::Item;
using qmtest::MetaPackageQmtest;
using zemlo::test::Host;
using zemlo::test::HostValue;
namespace zi = qm::zero::zi;

MetaPackageQmtest& mp() { return *MetaPackageQmtest::getInstance(); }

std::vector<std::string> packageCalls(Host const& host) {
    std::vector<std::string> calls;
    std::copy_if(host.log().begin(), host.log().end(), std::back_inserter(calls),
                 [](std::string const& line) { return line.rfind("add", 0) == 0; });
    return calls;
}

TEST(ParentPackages, NameSplitsAtTheLastDot) {
    struct Case {
        char const* full;
        char const* name;
        char const* parent;
    };
    for (Case const& c : {Case{"corvane.internal.analysis", "analysis", "corvane.internal"}, Case{"top", "top", ""},
                          Case{"a.b", "b", "a"}, Case{"", "", ""}}) {
        SCOPED_TRACE(c.full);
        zi::EmptyParentPackage package(c.full);
        EXPECT_STREQ(package.getName(), c.name);
        EXPECT_EQ(package.getParentName(), c.parent);
    }
}

TEST(ParentPackages, RegisteringCreatesOnlyTheMissingParentsTopDown) {
    Host host;
    (new zi::EmptyParentPackage("corvane.internal.analysis"))->registerPackage();
    EXPECT_EQ(packageCalls(host), (std::vector<std::string>{"addPackage corvane", "addSubPackage corvane.internal",
                                                            "addSubPackage corvane.internal.analysis"}));
    zemlo::fakehost::clearLog();
    (new zi::EmptyParentPackage("corvane.internal.tools"))->registerPackage();
    EXPECT_EQ(packageCalls(host), (std::vector<std::string>{"addSubPackage corvane.internal.tools"}));
    EXPECT_NE(zcos::COSPackage::getPackage(zcos::internal::makeInterned("corvane.internal.tools")), nullptr);
}

TEST(ExtractUuid, AcceptsOnlyARowOfTheCanonicalForm) {
    auto row = [](std::u16string const& text) { return Host::str(text); };
    boost::uuids::uuid const expected = boost::uuids::string_generator()("0123abcd-4567-89ef-0a1b-2c3d4e5f6789");
    struct Case {
        char const* what;
        HostValue value;
        bool accepted;
    };
    Case const cases[] = {
        {"lower case", row(u"0123abcd-4567-89ef-0a1b-2c3d4e5f6789"), true},
        {"upper case", row(u"0123ABCD-4567-89EF-0A1B-2C3D4E5F6789"), true},
        {"one short", row(u"0123abcd-4567-89ef-0a1b-2c3d4e5f678"), false},
        {"one long", row(u"0123abcd-4567-89ef-0a1b-2c3d4e5f67890"), false},
        {"dash misplaced", row(u"0123abc-d4567-89ef-0a1b-2c3d4e5f6789"), false},
        {"no hex digit", row(u"0123abcd-4567-89ef-0a1b-2c3d4e5f678g"), false},
        {"braces", row(u"{123abcd-4567-89ef-0a1b-2c3d4e5f678}"), false},
        {"empty", row(u""), false},
        {"a number", Host::dbl(1), false},
        {"a struct", Host::structArray(1, {"a"}), false},
        {"a column", HostValue(zxCreateNumericMatrix(36, 1, zxCHAR_CLASS, zxREAL)), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        boost::optional<boost::uuids::uuid> const got = zi::detail::extractUuid(c.value.get());
        EXPECT_EQ(got.has_value(), c.accepted);
        if (got) {
            EXPECT_EQ(*got, expected);
        }
    }
    EXPECT_FALSE(zi::detail::extractUuid(nullptr));
}

TEST(Marshalers, TheHostArrayMarshalerCopiesBothWays) {
    Host host;
    std::size_t const before = zemlo::fakehost::liveArrays();
    zi::ValueMarshaler* marshaler =
        zi::MetaMarshalerRegistry::getInstance().getTypeMarshaler(qm::zero::meta::MetaRegistry::getInstance()->getPrimitiveType(u"ZxArray"));
    ASSERT_NE(marshaler, nullptr);
    EXPECT_EQ(marshaler->getHostClassName(), "any");
    {
        HostValue input = host.structRow({{"a", host.dbl(1)}});
        qm::zero::Value value = marshaler->zxArrayToValue(input.get());
        zxArray_tag* held = *static_cast<zxArray_tag* const*>(value.getPayload());
        EXPECT_NE(held, input.get());
        input = HostValue(); // the value holds its own copy
        zxArray_tag* out = marshaler->valueToZxArray(value);
        EXPECT_NE(out, held);
        EXPECT_TRUE(zxAreMatricesEqual(out, held));
        marshaler->release(out);
        zxDestroyArray(held); // the value's cell never frees its array: its receiver does
    }
    EXPECT_EQ(zemlo::fakehost::liveArrays(), before);
}

TEST(Marshalers, ARegisteredMarshalerTakesThePlaceOfTheFrameworksOwn) {
    auto& registry = zi::MetaMarshalerRegistry::getInstance();
    struct Case {
        qm::zero::meta::Property property;
        char const* hostType; // null: no marshaler
    };
    for (Case const& c : {Case{mp().item_name, "char"}, Case{mp().item_size, "int64"}, Case{mp().item_flag, "logical"},
                          Case{mp().item_link, "qmtest.Item"}, Case{mp().item_colour, nullptr}}) {
        SCOPED_TRACE(c.hostType ? c.hostType : "none");
        zi::ValueMarshaler* m = registry.getPropertyMarshaler(c.property);
        ASSERT_EQ(m != nullptr, c.hostType != nullptr);
        if (m) {
            EXPECT_EQ(m->getHostClassName(), c.hostType);
        }
    }

    class Named : public zi::PolicyBasedValueMarshaler<int> {
    public:
        using PolicyBasedValueMarshaler::PolicyBasedValueMarshaler;
        zxArray_tag* fromCollection(qm::zero::AbstractPrimitiveCollection const&) const override { return nullptr; }
        zxArray_tag* fromValueVector(std::vector<qm::zero::Value> const&) const override { return nullptr; }
        zxArray_tag* valueToZxArray(qm::zero::Value const&) const override { return nullptr; }
        qm::zero::Value zxArrayToValue(zxArray_tag const*) const override { return {}; }
        std::vector<qm::zero::Value> toValueVector(zxArray_tag const*) const override { return {}; }
        qm::zero::Value toSequenceValue(zxArray_tag const*) const override { return {}; }
        qm::zero::Value toSetValue(zxArray_tag const*) const override { return {}; }
    };
    zi::EmptyParentPackage::Registrar::registerTypeMarshaler(mp().colour, new Named(mp().colour, "qmtest.Colour"));
    zi::EmptyParentPackage::Registrar::registerTypeMarshaler(mp().colour, new Named(mp().colour, "qmtest.Colour2"));
    EXPECT_EQ(registry.getPropertyMarshaler(mp().item_colour)->getHostClassName(), "qmtest.Colour2");
    zi::EmptyParentPackage::Registrar::unregisterTypeMarshaler(mp().colour);
    zi::EmptyParentPackage::Registrar::unregisterTypeMarshaler(mp().colour);
    EXPECT_EQ(registry.getPropertyMarshaler(mp().item_colour), nullptr);
}

class WithModel : public ::testing::Test {
protected:
    void SetUp() override {
        zi::registerFrameworkPackage();
        for (char const* name : {"qmtest.Item", "qmtest.Folder"})
            zi::testing::defineElementClass(name);
    }

    Host host;
    qm::zero::Model model = qm::zero::Model::create(u"m");
};

TEST_F(WithModel, StructInitialisersSetTheFieldsThroughTheBuilder) {
    Item other = Item::create(model);
    HostValue otherObject = zi::testing::hold(other);
    HostValue init = host.structRow({{"name", host.str(u"A")}, {"size", host.dbl(3)}, {"flag", host.logical(true)},
                                     {"link", otherObject}});
    std::unique_ptr<qm::zero::ModelElement::Builder> builder =
        zi::detail::createBuilderFromStruct(init.get(), 0, model, mp().item);
    ASSERT_NE(builder, nullptr);
    Item made(static_cast<Item::Impl*>(builder->create().getImpl()));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getName(), u"A");
    EXPECT_EQ(made->getSize(), 3);
    EXPECT_TRUE(made->getFlag());
    EXPECT_EQ(made->getLink(), other);

    // "First" reads element 0 of a struct array; the plain form wants exactly one element.
    HostValue two = host.structArray(2, {"name"});
    zxSetFieldByNumber(two.get(), 0, 0, zxCreateString_UTF16(u"first"));
    auto first = zi::detail::createBuilderFromStructFirst(two.get(), 0, model, mp().item);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(static_cast<Item::Impl*>(first->create().getImpl())->getName(), u"first");

    struct Case {
        char const* what;
        std::function<void()> call;
        char const* id;
    };
    Case const cases[] = {
        {"two elements", [&] { zi::detail::createBuilderFromStruct(two.get(), 0, model, mp().item); }, "qm0:messages:InvalidValue"},
        {"unknown field", [&] {
             zi::detail::createBuilderFromStruct(host.structRow({{"colourful", host.dbl(1)}}).get(), 0, model, mp().item);
         }, "qm0:messages:InvalidValue"},
        {"no marshaler for the field", [&] {
             zi::detail::createBuilderFromStruct(host.structRow({{"colour", host.dbl(1)}}).get(), 0, model, mp().item);
         }, "qm0:messages:InvalidValue"},
        {"not a struct", [&] { zi::detail::createBuilderFromStructFirst(host.dbl(1).get(), 0, model, mp().item); },
         "qm0:messages:InvalidValue"},
        {"no initialiser", [&] { zi::detail::createBuilderFromStructFirst(nullptr, 0, model, mp().item); },
         "qm0:messages:InvalidValue"},
        {"empty struct array", [&] {
             zi::detail::createBuilderFromStructFirst(host.structArray(0, {"name"}).get(), 0, model, mp().item);
         }, "qm0:messages:InvalidValue"},
        {"text for a number", [&] {
             zi::detail::createBuilderFromStruct(host.structRow({{"size", host.str(u"3")}}).get(), 0, model, mp().item);
         }, "Zemlo:convert:NotAScalar"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_HOST_ERROR(c.call(), c.id);
    }
}

// A class record of a test library exposing Item.name through a primitive property.
class Holder : public zcos::factory::HandleClassInfo<Item, false> {
public:
    Holder() : HandleClassInfo("Holder", "test.zi.Holder") {}
    void describeClass(zcos::COSClassDescription& d) override {
        d.addSuperclass(zcos::internal::makeInterned("qm.zero.ModelElement"), 1, 0, 1);
        d.addProperty(new zi::PrimitiveProperty("name", "", 0, mp().item_name));
    }
};

TEST_F(WithModel, PrimitivePropertiesReadAndWriteThroughTheMarshaler) {
    zcos::COSPackage::addPackage(new zi::EmptyParentPackage("test"));
    zcos::COSPackage::getPackage(zcos::internal::makeInterned("test"))->addClass(new Holder, 2);
    Item item = Item::create(model);
    HostValue object = host.announce(static_cast<qm::zero::ModelElement::Impl*>(item.getImpl()), "test.zi.Holder");
    EXPECT_EQ(host.describe("test.zi.Holder").findProperty("name")->getDataType()->getName(), "char");

    host.set(object, "name", host.str(u"B"));
    EXPECT_EQ(item->getName(), u"B");
    EXPECT_EQ(host.text(host.get(object, "name")), u"B");

    EXPECT_HOST_ERROR(host.set(object, "name", host.dbl(1)), "Zemlo:convert:NotAString");
    EXPECT_HOST_ERROR(host.get(HostValue(zxCreateNumericMatrix(0, 0, zxDOUBLE_CLASS, zxREAL)), "name"),
                      "Zemlo:UndefinedProperty");
    item->destroy();
    EXPECT_HOST_ERROR(host.get(object, "name"), "Zemlo:class:InvalidHandle");
    EXPECT_HOST_ERROR(host.set(object, "name", host.str(u"C")), "Zemlo:class:InvalidHandle");
}

TEST_F(WithModel, FrameworkObjectsDropTheReferenceTheyHold) {
    Item item = Item::create(model);
    qm::zero::ModelElement::Impl* impl = item.getImpl();
    int32_t const refs = impl->getRefCount();
    {
        HostValue object = zi::testing::hold(item, "qm.zero.ModelElement");
        EXPECT_EQ(impl->getRefCount(), refs + 1);
        EXPECT_TRUE(zxIsA(object.get(), "qm.zero.ModelElement"));
        EXPECT_NE(zcos::COSClass::getClass(zcos::internal::makeInterned("qm.zero.meta.Argument")), nullptr);
    }
    EXPECT_EQ(impl->getRefCount(), refs);

    qmtest::Folder folder = qmtest::Folder::create(model);
    int32_t const folderRefs = folder.getImpl()->getRefCount();
    {
        bool isNew = false;
        auto* children = static_cast<qm::zero::AbstractOwnedCollection*>(&folder->getChildren());
        HostValue object(zcos::factory::basic::BindingRegistry::announce(children, zcos::internal::makeInterned("qm.zero.Sequence"), isNew));
        folder.getImpl()->addRef(); // the owner reference a collection object holds
        EXPECT_TRUE(zxIsA(object.get(), "qm.zero.Set"));
    }
    EXPECT_EQ(folder.getImpl()->getRefCount(), folderRefs);
}

} // namespace

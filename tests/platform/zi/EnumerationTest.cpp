#include "qm/zero/zi/EmptyParentPackage.hpp"
#include "qm/zero/zi/Enumeration.hpp"
#include "qmtest/Qmtest.hpp"
#include "zcos/COSClass.hpp"
#include "zcos/COSPackage.hpp"
#include "zcos/factory/Impl.hpp"
#include "om/om.hpp"
#include "zemlo/test/Expect.hpp"

#include <gtest/gtest.h>

namespace {

using zemlo::test::Host;
using zemlo::test::HostValue;
namespace zi = qm::zero::zi;

zcos::COSInterned intern(char const* s) { return zcos::internal::makeInterned(s); }

int32_t valueOf(zxArray_tag const* object, std::size_t i = 0) {
    return static_cast<int32_t const*>(zxGetData(omGetUnderlyingArray(object)))[i];
}

// The enumeration class "test.Colour" over int32 as a library registers it, and a handle class
// "test.Palette" with a property of it.
struct ColourRecord : zi::QM0EnumInfo<qmtest::Colour> {
    ColourRecord() : QM0EnumInfo("Colour", "test.Colour") {}
    void describeClass(zcos::COSClassDescription& d, zcos::COSClient* client) override {
        d.addSuperclass(intern("int32"), 0, 0, 1);
        auto* ctor = new zi::Ctor<qmtest::Colour>(d, "int32");
        ctor->signature() = zcos::COSMethodSignature::createMethodSignature("", d.getName().str(), {"any"});
        d.addMethod(ctor);
        d.addEnumerationValue(new zi::QM0EnumValueInfo<qmtest::Colour>("RED", d, client, 0));
        d.addEnumerationValue(new zi::QM0EnumValueInfo<qmtest::Colour>("BLUE", d, client, 2));
    }
};

int32_t stored = -1;

struct ColourSetter : zcos::factory::impl::Setter {
    void set(zcos::COSInterface const&, zxArray_tag* value) override {
        stored = omIsZCOS(value) && zxIsClass(value, "test.Colour") ? valueOf(value) : 0;
    }
    char const* getTypeString() const override { return "test.Colour"; }
};

struct PaletteRecord : zcos::factory::HandleClassInfo<int, false> {
    PaletteRecord() : HandleClassInfo("Palette", "test.Palette") {}
    void describeClass(zcos::COSClassDescription& d) override {
        d.addProperty(new zcos::factory::impl::PropertyImpl("colour", "", 0, nullptr, new ColourSetter));
    }
};

class Enumerations : public ::testing::Test {
protected:
    void SetUp() override {
        zcos::COSPackage::addPackage(new zi::EmptyParentPackage("test"));
        zcos::COSPackage* test = zcos::COSPackage::getPackage(intern("test"));
        test->addClass(new ColourRecord, 2);
        test->addClass(new PaletteRecord, 2);
        zcos::COSClass* colour = zcos::COSClass::getClass(intern("test.Colour"));
        for (char const* target : {"test.Colour", "test.Colour property"})
            zcos::COSTypeRepository::addConversion("any", target,
                                                   new zi::FromAnyAsStringTypeConverter(colour, qmtest::MetaPackageQmtest::getInstance()->colour));
    }
    Host host;
};

TEST_F(Enumerations, ConstructorsAndValueObjectsHoldTheIntegerOfTheValue) {
    HostValue two = host.construct("test.Colour", {host.dbl(2)});
    EXPECT_EQ(host.className(two), "test.Colour");
    EXPECT_EQ(valueOf(two.get()), 2);
    HostValue row = host.construct("test.Colour", {host.i32Row({1, 0, 1})});
    EXPECT_EQ(omGetNumberOfElementsInUnderlyingArray(row.get()), 3u);

    auto const& values = host.describe("test.Colour").getEnumerationValues();
    ASSERT_EQ(values.size(), 2u);
    zxArray_tag const* blue = values[1]->getValueObject();
    EXPECT_EQ(values[1]->getValueObject(), blue) << "made once and kept";
    EXPECT_TRUE(zxAreMatricesEqual(blue, two.get()));
    EXPECT_EQ(valueOf(values[0]->getValueObject()), 0);
}

TEST_F(Enumerations, TextsConvertByLiteralNameAndOtherValuesPassUnchanged) {
    zcos::COSTypeConversion* conversion = zcos::COSTypeRepository::getConversion("any", "test.Colour");
    ASSERT_NE(conversion, nullptr);
    HostValue green(conversion->convert(host.str(u"GREEN").get()));
    EXPECT_EQ(host.className(green), "test.Colour");
    EXPECT_EQ(valueOf(green.get()), 1);
    HostValue two(conversion->convert(host.cell({host.str(u"RED"), host.str(u"BLUE")}).get()));
    EXPECT_EQ(valueOf(two.get(), 0), 0);
    EXPECT_EQ(valueOf(two.get(), 1), 2);
    HostValue number(conversion->convert(host.dbl(2).get()));
    EXPECT_EQ(host.className(number), "double");
    EXPECT_HOST_ERROR(HostValue(conversion->convert(host.str(u"PINK").get())), "Zemlo:convert:UnknownLiteral");

    // The host applies the conversion before a property of the class is set.
    HostValue palette = host.announce(&stored, "test.Palette");
    host.set(palette, "colour", host.str(u"BLUE"));
    EXPECT_EQ(stored, 2);
    host.set(palette, "colour", host.dbl(2));
    EXPECT_EQ(stored, 0) << "a number is no object of the class";

    // Removing hands the conversion back; adding again replaces.
    std::unique_ptr<zcos::COSTypeConversion> removed(zcos::COSTypeRepository::removeConversion("any", "test.Colour"));
    EXPECT_EQ(removed.get(), conversion);
    EXPECT_EQ(zcos::COSTypeRepository::getConversion("any", "test.Colour"), nullptr);
    EXPECT_EQ(zcos::COSTypeRepository::removeConversion("any", "test.Colour"), nullptr);
}

} // namespace

// With the host runtime linked, sibling values keep the host's own containment copies.
#include "corvane/standin/SpecFixture.hpp"

#include "om/om.hpp"
#include "zx/zx.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SiblingHostArrays, AValueKeepsAContainmentCopyThatOutlivesTheCallersArray)
{
    corvane::standin::SpecFixture f;
    auto const c1 = f.component(f.architecture(u"Top"), u"C1");
    auto const use = f.apply(c1, f.propertySet(u"Mass", {u"mass"}));
    zxArray_tag* five = zxCreateDoubleScalar(5.0);
    f.setValue(c1, use, u"mass", five, u"kg");
    // Destroyed before the value is read, so the 5.0 below can only come from a copy held by the
    // value.
    zxDestroyArray(five);
    zxArray_tag const* kept = f.value(c1, use, u"mass")->getCachedValue();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(zxGetScalar(kept), 5.0);
    zxArray_tag* six = zxCreateDoubleScalar(6.0);
    f.setValue(c1, use, u"mass", six, u"kg");
    // Takes back the second setValue alone: 5.0, then 6.0, then 5.0 again. The value is fetched
    // anew afterwards instead of reusing the earlier pointer.
    f.spec()->undo();
    EXPECT_EQ(zxGetScalar(f.value(c1, use, u"mass")->getCachedValue()), 5.0);
    zxDestroyArray(six);
}

} // namespace

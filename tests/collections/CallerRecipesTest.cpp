// The call sequences that owners of collections run on them through public members only: a
// builder reserving room before its appends.

#include "coltest/Testing.hpp"

#include <stdexcept>

namespace coltest {
namespace {

using Names = std::vector<std::u16string>;

class CallerRecipesTest : public BoxTest {
protected:
    Model elsewhere = Model::create(u"elsewhere");
};

TEST_F(CallerRecipesTest, ReservingRoomInASequenceChangesAndAnnouncesNothing) {
    Box::ItemSequence& links = box.links();
    Item const a = item(u"a");
    links.push_back(a);
    std::size_t const before = changeSets();

    links.reserve(32);
    EXPECT_EQ(changeSets(), before);
    EXPECT_GE(links.elements().capacity(), 32u);
    EXPECT_EQ(namesOf(links), (Names{u"a"}));

    EXPECT_THROW(links.reserve(links.elements().max_size() + 1), std::length_error);
    EXPECT_EQ(namesOf(links), (Names{u"a"}));
    EXPECT_EQ(changeSets(), before);

    // The appends that follow keep their other ends as always.
    Item const b = item(u"b");
    links.push_back(b);
    EXPECT_EQ(namesOf(links), (Names{u"a", u"b"}));
    EXPECT_EQ(b.holder(), box);
}

} // namespace
} // namespace coltest

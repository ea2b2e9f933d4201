#include "plinthos/core/except/bad_alloc.hpp"
#include "resource_core/BaseMsgID.hpp"
#include "ustring/ustring.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

namespace {

namespace except = plinthos::core::except;

// The least message exception: the library's text and id machinery over a given message.
class TestMessageException : public except::IMsgIDException {
public:
    explicit TestMessageException(resource_core::BaseMsgID message) : message_(std::move(message)), id_(get_error_id(message_)) {}
    boost::exception_detail::clone_base const* clone() const override { return new TestMessageException(*this); }
    void rethrow() const override { throw *this; }
    std::string GetID() const override { return id_; }
    resource_core::BaseMsgID const& GetBaseMsgIDObj() const override { return message_; }

private:
    resource_core::BaseMsgID message_;
    std::string id_;
};

class MessageWithArguments : public resource_core::BaseMsgID {
public:
    MessageWithArguments(char const* catalog, char const* key, Argument a, Argument b) : BaseMsgID(catalog, key, 2) {
        assignArgument(0, std::move(a));
        assignArgument(1, std::move(b));
    }
};

TEST(ExceptionLibrary, WordsKnownAndUnknownMessagesShowingEveryArgumentInOrder) {
    using Argument = resource_core::BaseMsgID::Argument;
    TestMessageException const known(MessageWithArguments("qm0:messages", "CannotAddIncompatibleTypes",
                                                          Argument(std::u16string(u"first.F")), Argument(std::string("second.S"))));
    std::u16string const knownText = known.GetUnicodeMessageTxt();
    ASSERT_NE(knownText.find(u"first.F"), std::u16string::npos);
    EXPECT_LT(knownText.find(u"first.F"), knownText.find(u"second.S"));
    EXPECT_EQ(std::string(known.what()), ustring_to_utf8(knownText));
    EXPECT_EQ(known.ToUstringImpl(), knownText);

    TestMessageException const unknown(MessageWithArguments("some:catalog", "SomeKey", Argument(-7L), Argument(std::u16string(u"\u00e9"))));
    std::string const unknownText = unknown.what();
    EXPECT_NE(unknownText.find("some:catalog"), std::string::npos) << unknownText;
    EXPECT_NE(unknownText.find("SomeKey"), std::string::npos) << unknownText;
    ASSERT_NE(unknownText.find("-7"), std::string::npos) << unknownText;
    EXPECT_LT(unknownText.find("-7"), unknownText.find("\xC3\xA9")) << unknownText;

    // The text handed out stays valid and the same on every call.
    char const* first = known.what();
    EXPECT_EQ(first, known.what());
}

TEST(ExceptionLibrary, ErrorIdFollowsCatalogAndKeyOnly) {
    using Argument = resource_core::BaseMsgID::Argument;
    TestMessageException const a(MessageWithArguments("c", "K", Argument(1L), Argument(2L)));
    TestMessageException const b(MessageWithArguments("c", "K", Argument(3L), Argument(4L)));
    TestMessageException const c(MessageWithArguments("c", "L", Argument(1L), Argument(2L)));
    EXPECT_EQ(a.GetID(), b.GetID());
    EXPECT_NE(a.GetID(), c.GetID());
}

TEST(ExceptionLibrary, AllocationFailureIsAStandardBadAllocThatClonesAndRethrows) {
    auto const failure = except::bad_alloc();
    std::string const text = failure.what();
    EXPECT_EQ(text, std::string(std::bad_alloc().what()));

    try {
        throw failure;
    } catch (std::bad_alloc const& e) {
        EXPECT_EQ(std::string(e.what()), text);
    }

    std::unique_ptr<boost::exception_detail::clone_base const> clone(
        static_cast<boost::exception_detail::clone_base const&>(failure).clone());
    bool rethrownAsBadAlloc = false;
    try {
        clone->rethrow();
    } catch (std::bad_alloc const& e) {
        rethrownAsBadAlloc = std::string(e.what()) == text;
    }
    EXPECT_TRUE(rethrownAsBadAlloc);
}

} // namespace

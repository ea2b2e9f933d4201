/*
 * Checks the exceptions that raising a message key produces: their dynamic type, the message they
 * carry, their text, and how they survive copying, cloning and rethrowing. A raise is wrapped in a
 * callable, thrownBy turns it into an exception_ptr, and as views that exception through a chosen
 * base, so one thrown object can be examined in several ways. The qm0 keys go through
 * reportException, while InvalidHandle goes through zxErrMsgId, which calls the fake host first.
 * The host's call counter outlives a single test, so the tests compare differences rather than
 * totals.
 */
#include "component_Zemlo/zxErrMsgId.hpp"
#include "qm/zero/reportException.hpp"
#include "ustring/ustring.hpp"
#include "zemlo/HostError.hpp"
#include "zemlo/fakehost/FakeHost.hpp"

#include <gtest/gtest.h>

#include <boost/exception/get_error_info.hpp>
#include <boost/exception/info.hpp>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace {

namespace except = plinthos::core::except;
namespace msg = qm0::messages;
using InvalidHandle = component_Zemlo::catalog_class::key_InvalidHandle;
// Exceptions of two keys are unrelated by inheritance even though they share bases, so a handler
// for one key does not catch another.
template <class Key>
using MessageException = except::Exception<Key, std::exception, void>;

// Runs `raise` and hands back what it threw; fails the test if it returns.
std::exception_ptr thrownBy(std::function<void()> const& raise) {
    try {
        raise();
    } catch (...) {
        return std::current_exception();
    }
    ADD_FAILURE() << "the raising call returned";
    return nullptr;
}

// Rethrows and catches by reference to view the exception as E. `thrown` must not be null, since
// rethrowing a null pointer is undefined. If the exception is not an E, the handler does not match
// and the original exception leaves this function, which fails the test. Control cannot reach the
// closing brace, so no return is needed there.
template <class E>
E const& as(std::exception_ptr const& thrown) {
    try {
        std::rethrow_exception(thrown);
    } catch (E const& e) {
        return e; // the exception object lives as long as `thrown` refers to it
    }
}

// Compares the parts a message is made of, so a key object and its plain BaseMsgID base can be
// compared with each other.
void expectSameMessage(resource_core::BaseMsgID const& actual, resource_core::BaseMsgID const& expected) {
    EXPECT_EQ(actual.getCatalog(), expected.getCatalog());
    EXPECT_EQ(actual.getKey(), expected.getKey());
    EXPECT_TRUE(actual.getArguments() == expected.getArguments());
}

struct RaiseCase {
    char const* label;
    std::function<void()> raise;
    std::type_index exceptionType;
    // Builds the expected message afresh on each call; returning the base by value cuts the key
    // down to its BaseMsgID part.
    std::function<resource_core::BaseMsgID()> expected;
};

// Both lambdas capture the arguments by value, so they stay valid after this function returns, and
// the raised key and the expected one are built separately from the same input.
template <class Key, class... Args>
RaiseCase reportCase(char const* label, Args... args) {
    return {label, [=] { qm::zero::reportException(Key(args...)); }, typeid(MessageException<Key>),
            [=] { return Key(args...); }};
}

std::vector<RaiseCase> raiseCases() {
    std::u16string const offered = u"corvane.analysis.PortInstance";
    std::u16string const expected = u"corvane.analysis.NodeInstance";
    // The NoSuchType row is written out because its key is built from an array. Passed through
    // reportCase by value, the literal would decay to a pointer and lose its length.
    return {
        {"NoSuchType", [] { qm::zero::reportException(msg::NoSuchType(u"UInteger8")); },
         typeid(MessageException<msg::NoSuchType>), [] { return msg::NoSuchType(u"UInteger8"); }},
        reportCase<msg::InvalidValue>("InvalidValue"),
        reportCase<msg::CannotCastIncompatibleTypes>("CannotCastIncompatibleTypes", std::u16string(u"Boolean")),
        reportCase<msg::CannotCastIncompatibleTypes>("CannotCastIncompatibleTypes, 8-bit", std::string("Boolean")),
        reportCase<msg::CannotCreateWithoutModel>("CannotCreateWithoutModel"),
        reportCase<msg::CannotModifyProxy>("CannotModifyProxy"),
        reportCase<msg::UniquenessConstraint>("UniquenessConstraint"),
        reportCase<msg::CannotCreateCrossModelAssociation>("CannotCreateCrossModelAssociation"),
        reportCase<msg::CannotAddIncompatibleTypes>("CannotAddIncompatibleTypes", offered, expected),
        reportCase<msg::CannotAddNonExistentObject>("CannotAddNonExistentObject"),
        reportCase<msg::CannotAddSecondObject>("CannotAddSecondObject"),
        {"InvalidHandle, host returning", [] {
             // The guard has to be alive during the zxErrMsgId call: while it exists the host call
             // returns instead of throwing, and the key's own exception comes out.
             zemlo::fakehost::HostErrorCallReturns returning;
             zxErrMsgId(InvalidHandle());
         },
         typeid(MessageException<InvalidHandle>), [] { return InvalidHandle(); }},
    };
}

TEST(MessageExceptions, EachRaiseThrowsItsKeysExceptionCarryingTheMessage) {
    for (RaiseCase const& c : raiseCases()) {
        SCOPED_TRACE(c.label);
        std::exception_ptr const thrown = thrownBy(c.raise);
        // Stops the test here on a null pointer, because as would rethrow it.
        ASSERT_TRUE(thrown);
        auto const& e = as<except::IMsgIDException>(thrown);
        // The reference has a polymorphic base type, so typeid gives the dynamic type of the
        // thrown object, which is the exception of the exact key.
        EXPECT_EQ(std::type_index(typeid(e)), c.exceptionType);
        expectSameMessage(e.GetBaseMsgIDObj(), c.expected());
        EXPECT_FALSE(e.GetID().empty());

        // Nothing records where it was thrown from.
        EXPECT_EQ(boost::get_error_info<boost::throw_function>(e), nullptr);
        EXPECT_EQ(boost::get_error_info<boost::throw_file>(e), nullptr);
        EXPECT_EQ(boost::get_error_info<boost::throw_line>(e), nullptr);

        // One text through every base, and it is the message's wording.
        auto const& asStandard = as<std::exception>(thrown);
        // Wrapped in std::string so that characters are compared; comparing the two what() results
        // directly would compare pointers.
        EXPECT_EQ(std::string(asStandard.what()), std::string(e.what()));
        EXPECT_EQ(std::string(e.what()), ustring_to_utf8(e.GetUnicodeMessageTxt()));
        EXPECT_FALSE(std::string(e.what()).empty());
    }
}

TEST(MessageExceptions, ErrorIdDistinguishesKeys) {
    auto const id = [](std::function<void()> const& raise) {
        // The exception_ptr is a temporary that lives until the end of this return statement. The
        // lambda's deduced return type is a value, so the ID is copied out before the exception is
        // destroyed.
        return as<except::IMsgIDException>(thrownBy(raise)).GetID();
    };
    std::string const uniqueness = id([] { qm::zero::reportException(msg::UniquenessConstraint()); });
    EXPECT_NE(uniqueness, id([] { qm::zero::reportException(msg::CannotModifyProxy()); }));
    EXPECT_EQ(uniqueness, id([] { qm::zero::reportException(msg::UniquenessConstraint()); }));
}

TEST(MessageExceptions, TextShowsArgumentsInTheirOrder) {
    // The text is copied into a std::string in the same statement that holds the temporary
    // exception_ptr; a kept char pointer would dangle.
    std::string const text = as<std::exception>(thrownBy([] {
                                 qm::zero::reportException(msg::CannotAddIncompatibleTypes(
                                     std::u16string(u"corvane.analysis.PortInstance"),
                                     std::u16string(u"corvane.analysis.NodeInstance")));
                             })).what();
    auto const offered = text.find("corvane.analysis.PortInstance");
    auto const expected = text.find("corvane.analysis.NodeInstance");
    ASSERT_NE(offered, std::string::npos) << text;
    ASSERT_NE(expected, std::string::npos) << text;
    // Compares positions in the text, so the wording around the two names may change as long as
    // the offered class still comes before the expected one.
    EXPECT_LT(offered, expected) << text;

    // The name must show up in the text whether it was stored as UTF-16 or as 8-bit characters.
    for (auto const& raise : std::vector<std::function<void()>>{
             [] { qm::zero::reportException(msg::CannotCastIncompatibleTypes(std::u16string(u"corvane.analysis.ValueSet"))); },
             [] { qm::zero::reportException(msg::CannotCastIncompatibleTypes(std::string("corvane.analysis.ValueSet"))); }}) {
        std::string const castText = as<std::exception>(thrownBy(raise)).what();
        EXPECT_NE(castText.find("corvane.analysis.ValueSet"), std::string::npos) << castText;
    }

    std::string const typeText =
        as<std::exception>(thrownBy([] { qm::zero::reportException(msg::NoSuchType(u"ZxArray")); })).what();
    EXPECT_NE(typeText.find("ZxArray"), std::string::npos) << typeText;
}

TEST(MessageExceptions, CatchingByAnotherKeysTypeMisses) {
    bool caughtAsOtherKey = false;
    bool caughtAsStandard = false;
    try {
        // The inner handler names the wrong key. If it matched, the outer one would not run, so
        // the two flags together show which handler took the exception.
        try {
            qm::zero::reportException(msg::UniquenessConstraint());
        } catch (MessageException<msg::CannotModifyProxy> const&) {
            caughtAsOtherKey = true;
        }
    } catch (std::exception const& e) {
        caughtAsStandard = true;
        EXPECT_NE(dynamic_cast<MessageException<msg::UniquenessConstraint> const*>(&e), nullptr);
    }
    EXPECT_FALSE(caughtAsOtherKey);
    EXPECT_TRUE(caughtAsStandard);
}

// A raised exception with a piece of attached error information, as a caller up the stack may add.
using Note = boost::error_info<struct NoteTag, int>;

TEST(MessageExceptions, CopiesClonesAndRethrowsKeepMessageIdAndAttachedInformation) {
    std::exception_ptr const thrown = thrownBy([] {
        qm::zero::reportException(msg::CannotCastIncompatibleTypes(std::string("corvane.internal.analysis.X")));
    });
    using E = MessageException<msg::CannotCastIncompatibleTypes>;
    auto const& source = as<E>(thrown);
    // Boost allows information to be attached through a const reference, so the object owned by
    // `thrown` itself now carries the note.
    source << Note(42);
    // ID and text are copied now, to serve as a fixed reference for the copies and for the source
    // itself at the end.
    std::string const id = source.GetID();
    std::string const text = source.what();

    // Takes the common base, so the copy, the clone and the rethrown object go through the same
    // checks. The ASSERT leaves just this lambda when the note is missing, which prevents the null
    // dereference below it.
    auto const checkSame = [&](except::IMsgIDException const& other) {
        EXPECT_EQ(other.GetID(), id);
        EXPECT_EQ(std::string(other.what()), text);
        expectSameMessage(other.GetBaseMsgIDObj(), source.GetBaseMsgIDObj());
        int const* note = boost::get_error_info<Note>(other);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(*note, 42);
    };

    E const copy(source);
    checkSame(copy);

    // clone() hands over a newly allocated object, and the unique_ptr deletes it through
    // clone_base.
    std::unique_ptr<boost::exception_detail::clone_base const> clone(source.clone());
    // clone_base says nothing about the message, so a dynamic_cast is needed to get back to the
    // full exception type.
    auto const* cloned = dynamic_cast<E const*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_NE(static_cast<void const*>(cloned), static_cast<void const*>(&source));
    checkSame(*cloned);

    // rethrow() throws a copy rather than the source object, hence the differing addresses, but
    // the copy must keep the full dynamic type.
    std::exception_ptr const rethrown = thrownBy([&] { source.rethrow(); });
    auto const& again = as<except::IMsgIDException>(rethrown);
    EXPECT_EQ(std::type_index(typeid(again)), std::type_index(typeid(E)));
    EXPECT_NE(static_cast<void const*>(&again), static_cast<void const*>(&source));
    checkSame(again);

    // The source is unchanged by all of this.
    EXPECT_EQ(source.GetID(), id);
    expectSameMessage(source.GetBaseMsgIDObj(),
                      msg::CannotCastIncompatibleTypes(std::string("corvane.internal.analysis.X")));
}

TEST(MessageExceptions, ExceptionOwnsItsMessage) {
    std::exception_ptr thrown;
    {
        // Kept on the heap in an inner scope, so the key is destroyed before the message is read.
        // An exception that merely referred to the key would then read freed memory.
        auto key = std::make_unique<msg::CannotAddIncompatibleTypes>(std::u16string(u"a.B"), std::u16string(u"c.D"));
        thrown = thrownBy([&] { qm::zero::reportException(*key); });
    } // the raiser's key is gone
    auto const& e = as<except::IMsgIDException>(thrown);
    expectSameMessage(e.GetBaseMsgIDObj(), msg::CannotAddIncompatibleTypes(std::u16string(u"a.B"), std::u16string(u"c.D")));
}

TEST(InvalidHandle, HostRaisesItAsAHostErrorHoldingAnIndependentCopy) {
    // Read before the raise, so calls made by earlier tests do not matter.
    std::size_t const callsBefore = zemlo::fakehost::hostErrorCalls();
    std::exception_ptr const thrown = thrownBy([] { zxErrMsgId(InvalidHandle()); });
    EXPECT_EQ(zemlo::fakehost::hostErrorCalls(), callsBefore + 1);

    auto const& hostError = as<zemlo::HostError>(thrown);
    // The host error is a different exception that holds the key's exception inside, so the inner
    // type is checked with a dynamic_cast rather than by catching it.
    auto const* held = dynamic_cast<MessageException<InvalidHandle> const*>(&hostError.error());
    ASSERT_NE(held, nullptr);
    expectSameMessage(held->GetBaseMsgIDObj(), InvalidHandle());
    EXPECT_EQ(held->GetBaseMsgIDObj().getCatalog(), "Zemlo:class");
    // The host may add its own words, so the held text need only be contained in the host error's
    // text.
    EXPECT_NE(std::string(hostError.what()).find(held->what()), std::string::npos);
}

TEST(InvalidHandle, StillThrownWhenTheHostErrorCallReturns) {
    zemlo::fakehost::HostErrorCallReturns returning;
    std::size_t const callsBefore = zemlo::fakehost::hostErrorCalls();
    std::exception_ptr const thrown = thrownBy([] { zxErrMsgId(InvalidHandle()); });
    EXPECT_EQ(zemlo::fakehost::hostErrorCalls(), callsBefore + 1); // the host was asked first
    // With the host call returning, the exception is the key's own and not wrapped in a HostError,
    // so it can be caught directly by its key's type.
    auto const& e = as<MessageException<InvalidHandle>>(thrown);
    expectSameMessage(e.GetBaseMsgIDObj(), InvalidHandle());
    EXPECT_EQ(e.GetID(), as<except::IMsgIDException>(thrown).GetID());
}

} // namespace

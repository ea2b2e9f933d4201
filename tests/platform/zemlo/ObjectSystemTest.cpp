/*
 * Exercises the fake host's object system through a small test library: binding host objects to
 * native ones, reaching methods and properties through the class chain, turning failures into host
 * errors, and setting up packages and classes on first use. The ObjectSystem tests share a fixture
 * that installs the library and checks that no array is left over. The HostPackages tests build
 * their own Host, because they examine set-up, reset or registration itself. The release count in
 * Record and the reference count in Native show when a host object lets go of its native one.
 */
#include "TestLibrary.hpp"

#include "matrix/detail.hpp"
#include "plinthos/core/except/IException.hpp"
#include "zemlo/HostCallError.hpp"
#include "zemlo/test/Expect.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <typeinfo>

namespace {

using testlib::intern;
using testlib::Native;
using testlib::Record;
using zemlo::test::Host;
using zemlo::test::HostValue;

// Compares whole lines, so the expected text must match the log entry exactly; part of a line is
// not found.
bool logged(Host const& host, std::string const& line) {
    return std::find(host.log().begin(), host.log().end(), line) != host.log().end();
}

long countLogged(Host const& host, std::string const& line) {
    return std::count(host.log().begin(), host.log().end(), line);
}

class ObjectSystem : public ::testing::Test {
protected:
    // The baseline is taken last, so arrays that the set-up itself leaves alive are not counted
    // against the test.
    void SetUp() override {
        host.defineStubClass("qm.zero.ModelElement");
        library.install();
        arraysBefore = zemlo::fakehost::liveArrays();
    }
    // Every array a test made is gone by its end (values are held in the test body's scope).
    void TearDown() override { EXPECT_EQ(zemlo::fakehost::liveArrays(), arraysBefore); }

    // Members are destroyed in reverse order, so the library goes while the host still exists.
    // Keep host declared first.
    Host host;
    testlib::Library library;
    std::size_t arraysBefore = 0;
};

TEST_F(ObjectSystem, OneHostObjectPerNativeObjectReleasedWhenItsLastHolderGoes) {
    Native native;
    bool isNew = false;
    {
        HostValue first(zcos::factory::basic::BindingRegistry::announce(&native, intern("test.lib.Thing"), isNew));
        EXPECT_TRUE(isNew);
        // The same native object is announced again: the registry finds the existing binding,
        // hands back another holder of the same host object and sets isNew to false.
        HostValue second(zcos::factory::basic::BindingRegistry::announce(&native, intern("test.lib.Thing"), isNew));
        EXPECT_FALSE(isNew);
        EXPECT_EQ(host.nativeOf(first), &native);
        EXPECT_EQ(host.nativeOf(second), &native);
        EXPECT_TRUE(zxAreMatricesEqual(first.get(), second.get()));
        // A third holder of the same object. Clearing the first two must not release it; the
        // release comes when copy leaves this block.
        HostValue copy = first;
        first = HostValue();
        second = HostValue();
        EXPECT_EQ(Record::releases, 0) << "a copy still holds the object";
        EXPECT_EQ(zemlo::fakehost::liveHostObjects(), 1u);
    }
    EXPECT_EQ(Record::releases, 1);
    EXPECT_EQ(zemlo::fakehost::liveHostObjects(), 0u);
    // The binding was removed together with the last holder, so there is nothing left to remove.
    // This matters because a stale entry would tie the same address to a dead host object.
    EXPECT_FALSE(zcos::factory::basic::BindingRegistry::remove(&native)) << "released objects are forgotten";

    // A later announcement makes a new host object.
    HostValue again(zcos::factory::basic::BindingRegistry::announce(&native, intern("test.lib.Thing"), isNew));
    EXPECT_TRUE(isNew);

    // A null native object gives an empty object of the class and registers nothing.
    HostValue none(zcos::factory::basic::BindingRegistry::announce(nullptr, intern("test.lib.Thing"), isNew));
    EXPECT_FALSE(isNew);
    EXPECT_TRUE(zxIsEmpty(none.get()));
    EXPECT_EQ(host.className(none), "test.lib.Thing");
    // Only again counts. The empty object stands for no native object, so it adds nothing.
    EXPECT_EQ(zemlo::fakehost::liveHostObjects(), 1u);
}

TEST_F(ObjectSystem, MethodResultsHandBackTheRegisteredObjectWithOneReference) {
    HostValue made = host.callStatic("test.lib.Thing", "make").at(0);
    Native* native = static_cast<Native*>(host.nativeOf(made));
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->refs, 1);
    made = HostValue();
    // Reads the native object after its host object is gone, which works only because the library,
    // not the host, keeps it alive.
    EXPECT_EQ(native->refs, 0) << "the release dropped the host's reference";
}

// Dropping acts on the host object, not on one holder. Both object and copy still exist as arrays
// afterwards, but they refer to a dead object.
TEST_F(ObjectSystem, DropReleasesAtOnceAndLeavesADeadObject) {
    Native native;
    HostValue object(testlib::handBack(&native, "test.lib.Thing"));
    HostValue copy = object;
    host.drop(object);
    EXPECT_EQ(Record::releases, 1);
    EXPECT_EQ(native.refs, 0);
    // A dead object answers null when asked for its native object, whereas calling a method or
    // reading a property raises InvalidHandle.
    EXPECT_EQ(host.nativeOf(copy), nullptr);
    EXPECT_HOST_ERROR(host.call(copy, "rename", {host.str(u"x")}, 0), "Zemlo:class:InvalidHandle");
    EXPECT_HOST_ERROR(host.get(copy, "name"), "Zemlo:class:InvalidHandle");
    // Letting go of the last holders would normally release the object; since the drop already did
    // so, the count must stay at 1.
    object = HostValue();
    copy = HostValue();
    EXPECT_EQ(Record::releases, 1) << "released once only";
}

TEST_F(ObjectSystem, NativeQueriesAndDispatchFollowTheClassChain) {
    Native native;
    HostValue thing(testlib::handBack(&native, "test.lib.Thing"));
    struct Case {
        std::string className;
        bool answers;
    };
    // Thing derives from Base, and Base from qm.zero.ModelElement. Asking by any name on that
    // chain gives the same native pointer, and a name off the chain gives null without raising.
    // zxIsA must agree with each answer.
    for (Case const& c : {Case{"test.lib.Thing", true}, Case{"test.lib.Base", true}, Case{"qm.zero.ModelElement", true},
                          Case{"test.lib.Other", false}, Case{"", false}}) {
        SCOPED_TRACE(c.className);
        EXPECT_EQ(omGetArrayElement(thing.get(), 0)->getNativeObject(intern(c.className)), c.answers ? &native : nullptr);
        EXPECT_EQ(zxIsA(thing.get(), c.className.c_str()), c.answers);
    }

    // A method, a text property and a hidden int64 property of the superclass, reached from a Thing.
    EXPECT_TRUE(host.call(thing, "rename", {host.str(u"Top")}, 0).empty());
    EXPECT_EQ(native.name, u"Top");
    EXPECT_EQ(host.text(host.get(thing, "name")), u"Top");
    host.set(thing, "name", host.str(u""));
    HostValue empty = host.get(thing, "name");
    EXPECT_EQ(host.className(empty), "char") << "empty text stays text";
    EXPECT_TRUE(zxIsEmpty(empty.get()));

    struct Scalar {
        char const* what;
        HostValue value;
        int64_t stored;
    };
    // Conversion drops the fraction towards zero: 3.7 is stored as 3 and -2.5 as -2, where
    // rounding down would have given -3. A logical true is stored as 1.
    Scalar const scalars[] = {{"double truncated", host.dbl(3.7), 3},
                              {"negative", host.dbl(-2.5), -2},
                              {"logical", host.logical(true), 1},
                              {"int32", host.i32(-9), -9}};
    for (Scalar const& s : scalars) {
        SCOPED_TRACE(s.what);
        host.set(thing, "count", s.value);
        EXPECT_EQ(native.count, s.stored);
        HostValue read = host.get(thing, "count");
        // The type read back is the property's own, whatever type was written: a double, a logical
        // and an int32 all come back as int64.
        EXPECT_EQ(host.className(read), "int64");
        EXPECT_EQ(host.number(read), static_cast<double>(s.stored));
    }
    // Hidden affects only what the description reports; the loop above read and wrote the property
    // by name all the same.
    EXPECT_FALSE(host.describe("test.lib.Base").findProperty("count")->isVisible());
    EXPECT_EQ(host.number(host.get(thing, "id")), 7);
    EXPECT_EQ(host.className(host.get(thing, "id")), "int32");
}

TEST_F(ObjectSystem, HostImplementedMethodsRunTheBodyATestRegistered) {
    Native native;
    HostValue thing(testlib::handBack(&native, "test.lib.Thing"));
    // The class declares greet without a body, so until a test registers one the call fails as if
    // the method did not exist.
    EXPECT_HOST_ERROR(host.call(thing, "greet"), "Zemlo:UndefinedMethod");

    std::vector<void*> selves;
    // The body is registered for Base but called on a Thing. The object arrives as the first
    // input, and the pointer taken from it must be the one bound to thing.
    host.defineHostMethod("test.lib.Base", "greet", [&](std::vector<zxArray_tag*> const& ins) {
        selves.push_back(testlib::nativeIn(ins.at(0), "test.lib.Base"));
        zemlo::test::HostValues out;
        out.push_back(Host::str(u"hello ") );
        return out;
    });
    EXPECT_EQ(host.text(host.call1(thing, "greet")), u"hello ");
    EXPECT_EQ(selves, std::vector<void*>{&native});

    // omCallMethod runs a host "delete" of a handle class; inputs stay the caller's.
    host.defineStubClass("test.Wrapper");
    int deletes = 0;
    host.defineHostMethod("test.Wrapper", "delete", [&](std::vector<zxArray_tag*> const& ins) {
        EXPECT_EQ(ins.size(), 1u);
        ++deletes;
        return zemlo::test::HostValues{};
    });
    // Declared before wrapper so that it is destroyed after it: the host object must let go while
    // the native one still exists.
    Native wrapped;
    HostValue wrapper = host.announce(&wrapped, "test.Wrapper");
    // The list only borrows the array. wrapper keeps ownership, which is why the same list can be
    // passed again for "close" below.
    zxArray_tag* ins[] = {wrapper.get()};
    omCallMethod(intern(zxGetClassName(wrapper.get())), intern("delete"), COSGetPublicClient(), 0, nullptr, 1, ins, false);
    EXPECT_EQ(deletes, 1);
    // Unlike "delete", "close" has no registered body, so the call raises.
    EXPECT_HOST_ERROR(omCallMethod(intern("test.Wrapper"), intern("close"), nullptr, 0, nullptr, 1, ins, false),
                      "Zemlo:UndefinedMethod");
}

TEST_F(ObjectSystem, ConstructorsBindHandleObjectsAndWrapValues) {
    HostValue thing = host.construct("test.lib.Thing", {host.dbl(1)});
    // The library keeps each native object that its constructor makes, so the test can check that
    // the new host object is bound to that very one and holds a single reference.
    ASSERT_EQ(library.made.size(), 1u);
    EXPECT_EQ(host.nativeOf(thing), library.made[0].get());
    EXPECT_EQ(library.made[0]->refs, 1);

    // A value class has no native object behind it: its objects wrap a plain array of the
    // underlying class, here int32. Constructing one from the double 2.9 therefore converts the
    // number and stores 2.
    host.defineValueClass("test.Action", "int32");
    HostValue one = host.construct("test.Action", {host.dbl(2.9)});
    EXPECT_EQ(host.className(one), "test.Action");
    EXPECT_TRUE(omIsZCOS(one.get()));
    ASSERT_NE(omGetUnderlyingArray(one.get()), nullptr);
    EXPECT_STREQ(zxGetClassName(omGetUnderlyingArray(one.get())), "int32");
    EXPECT_EQ(zxGetScalar(omGetUnderlyingArray(one.get())), 2);
    HostValue row = host.construct("test.Action", {host.i32Row({1, 0, 1})});
    EXPECT_EQ(omGetNumberOfElementsInUnderlyingArray(row.get()), 3u);
    // The size of the object is the size of the array it wraps, so a row of three numbers gives
    // three elements.
    EXPECT_EQ(zxGetNumberOfElements(row.get()), 3u);
    // A value object also answers to the name of its underlying class, not just to its own.
    EXPECT_TRUE(zxIsA(row.get(), "int32"));

    // Wraps a ready int32 array directly. It equals the object constructed from the double 1,
    // because the constructor converts to int32 before wrapping.
    HostValue underlying(zxCreateNumericScalar(zxINT32_CLASS, 1));
    HostValue wrapped(omCreateBuiltinBasedArrayFromUnderlyingArray(intern("test.Action"), underlying.get()));
    EXPECT_TRUE(zxAreMatricesEqual(wrapped.get(), host.construct("test.Action", {host.dbl(1)}).get()));
    HostValue emptyAction(omCreateZCOSEmpty(intern("test.Action")));
    EXPECT_TRUE(zxIsEmpty(emptyAction.get()));
    EXPECT_TRUE(zxIsClass(emptyAction.get(), "test.Action"));

    struct Case {
        char const* what;
        std::function<void()> call;
        char const* id;
    };
    // Wrapping does not convert, unlike constructing, so a double is refused where int32 is
    // required. Thing is a handle class with no underlying class to wrap. The last two rows show
    // that a native object can be bound only to an object whose constructor is running: neither a
    // plain number nor the already bound thing will do.
    Case const cases[] = {
        {"abstract class", [&] { host.construct("test.lib.Base"); }, "Zemlo:class:AbstractClass"},
        {"unknown class", [&] { host.construct("test.lib.Nothing"); }, "Zemlo:UndefinedClass"},
        {"value from text", [&] { host.construct("test.Action", {host.cell({})}); }, "Zemlo:convert:NotNumeric"},
        {"wrong underlying class", [&] {
             // The array stays in a local HostValue, so it is freed when the error unwinds and the
             // fixture's count still balances.
             HostValue d = host.dbl(1);
             omCreateBuiltinBasedArrayFromUnderlyingArray(intern("test.Action"), d.get());
         }, "Zemlo:class:WrongUnderlyingClass"},
        {"underlying of a handle class", [&] {
             omCreateBuiltinBasedArrayFromUnderlyingArray(intern("test.lib.Thing"), underlying.get());
         }, "Zemlo:UndefinedClass"},
        {"binding a plain array", [&] {
             HostValue d = host.dbl(1);
             Native n;
             zcos::factory::basic::BindingRegistry::announceForConstructor(&n, intern("test.lib.Thing"), d.get(), true);
         }, "Zemlo:class:NotUnderConstruction"},
        {"binding a bound object", [&] {
             Native n;
             zcos::factory::basic::BindingRegistry::announceForConstructor(&n, intern("test.lib.Thing"), thing.get(), true);
         }, "Zemlo:class:NotUnderConstruction"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_HOST_ERROR(c.call(), c.id);
    }

    // A failing constructor leaves no object behind.
    std::size_t const objects = zemlo::fakehost::liveHostObjects();
    // The library runs this hook while constructing a Thing. The host object exists only half-made
    // at that point, and the count below shows that it was discarded.
    library.thrower = [] { throw std::runtime_error("no"); };
    EXPECT_HOST_ERROR(host.construct("test.lib.Thing"), "Zemlo:native:UnexpectedError");
    EXPECT_EQ(zemlo::fakehost::liveHostObjects(), objects);
}

// A failure of the library's own kind, carrying an identifier.
class LibraryFailure : public plinthos::core::except::IUserException {
public:
    // Takes the identifier that must come through unchanged in the host error.
    explicit LibraryFailure(std::string id) : id_(std::move(id)) {}
    // Gives a heap copy that the receiver must own, as boost's clone_base expects of its
    // implementers.
    boost::exception_detail::clone_base const* clone() const override { return new LibraryFailure(*this); }
    // Throws a copy with the full type, so a failure that was stored and raised later keeps its
    // identifier.
    void rethrow() const override { throw *this; }
    std::u16string GetUnicodeMessageTxt() const override { return u"failed"; }
    std::string GetID() const override { return id_; }

private:
    std::string id_;
};

TEST_F(ObjectSystem, FailuresCrossTheBoundaryAsOneHostErrorCarryingTheirIdentifier) {
    using zemlo::NativeException;
    Native native;
    HostValue thing(testlib::handBack(&native, "test.lib.Thing"));
    struct Case {
        char const* what;
        std::function<void()> raise;
        char const* id;
        NativeException native; // the standard base recorded
    };
    // Failures that carry an identifier keep it and record no native base. The others get a
    // general identifier, and the native field records which standard base was caught: bad_cast is
    // neither a logic nor a runtime error, so it counts as other standard, and a thrown int is not
    // standard at all. Running out of memory has an identifier of its own.
    Case const cases[] = {
        {"message exception", [] { throw LibraryFailure("qm0:messages:UniquenessConstraint"); },
         "qm0:messages:UniquenessConstraint", NativeException::NONE},
        {"raised as a host error", [] { matrix::detail::do_legacy_zx_error(LibraryFailure("Zemlo:class:InvalidHandle")); },
         "Zemlo:class:InvalidHandle", NativeException::NONE},
        {"host error of the host", [] { throw zemlo::HostCallError("Zemlo:array:WrongKind", "wrong"); },
         "Zemlo:array:WrongKind", NativeException::NONE},
        {"logic error", [] { throw std::logic_error("broken"); }, "Zemlo:native:UnexpectedError",
         NativeException::LOGIC_ERROR},
        {"runtime error", [] { throw std::runtime_error("refused"); }, "Zemlo:native:UnexpectedError",
         NativeException::RUNTIME_ERROR},
        {"other standard exception", [] { throw std::bad_cast(); }, "Zemlo:native:UnexpectedError",
         NativeException::OTHER_STANDARD},
        {"allocation failure", [] { throw std::bad_alloc(); }, "Zemlo:native:OutOfMemory", NativeException::BAD_ALLOC},
        {"anything else", [] { throw 42; }, "Zemlo:native:UnexpectedError", NativeException::NOT_STANDARD},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The library's fail method makes its output first and then runs this hook, so the failure
        // strikes while an array is waiting to be returned.
        library.thrower = c.raise;
        // The output made before the failure is freed (the fixture counts arrays).
        try {
            host.call(thing, "fail");
            // Reached only when nothing was raised; without it such a row would pass unnoticed.
            ADD_FAILURE() << "nothing raised";
        } catch (zemlo::HostCallError const& error) {
            EXPECT_EQ(error.id(), c.id);
            EXPECT_EQ(error.native(), c.native);
            if (c.native == NativeException::LOGIC_ERROR) {
                // The exact type name is compared for this row alone; the rest are judged by
                // identifier and recorded base.
                EXPECT_EQ(error.nativeType(), typeid(std::logic_error).name());
            }
        }
    }
    // With a hook that does nothing, the same method returns its text. This proves that the
    // failing runs above did have an output to free.
    library.thrower = [] {};
    EXPECT_EQ(host.text(host.call1(thing, "fail")), u"made before the failure");
}

TEST_F(ObjectSystem, BadInputGivesAHostErrorNeverACrash) {
    Native native;
    HostValue thing(testlib::handBack(&native, "test.lib.Thing"));
    bool isNew = false;
    // An object of the right class with no native object behind it. Method and property lookup
    // succeed on it, so the error must come from the missing handle.
    HostValue nothing(zcos::factory::basic::BindingRegistry::announce(nullptr, intern("test.lib.Thing"), isNew));
    struct Case {
        char const* what;
        std::function<void()> call;
        char const* id;
    };
    // Lookup errors name what was not found, and conversion errors name what was wanted. Text is
    // not parsed, so u"3" is refused for a number, and a row of two values is not cut down to its
    // first.
    Case const cases[] = {
        {"unknown method", [&] { host.call(thing, "fly"); }, "Zemlo:UndefinedMethod"},
        {"unknown property", [&] { host.get(thing, "colour"); }, "Zemlo:UndefinedProperty"},
        {"setting an unknown property", [&] { host.set(thing, "colour", host.dbl(1)); }, "Zemlo:UndefinedProperty"},
        {"method of a number", [&] { host.call(host.dbl(1), "rename"); }, "Zemlo:UndefinedMethod"},
        {"method of no array", [&] { zemlo::fakehost::callMethod(nullptr, "rename", {}, 0); }, "Zemlo:array:NullArray"},
        {"static call of an unknown class", [&] { host.callStatic("test.lib.Nothing", "make"); }, "Zemlo:UndefinedClass"},
        {"empty object", [&] { host.call(nothing, "rename", {host.str(u"x")}, 0); }, "Zemlo:class:InvalidHandle"},
        {"property of an empty object", [&] { host.get(nothing, "name"); }, "Zemlo:class:InvalidHandle"},
        {"read-only property", [&] { host.set(thing, "id", host.dbl(1)); }, "Zemlo:ReadOnlyProperty"},
        {"text for a number", [&] { host.set(thing, "count", host.str(u"3")); }, "Zemlo:convert:NotAScalar"},
        {"row for a number", [&] { host.set(thing, "count", host.i32Row({1, 2})); }, "Zemlo:convert:NotAScalar"},
        {"number for a text", [&] { host.set(thing, "name", host.dbl(3)); }, "Zemlo:convert:NotAString"},
        {"no value for a number", [&] { zemlo::fakehost::setProperty(thing.get(), "count", nullptr); },
         "Zemlo:convert:NotAScalar"},
        {"description of an unknown class", [&] { host.describe("test.lib.Nothing"); }, "Zemlo:UndefinedClass"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_HOST_ERROR(c.call(), c.id);
    }
    // Three of the rows tried to write count. It is still 0, so a refused value is rejected before
    // the native object is touched.
    EXPECT_EQ(native.count, 0);
}

TEST(HostPackages, InitialiseOnceOnFirstUseAndDescribeLazily) {
    Host host;
    host.defineStubClass("qm.zero.ModelElement");
    testlib::Library library;
    library.install();
    // Installing only registers the packages; their initialisation waits until a class is looked
    // up.
    EXPECT_EQ(testlib::Package::initCalls, 0);
    EXPECT_TRUE(logged(host, "addPackage test"));
    EXPECT_TRUE(logged(host, "addSubPackage test.lib"));

    // The first lookup of a class runs the initialisation of its package, which is what registers
    // the class.
    zcos::COSClass* thing = zcos::COSClass::getClass(intern("test.lib.Thing"), nullptr);
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(testlib::Package::initCalls, 1);
    EXPECT_TRUE(logged(host, "addClass test.lib.Thing 2"));
    EXPECT_EQ(countLogged(host, "initializePackage test.lib"), 1) << "the lookup inside the initialisation did not re-enter it";
    EXPECT_TRUE(thing->isSubclassOf(intern("qm.zero.ModelElement")));
    EXPECT_FALSE(thing->isAbstract());

    zcos::COSClass::getClass(intern("test.lib.Thing"), nullptr);
    // Asking for initialisation explicitly, after the lookup has already caused it, does nothing
    // more.
    host.initializePackage("test.lib");
    EXPECT_EQ(testlib::Package::initCalls, 1);
    // The questions about superclass and abstractness and the repeated lookup all rely on one
    // description, made a single time.
    EXPECT_EQ(countLogged(host, "describeClass test.lib.Thing"), 1);
    // The calls are recorded in the order the library made them, so reordering the description in
    // the library changes this list too.
    EXPECT_EQ(host.describe("test.lib.Base").getCalls(),
              (std::vector<std::string>{"superclass qm.zero.ModelElement 1 0 1", "property name", "property count",
                                        "property id", "method rename", "declare greet"}));

    // Lookups of unknown classes and packages give null and leave a line in the log, while
    // initialising an unknown package raises.
    EXPECT_EQ(zcos::COSClass::getClass(intern("test.lib.Missing"), nullptr), nullptr);
    EXPECT_TRUE(logged(host, "getClass test.lib.Missing: unknown"));
    EXPECT_EQ(zcos::COSPackage::getPackage(intern("test.other")), nullptr);
    EXPECT_TRUE(logged(host, "getPackage test.other: missing"));
    EXPECT_HOST_ERROR(host.initializePackage("test.other"), "Zemlo:UndefinedPackage");
}

TEST(HostPackages, AResetReleasesTheObjectsStillHeldOnce) {
    // Both are declared outside the block, so they outlive the host. The native object is also
    // declared before its holder and is destroyed after it.
    Native native;
    HostValue outliving;
    {
        Host host;
        host.defineStubClass("qm.zero.ModelElement");
        testlib::Library library;
        library.install();
        outliving = HostValue(testlib::handBack(&native, "test.lib.Thing"));
        EXPECT_EQ(native.refs, 1);
    }
    EXPECT_EQ(Record::releases, 1);
    EXPECT_EQ(native.refs, 0);
    // Leaving the block released the object although outliving still held it. The holder remains a
    // valid array, but it no longer leads to a native object.
    EXPECT_EQ(zemlo::fakehost::nativeOf(outliving.get()), nullptr);
    outliving = HostValue();
    // Clearing the holder of a dead object must not release the native one a second time.
    EXPECT_EQ(Record::releases, 1);
}

TEST(HostPackages, TheUsmAnswerIsATestSwitchThatAResetTurnsOff) {
    Host host;
    EXPECT_FALSE(omGetZcosUsingUSM());
    host.setUSM(true);
    EXPECT_TRUE(omGetZcosUsingUSM());
    // Resets while host is still in scope, so the switch is seen to go off through the reset and
    // not through the host's destruction.
    zemlo::fakehost::reset();
    EXPECT_FALSE(omGetZcosUsingUSM());
}

TEST(HostPackages, AFailedDescriptionIsTriedAgain) {
    Host host;
    int attempts = 0;
    zcos::COSPackage::addPackage(new testlib::Package("flaky", [&](zcos::COSPackage& p) {
        p.addClass(new Record("Cls", "flaky.Cls", "", [&](zcos::COSClassDescription& d) {
            // Added before the failure on purpose: each failed attempt leaves a half-filled
            // description that has to be thrown away.
            d.addMethod(new testlib::LambdaMethod("m", 0, "void", {}, {}));
            // Attempts 1 and 2 fail and attempt 3 succeeds, one for each of the three uses below.
            if (++attempts <= 2)
                throw std::bad_alloc();
        }), 2);
    }));
    // A direct lookup from native code lets the original exception through unchanged.
    EXPECT_THROW(zcos::COSClass::getClass(intern("flaky.Cls"), nullptr), std::bad_alloc);
    // Through a script call the same failure arrives as the host error.
    EXPECT_HOST_ERROR(host.callStatic("flaky.Cls", "m"), "Zemlo:native:OutOfMemory");
    zcos::COSClass* cls = zcos::COSClass::getClass(intern("flaky.Cls"), nullptr);
    ASSERT_NE(cls, nullptr);
    // Three attempts mean that a failed description is not remembered as final. If methods from
    // failed attempts were kept, the count below would be 3 and not 1.
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(cls->getDescription().getMethods().size(), 1u) << "nothing kept from the failed attempt";
}

TEST(HostPackages, WhatIsGivenTwiceIsOwnedOnce) {
    Host host;
    // Ownership passes to the host with the first addPackage, so there is no delete here. The
    // second call passes the same pointer and must not add a second owner; the same holds for the
    // class record below.
    auto* info = new testlib::Package("twice", {});
    zcos::COSPackage::addPackage(info);
    zcos::COSPackage::addPackage(info);
    zcos::COSPackage* package = zcos::COSPackage::getPackage(intern("twice"));
    auto* record = new Record("Cls", "twice.Cls", "", {});
    package->addClass(record, 2);
    package->addClass(record, 2);
    zcos::COSClassDescription description(intern("twice.Cls"));
    auto* method = new testlib::LambdaMethod("m", 0, "void", {}, {});
    description.addMethod(method);
    // A description refuses a repeated method with an error, where packages and classes accept the
    // repeat quietly. The first registration stays in place, so the method still has one owner and
    // the count is 1.
    EXPECT_HOST_ERROR(description.addMethod(method), "Zemlo:class:InvalidDescription");
    EXPECT_HOST_ERROR(description.addProperty(nullptr), "Zemlo:class:InvalidDescription");
    EXPECT_EQ(description.getMethods().size(), 1u);
    // The sanitizer build finds a second release at the end of the test.
}

TEST(HostPackages, InternedNamesAreOnePerText) {
    // Interned names compare by identity. The second text is put together at run time, so the two
    // cannot be equal merely because the compiler merged two literals.
    EXPECT_EQ(intern("a.B"), intern(std::string("a.") + "B"));
    EXPECT_NE(intern("a.B"), intern("a.C"));
    // The cast makes nullptr a char pointer, which picks that overload. A null pointer gives a
    // null name instead of failing.
    EXPECT_TRUE(zcos::internal::makeInterned(static_cast<char const*>(nullptr)).isNull());
    EXPECT_TRUE(intern("").isNull());
    EXPECT_EQ(intern(""), zcos::COSInterned());
    // A null name still gives a readable C string, so its text can be used without a null check.
    EXPECT_STREQ(intern("").c_str(), "");
}

} // namespace

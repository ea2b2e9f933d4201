/*
 * Checks the fake host's array functions: how arrays are created, nested, copied, compared and
 * freed, and which error bad input raises. The tests run in the Arrays fixture, which compares the
 * number of live arrays before and after, so a leak fails a test whose own checks all pass. Arrays
 * a test keeps sit in Owned, which frees the whole tree at the end of the scope, while an array
 * put in a cell or struct field belongs to that container and is handled as a raw pointer. The
 * helper nested() supplies a tree with depth, and idOf() turns a raised host error into its
 * identifier so that tables of cases can compare it.
 */
#include "matrix/detail.hpp"
#include "om/om.hpp"
#include "zemlo/HostCallError.hpp"
#include "zemlo/fakehost/FakeHost.hpp"
#include "zx/zx.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

using zemlo::fakehost::liveArrays;
using zemlo::fakehost::liveContainedCopies;

// Arrays must go back through zxDestroyArray, not delete. unique_ptr skips the deleter for a null
// pointer, so an empty Owned is fine.
struct Destroy {
    void operator()(zxArray_tag* a) const { zxDestroyArray(a); }
};
using Owned = std::unique_ptr<zxArray_tag, Destroy>;

// Only HostCallError is caught, so an exception of another kind escapes and fails the test. A call
// that raises nothing gives a text that matches no expected identifier, which makes the failed
// comparison readable.
std::string idOf(std::function<void()> const& f) {
    try {
        f();
    } catch (zemlo::HostCallError const& e) {
        return e.id();
    }
    return "(nothing raised)";
}

// A 1-by-2 struct {name: text, inner: cell {int32 row, char}} for nesting.
Owned nested(char16_t const* name) {
    char const* fields[] = {"name", "inner"};
    // One row, two columns, two fields: elements 0 and 1 each have a "name" (field 0) and an
    // "inner" (field 1).
    Owned s(zxCreateStructMatrix(1, 2, 2, fields));
    // The indexes are element first, then field. Only the name of element 0 and the inner of
    // element 1 are filled; the other two fields stay as created.
    zxSetFieldByNumber(s.get(), 0, 0, zxCreateString_UTF16(name));
    zxArray_tag* cell = zxCreateCellMatrix(1, 2);
    zxArray_tag* row = zxCreateNumericMatrix(1, 3, zxINT32_CLASS, zxREAL);
    // The last of the three values, which the copy test changes and reads back to prove
    // independence at the deepest level.
    static_cast<int32_t*>(zxGetData(row))[2] = 7;
    // From here the cell owns row, and after the last call the struct owns the cell. Neither may
    // be destroyed on its own; freeing s frees the whole tree.
    zxSetCell(cell, 0, row);
    zxSetCell(cell, 1, zxCreateString_UTF16(u"x"));
    zxSetFieldByNumber(s.get(), 1, 1, cell);
    return s;
}

class Arrays : public ::testing::Test {
protected:
    void SetUp() override { before_ = liveArrays(); }
    // Runs after the test body has returned, so the body's Owned locals are already gone and only
    // stray arrays can change the count.
    void TearDown() override { EXPECT_EQ(liveArrays(), before_) << "arrays leaked or freed twice"; }

private:
    std::size_t before_ = 0;
};

TEST_F(Arrays, ContainersOwnWhatTheyHoldAndCopiesAreIndependent) {
    Owned original = nested(u"A");
    // Counted while one tree exists; the count must come back to this once the copy is gone.
    std::size_t const oneTree = liveArrays();
    Owned copy(zxCreateSharedDataCopy(original.get()));
    EXPECT_TRUE(zxAreMatricesEqual(original.get(), copy.get()));

    // Changing the copy in depth leaves the original alone.
    zxArray_tag* row = zxGetCell(zxGetFieldByNumber(copy.get(), 1, 1), 0);
    // Writes through the copy's own struct, cell and row. If any level were shared, the 7 read
    // from the original below would have become 8.
    static_cast<int32_t*>(zxGetData(row))[2] = 8;
    EXPECT_FALSE(zxAreMatricesEqual(original.get(), copy.get()));
    EXPECT_EQ(zxGetScalarAt(zxGetCell(zxGetFieldByNumber(original.get(), 1, 1), 0), 2), 7);

    // Replacing a field frees what it held; destroying the copy frees its whole tree.
    zxSetFieldByNumber(copy.get(), 1, 1, zxCreateDoubleScalar(1));
    // The replaced cell took its row and text with it, so the copy now holds a scalar there.
    // Anything missed by the replacement or by this reset would leave the count above one tree.
    copy.reset();
    EXPECT_EQ(liveArrays(), oneTree);
}

// Copies made for a property have their own counter and are freed by property_array_deleter, not
// by zxDestroyArray. The test makes two from one source to show that they are distinct arrays with
// equal content.
TEST_F(Arrays, ContainedCopyIsOwnedByItsPropertyOnly) {
    std::size_t const copiesBefore = liveContainedCopies();
    Owned original = nested(u"A");
    zxArray_tag* first = omCopyArrayForPropertyContainment(original.get());
    zxArray_tag* second = omCopyArrayForPropertyContainment(original.get());
    EXPECT_NE(first, second);
    EXPECT_NE(first, original.get());
    EXPECT_TRUE(zxAreMatricesEqual(first, original.get()));
    EXPECT_EQ(zxGetVarType(first), 0);
    EXPECT_EQ(liveContainedCopies(), copiesBefore + 2);

    original.reset(); // the copies do not depend on the array they were made from
    zxDestroyArray(first); // not the host's to free: ignored
    // Reading the nested text proves two things: the destroy call above left the copy alive, and
    // the copy does not borrow from the original, which is gone.
    EXPECT_EQ(zxGetString_UTF16(zxGetFieldByNumber(first, 0, 0)), u"A");

    zcos::property_array_deleter(first);
    zcos::property_array_deleter(second);
    // Null is accepted by the deleter, as it is by the copy function on the next line, so a
    // property without a value needs no special case.
    zcos::property_array_deleter(nullptr);
    EXPECT_EQ(omCopyArrayForPropertyContainment(nullptr), nullptr);
    EXPECT_EQ(liveContainedCopies(), copiesBefore);
}

TEST_F(Arrays, CreatorsGiveTheShapeClassAndData) {
    struct Case {
        char const* what;
        std::function<zxArray_tag*()> make;
        zxClassID classId;
        char const* className;
        std::size_t m, n;
        // A value of -1 marks a row whose number is not read, so -1 cannot serve as an expected
        // value here.
        double first; // checked for non-empty numeric cases
    };
    // The numeric rows pin down conversion: 300 as uint8 is 300 - 256 = 44, -2.7 as int32 drops
    // its fraction towards zero and gives -2, and 5e9 is too large for 32 bits but fits int64 and
    // is exact as a double.
    Case const cases[] = {
        {"double scalar", [] { return zxCreateDoubleScalar(2.5); }, zxDOUBLE_CLASS, "double", 1, 1, 2.5},
        {"logical", [] { return zxCreateLogicalScalar(true); }, zxLOGICAL_CLASS, "logical", 1, 1, 1},
        {"uint8 keeps the low bits", [] { return zxCreateNumericScalar(zxUINT8_CLASS, 300); }, zxUINT8_CLASS, "uint8", 1, 1, 44},
        {"int32 truncates", [] { return zxCreateNumericScalar(zxINT32_CLASS, -2.7); }, zxINT32_CLASS, "int32", 1, 1, -2},
        {"int64", [] { return zxCreateNumericScalar(zxINT64_CLASS, 5e9); }, zxINT64_CLASS, "int64", 1, 1, 5e9},
        {"text row", [] { return zxCreateString_UTF16(u"abc"); }, zxCHAR_CLASS, "char", 1, 3, -1},
        {"empty text", [] { return zxCreateString_UTF16(u""); }, zxCHAR_CLASS, "char", 0, 0, -1},
        {"null text", [] { return zxCreateString_UTF16(nullptr); }, zxCHAR_CLASS, "char", 0, 0, -1},
        {"empty cell", [] { return zxCreateCellMatrix(0, 0); }, zxCELL_CLASS, "cell", 0, 0, -1},
        {"char row via numeric", [] { return matrix::detail::do_create_numeric({1, 36}, zxCHAR_CLASS, zxREAL); },
         zxCHAR_CLASS, "char", 1, 36, -1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Owned a(c.make());
        EXPECT_EQ(zxGetClassID(a.get()), c.classId);
        EXPECT_STREQ(zxGetClassName(a.get()), c.className);
        EXPECT_TRUE(zxIsClass(a.get(), c.className));
        EXPECT_EQ(zxGetM(a.get()), c.m);
        EXPECT_EQ(zxGetN(a.get()), c.n);
        // An array is empty when either dimension is zero: 1-by-3 text is not, a 0-by-0 cell is.
        EXPECT_EQ(zxIsEmpty(a.get()), c.m * c.n == 0);
        if (c.first != -1) {
            EXPECT_EQ(zxGetScalar(a.get()), c.first);
        }
    }
    // The second character lies outside ASCII, so a detour through 7-bit text would lose it.
    Owned text(zxCreateString_UTF16(u"h\u00e9"));
    EXPECT_EQ(zxGetString_UTF16(text.get()), u"h\u00e9");
}

TEST_F(Arrays, StructRecordsOwnTheFieldsTheyAreGiven) {
    char const* fields[] = {"InstanceUUID", "Set", "Value", "Change"};
    Owned records(matrix::detail::do_create_struct({1, 2}, 4, fields));
    // A 1-by-2 struct array has two elements however many fields it has; the four fields are
    // counted separately and numbered 0 to 3.
    EXPECT_EQ(zxGetNumberOfElements(records.get()), 2u);
    EXPECT_EQ(zxGetNumberOfFields(records.get()), 4);
    EXPECT_STREQ(zxGetFieldNameByNumber(records.get(), 3), "Change");
    EXPECT_TRUE(zxIsEmpty(zxGetField(records.get(), 1, "Value"))) << "fields start empty";
    zxArray_tag* change = matrix::detail::do_create_numeric({1, 1}, zxUINT8_CLASS, zxREAL);
    *static_cast<uint8_t*>(zxGetData(change)) = 2;
    zxSetFieldByNumber(records.get(), 1, 3, change);
    EXPECT_EQ(zxGetFieldByNumber(records.get(), 1, 3), change) << "stored, not copied";
    // Setting a field frees what it held before, so the setter has to notice that old and new are
    // the same array. Otherwise the field would point at freed memory and the read below would
    // fail.
    zxSetFieldByNumber(records.get(), 1, 3, change); // storing the same array again keeps it
    EXPECT_EQ(zxGetScalar(zxGetField(records.get(), 1, "Change")), 2);
}

TEST_F(Arrays, EqualityIsByClassShapeAndData) {
    // Builds a 1-by-n int32 row that the caller must free. The values lie next to each other, so
    // one memcpy of n times four bytes fills it.
    auto row = [](std::initializer_list<int32_t> values) {
        zxArray_tag* a = zxCreateNumericMatrix(1, values.size(), zxINT32_CLASS, zxREAL);
        std::memcpy(zxGetData(a), values.begin(), values.size() * sizeof(int32_t));
        return a;
    };
    struct Case {
        char const* what;
        std::function<zxArray_tag*()> a, b;
        bool equal;
    };
    // Each pair differs in one respect. A 1-by-2 and a 2-by-1 array have the same number of
    // elements, so shape must be compared as well as data, and an int32 1 is not equal to a double
    // 1. The factories release their arrays, and the loop's Owned values take them over.
    Case const cases[] = {
        {"same row", [&] { return row({1, 2}); }, [&] { return row({1, 2}); }, true},
        {"other data", [&] { return row({1, 2}); }, [&] { return row({1, 3}); }, false},
        {"other shape", [&] { return row({1, 2}); },
         [] { return zxCreateNumericMatrix(2, 1, zxINT32_CLASS, zxREAL); }, false},
        {"other class, same value", [] { return zxCreateNumericScalar(zxINT32_CLASS, 1); },
         [] { return zxCreateDoubleScalar(1); }, false},
        {"texts", [] { return zxCreateString_UTF16(u"ab"); }, [] { return zxCreateString_UTF16(u"ab"); }, true},
        {"nested structs", [] { return nested(u"A").release(); }, [] { return nested(u"A").release(); }, true},
        {"nested structs differing in depth", [] { return nested(u"A").release(); },
         [] { return nested(u"B").release(); }, false},
        {"empty cell and empty double", [] { return zxCreateCellMatrix(0, 0); },
         [] { return zxCreateNumericMatrix(0, 0, zxDOUBLE_CLASS, zxREAL); }, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Owned a(c.a()), b(c.b());
        EXPECT_EQ(zxAreMatricesEqual(a.get(), b.get()), c.equal);
        // Asked both ways round, so the answer cannot depend on which array is walked first.
        EXPECT_EQ(zxAreMatricesEqual(b.get(), a.get()), c.equal);
    }
    // Two nulls are equal and a null differs from an array; neither raises, unlike other calls
    // given a null array.
    EXPECT_TRUE(zxAreMatricesEqual(nullptr, nullptr));
    Owned one(zxCreateDoubleScalar(1));
    EXPECT_FALSE(zxAreMatricesEqual(one.get(), nullptr));
}

TEST_F(Arrays, BadInputRaisesAHostErrorAndChangesNothing) {
    Owned s = nested(u"A");
    Owned d(zxCreateDoubleScalar(1));
    Owned c(zxCreateCellMatrix(1, 1));
    // Taken before the cases run, so the comparison after the loop shows that no refused call
    // altered s.
    Owned copy(zxCreateSharedDataCopy(s.get()));
    struct Case {
        char const* what;
        std::function<void()> call;
        char const* id;
    };
    // The struct has two elements and two fields, so index 2 is the first invalid one for either;
    // the cell array has one cell, so index 1 is. In the last row the largest size_t times 3 does
    // not fit in size_t, and the creator must refuse it instead of allocating the wrapped-around
    // size.
    Case const cases[] = {
        {"field of a double", [&] { zxGetFieldByNumber(d.get(), 0, 0); }, "Zemlo:array:WrongKind"},
        {"cell of a struct", [&] { zxGetCell(s.get(), 0); }, "Zemlo:array:WrongKind"},
        {"text of a double", [&] { zxGetString_UTF16(d.get()); }, "Zemlo:array:WrongKind"},
        {"data of a cell", [&] { zxGetData(c.get()); }, "Zemlo:array:WrongKind"},
        {"element past the end", [&] { zxGetFieldByNumber(s.get(), 2, 0); }, "Zemlo:array:IndexOutOfRange"},
        {"field past the end", [&] { zxGetFieldByNumber(s.get(), 0, 2); }, "Zemlo:array:IndexOutOfRange"},
        {"negative field", [&] { zxSetFieldByNumber(s.get(), 0, -1, nullptr); }, "Zemlo:array:IndexOutOfRange"},
        {"cell past the end", [&] { zxSetCell(c.get(), 1, nullptr); }, "Zemlo:array:IndexOutOfRange"},
        {"null array", [] { zxGetNumberOfElements(nullptr); }, "Zemlo:array:NullArray"},
        {"complex data", [] { zxCreateNumericMatrix(1, 1, zxDOUBLE_CLASS, zxCOMPLEX); }, "Zemlo:array:ComplexNotSupported"},
        {"numeric cell", [] { zxCreateNumericMatrix(1, 1, zxCELL_CLASS, zxREAL); }, "Zemlo:array:WrongKind"},
        {"duplicate field names", [] {
             char const* f[] = {"a", "a"};
             zxCreateStructMatrix(1, 1, 2, f);
         }, "Zemlo:array:InvalidFieldNames"},
        {"overflowing dimensions", [] { matrix::detail::do_create_numeric({~std::size_t(0), 3}, zxUINT8_CLASS, zxREAL); },
         "Zemlo:array:TooLarge"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(idOf(c.call), c.id);
    }
    EXPECT_TRUE(zxAreMatricesEqual(s.get(), copy.get()));

    // A refused value stays the caller's.
    zxArray_tag* value = zxCreateDoubleScalar(3);
    // Element 5 does not exist, and the setter raises before it takes the value. The destroy below
    // is therefore the test's duty; without it the fixture would count a leak.
    EXPECT_EQ(idOf([&] { zxSetFieldByNumber(s.get(), 5, 0, value); }), "Zemlo:array:IndexOutOfRange");
    zxDestroyArray(value);
    // Looking up a missing name is an ordinary answer, null, whereas an index out of range raises.
    EXPECT_EQ(zxGetField(s.get(), 0, "missing"), nullptr);
    EXPECT_EQ(zxGetFieldNumber(s.get(), "inner"), 1);
}

} // namespace

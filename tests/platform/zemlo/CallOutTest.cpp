/*
 * Checks calls from native code out to host functions: the arrays handed over, the log of calls,
 * the results, and the diagnostic that reports a failure. The helper feval() gives up ownership of
 * its inputs, so the called side must free them whether the call succeeds or fails. The tests
 * compare live array counts to prove it, and clear the call log first because the log keeps copies
 * of its own.
 */
#include "kvsv/kvsv.hpp"
#include "matrix/detail.hpp"
#include "zemlo/HostCallError.hpp"
#include "zemlo/test/Expect.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using zemlo::test::Host;
using zemlo::test::HostValue;
using zemlo::test::HostValues;

char const* const report = "corvane.internal.analysis.AnalysisService.makeReport";
char const* const deleted = "corvane.internal.analysis.AnalysisService.instanceDeleted";

// Calls the function with the arrays, handing them over as native code does.
kvsvDiagnostic* feval(char const* name, HostValues args, int nOut = 0, zxArray_tag** outs = nullptr) {
    // release() leaves each HostValue empty, so nothing on this side frees the arrays afterwards.
    std::vector<zxArray_tag*> ins;
    for (HostValue& a : args)
        ins.push_back(a.release());
    // Stands in as the output list when the caller gives none, so the call still receives a valid
    // pointer while nOut is 0.
    zxArray_tag* none = nullptr;
    return kvsvFEVAL_NoThrow(nOut, outs ? outs : &none, static_cast<int>(ins.size()), ins.data(), name, true, nullptr);
}

HostValue uuidRow() {
    HostValue row(matrix::detail::do_create_numeric({1, 36}, zxCHAR_CLASS, zxREAL));
    auto* units = static_cast<char16_t*>(zxGetData(row.get()));
    // Fills 36 units in groups of 8, 4, 4, 4 and 12 with hyphens between them: the hyphens fall at
    // 8, 8+4+1 = 13, 18 and 23.
    for (int i = 0; i < 36; ++i)
        units[i] = (i == 8 || i == 13 || i == 18 || i == 23) ? u'-' : u'a';
    return row;
}

TEST(CallOut, CallsTheFunctionAndLogsDeepCopiesOfWhatItWasHanded) {
    Host host;
    std::size_t const before = zemlo::fakehost::liveArrays();
    std::vector<std::u16string> seen;
    host.onFunction(report, [&](std::vector<zxArray_tag*> const& ins) {
        // The text is copied out during the call, because the inputs belong to the host and are
        // freed once it ends.
        seen.push_back(zxGetString_UTF16(ins.at(0)));
        return HostValues{};
    });
    HostValue record = host.structRow({{"InstanceUUID", uuidRow()}, {"Set", host.str(u"#N")}, {"Change", host.u8(1)}});
    EXPECT_EQ(feval(report, {uuidRow(), record}), nullptr);
    // Drops the test's own record, so what is read from the log below cannot depend on it.
    record = HostValue();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].size(), 36u);

    // The host took the inputs: only the log's copies remain.
    std::vector<HostValues> calls = host.callsTo(report);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 2u);
    EXPECT_EQ(host.text(calls[0][0]), seen[0]);
    EXPECT_EQ(host.text(host.field(calls[0][1], "Set")), u"#N");
    EXPECT_EQ(host.number(host.field(calls[0][1], "Change")), 1);
    // Both sets of copies must go before counting: those fetched into calls and those still in the
    // log.
    calls.clear();
    zemlo::fakehost::clearCalls();
    EXPECT_EQ(zemlo::fakehost::liveArrays(), before);
}

TEST(CallOut, TheAnalysisServiceFunctionsExistByDefault) {
    Host host;
    EXPECT_EQ(feval(deleted, {uuidRow()}), nullptr);
    EXPECT_EQ(feval(report, {uuidRow(), host.structArray(0, {"InstanceUUID", "Set", "Value", "Change"})}), nullptr);
    EXPECT_EQ(host.callsTo(deleted).size(), 1u);
    EXPECT_EQ(host.callsTo(report).size(), 1u);
}

TEST(CallOut, AFailureComesBackAsADiagnosticThatThrowsItsIdentifier) {
    Host host;
    host.failFunction(deleted, "test:service:Refused");
    host.onFunction("test.throwsStandard", [](std::vector<zxArray_tag*> const&) -> HostValues {
        throw std::runtime_error("broken");
    });
    // Takes away a function that exists by default, so it fails like a name that was never
    // defined. A null name gives the same identifier.
    host.removeFunction(report);
    struct Case {
        char const* name;
        char const* id;
    };
    for (Case const& c : {Case{deleted, "test:service:Refused"}, Case{"test.throwsStandard", "Zemlo:native:UnexpectedError"},
                          Case{report, "Zemlo:UndefinedFunction"}, Case{"no.such.function", "Zemlo:UndefinedFunction"},
                          Case{nullptr, "Zemlo:UndefinedFunction"}}) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        std::size_t const before = zemlo::fakehost::liveArrays();
        kvsvDiagnostic* diagnostic = feval(c.name, {uuidRow()});
        ASSERT_NE(diagnostic, nullptr);
        EXPECT_HOST_ERROR(kvsvThrowIExceptionFromDiagnostic(diagnostic, nullptr), c.id);
        zemlo::fakehost::clearCalls();
        EXPECT_EQ(zemlo::fakehost::liveArrays(), before) << "the inputs are freed on failure too";
    }
    // An identifier passed by the caller replaces the diagnostic's own, which would be
    // Zemlo:UndefinedFunction.
    EXPECT_HOST_ERROR(kvsvThrowIExceptionFromDiagnostic(feval("no.such.function", {}), "test:given:Id"), "test:given:Id");

    kvsvDiagnostic* caught = nullptr;
    try {
        throw zemlo::HostCallError("test:caught:Here", "here");
    } catch (...) {
        // Must be called inside the catch block, since it turns the exception currently being
        // handled into a diagnostic.
        caught = kvsvCreateDiagnosticFromCatchClause();
    }
    EXPECT_HOST_ERROR(kvsvThrowIExceptionFromDiagnostic(caught, nullptr), "test:caught:Here");
    // The other way to finish with a diagnostic: give it up without throwing.
    kvsvDiscardDiagnosticAndRestoreInterruptBitIfNecessary(feval("no.such.function", {}));
}

TEST(CallOut, ResultsAskedForBecomeTheCallersOthersAreFreed) {
    Host host;
    host.onFunction("test.answer", [](std::vector<zxArray_tag*> const&) {
        HostValues out;
        out.push_back(Host::dbl(42));
        return out;
    });
    std::size_t const before = zemlo::fakehost::liveArrays();
    zxArray_tag* out[1] = {nullptr};
    EXPECT_EQ(feval("test.answer", {}, 1, out), nullptr);
    HostValue answer(out[0]);
    EXPECT_EQ(host.number(answer), 42);
    answer = HostValue();
    // The function still makes its 42, but nobody asked for it. The final count shows that the
    // surplus result was freed.
    EXPECT_EQ(feval("test.answer", {}, 0), nullptr);

    // An array handed twice is taken once.
    zxArray_tag* twice = zxCreateDoubleScalar(1);
    // Both slots hold one pointer, so freeing slot by slot would destroy the array twice.
    zxArray_tag* ins[] = {twice, twice};
    zxArray_tag* none = nullptr;
    EXPECT_EQ(kvsvFEVAL_NoThrow(0, &none, 2, ins, "test.answer", true, nullptr), nullptr);
    zemlo::fakehost::clearCalls();
    EXPECT_EQ(zemlo::fakehost::liveArrays(), before);
}

} // namespace

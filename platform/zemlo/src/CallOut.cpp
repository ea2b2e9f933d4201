#include "kvsv/kvsv.hpp"

#include "State.hpp"
#include "zemlo/HostCallError.hpp"

#include <algorithm>
#include <exception>

struct kvsvDiagnostic {
    std::string id;
    std::string message;
};

using namespace zemlo::detail;

namespace {

kvsvDiagnostic* diagnosticOfCurrentException() {
    try {
        zemlo::rethrowAsHostCallError();
    } catch (zemlo::HostCallError const& error) {
        return new kvsvDiagnostic{error.id(), error.what()};
    }
}

struct TakenInputs {
    std::vector<zxArray_tag*> arrays;
    ~TakenInputs() {
        // An array handed twice is freed once.
        std::vector<zxArray_tag*> distinct = arrays;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        for (zxArray_tag* a : distinct)
            zxDestroyArray(a);
    }
};

} // namespace

kvsvDiagnostic* kvsvFEVAL_NoThrow(int nOut, zxArray_tag** outs, int nIn, zxArray_tag** ins, char const* name, bool,
                                  void*) {
    TakenInputs inputs;
    if (ins != nullptr && nIn > 0)
        inputs.arrays.assign(ins, ins + nIn);
    std::string const function = name == nullptr ? std::string() : std::string(name);
    try {
        State& s = state();
        zemlo::fakehost::FunctionCall call;
        call.name = function;
        call.nOut = nOut;
        for (zxArray_tag* a : inputs.arrays)
            call.args.emplace_back(a == nullptr ? nullptr : copyOf(*a), [](zxArray_tag const* c) {
                freeArray(const_cast<zxArray_tag*>(c));
            });
        s.calls.push_back(std::move(call));

        auto it = s.functions.find(function);
        if (it == s.functions.end() || !it->second)
            return new kvsvDiagnostic{"Zemlo:UndefinedFunction", "Undefined function '" + function + "'."};
        zemlo::fakehost::HostMethod const body = it->second; // a body may redefine itself
        std::vector<zxArray_tag*> results(static_cast<std::size_t>(std::max(nOut, 1)), nullptr);
        try {
            body(nOut, results.data(), static_cast<int>(inputs.arrays.size()), inputs.arrays.data());
        } catch (...) {
            for (zxArray_tag* r : results)
                zxDestroyArray(r);
            throw;
        }
        for (std::size_t i = 0; i < results.size(); ++i) {
            if (outs != nullptr && i < static_cast<std::size_t>(std::max(nOut, 0)))
                outs[i] = results[i];
            else
                zxDestroyArray(results[i]);
        }
    } catch (...) {
        return diagnosticOfCurrentException();
    }
    return nullptr;
}

void kvsvThrowIExceptionFromDiagnostic(kvsvDiagnostic* diagnostic, char const* id) {
    std::string theId = "Zemlo:native:UnexpectedError";
    std::string message = "the host function failed";
    if (diagnostic != nullptr) {
        theId = diagnostic->id;
        message = diagnostic->message;
        delete diagnostic;
    }
    if (id != nullptr && *id != '\0')
        theId = id;
    throw zemlo::HostCallError(theId, message);
}

kvsvDiagnostic* kvsvCreateDiagnosticFromCatchClause() {
    if (!std::current_exception())
        return new kvsvDiagnostic{"Zemlo:native:UnexpectedError", "no exception in flight"};
    return diagnosticOfCurrentException();
}

void kvsvDiscardDiagnosticAndRestoreInterruptBitIfNecessary(kvsvDiagnostic* diagnostic) { delete diagnostic; }

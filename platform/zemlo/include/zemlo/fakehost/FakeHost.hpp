#pragma once

// Controls of the fake host, for tests only: its state, the classes and functions a test defines,
// the call log, and the entry points through which a test acts as a host script. Entry points
// raise zemlo::HostCallError for every failure; arrays they return are the caller's, arrays they
// are given stay the caller's. zemlo/test/Host.hpp wraps them for tests.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct zxArray_tag;

namespace zcos {
class COSClassDescription;
}

namespace zemlo::fakehost {

// Number of calls of the host error call since the process started.
std::size_t hostErrorCalls() noexcept;

// While one of these lives, the host error call returns instead of raising, as a host that does
// not take over would.
class HostErrorCallReturns {
public:
    HostErrorCallReturns() noexcept;
    ~HostErrorCallReturns();
    HostErrorCallReturns(HostErrorCallReturns const&) = delete;
    HostErrorCallReturns& operator=(HostErrorCallReturns const&) = delete;

private:
    bool previous_;
};

// Host arrays alive in the process (every kind, nested ones included), and among them the copies
// made for property containment. Tests compare them before and after a scope.
std::size_t liveArrays() noexcept;
std::size_t liveContainedCopies() noexcept;
// Host objects (handle objects) not yet released.
std::size_t liveHostObjects() noexcept;

// Back to a fresh host: every live host object is released first (its class record's
// releaseObject runs), then packages, classes, conversions, host methods, functions and logs are
// forgotten; the default functions come back and USM is off. Arrays still held by a test keep
// referring to released objects, which answer no native object.
void reset();

// The answer of omGetZcosUsingUSM().
void setUsingUSM(bool on);

// What the object system was asked, in order: "getPackage N", "getPackage N: missing",
// "addPackage N", "addSubPackage N", "addClass N 2", "initializePackage N", "getClass N",
// "getClass N: unknown", "describeClass N" (N a full name).
std::vector<std::string> const& log();
void clearLog();

// Initialises the package now (once; the host also does it on the first class lookup below it).
void initializePackage(std::string const& fullName);

// A handle class known without a record, e.g. the classes of other native libraries. Its release
// function runs when the host drops an object of it (after which the host forgets the object).
using ReleaseFunction = std::function<void(void* native)>;
void defineStubClass(std::string const& name, std::vector<std::string> const& superclasses,
                     ReleaseFunction release = {});
// A value class over a built-in class ("int32", ...), e.g. another library's enumeration.
void defineValueClass(std::string const& name, std::string const& builtin);

// A method body written in the host language: it gets the inputs (the object first for instance
// calls) and fills up to nOut outputs, which become the caller's.
using HostMethod = std::function<void(int nOut, zxArray_tag** outs, int nIn, zxArray_tag** ins)>;
// Bodies for a class's host-implemented methods ("delete", declared names). Found up the class
// chain like native methods.
void defineHostMethod(std::string const& className, std::string const& method, HostMethod body);

// Host functions reached through kvsvFEVAL_NoThrow; a body may throw to fail the call. The
// recording no-ops "corvane.internal.analysis.AnalysisService.makeReport" and
// "corvane.internal.analysis.AnalysisService.instanceDeleted" are defined by default.
void defineFunction(std::string const& name, HostMethod body);
void removeFunction(std::string const& name);

struct FunctionCall {
    std::string name;
    int nOut = 0;
    // Deep copies of the inputs, owned by the log.
    std::vector<std::shared_ptr<zxArray_tag const>> args;
};
std::vector<FunctionCall> const& calls();
void clearCalls();

// --- acting as a host script ---

// The host object of the native object under the class (as BindingRegistry::announce, without
// the new-object flag).
zxArray_tag* announce(void* native, std::string const& className);
// Runs a method found up the class chain of the object's class; the object goes first.
std::vector<zxArray_tag*> callMethod(zxArray_tag const* self, std::string const& method,
                                     std::vector<zxArray_tag*> const& args, int nOut);
std::vector<zxArray_tag*> callStatic(std::string const& className, std::string const& method,
                                     std::vector<zxArray_tag*> const& args, int nOut);
// Runs the class's constructor: handle classes bind a new object, value classes wrap the built-in
// result.
zxArray_tag* construct(std::string const& className, std::vector<zxArray_tag*> const& args);
zxArray_tag* getProperty(zxArray_tag const* object, std::string const& property);
// Converts the value to the property's declared type first (numbers and logicals to the scalar
// types, the type repository's "any" conversion to a value class).
void setProperty(zxArray_tag const* object, std::string const& property, zxArray_tag const* value);
// Releases the host object now, as if its last holder went.
void drop(zxArray_tag const* object);
// The native object bound to element 0 of an object array; null for anything else.
void* nativeOf(zxArray_tag const* object);
// The class's recorded description (made on first use); raises for an unknown class.
zcos::COSClassDescription const& describe(std::string const& className);

} // namespace zemlo::fakehost

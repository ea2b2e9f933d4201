#pragma once

// Test harness over the fake host: a test acts as a host script would (construct, call, get,
// set, read the call log), holding host values that free themselves. Kept apart from the host
// itself; tests only.

#include "zemlo/fakehost/FakeHost.hpp"
#include "zx/zx.hpp"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace zcos {
class COSClassDescription;
}

namespace zemlo::test {

// Owns one host array; copies are independent copies (zxCreateSharedDataCopy).
class HostValue {
public:
    HostValue() noexcept = default;
    // Takes the array.
    explicit HostValue(zxArray_tag* owned) noexcept : array_(owned) {}
    // A copy of an array that stays someone else's.
    static HostValue copyOf(zxArray_tag const* array);
    HostValue(HostValue const& other);
    HostValue(HostValue&& other) noexcept : array_(std::exchange(other.array_, nullptr)) {}
    HostValue& operator=(HostValue other) noexcept {
        std::swap(array_, other.array_);
        return *this;
    }
    ~HostValue();

    zxArray_tag* get() const noexcept { return array_; }
    zxArray_tag* release() noexcept { return std::exchange(array_, nullptr); }
    explicit operator bool() const noexcept { return array_ != nullptr; }

private:
    zxArray_tag* array_ = nullptr;
};

using HostValues = std::vector<HostValue>;
// A body written "in the host language": borrowed inputs (the object first for instance calls),
// the outputs it returns.
using ScriptBody = std::function<HostValues(std::vector<zxArray_tag*> const& ins)>;

// The identifier of the HostCallError the call raised; "" when it raised nothing. Any other
// exception leaves unchanged.
std::string errorId(std::function<void()> const& call);

// One per test: a fresh host at construction, and again at destruction (releasing every host
// object still alive). Hold host values in scopes inside its lifetime.
class Host {
public:
    Host();
    ~Host();
    Host(Host const&) = delete;
    Host& operator=(Host const&) = delete;

    // --- setting the host up ---
    void setUSM(bool on) { fakehost::setUsingUSM(on); }
    void initializePackage(std::string const& fullName) { fakehost::initializePackage(fullName); }
    void defineStubClass(std::string const& name, std::vector<std::string> const& superclasses = {},
                         fakehost::ReleaseFunction release = {});
    void defineValueClass(std::string const& name, std::string const& builtin);
    void defineHostMethod(std::string const& className, std::string const& method, ScriptBody body);
    void onFunction(std::string const& name, ScriptBody body);
    // The function fails with the identifier.
    void failFunction(std::string const& name, std::string const& id);
    void removeFunction(std::string const& name) { fakehost::removeFunction(name); }

    // --- acting as a script ---
    HostValue announce(void* native, std::string const& className);
    HostValue construct(std::string const& className, HostValues const& args = {});
    HostValues call(HostValue const& self, std::string const& method, HostValues const& args = {}, int nOut = 1);
    // The first output of a one-output call.
    HostValue call1(HostValue const& self, std::string const& method, HostValues const& args = {});
    HostValues callStatic(std::string const& className, std::string const& method, HostValues const& args = {},
                          int nOut = 1);
    HostValue get(HostValue const& object, std::string const& property);
    void set(HostValue const& object, std::string const& property, HostValue const& value);
    void drop(HostValue const& object) { fakehost::drop(object.get()); }

    // --- reading ---
    std::string className(HostValue const& value) const;
    void* nativeOf(HostValue const& value) const { return fakehost::nativeOf(value.get()); }
    zcos::COSClassDescription const& describe(std::string const& className) { return fakehost::describe(className); }
    std::vector<std::string> const& log() const { return fakehost::log(); }
    // The logged calls of the host function, oldest first; each the deep copies of its inputs.
    std::vector<HostValues> callsTo(std::string const& function) const;

    // --- values ---
    static HostValue dbl(double value);
    static HostValue logical(bool value);
    static HostValue i32(int32_t value);
    static HostValue i64(int64_t value);
    static HostValue u8(uint8_t value);
    static HostValue str(std::u16string const& text);
    static HostValue i32Row(std::initializer_list<int32_t> values);
    static HostValue cell(HostValues const& items);
    // A 1-by-1 struct with the fields in order.
    static HostValue structRow(std::vector<std::pair<std::string, HostValue>> const& fields);
    // A 1-by-n struct with the field names, every field a 0-by-0 double.
    static HostValue structArray(std::size_t n, std::vector<std::string> const& fieldNames);
    static HostValue emptyDouble();

    static std::u16string text(HostValue const& value);
    static double number(HostValue const& value, std::size_t i = 0);
    static std::size_t count(HostValue const& value);
    // A copy of field name of element i of a struct.
    static HostValue field(HostValue const& value, std::string const& name, std::size_t i = 0);
    static HostValue cellAt(HostValue const& value, std::size_t i);
};

} // namespace zemlo::test

#include "zemlo/test/Host.hpp"

#include "zemlo/HostCallError.hpp"

#include <algorithm>
#include <cstring>

namespace zemlo::test {

HostValue HostValue::copyOf(zxArray_tag const* array) {
    return HostValue(array == nullptr ? nullptr : zxCreateSharedDataCopy(array));
}

HostValue::HostValue(HostValue const& other)
    : array_(other.array_ == nullptr ? nullptr : zxCreateSharedDataCopy(other.array_)) {}

HostValue::~HostValue() { zxDestroyArray(array_); }

std::string errorId(std::function<void()> const& call) {
    try {
        call();
    } catch (HostCallError const& error) {
        return error.id();
    }
    return {};
}

namespace {

std::vector<zxArray_tag*> raw(HostValues const& values) {
    std::vector<zxArray_tag*> arrays;
    for (HostValue const& v : values)
        arrays.push_back(v.get());
    return arrays;
}

HostValues owned(std::vector<zxArray_tag*> const& arrays) {
    HostValues values;
    for (zxArray_tag* a : arrays)
        values.emplace_back(a);
    return values;
}

fakehost::HostMethod adapt(ScriptBody body) {
    return [body = std::move(body)](int nOut, zxArray_tag** outs, int nIn, zxArray_tag** ins) {
        std::vector<zxArray_tag*> inputs(ins, ins + std::max(nIn, 0));
        HostValues results = body(inputs);
        for (std::size_t i = 0; i < results.size() && i < static_cast<std::size_t>(std::max(nOut, 1)); ++i)
            outs[i] = results[i].release();
    };
}

} // namespace

Host::Host() { fakehost::reset(); }

Host::~Host() { fakehost::reset(); }

void Host::defineStubClass(std::string const& name, std::vector<std::string> const& superclasses,
                           fakehost::ReleaseFunction release) {
    fakehost::defineStubClass(name, superclasses, std::move(release));
}

void Host::defineValueClass(std::string const& name, std::string const& builtin) {
    fakehost::defineValueClass(name, builtin);
}

void Host::defineHostMethod(std::string const& className, std::string const& method, ScriptBody body) {
    fakehost::defineHostMethod(className, method, adapt(std::move(body)));
}

void Host::onFunction(std::string const& name, ScriptBody body) { fakehost::defineFunction(name, adapt(std::move(body))); }

void Host::failFunction(std::string const& name, std::string const& id) {
    fakehost::defineFunction(name, [id](int, zxArray_tag**, int, zxArray_tag**) {
        throw HostCallError(id, "the host function " + id + " failed");
    });
}

HostValue Host::announce(void* native, std::string const& className) {
    return HostValue(fakehost::announce(native, className));
}

HostValue Host::construct(std::string const& className, HostValues const& args) {
    return HostValue(fakehost::construct(className, raw(args)));
}

HostValues Host::call(HostValue const& self, std::string const& method, HostValues const& args, int nOut) {
    return owned(fakehost::callMethod(self.get(), method, raw(args), nOut));
}

HostValue Host::call1(HostValue const& self, std::string const& method, HostValues const& args) {
    HostValues results = call(self, method, args, 1);
    if (results.empty())
        throw HostCallError("Zemlo:TooManyOutputs", method + " returned no value");
    return std::move(results.front());
}

HostValues Host::callStatic(std::string const& className, std::string const& method, HostValues const& args, int nOut) {
    return owned(fakehost::callStatic(className, method, raw(args), nOut));
}

HostValue Host::get(HostValue const& object, std::string const& property) {
    return HostValue(fakehost::getProperty(object.get(), property));
}

void Host::set(HostValue const& object, std::string const& property, HostValue const& value) {
    fakehost::setProperty(object.get(), property, value.get());
}

std::string Host::className(HostValue const& value) const { return zxGetClassName(value.get()); }

std::vector<HostValues> Host::callsTo(std::string const& function) const {
    std::vector<HostValues> found;
    for (fakehost::FunctionCall const& call : fakehost::calls()) {
        if (call.name != function)
            continue;
        HostValues args;
        for (auto const& arg : call.args)
            args.push_back(HostValue::copyOf(arg.get()));
        found.push_back(std::move(args));
    }
    return found;
}

HostValue Host::dbl(double value) { return HostValue(zxCreateDoubleScalar(value)); }
HostValue Host::logical(bool value) { return HostValue(zxCreateLogicalScalar(value)); }
HostValue Host::i32(int32_t value) { return HostValue(zxCreateNumericScalar(zxINT32_CLASS, value)); }
HostValue Host::u8(uint8_t value) { return HostValue(zxCreateNumericScalar(zxUINT8_CLASS, value)); }

HostValue Host::i64(int64_t value) {
    HostValue v(zxCreateNumericMatrix(1, 1, zxINT64_CLASS, zxREAL));
    *static_cast<int64_t*>(zxGetData(v.get())) = value;
    return v;
}

HostValue Host::str(std::u16string const& text) { return HostValue(zxCreateString_UTF16(text.c_str())); }

HostValue Host::i32Row(std::initializer_list<int32_t> values) {
    HostValue v(zxCreateNumericMatrix(1, values.size(), zxINT32_CLASS, zxREAL));
    if (values.size() != 0)
        std::memcpy(zxGetData(v.get()), values.begin(), values.size() * sizeof(int32_t));
    return v;
}

HostValue Host::cell(HostValues const& items) {
    HostValue v(zxCreateCellMatrix(1, items.size()));
    for (std::size_t i = 0; i < items.size(); ++i)
        zxSetCell(v.get(), i, HostValue(items[i]).release());
    return v;
}

HostValue Host::structRow(std::vector<std::pair<std::string, HostValue>> const& fields) {
    std::vector<char const*> names;
    for (auto const& f : fields)
        names.push_back(f.first.c_str());
    HostValue v(zxCreateStructMatrix(1, 1, static_cast<int>(names.size()), names.data()));
    for (std::size_t k = 0; k < fields.size(); ++k)
        zxSetFieldByNumber(v.get(), 0, static_cast<int>(k), HostValue(fields[k].second).release());
    return v;
}

HostValue Host::structArray(std::size_t n, std::vector<std::string> const& fieldNames) {
    std::vector<char const*> names;
    for (auto const& f : fieldNames)
        names.push_back(f.c_str());
    return HostValue(zxCreateStructMatrix(1, n, static_cast<int>(names.size()), names.data()));
}

HostValue Host::emptyDouble() { return HostValue(zxCreateNumericMatrix(0, 0, zxDOUBLE_CLASS, zxREAL)); }

std::u16string Host::text(HostValue const& value) { return zxGetString_UTF16(value.get()); }

double Host::number(HostValue const& value, std::size_t i) { return zxGetScalarAt(value.get(), i); }

std::size_t Host::count(HostValue const& value) { return zxGetNumberOfElements(value.get()); }

HostValue Host::field(HostValue const& value, std::string const& name, std::size_t i) {
    int const k = zxGetFieldNumber(value.get(), name.c_str());
    if (k < 0)
        throw HostCallError("Zemlo:array:UnknownField", "no field " + name);
    return HostValue::copyOf(zxGetFieldByNumber(value.get(), i, k));
}

HostValue Host::cellAt(HostValue const& value, std::size_t i) { return HostValue::copyOf(zxGetCell(value.get(), i)); }

} // namespace zemlo::test

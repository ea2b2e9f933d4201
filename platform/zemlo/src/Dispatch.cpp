#include "Dispatch.hpp"

#include "Objects.hpp"
#include "State.hpp"
#include "om/om.hpp"
#include "zcos/factory/RawScalar.hpp"
#include "zemlo/HostCallError.hpp"

#include <algorithm>
#include <cmath>
#include <set>

namespace zemlo::detail {
namespace {

[[noreturn]] void undefined(char const* id, std::string const& className, std::string const& name) {
    throw HostCallError(id, "no " + name + " in class " + className + " or its superclasses");
}

template <class Visit>
auto walkChain(std::string const& className, Visit visit) -> decltype(visit(std::string(), nullptr)) {
    std::set<std::string> seen;
    std::vector<std::string> pending{className};
    while (!pending.empty()) {
        std::string const name = pending.back();
        pending.pop_back();
        if (!seen.insert(name).second)
            continue;
        zcos::COSClass* cls = lookUpClass(name);
        if (auto found = visit(name, cls))
            return found;
        if (cls == nullptr)
            continue;
        auto const& supers = cls->getDescription().getSuperclasses();
        for (auto it = supers.rbegin(); it != supers.rend(); ++it)
            pending.push_back(it->name.str());
    }
    return {};
}

zxClassID rawScalarClass(std::string const& type) {
    if (type == "logical scalar")
        return zxLOGICAL_CLASS;
    if (type == "int32 scalar")
        return zxINT32_CLASS;
    if (type == "int64 scalar")
        return zxINT64_CLASS;
    return zxUINT8_CLASS;
}

zxArray_tag* arrayOfRaw(std::string const& type, zxArray_tag* raw) {
    switch (rawScalarClass(type)) {
    case zxLOGICAL_CLASS: return zxCreateLogicalScalar(zcos::factory::fromRawScalar<bool>(raw));
    case zxINT32_CLASS: return zxCreateNumericScalar(zxINT32_CLASS, zcos::factory::fromRawScalar<int32_t>(raw));
    case zxINT64_CLASS: {
        zxArray_tag* a = zxCreateNumericMatrix(1, 1, zxINT64_CLASS, zxREAL);
        *static_cast<int64_t*>(zxGetData(a)) = zcos::factory::fromRawScalar<int64_t>(raw);
        return a;
    }
    default: return zxCreateNumericScalar(zxUINT8_CLASS, zcos::factory::fromRawScalar<uint8_t>(raw));
    }
}

// The host's conversion of a number or logical to a scalar type; bad input raises.
zxArray_tag* rawOf(std::string const& type, zxArray_tag const* value) {
    if (value == nullptr || !(zxIsNumeric(value) || zxIsLogical(value)) || zxGetNumberOfElements(value) != 1)
        throw HostCallError("Zemlo:convert:NotAScalar",
                            "a " + std::string(value ? zxGetClassName(value) : "missing") + " value is no " + type);
    double const v = zxGetScalar(value);
    double const whole = std::isfinite(v) ? std::trunc(v) : 0;
    auto const integer = std::fabs(whole) < 9.2e18 ? static_cast<int64_t>(whole) : int64_t(0);
    switch (rawScalarClass(type)) {
    case zxLOGICAL_CLASS: return zcos::factory::rawScalar<bool>(v != 0);
    case zxINT32_CLASS: return zcos::factory::rawScalar<int32_t>(static_cast<int32_t>(integer));
    case zxINT64_CLASS: return zcos::factory::rawScalar<int64_t>(integer);
    default: return zcos::factory::rawScalar<uint8_t>(static_cast<uint8_t>(integer));
    }
}

std::string shortNameOf(std::string const& name) {
    std::size_t const dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

} // namespace

Resolved resolveMethod(std::string const& className, std::string const& name) {
    State& s = state();
    return walkChain(className, [&](std::string const& cls, zcos::COSClass* found) {
        Resolved r;
        auto body = s.hostMethods.find({cls, name});
        if (body != s.hostMethods.end())
            r.body = body->second;
        else if (found != nullptr)
            r.method = found->getDescription().findMethod(name);
        return r;
    });
}

zcos::COSPropInfo* resolveProperty(std::string const& className, std::string const& name) {
    return walkChain(className, [&](std::string const&, zcos::COSClass* found) -> zcos::COSPropInfo* {
        return found == nullptr ? nullptr : found->getDescription().findProperty(name);
    });
}

std::vector<zxArray_tag*> run(Resolved const& resolved, std::string const& className, std::string const& name,
                              std::vector<zxArray_tag*> ins, int nOut) {
    if (!resolved)
        undefined("Zemlo:UndefinedMethod", className, name);
    nOut = std::max(nOut, 0);
    std::vector<zxArray_tag*> outs(static_cast<std::size_t>(std::max(nOut, 1)), nullptr);
    std::string outputType;
    bool rawOutput = false;
    auto discard = [&] {
        for (std::size_t i = 0; i < outs.size(); ++i)
            if (!(i == 0 && rawOutput))
                zxDestroyArray(outs[i]);
    };
    try {
        int32_t n = nOut;
        if (resolved.body) {
            resolved.body(nOut, outs.data(), static_cast<int>(ins.size()), ins.data());
        } else {
            if (auto signature = resolved.method->getMethodSignature())
                outputType = signature->getOutputType();
            rawOutput = zcos::factory::isRawScalarType(outputType);
            resolved.method->invoke(COSGetPublicClient(), n, outs.data(), static_cast<int32_t>(ins.size()), ins.data());
            n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(outs.size()));
            if (rawOutput && n >= 1)
                outs[0] = arrayOfRaw(outputType, outs[0]);
            rawOutput = false;
            nOut = n;
        }
    } catch (...) {
        discard();
        rethrowAsHostCallError();
    }
    for (std::size_t i = static_cast<std::size_t>(nOut); i < outs.size(); ++i)
        zxDestroyArray(outs[i]);
    outs.resize(static_cast<std::size_t>(nOut));
    return outs;
}

} // namespace zemlo::detail

using namespace zemlo::detail;

void omCallMethod(zcos::COSInterned const& classId, zcos::COSInterned const& methodId, zcos::COSClient*, int nOut,
                  zxArray_tag** outs, int nIn, zxArray_tag** ins, bool) {
    std::vector<zxArray_tag*> inputs;
    if (ins != nullptr && nIn > 0)
        inputs.assign(ins, ins + nIn);
    std::vector<zxArray_tag*> results;
    try {
        results = run(resolveMethod(classId.str(), methodId.str()), classId.str(), methodId.str(), inputs, nOut);
    } catch (...) {
        zemlo::rethrowAsHostCallError();
    }
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (outs != nullptr && i < static_cast<std::size_t>(std::max(nOut, 0)))
            outs[i] = results[i];
        else
            zxDestroyArray(results[i]);
    }
}

zxArray_tag* omConstructObjectWithClient(zcos::COSInterned const& className, int nIn, zxArray_tag** ins,
                                         zcos::COSClient*) {
    std::vector<zxArray_tag*> inputs;
    if (ins != nullptr && nIn > 0)
        inputs.assign(ins, ins + nIn);
    return zemlo::fakehost::construct(className.str(), inputs);
}

namespace zemlo::fakehost {

namespace {

// Every failure of an entry point leaves as one HostCallError.
template <class Call>
auto guarded(Call call) -> decltype(call()) {
    try {
        return call();
    } catch (...) {
        rethrowAsHostCallError();
    }
}

} // namespace

std::vector<zxArray_tag*> callMethod(zxArray_tag const* self, std::string const& method,
                                     std::vector<zxArray_tag*> const& args, int nOut) {
    return guarded([&] {
        std::string const className = zxGetClassName(self);
        Resolved resolved = resolveMethod(className, method);
        std::vector<zxArray_tag*> ins;
        if (!(resolved.method != nullptr && resolved.method->isStatic()))
            ins.push_back(const_cast<zxArray_tag*>(self));
        ins.insert(ins.end(), args.begin(), args.end());
        return run(resolved, className, method, std::move(ins), nOut);
    });
}

std::vector<zxArray_tag*> callStatic(std::string const& className, std::string const& method,
                                     std::vector<zxArray_tag*> const& args, int nOut) {
    return guarded([&] {
        if (lookUpClass(className) == nullptr)
            throw HostCallError("Zemlo:UndefinedClass", "no class " + className);
        return run(resolveMethod(className, method), className, method, args, nOut);
    });
}

namespace {

zxArray_tag* constructObject(std::string const& className, std::vector<zxArray_tag*> const& args) {
    zcos::COSClass* cls = lookUpClass(className);
    if (cls == nullptr)
        throw HostCallError("Zemlo:UndefinedClass", "no class " + className);
    if (cls->isAbstract())
        throw HostCallError("Zemlo:class:AbstractClass", className + " is abstract");
    std::string const ctorName = cls->getClassInfo() ? cls->getClassInfo()->getShortName() : shortNameOf(className);
    zcos::COSMethodInfo* ctor = cls->getDescription().findMethod(ctorName);
    std::vector<zxArray_tag*> ins = args;
    if (cls->isHandle()) {
        if (ctor == nullptr)
            throw HostCallError("Zemlo:UndefinedMethod", className + " has no constructor");
        zxArray_tag* object = newObjectArray(std::make_shared<HostObject>(nullptr, className));
        zxArray_tag* outs[1] = {object};
        int32_t n = 1;
        try {
            ctor->invoke(COSGetPublicClient(), n, outs, static_cast<int32_t>(ins.size()), ins.data());
        } catch (...) {
            if (outs[0] != object)
                zxDestroyArray(outs[0]);
            freeArray(object);
            rethrowAsHostCallError();
        }
        if (outs[0] != object)
            freeArray(object);
        return outs[0];
    }
    std::string const builtin = builtinOf(className);
    if (ctor == nullptr && !builtin.empty())
        ctor = findClassEntry(builtin)->description->findMethod(builtin);
    if (ctor == nullptr)
        throw HostCallError("Zemlo:UndefinedMethod", className + " has no constructor");
    zxArray_tag* outs[1] = {nullptr};
    int32_t n = 1;
    try {
        ctor->invoke(COSGetPublicClient(), n, outs, static_cast<int32_t>(ins.size()), ins.data());
    } catch (...) {
        zxDestroyArray(outs[0]);
        rethrowAsHostCallError();
    }
    zxArray_tag* result = outs[0];
    if (result != nullptr && zxIsClass(result, className.c_str()))
        return result;
    if (result != nullptr && !builtin.empty() && builtin == zxGetClassName(result))
        return newValueObject(className, result);
    zxDestroyArray(result);
    throw HostCallError("Zemlo:class:WrongUnderlyingClass", className + ": the constructor gave no " + builtin + " value");
}

} // namespace

zxArray_tag* construct(std::string const& className, std::vector<zxArray_tag*> const& args) {
    return guarded([&] { return constructObject(className, args); });
}

zxArray_tag* getProperty(zxArray_tag const* object, std::string const& property) {
    std::string const className = zxGetClassName(object);
    zcos::COSPropInfo* prop = nullptr;
    zxArray_tag* value = nullptr;
    std::string type;
    try {
        prop = resolveProperty(className, property);
        if (prop == nullptr)
            undefined("Zemlo:UndefinedProperty", className, property);
        type = prop->getDataType()->getName();
        value = prop->get(ObjectInterface(objectAt(object, 0)));
    } catch (...) {
        rethrowAsHostCallError();
    }
    zxArray_tag* result = nullptr;
    try {
        if (zcos::factory::isRawScalarType(type))
            result = arrayOfRaw(type, value);
        else
            result = value == nullptr ? zxCreateNumericMatrix(0, 0, zxDOUBLE_CLASS, zxREAL) : zxCreateSharedDataCopy(value);
    } catch (...) {
        prop->release(value);
        rethrowAsHostCallError();
    }
    prop->release(value);
    return result;
}

void setProperty(zxArray_tag const* object, std::string const& property, zxArray_tag const* value) {
    std::string const className = zxGetClassName(object);
    zxArray_tag* converted = nullptr;
    try {
        zcos::COSPropInfo* prop = resolveProperty(className, property);
        if (prop == nullptr)
            undefined("Zemlo:UndefinedProperty", className, property);
        if (prop->isReadOnly())
            throw HostCallError("Zemlo:ReadOnlyProperty", property + " of " + className + " is read-only");
        std::string const type = prop->getDataType()->getName();
        zxArray_tag* passed = const_cast<zxArray_tag*>(value);
        if (zcos::factory::isRawScalarType(type)) {
            passed = rawOf(type, value);
        } else if (value != nullptr && !zxIsClass(value, type.c_str()) && !builtinOf(type).empty()) {
            if (zcos::COSTypeConversion* conversion = zcos::COSTypeRepository::getConversion("any", type.c_str()))
                passed = converted = conversion->convert(value);
        }
        prop->set(ObjectInterface(objectAt(object, 0)), passed);
    } catch (...) {
        zxDestroyArray(converted);
        rethrowAsHostCallError();
    }
    zxDestroyArray(converted);
}

} // namespace zemlo::fakehost

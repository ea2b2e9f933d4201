#pragma once

// A tiny native library for the host's self-tests: counted native objects, class records whose
// methods and properties are lambdas, and a package "test.lib" that registers them.

#include "om/om.hpp"
#include "zcos/COSClass.hpp"
#include "zcos/COSClassDescription.hpp"
#include "zcos/COSPackage.hpp"
#include "zcos/factory/BindingRegistry.hpp"
#include "zcos/factory/ClassInfo.hpp"
#include "zcos/factory/Impl.hpp"
#include "zcos/factory/RawScalar.hpp"
#include "zcos/factory/Strings.hpp"

#include <functional>
#include <string>
#include <vector>

namespace testlib {

// A native object; the host's hold is one reference.
struct Native {
    int refs = 0;
    std::u16string name;
    int64_t count = 0;
};

inline zcos::COSInterned intern(std::string const& s) { return zcos::internal::makeInterned(s); }

// The native object of a host value for the class (null when foreign, empty or dead).
inline Native* nativeIn(zxArray_tag const* array, std::string const& className) {
    if (array == nullptr || zxIsEmpty(array))
        return nullptr;
    return static_cast<Native*>(omGetArrayElement(array, 0)->getNativeObject(intern(className)));
}

using Body = std::function<void(int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins)>;

class LambdaMethod : public zcos::factory::ZcosMethod {
public:
    LambdaMethod(char const* name, uint32_t attributes, std::string output, std::vector<std::string> inputs, Body body)
        : ZcosMethod(name, attributes, ""), body_(std::move(body)) {
        signature() = zcos::COSMethodSignature::createMethodSignature("", std::move(output), std::move(inputs));
    }
    void invoke(zcos::COSClient*, int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins) override {
        body_(nout, outs, nin, ins);
    }

private:
    Body body_;
};

class LambdaGetter : public zcos::factory::impl::Getter {
public:
    LambdaGetter(std::string type, std::function<zxArray_tag*(Native&)> get) : type_(std::move(type)), get_(std::move(get)) {}
    zxArray_tag* get(zcos::COSInterface const& self) override {
        auto* native = static_cast<Native*>(self.getNativeObject(intern("test.lib.Base")));
        zcos::factory::impl::validateSelfPointer(native, this);
        return get_(*native);
    }
    char const* getTypeString() const override { return type_.c_str(); }

private:
    std::string type_;
    std::function<zxArray_tag*(Native&)> get_;
};

class LambdaSetter : public zcos::factory::impl::Setter {
public:
    LambdaSetter(std::string type, std::function<void(Native&, zxArray_tag*)> set) : type_(std::move(type)), set_(std::move(set)) {}
    void set(zcos::COSInterface const& self, zxArray_tag* value) override {
        auto* native = static_cast<Native*>(self.getNativeObject(intern("test.lib.Base")));
        zcos::factory::impl::validateSelfPointer(native, this);
        set_(*native, value);
    }
    char const* getTypeString() const override { return type_.c_str(); }

private:
    std::string type_;
    std::function<void(Native&, zxArray_tag*)> set_;
};

// A handle class record: its superclass, then what the test adds; counts its releases.
class Record : public zcos::factory::HandleClassInfo<Native, false> {
public:
    Record(char const* shortName, char const* className, std::string super,
           std::function<void(zcos::COSClassDescription&)> describe, bool abstract = false)
        : HandleClassInfo(shortName, className), super_(std::move(super)), describe_(std::move(describe)),
          abstract_(abstract) {}

    void describeClass(zcos::COSClassDescription& d) override {
        ++describeCalls;
        d.addSuperclass(intern(super_), 1, 0, 1);
        if (describe_)
            describe_(d);
    }
    void releaseObject(void* native) override {
        ++releases;
        if (zcos::factory::basic::BindingRegistry::remove(native) && native != nullptr)
            --static_cast<Native*>(native)->refs;
    }
    bool isAbstract() const override { return abstract_; }

    static inline int describeCalls = 0;
    static inline int releases = 0;

private:
    std::string super_;
    std::function<void(zcos::COSClassDescription&)> describe_;
    bool abstract_;
};

class Package : public zcos::COSPackageInfo {
public:
    Package(std::string name, std::function<void(zcos::COSPackage&)> init) : name_(std::move(name)), init_(std::move(init)) {}
    char const* getName() const override { return name_.c_str(); }
    void initializePackage(zcos::COSPackage& package) override {
        ++initCalls;
        if (init_)
            init_(package);
    }
    static inline int initCalls = 0;

private:
    std::string name_;
    std::function<void(zcos::COSPackage&)> init_;
};

// Hands a native object back as the host object of the class (one reference for a new one).
inline zxArray_tag* handBack(Native* native, char const* className) {
    bool isNew = false;
    zxArray_tag* object = zcos::factory::basic::BindingRegistry::announce(native, intern(className), isNew);
    if (isNew && native != nullptr)
        ++native->refs;
    return object;
}

// Packages "test" and "test.lib" with the classes
//   test.lib.Base  : qm.zero.ModelElement  (abstract) name (text), count (int64 scalar), id (int32, read-only),
//                    rename(text) native, greet declared (host-implemented)
//   test.lib.Thing : test.lib.Base  constructor Thing(any), make() static, fail(any) throws through `thrower`
// The natives made by constructors and make() live in `made`.
struct Library {
    std::vector<std::unique_ptr<Native>> made;
    std::function<void()> thrower = [] {};

    void install();
};

inline void Library::install() {
    Record::describeCalls = 0;
    Record::releases = 0;
    Package::initCalls = 0;
    auto* top = new Package("test", {});
    zcos::COSPackage::addPackage(top);
    zcos::COSPackage* testPackage = zcos::COSPackage::getPackage(intern("test"));
    testPackage->addSubPackage(new Package("lib", [this](zcos::COSPackage& p) {
        p.addClass(new Record("Base", "test.lib.Base", "qm.zero.ModelElement", [](zcos::COSClassDescription& d) {
            using zcos::factory::impl::PropertyImpl;
            d.addProperty(new PropertyImpl("name", "", 0,
                new LambdaGetter("ZcosFactoryString scalar", [](Native& n) { return zxCreateString_UTF16(n.name.c_str()); }),
                new LambdaSetter("ZcosFactoryString scalar",
                                 [](Native& n, zxArray_tag* v) { n.name = zcos::factory::extractString(v); })));
            d.addProperty(new PropertyImpl("count", "", 0x800,
                new LambdaGetter("int64 scalar", [](Native& n) { return zcos::factory::rawScalar(n.count); }),
                new LambdaSetter("int64 scalar",
                                 [](Native& n, zxArray_tag* v) { n.count = zcos::factory::fromRawScalar<int64_t>(v); })));
            d.addProperty(new PropertyImpl("id", "", 0,
                new LambdaGetter("int32 scalar", [](Native&) { return zcos::factory::rawScalar<int32_t>(7); }), nullptr));
            d.addMethod(new LambdaMethod("rename", 0, "void", {"test.lib.Base", "ZcosFactoryString scalar"},
                [](int32_t& nout, zxArray_tag**, int32_t nin, zxArray_tag** ins) {
                    Native* self = nativeIn(ins[0], "test.lib.Base");
                    zcos::factory::impl::validateSelfPointer(self);
                    self->name = nin > 1 ? zcos::factory::extractString(ins[1]) : u"";
                    nout = 0;
                }));
            d.declareMethod(intern("greet"), 0, 0);
        }, true), 2);
        // Looking a class up while the package initialises must not initialise it again.
        zcos::COSClass::getClass(intern("test.lib.Base"), nullptr);
        p.addClass(new Record("Thing", "test.lib.Thing", "test.lib.Base", [this](zcos::COSClassDescription& d) {
            d.addMethod(new LambdaMethod("Thing", 0, "test.lib.Thing", {"any"},
                [this](int32_t& nout, zxArray_tag** outs, int32_t, zxArray_tag**) {
                    thrower();
                    made.push_back(std::make_unique<Native>());
                    Native* n = made.back().get();
                    zcos::factory::basic::BindingRegistry::announceForConstructor(n, intern("test.lib.Thing"), outs[0], true);
                    ++n->refs;
                    nout = 1;
                }));
            d.addMethod(new LambdaMethod("make", 8, "test.lib.Thing", {},
                [this](int32_t& nout, zxArray_tag** outs, int32_t, zxArray_tag**) {
                    made.push_back(std::make_unique<Native>());
                    nout = 1;
                    if (outs != nullptr)
                        outs[0] = handBack(made.back().get(), "test.lib.Thing");
                }));
            d.addMethod(new LambdaMethod("fail", 0, "any", {"test.lib.Thing"},
                [this](int32_t& nout, zxArray_tag** outs, int32_t, zxArray_tag**) {
                    nout = 1;
                    outs[0] = zxCreateString_UTF16(u"made before the failure");
                    thrower();
                }));
        }), 2);
    }));
}

} // namespace testlib

#include "zemlo/fakehost/FakeHost.hpp"

#include "FakeHostState.hpp"
#include "Objects.hpp"
#include "State.hpp"
#include "zcos/factory/BindingRegistry.hpp"
#include "zemlo/HostCallError.hpp"

namespace zemlo::fakehost {

namespace state {

HostErrorCall& hostErrorCall() noexcept {
    static HostErrorCall call;
    return call;
}

} // namespace state

std::size_t hostErrorCalls() noexcept { return state::hostErrorCall().calls; }

HostErrorCallReturns::HostErrorCallReturns() noexcept : previous_(state::hostErrorCall().returns) {
    state::hostErrorCall().returns = true;
}

HostErrorCallReturns::~HostErrorCallReturns() { state::hostErrorCall().returns = previous_; }

std::size_t liveArrays() noexcept { return detail::liveArrayCount(); }

std::size_t liveContainedCopies() noexcept { return detail::liveContainedCopyCount(); }

std::size_t liveHostObjects() noexcept { return detail::state().liveObjects.size(); }

void reset() {
    detail::State& s = detail::state();
    // Released one at a time: a release may free arrays that hold further objects.
    while (!s.liveObjects.empty())
        (*s.liveObjects.begin())->release();
    s.registry.clear();
    for (auto& [name, entry] : s.classes)
        detail::destroyClass(entry);
    s.classes.clear();
    s.retiredRecords.clear();
    s.retiredDescriptions.clear();
    for (auto& [name, entry] : s.packages)
        detail::destroyPackage(entry);
    s.packages.clear();
    s.hostMethods.clear();
    s.functions.clear();
    s.conversions.clear();
    s.calls.clear();
    s.log.clear();
    s.usm = false;
    detail::installDefaults(s);
}

void setUsingUSM(bool on) { detail::state().usm = on; }

std::vector<std::string> const& log() { return detail::state().log; }

void clearLog() { detail::state().log.clear(); }

void initializePackage(std::string const& fullName) {
    detail::State& s = detail::state();
    auto it = s.packages.find(fullName);
    if (it == s.packages.end())
        throw HostCallError("Zemlo:UndefinedPackage", "no package " + fullName);
    try {
        detail::initializePackageEntry(it->second);
    } catch (...) {
        rethrowAsHostCallError();
    }
}

namespace {

detail::ClassEntry& freshEntry(std::string const& name, bool handle) {
    detail::State& s = detail::state();
    detail::ClassEntry& entry = detail::defineClassEntry(s, name, handle);
    if (entry.record != nullptr)
        s.retiredRecords.push_back(std::move(entry.record));
    s.retiredDescriptions.push_back(std::move(entry.description));
    entry.description = std::make_unique<zcos::COSClassDescription>(entry.cls->getName());
    entry.described = true;
    entry.release = {};
    entry.builtin.clear();
    return detail::defineClassEntry(s, name, handle); // refreshes the class's view of the entry
}

} // namespace

void defineStubClass(std::string const& name, std::vector<std::string> const& superclasses, ReleaseFunction release) {
    if (name.empty())
        throw HostCallError("Zemlo:UndefinedClass", "a class needs a name");
    detail::ClassEntry& entry = freshEntry(name, true);
    for (std::string const& super : superclasses)
        entry.description->addSuperclass(zcos::internal::makeInterned(super), 1, 0, 1);
    entry.release = std::move(release);
}

void defineValueClass(std::string const& name, std::string const& builtin) {
    if (name.empty() || detail::builtinClassOf(builtin) == zxUNKNOWN_CLASS)
        throw HostCallError("Zemlo:UndefinedClass", "no built-in class " + builtin + " for " + name);
    detail::ClassEntry& entry = freshEntry(name, false);
    entry.description->addSuperclass(zcos::internal::makeInterned(builtin), 0, 0, 1);
    entry.builtin = builtin;
}

void defineHostMethod(std::string const& className, std::string const& method, HostMethod body) {
    detail::state().hostMethods[{className, method}] = std::move(body);
}

void defineFunction(std::string const& name, HostMethod body) { detail::state().functions[name] = std::move(body); }

void removeFunction(std::string const& name) { detail::state().functions.erase(name); }

std::vector<FunctionCall> const& calls() { return detail::state().calls; }

void clearCalls() { detail::state().calls.clear(); }

zxArray_tag* announce(void* native, std::string const& className) {
    bool isNew = false;
    return zcos::factory::basic::BindingRegistry::announce(native, zcos::internal::makeInterned(className), isNew);
}

void drop(zxArray_tag const* object) {
    if (auto held = detail::objectAt(object, 0))
        held->release();
}

void* nativeOf(zxArray_tag const* object) {
    auto held = detail::objectAt(object, 0);
    return held == nullptr ? nullptr : held->native();
}

zcos::COSClassDescription const& describe(std::string const& className) {
    zcos::COSClass* cls = nullptr;
    try {
        cls = detail::lookUpClass(className);
    } catch (...) {
        rethrowAsHostCallError();
    }
    if (cls == nullptr)
        throw HostCallError("Zemlo:UndefinedClass", "no class " + className);
    return cls->getDescription();
}

} // namespace zemlo::fakehost

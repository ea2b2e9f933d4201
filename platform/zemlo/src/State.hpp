#pragma once

// The fake host's process-wide state, shared by its pieces. Reached through state(), a heap object
// that is never destroyed: releases that run at exit still find it.

#include "Array.hpp"
#include "zcos/COSClass.hpp"
#include "zcos/COSClassDescription.hpp"
#include "zcos/COSClassInfo.hpp"
#include "zcos/COSPackage.hpp"
#include "zcos/COSTypeRepository.hpp"
#include "zemlo/fakehost/FakeHost.hpp"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zemlo::detail {

struct PackageEntry {
    zcos::COSPackage* package = nullptr;
    // Every description given for the package; the last one is the package's.
    std::vector<std::unique_ptr<zcos::COSPackageInfo>> infos;
    bool initialized = false;
    bool initializing = false;
};

struct ClassEntry {
    zcos::COSClass* cls = nullptr;
    std::unique_ptr<zcos::COSClassInfo> record;
    std::unique_ptr<zcos::COSClassDescription> description;
    bool described = false;
    bool describing = false;
    fakehost::ReleaseFunction release;
    // Value classes: the built-in class of their values.
    std::string builtin;
};

struct State {
    std::map<std::string, PackageEntry> packages;
    std::map<std::string, ClassEntry> classes;
    // Records replaced by a second registration of their class: objects may still name them.
    std::vector<std::unique_ptr<zcos::COSClassInfo>> retiredRecords;
    std::vector<std::unique_ptr<zcos::COSClassDescription>> retiredDescriptions;
    std::map<std::pair<std::string, std::string>, fakehost::HostMethod> hostMethods;
    std::map<std::string, fakehost::HostMethod> functions;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<zcos::COSTypeConversion>> conversions;
    std::vector<fakehost::FunctionCall> calls;
    std::vector<std::string> log;
    std::unordered_map<void*, std::weak_ptr<HostObject>> registry;
    std::set<HostObject*> liveObjects;
    bool usm = false;
};

State& state();

void logCall(std::string line);

// The entry of a known class (built-in classes are made on first use); null for an unknown name.
// No package is initialised and nothing is described.
ClassEntry* findClassEntry(std::string const& name);
// getClass without the log line.
zcos::COSClass* lookUpClass(std::string const& name);
// The entry of the name, made when missing (with an empty description).
ClassEntry& defineClassEntry(State& s, std::string const& name, bool handle);
// Runs the package's initialisation unless it ran or is running.
void initializePackageEntry(PackageEntry& entry);

// The value class's built-in class; "" for handle and unknown classes.
std::string builtinOf(std::string const& className);

// The classes every host has besides the built-in numeric ones ("string").
void installDefaults(State& s);
void destroyClass(ClassEntry& entry);
void destroyPackage(PackageEntry& entry);

} // namespace zemlo::detail

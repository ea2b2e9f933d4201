// Packages, classes and their descriptions, built-in classes and the type repository.

#include "Objects.hpp"
#include "State.hpp"
#include "om/om.hpp"
#include "zcos/COSClient.hpp"
#include "zemlo/HostCallError.hpp"

#include <cmath>
#include <cstring>

namespace zcos {

struct PackageAccess {
    static COSPackage* make(COSInterned name, COSPackageInfo* info) { return new COSPackage(name, info); }
    static void setInfo(COSPackage& package, COSPackageInfo* info) { package.info_ = info; }
    static void destroy(COSPackage* package) { delete package; }
};

struct ClassAccess {
    static COSClass* make(COSInterned name) {
        auto* cls = new COSClass;
        cls->name_ = name;
        return cls;
    }
    static void set(COSClass& cls, COSClassInfo* record, COSClassDescription* description, bool handle) {
        cls.record_ = record;
        cls.description_ = description;
        cls.handle_ = handle;
    }
    static void destroy(COSClass* cls) { delete cls; }
};

} // namespace zcos

namespace zemlo::detail {

State& state() {
    static State* const instance = [] {
        auto* s = new State; // never destroyed
        installDefaults(*s);
        return s;
    }();
    return *instance;
}

void logCall(std::string line) { state().log.push_back(std::move(line)); }

namespace {

[[noreturn]] void refuse(char const* id, std::string const& message) { throw HostCallError(id, message); }

// Constructor of a built-in numeric class: the first input's values converted to the class, its
// shape kept.
class BuiltinConstructor : public zcos::COSMethodInfo {
public:
    BuiltinConstructor(std::string name, zxClassID classId)
        : name_(std::move(name)), classId_(classId),
          signature_(zcos::COSMethodSignature::createMethodSignature("", name_, {"any"})) {}

    char const* getName() const override { return name_.c_str(); }
    zcos::COSMethodSignaturePtr getMethodSignature() const override { return signature_; }
    bool isStatic() const override { return true; }

    void invoke(zcos::COSClient*, int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins) override {
        if (nin < 1 || ins == nullptr || ins[0] == nullptr)
            refuse("Zemlo:NotEnoughInputs", name_ + ": one input expected");
        zxArray_tag const* input = ins[0];
        if (input->form == ObjectForm::Value)
            input = input->underlying;
        bool const numeric = zxIsNumeric(input) || zxIsLogical(input);
        if (!numeric && !zxIsChar(input))
            refuse("Zemlo:convert:NotNumeric", name_ + ": cannot convert a " + zxGetClassName(input));
        std::size_t const count = zxGetNumberOfElements(input);
        zxArray_tag* result = newArray(classId_, input->dims.empty() ? std::vector<std::size_t>{1, 1} : input->dims);
        try {
            for (std::size_t i = 0; i < count; ++i) {
                double const v = numeric ? zxGetScalarAt(input, i)
                                         : static_cast<double>(zxGetString_UTF16(input)[i]);
                zxArray_tag* one = zxCreateNumericScalar(classId_, v);
                std::memcpy(result->data.data() + i * zxGetElementSize(one), one->data.data(), zxGetElementSize(one));
                freeArray(one);
            }
        } catch (...) {
            freeArray(result);
            throw;
        }
        nout = 1;
        if (outs != nullptr)
            outs[0] = result;
        else
            freeArray(result);
    }

private:
    std::string name_;
    zxClassID classId_;
    zcos::COSMethodSignaturePtr signature_;
};

ClassEntry& newEntry(State& s, std::string const& name, bool handle) {
    ClassEntry& entry = s.classes[name];
    if (entry.cls == nullptr) {
        zcos::COSInterned const interned = zcos::internal::makeInterned(name);
        entry.cls = zcos::ClassAccess::make(interned);
        entry.description = std::make_unique<zcos::COSClassDescription>(interned);
    }
    zcos::ClassAccess::set(*entry.cls, entry.record.get(), entry.description.get(), handle);
    return entry;
}

void describe(ClassEntry& entry) {
    if (entry.record == nullptr || entry.described || entry.describing)
        return;
    entry.describing = true;
    logCall("describeClass " + entry.cls->getName().str());
    try {
        entry.record->describeClass(*entry.description, COSGetPublicClient());
    } catch (...) {
        // Left undescribed: the next lookup tries again on a fresh description.
        entry.describing = false;
        state().retiredDescriptions.push_back(std::move(entry.description));
        entry.description = std::make_unique<zcos::COSClassDescription>(entry.cls->getName());
        zcos::ClassAccess::set(*entry.cls, entry.record.get(), entry.description.get(), entry.cls->isHandle());
        throw;
    }
    entry.describing = false;
    entry.described = true;
}

void initialize(PackageEntry& entry) {
    if (entry.initialized || entry.initializing)
        return;
    entry.initializing = true;
    logCall("initializePackage " + entry.package->getName().str());
    try {
        entry.package->getPackageInfo()->initializePackage(*entry.package);
    } catch (...) {
        entry.initializing = false;
        throw;
    }
    entry.initializing = false;
    entry.initialized = true;
}

PackageEntry& attach(std::string const& fullName, zcos::COSPackageInfo* info) {
    PackageEntry& entry = state().packages[fullName];
    for (auto const& held : entry.infos)
        if (held.get() == info)
            return entry; // the same description again: owned once
    entry.infos.emplace_back(info);
    if (entry.package == nullptr)
        entry.package = zcos::PackageAccess::make(zcos::internal::makeInterned(fullName), info);
    else
        zcos::PackageAccess::setInfo(*entry.package, info);
    return entry;
}

} // namespace

ClassEntry& defineClassEntry(State& s, std::string const& name, bool handle) { return newEntry(s, name, handle); }

void initializePackageEntry(PackageEntry& entry) { initialize(entry); }

ClassEntry* findClassEntry(std::string const& name) {
    State& s = state();
    auto it = s.classes.find(name);
    if (it != s.classes.end())
        return &it->second;
    zxClassID const builtin = builtinClassOf(name);
    if (builtin == zxUNKNOWN_CLASS)
        return nullptr;
    ClassEntry& entry = newEntry(state(), name, false);
    if (builtin != zxCELL_CLASS && builtin != zxSTRUCT_CLASS)
        entry.description->addMethod(new BuiltinConstructor(name, builtin));
    entry.builtin = name;
    entry.described = true;
    return &entry;
}

zcos::COSClass* lookUpClass(std::string const& name) {
    if (name.empty())
        return nullptr;
    State& s = state();
    std::size_t const dot = name.rfind('.');
    if (dot != std::string::npos) {
        auto package = s.packages.find(name.substr(0, dot));
        if (package != s.packages.end())
            initialize(package->second);
    }
    ClassEntry* entry = findClassEntry(name);
    if (entry == nullptr)
        return nullptr;
    describe(*entry);
    return entry->cls;
}

std::string builtinOf(std::string const& className) {
    zcos::COSClass* cls = lookUpClass(className);
    if (cls == nullptr || cls->isHandle())
        return {};
    ClassEntry* entry = findClassEntry(className);
    if (!entry->builtin.empty())
        return entry->builtin;
    // A registered value class: the built-in class among its superclasses.
    for (auto const& super : cls->getDescription().getSuperclasses()) {
        std::string found = builtinOf(super.name.str());
        if (!found.empty())
            return found;
    }
    return {};
}

bool conformsTo(std::string const& className, std::string const& baseName) {
    if (className == baseName)
        return true;
    zcos::COSClass* cls = lookUpClass(className);
    return cls != nullptr && cls->isSubclassOf(zcos::internal::makeInterned(baseName));
}

void destroyClass(ClassEntry& entry) {
    zcos::ClassAccess::destroy(entry.cls);
    entry.cls = nullptr;
}

void destroyPackage(PackageEntry& entry) {
    zcos::PackageAccess::destroy(entry.package);
    entry.package = nullptr;
}

void installDefaults(State& s) {
    ClassEntry& text = newEntry(s, "string", false);
    text.builtin = "char";
    text.described = true;
    // The analysis service's functions exist in every host this library is loaded into; they only
    // record their calls unless a test redefines them.
    auto const noOp = [](int, zxArray_tag**, int, zxArray_tag**) {};
    s.functions["corvane.internal.analysis.AnalysisService.makeReport"] = noOp;
    s.functions["corvane.internal.analysis.AnalysisService.instanceDeleted"] = noOp;
}

} // namespace zemlo::detail

using namespace zemlo::detail;

namespace zcos {

COSClassInfo::~COSClassInfo() = default;
char const* COSClassInfo::getFullName() const { return getClassName(); }
void COSClassInfo::describeClass(COSClassDescription&) {}
void COSClassInfo::describeClass(COSClassDescription& description, COSClient*) { describeClass(description); }
void COSClassInfo::releaseObject(void*) {}
bool COSClassInfo::isHandle() const { return true; }
bool COSClassInfo::isAbstract() const { return false; }

COSPackageInfo::~COSPackageInfo() = default;
COSEnumInfo::~COSEnumInfo() = default;
COSPropInfo::~COSPropInfo() = default;
COSTypeConversion::~COSTypeConversion() = default;

COSClassDescription::COSClassDescription(COSInterned name) : name_(name) {}
COSClassDescription::~COSClassDescription() = default;

namespace {
template <class T>
T* given(T* p, char const* what) {
    if (p == nullptr)
        refuse("Zemlo:class:InvalidDescription", std::string(what) + ": nothing given");
    return p;
}

// A description owns what it is given once: the same object twice would be freed twice.
template <class T>
T* givenOnce(T* p, std::vector<std::unique_ptr<T>> const& held, char const* what) {
    given(p, what);
    for (auto const& h : held)
        if (h.get() == p)
            refuse("Zemlo:class:InvalidDescription", std::string(what) + ": the same object given twice");
    return p;
}
} // namespace

void COSClassDescription::addSuperclass(COSInterned const& name, int first, int second, int third) {
    superclasses_.push_back({name, first, second, third});
    calls_.push_back("superclass " + name.str() + " " + std::to_string(first) + " " + std::to_string(second) + " " +
                     std::to_string(third));
}

void COSClassDescription::addMethod(COSMethodInfo* method) {
    methods_.emplace_back(givenOnce(method, methods_, "addMethod"));
    calls_.push_back(std::string("method ") + method->getName());
}

void COSClassDescription::addProperty(COSPropInfo* property) {
    properties_.emplace_back(givenOnce(property, properties_, "addProperty"));
    calls_.push_back(std::string("property ") + property->getName());
}

void COSClassDescription::declareMethod(COSInterned const& name, int first, int second) {
    declared_.push_back({name, false, first, second});
    calls_.push_back("declare " + name.str());
}

void COSClassDescription::declareStaticMethod(COSInterned const& name, int first, int second) {
    declared_.push_back({name, true, first, second});
    calls_.push_back("declareStatic " + name.str());
}

void COSClassDescription::addEnumerationValue(COSEnumInfo* value) {
    values_.emplace_back(givenOnce(value, values_, "addEnumerationValue"));
    calls_.push_back(std::string("value ") + value->getName());
}

COSMethodInfo* COSClassDescription::findMethod(std::string_view name) const {
    for (auto const& m : methods_)
        if (name == m->getName())
            return m.get();
    return nullptr;
}

COSPropInfo* COSClassDescription::findProperty(std::string_view name) const {
    for (auto const& p : properties_)
        if (name == p->getName())
            return p.get();
    return nullptr;
}

COSClassDescription::Declared const* COSClassDescription::findDeclared(std::string_view name) const {
    for (auto const& d : declared_)
        if (name == d.name.c_str())
            return &d;
    return nullptr;
}

COSPackage* COSPackage::getPackage(COSInterned const& fullName) {
    State& s = state();
    auto it = s.packages.find(fullName.str());
    bool const found = it != s.packages.end();
    logCall("getPackage " + fullName.str() + (found ? "" : ": missing"));
    return found ? it->second.package : nullptr;
}

void COSPackage::addPackage(COSPackageInfo* info) {
    std::string const name = given(info, "addPackage")->getName();
    logCall("addPackage " + name);
    attach(name, info);
}

void COSPackage::addSubPackage(COSPackageInfo* info) {
    std::string const name = fullName_.str() + "." + given(info, "addSubPackage")->getName();
    logCall("addSubPackage " + name);
    attach(name, info);
}

void COSPackage::addClass(COSClassInfo* record, int flags) {
    std::string const name = given(record, "addClass")->getClassName();
    logCall("addClass " + name + " " + std::to_string(flags));
    State& s = state();
    ClassEntry& entry = newEntry(s, name, record->isHandle());
    if (entry.record.get() == record)
        return; // the same record again: owned once
    if (entry.record != nullptr)
        s.retiredRecords.push_back(std::move(entry.record));
    if (entry.described)
        s.retiredDescriptions.push_back(std::move(entry.description));
    entry.record.reset(record);
    if (entry.description == nullptr)
        entry.description = std::make_unique<COSClassDescription>(entry.cls->getName());
    entry.described = false;
    entry.builtin.clear();
    ClassAccess::set(*entry.cls, record, entry.description.get(), record->isHandle());
}

COSClass* COSClass::getClass(COSInterned const& name, void const*) {
    logCall("getClass " + name.str());
    COSClass* cls = lookUpClass(name.str());
    if (cls == nullptr)
        logCall("getClass " + name.str() + ": unknown");
    return cls;
}

bool COSClass::isAbstract() const { return record_ != nullptr && record_->isAbstract(); }

bool COSClass::isSubclassOf(COSInterned const& base) const {
    if (base.isNull())
        return false;
    // Depth first; a class already seen is not followed again (a cycle answers false).
    std::set<std::string> seen;
    std::vector<COSClass const*> pending{this};
    while (!pending.empty()) {
        COSClass const* cls = pending.back();
        pending.pop_back();
        if (cls->name_ == base)
            return true;
        if (!seen.insert(cls->name_.str()).second)
            continue;
        auto const& supers = cls->getDescription().getSuperclasses();
        for (auto it = supers.rbegin(); it != supers.rend(); ++it)
            if (COSClass* super = lookUpClass(it->name.str()))
                pending.push_back(super);
            else if (it->name == base)
                return true;
    }
    return false;
}

COSTypeConversion* COSTypeRepository::getConversion(char const* from, char const* to) {
    auto& conversions = state().conversions;
    auto it = conversions.find({from ? from : "", to ? to : ""});
    return it == conversions.end() ? nullptr : it->second.get();
}

void COSTypeRepository::addConversion(char const* from, char const* to, COSTypeConversion* conversion) {
    state().conversions[{from ? from : "", to ? to : ""}].reset(given(conversion, "addConversion"));
}

COSTypeConversion* COSTypeRepository::removeConversion(char const* from, char const* to) {
    auto& conversions = state().conversions;
    auto it = conversions.find({from ? from : "", to ? to : ""});
    if (it == conversions.end())
        return nullptr;
    COSTypeConversion* conversion = it->second.release();
    conversions.erase(it);
    return conversion;
}

} // namespace zcos

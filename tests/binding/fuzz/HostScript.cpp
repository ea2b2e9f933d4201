/*
 * Runs a byte string as a script of calls against a simulated host and checks the analysis
 * library's rules after each one. A Reader turns the bytes into operations and operands, where
 * every byte string is a valid script, and a Session holds the host, the specification, two
 * analysis models and a pool of host objects the operands pick from. Session::run snapshots the
 * models, has step() make one call, demands that a refused call changed nothing, and walks the
 * models for broken links. runScript surrounds this with a warm-up and a count of what is left
 * alive, so the warm-up has to come first. ScriptWriter produces the same bytes from names, using
 * the tables that decode them, so the order and size of each table are part of the script format.
 */
#include "HostScript.hpp"

#include "corvane/analysis/ArchitectureInstance.hpp"
#include "corvane/analysis/ConnectorInstance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/NodeInstance.hpp"
#include "corvane/analysis/PortInstance.hpp"
#include "corvane/analysis/PropertySetMapping.hpp"
#include "corvane/analysis/PropertySetValue.hpp"
#include "corvane/analysis/PropertyValue.hpp"
#include "corvane/analysis/ValueSet.hpp"
#include "corvane/analysis/zi/ComputationSemantics.hpp"
#include "corvane/analysis/zi/Package.hpp"
#include "corvane/analysis/zi/PropertyAdapters.hpp"

#include <corvane/architecture/model/design/Architecture.hpp>
#include <corvane/architecture/model/design/ArchitecturePort.hpp>
#include <corvane/architecture/model/design/Component.hpp>
#include <corvane/architecture/model/design/ComponentPort.hpp>
#include <corvane/architecture/model/design/Connector.hpp>
#include <corvane/architecture/model/design/VariantComponent.hpp>
#include <corvane/internal/NamedElement.hpp>
#include <corvane/property/PropertyDefinition.hpp>
#include <corvane/property/PropertySet.hpp>
#include <corvane/property/PropertySetUsage.hpp>
#include <corvane/property/PropertyUsage.hpp>
#include <corvane/services/proxy/ProxyErrors.hpp>
#include <corvane/standin/Sibling.hpp>
#include <corvane/standin/SpecFixture.hpp>
#include <qm/zero/Errors.hpp>
#include <om/om.hpp>
#include <qm/zero/Model.hpp>
#include <qm/zero/ValueTemplates.hpp>
#include <qm/zero/zi/FrameworkClasses.hpp>
#include <qm/zero/zi/MetaMarshalerRegistry.hpp>
#include <qm/zero/zi/ValueMarshaler.hpp>
#include <qm/zero/zi/testing/Elements.hpp>
#include <zcos/Interned.hpp>
#include <zemlo/HostCallError.hpp>
#include <zemlo/fakehost/FakeHost.hpp>
#include <zemlo/test/Host.hpp>
#include <zx/zx.hpp>
#include <ustring/ustring.hpp>
#include <qm/zero/AbstractPrimitiveCollection.hpp>
#include <qm/zero/ReferenceCollection.hpp>
#include <qm/zero/internal/ValueSupport.hpp>

#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>
#include <typeinfo>

namespace hostfuzz {
namespace {

using namespace corvane::analysis;
namespace design = corvane::architecture::model::design;
namespace property = corvane::property;
using zemlo::test::Host;
using zemlo::test::HostValue;
using zemlo::test::HostValues;

// --- the tables ---

enum Op : std::uint8_t {
    // The values are the first byte of each call in a script, taken modulo OP_COUNT: byte 21 gives
    // 21 % 12 = 9, SPEC. Inserting an entry, or adding one at the end, changes what existing
    // scripts do. MODEL has no case label in step(), which handles it as the default.
    CONSTRUCT,
    CALL,
    STATIC,
    GET,
    SET,
    DROP,
    DESTROY,
    RENAME,
    MARSHAL,
    SPEC,
    MODEL,
    SESSION,
    OP_COUNT
};
enum Kind : std::uint8_t {
    // The first byte of each value, modulo KIND_COUNT. EMPTY has to stay 0: a Reader past its end
    // gives zeros, so a value cut off by the end of the script becomes an empty matrix instead of
    // reading further operands.
    EMPTY,
    DOUBLE,
    LOGICAL,
    TEXT,
    UINT8,
    INT32,
    INT64,
    CELL,
    STRUCT,
    POOL,
    EMPTY_OBJECT,
    VALUE_OBJECT,
    KIND_COUNT
};

// A CALL whose self byte is 240 or more is followed by a whole value to call on; a lower byte
// picks from the pool.
constexpr std::uint8_t SELF_IS_VALUE = 0xF0;
// Splits the first byte of a text into three ranges: 0 to 127 picks from the texts table, 128 to
// 191 names a pool object whose UUID is the text, and 192 up carries UTF-16 units in the script
// itself. The table can therefore have at most 128 entries that are reachable.
constexpr std::uint8_t UUID_TEXTS = 0x80;
constexpr std::uint8_t RAW_TEXT = 0xC0;
// Once the pool is this full, keep() overwrites slots. It has to stay below SELF_IS_VALUE, so that
// each slot can be named by a self byte, and at or below 64 so that uuidOf() can name each one.
constexpr std::size_t POOL_SIZE = 48;
// The number of cases in edit(), its default among them as number 14, which warmUp() asks for by
// that number.
constexpr std::uint8_t SPEC_EDITS = 15;
constexpr std::uint8_t SESSION_OPERATIONS = 13;
constexpr char const* MAKE_REPORT = "corvane.internal.analysis.AnalysisService.makeReport";

std::string analysis(char const* name) { return std::string("corvane.internal.analysis.") + name; }

// Built on first use, so the metaclass lookups run when a session or a writer needs them and not
// during static initialisation. The position is the script's class operand: with 24 names, byte 30
// gives 30 % 24 = 6, NodeInstance. The tables are indexed by one byte, so none can use more than
// 256 entries.
std::vector<std::string> const& classes() {
    static std::vector<std::string> const names = [] {
        std::vector<std::string> n;
        for (char const* c : {"AnalysisPropertyDefinition", "ArchitectureInstance", "ConnectorInstance", "Instance",
                              "InstanceModel", "ModelValueSet", "NodeInstance", "PortInstance", "PropertySetMapping",
                              "PropertySetValue", "PropertyValue", "ValueSet", "ComputationSemantics"})
            n.push_back(analysis(c));
        n.insert(n.end(), {"qm.zero.Model", "qm.zero.ModelElement", "qm.zero.meta.Class", "qm.zero.Map",
                           std::string(zi::EnumHostClass<corvane::architecture::model::core::PortAction>::name),
                           "string", "int32", "double"});
        // These names come from the metaclasses, so the table follows whatever host class name the
        // sibling library gives them.
        n.push_back(design::Component::metaClass()->getHostClassName());
        n.push_back(design::Architecture::metaClass()->getHostClassName());
        n.push_back(property::PropertyDefinition::metaClass()->getHostClassName());
        return n;
    }();
    return names;
}

// Instance methods of every class (native, createInto, function-bodied, a few only declared) and
// names no class has.
std::vector<std::string> const methods = {
    "addInstanceForSpecification", "createListener", "startListener", "stopListener", "addInstanceToMap",
    "deleteInstance", "getCachedValue", "hasValue", "getName", "setName", "destroyCachedWrapper",
    "releaseCachedWrapper", "getArchitecture", "createIntoSpecificationProxy", "createIntoArchitectureProxy",
    "createIntoPropertyUsageProxy", "createIntoInstances", "createIntoModelValueSets", "createIntoMapping",
    "createIntoPropertyValues", "createIntoValues", "StaticMetaClass", "getValue", "getLiteral",
    "getPublicIdentifier", "populate", "changeName", "delete", "make", "NodeInstance", "noSuchMethod"};

// Combined with any class of the table, so most pairs name a static method the class may not have;
// the host's refusal of such a call is an accepted outcome.
std::vector<std::string> const staticMethods = {"make", "StaticMetaClass", "newArchitectureInstance",
                                                "createFromUsage", "getValue"};

std::vector<std::string> const properties = {
    "analysisCount", "analysisFunctionName", "direction", "arguments", "root", "specificationProxy",
    "specification", "source", "dest", "parent", "current", "instanceModel", "propertyValues", "sourceInstances",
    "immediateUpdate", "isStrict", "normalizeUnits", "p_Name", "cachedWrapper", "instances", "modelValueSets",
    "mapping", "valueSets", "architectureProxy", "connectors", "ports", "children", "Action", "outgoing",
    "incoming", "usages", "values", "readOnly", "isDirty", "cachedValue", "value", "units", "propertyUsageProxy",
    "definition", "dimensions", "usage", "parentSet", "parentSetUUID", "instance", "semantics", "p_ExternalUID",
    "listener", "noSuchProperty"};

// Struct field names: the properties, and names a host refuses or no class has.
std::vector<std::string> const& fieldNames() {
    // The properties come first, so a field name that is also a property has the same index in
    // both tables. The extra names come after them for that reason.
    static std::vector<std::string> const names = [] {
        std::vector<std::string> n = properties;
        n.insert(n.end(), {"", "1st", "a b", "uuid", "name"});
        return n;
    }();
    return names;
}

// Holds the names the session's specification is built with, so that scripts can ask for them,
// next to texts that are nearly right: a UUID in both letter cases, in braces and malformed, and a
// lone surrogate, which is not valid UTF-16. With 28 entries, byte 29 picks index 1, "Top".
std::vector<std::u16string> const texts = {
    u"", u"Top", u"Sub", u"C1", u"C2", u"in", u"out", u"link", u"Physical", u"mass", u"Physical.mass",
    u"Physical.power", u"a.b.c", u".", u"DEPENDENT", u"INDEPENDENT", u"SOMETIMES", u"k1", u"kg",
    u"0123abcd-4567-89ef-0123-456789abcdef", u"0123ABCD-4567-89EF-0123-456789ABCDEF",
    u"00000000-0000-0000-0000-000000000000", u"not-a-uuid", u"{0123abcd-4567-89ef-0123-456789abcdef}",
    u"corvane.internal.analysis.NodeInstance", u"\u00e9t\u00e9", u"\xd800", u"12.5"};

// Chosen around the limits of the integer types: 256 is past an unsigned byte, 2147483648 is one
// past the 32-bit maximum, and 9.3e18 is past the 64-bit one. 9007199254740993 has no double of
// its own and is stored as 9007199254740992. NaN equals nothing, itself included, so indexIn()
// cannot find it and only raw bytes reach it.
std::vector<double> const numbers = {0,     1,           -1,          2,           3,        0.5,       -0.5,
                                     7,     255,         256,         300,         65535,    -129,      36,
                                     2147483647.0,       2147483648.0, -2147483649.0, 9007199254740993.0,
                                     9.3e18, -9.3e18,    1e300,       -1e300,      1e-300,
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::quiet_NaN(), 12, 12.5};

// Shared by the 32-bit and 64-bit kinds. The 32-bit kinds keep the low half of an entry: the
// 64-bit maximum becomes -1, and 2 to the 40th becomes 0.
std::vector<std::int64_t> const integers = {0,
                                            1,
                                            -1,
                                            2,
                                            7,
                                            127,
                                            128,
                                            255,
                                            256,
                                            36,
                                            std::numeric_limits<std::int32_t>::max(),
                                            std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int64_t>::max(),
                                            std::numeric_limits<std::int64_t>::min(),
                                            std::int64_t(1) << 40};

// The refusals of the framework and of the sibling libraries: their own runtime error classes.
// A bare std::runtime_error, or any other, is an internal failure let through.
bool isPlatformRefusal(std::string const& nativeType) {
    // Compared by the exact type name. A class derived from one of these has another name and
    // counts as a fault until it is listed here.
    static std::set<std::string> const refusals = {
        typeid(qm::zero::StandinError).name(),          typeid(qm::zero::IncompatibleModelError).name(),
        typeid(qm::zero::CircularContainmentError).name(), typeid(qm::zero::TransactionAborted).name(),
        typeid(qm::zero::DuplicateUuidError).name(),    typeid(qm::zero::NoTransactionError).name(),
        typeid(corvane::services::proxy::ProxyServiceError).name(), typeid(corvane::standin::SiblingError).name()};
    return refusals.count(nativeType) != 0;
}

// A host error that stands for a fault of the native side rather than a refusal of the call:
// anything but a message exception of the system, a host error or a platform library's refusal
// (the proxy services refuse a proxy whose target is gone with a logic error of their own); a
// message without identifier; a null array handed to the host.
bool isFault(zemlo::HostCallError const& error) {
    using zemlo::NativeException;
    // Decides what step() does with a host error: true makes the script's finding, false makes it
    // a refusal, which run() accepts provided no model changed.
    switch (error.native()) {
    case NativeException::NONE:
        return error.id() == "Zemlo:native:UnexpectedError" || error.id() == "Zemlo:array:NullArray";
    case NativeException::RUNTIME_ERROR:
        return !isPlatformRefusal(error.nativeType());
    case NativeException::LOGIC_ERROR:
        return error.nativeType() != typeid(corvane::services::proxy::UnresolvedProxyError).name();
    // Any other kind of native exception is a fault, so a kind added to the enumeration later is
    // reported rather than silently accepted.
    default:
        return true;
    }
}

// The writer's inverse of the modulo lookups in step() and value(). It returns the first equal
// entry, and throws std::invalid_argument for a value that is not there, so a script cannot be
// written with an operand the reader would take for something else.
template <class T>
std::size_t indexIn(std::vector<T> const& table, T const& value, char const* what) {
    auto const found = std::find(table.begin(), table.end(), value);
    if (found == table.end())
        throw std::invalid_argument(std::string("not in the ") + what + " table");
    return static_cast<std::size_t>(found - table.begin());
}

// --- the rules' bracket ---

void (*enterRules)() = nullptr;
// Both hooks stay null until setRuleBracket() is called, and RuleScope then only counts its depth.
void (*leaveRules)() = nullptr;

// Marks the stretch in which the checks themselves walk the models. Scopes nest: run() opens one
// and calls states(), which opens another, yet the hooks run once on the way in and once on the
// way out. Being a destructor, the closing half also runs on an early return or an exception.
class RuleScope {
public:
    RuleScope() {
        // The depth is raised whether or not a hook is set, so it stays balanced with the
        // destructor.
        if (depth_++ == 0 && enterRules != nullptr)
            enterRules();
    }
    ~RuleScope() {
        if (--depth_ == 0 && leaveRules != nullptr)
            leaveRules();
    }
    RuleScope(RuleScope const&) = delete;
    RuleScope& operator=(RuleScope const&) = delete;

private:
    // One counter for the whole process, without a lock: scopes have to open and close on a single
    // thread.
    static inline int depth_ = 0;
};

// --- reading bytes ---

class Reader {
public:
    // Keeps the pointer only; the caller's bytes have to outlive the reader.
    Reader(std::uint8_t const* data, std::size_t size) : data_(data), size_(size) {}
    // Past the end each byte reads as 0, so a script can stop anywhere. A script of the one byte 3
    // is a complete GET: object 0, property 0, that is "analysisCount" of the analysis model.
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Does not advance. run() uses it to learn the next operation before step() reads the same
    // byte.
    std::uint8_t peek() const { return at_ < size_ ? data_[at_] : 0; }
    bool atEnd() const noexcept { return at_ >= size_; }

private:
    std::uint8_t const* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Decodes a matrix size from one byte. Unless the two low bits are both set the size is 1 by 1, so
// that most bytes give scalars. Otherwise bits 2 to 4 give the rows and bits 5 to 7 the columns,
// each modulo 5: 71 is 3 + (1 << 2) + (2 << 5) and gives 1 by 2, while 3 gives 0 by 0. The largest
// is 4 by 4.
std::pair<std::size_t, std::size_t> dims(std::uint8_t d) {
    if ((d & 3) != 3)
        return {1, 1};
    // The modulo folds 5, 6 and 7 back to 0, 1 and 2.
    return {((d >> 2) & 7u) % 5u, (d >> 5) % 5u};
}

// --- the session: a fresh host, the specification and the analysis models ---

class Session {
public:
    Session();
    ~Session();
    // Not copyable: the report functions installed by reportBody() hold a pointer to this session.
    Session(Session const&) = delete;
    Session& operator=(Session const&) = delete;

    // Reads calls until the bytes or MAX_CALLS run out, and stops at the first broken rule, which
    // it leaves in the report.
    void run(Reader& in, Report& report);
    // Makes what lives for the whole process once made: the sibling metamodels, the variant's
    // class among them.
    void warmUp() { edit(14, 0); }
    // Drops every host object and closes every model.
    void tearDown();

private:
    // One call; its results join the pool. Answers the host error's id, "" on success, and "!"
    // with what was raised or broken for a fault.
    std::string step(Reader& in, std::string& what);
    // The node count is passed by reference through nested cells and structs, so the limit holds
    // for one whole value and not for each level.
    HostValue value(Reader& in, int depth, std::size_t& nodes);
    HostValues values(Reader& in, std::size_t count);
    // Any byte is a valid index because of the modulo, which needs a pool that is not empty; the
    // constructor fills it before the first call. The reference is good only until keep() next
    // adds or replaces an entry.
    HostValue const& pooled(std::uint8_t b) const { return pool_[b % pool_.size()]; }
    void keep(HostValue const& result);
    void keepAll(HostValues const& results);
    std::u16string text(Reader& in);
    std::u16string uuidText(HostValue const& object) const;
    // The element behind an object of the pool, or null (models, collections, values, released).
    qm::zero::ModelElement::Impl* elementOf(HostValue const& object) const;
    // True for an element of one of the four models of this session. Null gives false, so a failed
    // lookup or cast can be passed in as it is.
    bool inSession(qm::zero::ModelElement::Impl const* element) const;
    std::string marshal(std::uint8_t operation, HostValue const& input);
    void edit(std::uint8_t which, std::uint8_t operand);
    // Answers a broken rule, "" when none.
    std::string session(std::uint8_t which);
    std::string readBack(HostValue const& object, std::string const& property, HostValue const& written);
    // The analysis models' states, and the specification's (the host's calls reach it only
    // through edits of it).
    std::vector<ModelState> states(bool withSpecification) const;
    // What the makeReport function of the host does when a listener reports.
    void reportBody(std::uint8_t which);
    // Undoes every change of the analysis model; answers a broken rule.
    std::string undoAll();
    // Picks by modulo and gives a null handle when the list is empty. That handle is static so
    // that the reference returned stays valid; callers test the result with alive(), which covers
    // both the null and the destroyed element.
    template <class T>
    T const& pick(std::vector<T> const& from, std::uint8_t b) const {
        static T const none;
        return from.empty() ? none : from[b % from.size()];
    }
    // Wraps a specification element as a host object and puts it in the pool, so that later calls
    // of the script can use what an edit made.
    template <class T>
    void pool(T const& element) {
        keep(qm::zero::zi::testing::hold(element));
    }

    // Declared first and so destroyed last: the pool's host values and the models below it go
    // while the host still exists.
    Host host_;
    corvane::standin::SpecFixture spec_;
    qm::zero::Model analysis_ = qm::zero::Model::create(u"analysis");
    qm::zero::Model second_ = qm::zero::Model::create(u"second");
    design::Architecture top_;
    design::Architecture sub_;
    design::Architecture alternate_;
    design::Component c1_;
    design::Component c2_;
    property::PropertySet set_;
    property::PropertySetUsage physical_;
    // The specification's elements the edits pick from: those of the start and those made since.
    std::vector<design::Component> components_;
    std::vector<design::ComponentPort> ports_;
    std::vector<design::Connector> connectors_;
    // Null until edit 14 first runs; that is how the edit knows whether to make the variant or to
    // rename its alternatives.
    design::VariantComponent variant_;
    std::vector<design::Component> alternatives_;
    std::vector<HostValue> pool_;
    // The slot keep() overwrites next once the pool is full. It moves from FIXED_COUNT to
    // POOL_SIZE - 1 and starts over, leaving the slots below FIXED_COUNT as they were.
    std::size_t next_ = ScriptWriter::FIXED_COUNT;
    // The state at the end of the constructor and the undo depth that belongs to it. undoAll()
    // undoes down to that depth and expects exactly this state.
    ModelState start_;
    std::size_t startDepth_ = 0;
    // A transaction of the analysis model around several calls, and the state it started from.
    qm::zero::Transaction group_;
    // Taken just before the group begins, and compared after a rollback or an aborted commit.
    ModelState groupStart_;
    // Undoing all of the analysis model is its own business only while no change linked it to the
    // second model.
    bool secondUsed_ = false;
};

Session::Session() {
    // The framework's package is registered before the library's load hook runs.
    qm::zero::zi::registerFrameworkPackage();
    // Loaded through the library's own hook. The host sets packages up per session: a fresh host
    // per script, and the hook sets the package up on every load.
    host_.setUSM(true);
    ZLInitialize_corvane_analysis_model();
    std::set<std::string> defined;
    for (qm::zero::meta::Class const& cls :
         {design::Architecture::metaClass(), design::Component::metaClass(), design::VariantComponent::metaClass(),
          design::ComponentPort::metaClass(),
          design::Connector::metaClass(), design::ArchitecturePort::metaClass(),
          property::PropertySetUsage::metaClass(), property::PropertyUsage::metaClass(),
          property::PropertyDefinition::metaClass(), corvane::services::proxy::ProxySource::metaClass()})
        qm::zero::zi::testing::defineElementClassChain(cls, defined);
    for (qm::zero::meta::Class const& cls : {Instance::metaClass(), InstanceModel::metaClass(),
                                             AnalysisPropertyDefinition::metaClass(), PropertySetValue::metaClass()})
        for (qm::zero::meta::Class const& super : cls->getSuperclasses())
            qm::zero::zi::testing::defineElementClassChain(super, defined);
    // The host class behind an enumeration of a sibling library is based on int32, the same
    // underlying type value() gives it when it makes a VALUE_OBJECT.
    host_.defineValueClass(zi::EnumHostClass<corvane::architecture::model::core::PortAction>::name, "int32");
    // A handle object's "delete" ends the host object (what replacing a cached wrapper calls).
    host_.defineHostMethod("qm.zero.ModelElement", "delete", [](std::vector<zxArray_tag*> const& ins) {
        zemlo::fakehost::drop(ins.at(0));
        return HostValues{};
    });
    // Set up only after the host classes that the analysis classes derive from or name have been
    // defined above.
    host_.initializePackage("corvane.internal.analysis");

    // The starting specification: Top holds C1, whose architecture is Sub, and C2; a connector
    // runs from C2's port "out" to C1's port "in"; the property set Physical is applied to C1 with
    // a mass of 12.5 kg. Sub and Alt live in the library model, so C1's link to Sub crosses from
    // one model into another.
    design::Architecture const top = top_ = spec_.architecture(u"Top");
    design::Architecture const sub = sub_ = spec_.architecture(u"Sub", spec_.lib());
    alternate_ = spec_.architecture(u"Alt", spec_.lib());
    design::ArchitecturePort const subIn = spec_.architecturePort(sub, u"in");
    c1_ = spec_.component(top, u"C1", sub);
    c2_ = spec_.component(top, u"C2");
    design::ComponentPort const in = spec_.componentPort(c1_, u"in", subIn);
    design::ComponentPort const out = spec_.componentPort(c2_, u"out");
    design::Connector const link = spec_.connector(top, u"link", out, in);
    property::PropertySet const set = set_ = spec_.propertySet(u"Physical", {u"mass", u"power"});
    physical_ = spec_.apply(c1_, set);
    // The lists start with the elements made here, in this order, since the edits pick from them
    // by number: component 0 is C1, port 0 is "in" and port 1 is "out".
    components_ = {c1_, c2_};
    ports_ = {in, out};
    connectors_ = {link};
    property::PropertyUsage const mass = spec_.usage(physical_, u"mass");
    spec_.setValue(c1_, physical_, u"mass", Host::dbl(12.5).get(), u"kg");

    namespace testing = qm::zero::zi::testing;
    // The order is the numbering scripts use: 0 is the analysis model, 1 the second model, 2 Top,
    // 4 C1, 12 the first property definition. Thirteen objects are put in, and keep() overwrites
    // from FIXED_COUNT on, so a change here has to go together with that constant.
    pool_.push_back(testing::holdModel(analysis_));
    pool_.push_back(testing::holdModel(second_));
    pool_.push_back(testing::hold(top));
    pool_.push_back(testing::hold(sub));
    pool_.push_back(testing::hold(c1_));
    pool_.push_back(testing::hold(c2_));
    pool_.push_back(testing::hold(in));
    pool_.push_back(testing::hold(out));
    pool_.push_back(testing::hold(link));
    pool_.push_back(testing::hold(subIn));
    pool_.push_back(testing::hold(physical_));
    pool_.push_back(testing::hold(mass));
    pool_.push_back(testing::hold(set->getDefinitions().at(0)));
    // A report function that does nothing, in place until a script's session operation swaps it
    // for another.
    host_.onFunction(MAKE_REPORT, [](std::vector<zxArray_tag*> const&) { return HostValues{}; });
    // Last on purpose: anything the setup did to the analysis model belongs to the start and is
    // not undone by undoAll().
    start_ = stateOf(analysis_);
    startDepth_ = analysis_->getUndoDepth();
}

// Repeats the teardown for a session that ends through an exception. After an explicit tearDown()
// this second run finds nothing left to do.
Session::~Session() { tearDown(); }

void Session::tearDown() {
    // An open group is rolled back first, so that no transaction is open when its model is closed
    // below.
    if (group_.isActive())
        group_.rollBack();
    // The host objects go before the handles and before the models are closed, so they are
    // released while their elements' models are still open.
    pool_.clear();
    top_ = sub_ = alternate_ = design::Architecture();
    c1_ = c2_ = design::Component();
    set_ = property::PropertySet();
    physical_ = property::PropertySetUsage();
    components_.clear();
    ports_.clear();
    connectors_.clear();
    variant_ = design::VariantComponent();
    alternatives_.clear();
    // A script may already have closed either model, through session operation 7 or model
    // operation 2, hence the test.
    for (qm::zero::Model* model : {&analysis_, &second_})
        if (*model && (*model)->isAlive())
            (*model)->close();
}

// Only objects join the pool; numbers, texts and empty results are dropped, because a later call
// can make those from its own bytes. The same object may be kept more than once and then has
// several numbers.
void Session::keep(HostValue const& result) {
    if (!result || zxGetClassID(result.get()) != zxOBJECT_CLASS)
        return;
    if (pool_.size() < POOL_SIZE) {
        pool_.push_back(result);
        return;
    }
    pool_[next_] = result;
    // With 48 slots, the step after slot 47 goes back to FIXED_COUNT, not to 0.
    next_ = next_ + 1 < POOL_SIZE ? next_ + 1 : std::size_t{ScriptWriter::FIXED_COUNT};
}

void Session::keepAll(HostValues const& results) {
    for (HostValue const& r : results)
        keep(r);
}

// Finds the native element by the host class name. The native pointer comes as an untyped one and
// the cast at the end checks nothing, so the classes whose native side is not an element have to
// be excluded by name first.
qm::zero::ModelElement::Impl* Session::elementOf(HostValue const& object) const {
    if (!object || zxGetClassID(object.get()) != zxOBJECT_CLASS)
        return nullptr;
    std::string const cls = zxGetClassName(object.get());
    // A further handle class whose native side is no element has to be added here, or its pointer
    // would be used as an element.
    static std::set<std::string> const notElements = {
        "qm.zero.Model", "qm.zero.Set", "qm.zero.Sequence", "qm.zero.Map", "qm.zero.Multimap",
        "qm.zero.PrimitiveSet", "qm.zero.PrimitiveSequence", "qm.zero.PrimitiveAssociativeCollection"};
    if (notElements.count(cls) != 0)
        return nullptr;
    // The result may be an element that has been destroyed, or null for an object already
    // released; callers check for both.
    return static_cast<qm::zero::ModelElement::Impl*>(host_.nativeOf(object));
}

bool Session::inSession(qm::zero::ModelElement::Impl const* element) const {
    if (element == nullptr)
        return false;
    // Compared by the identity of the model's implementation, which costs no handle and needs no
    // lookup in the models.
    qm::zero::Model::Impl const* model = element->getModelImpl();
    return model == analysis_.getImpl() || model == second_.getImpl() || model == spec_.spec().getImpl() ||
           model == spec_.lib().getImpl();
}

std::u16string Session::uuidText(HostValue const& object) const {
    // Stays empty when the object has neither an element nor a model behind it. A UUID's text is
    // plain ASCII, so copying it byte by byte into 16-bit units is exact.
    std::string text;
    if (qm::zero::ModelElement::Impl const* element = elementOf(object))
        text = boost::uuids::to_string(element->getUUID());
    else if (object && zxGetClassName(object.get()) == std::string("qm.zero.Model") && host_.nativeOf(object))
        text = boost::uuids::to_string(static_cast<qm::zero::Model::Impl*>(host_.nativeOf(object))->getUUID());
    return std::u16string(text.begin(), text.end());
}

std::u16string Session::text(Reader& in) {
    std::uint8_t const t = in.byte();
    // The highest range is tested first, since a byte of 192 or more also satisfies the next test.
    if (t >= RAW_TEXT) {
        std::u16string raw;
        // The low four bits are the length, 0 to 15 units, at two bytes each. The bytes C1 00 D8
        // give the single unit D800.
        for (int i = 0; i < (t & 0xF); ++i) {
            // Read in a statement of its own: the operands of | may be evaluated in either order,
            // which would leave open which byte is the low one.
            std::uint8_t const low = in.byte();
            raw.push_back(static_cast<char16_t>(low | (in.byte() << 8)));
        }
        return raw;
    }
    if (t >= UUID_TEXTS)
        return uuidText(pooled(t - UUID_TEXTS));
    return texts[t % texts.size()];
}

// Fills a numeric matrix element by element from the bytes.
template <class T, class Fill>
HostValue numeric(Reader& in, zxClassID id, std::size_t& nodes, Fill fill) {
    // One byte for the size and then one byte for each element, so a 0-by-n matrix reads no more.
    // T has to be the element type of the class id, because the data is written through a T
    // pointer.
    auto const [m, n] = dims(in.byte());
    HostValue array(zxCreateNumericMatrix(m, n, id, zxREAL));
    // A matrix counts as one node whatever its size; dims() bounds it at 16 elements.
    ++nodes;
    auto* data = static_cast<T*>(zxGetData(array.get()));
    for (std::size_t i = 0; i < m * n; ++i)
        data[i] = fill(in.byte());
    return array;
}

// Builds one host value from the bytes, recursing for cells and structs. The depth limit bounds
// the recursion, and the node count bounds the breadth, which would otherwise grow as 16 to the
// power of the depth.
HostValue Session::value(Reader& in, int depth, std::size_t& nodes) {
    std::uint8_t kind = in.byte() % KIND_COUNT;
    // The kind byte is already consumed when a limit turns it into EMPTY. The bytes that would
    // have described the value are not skipped; they are read as whatever comes next.
    if (nodes >= MAX_NODES || (depth >= MAX_DEPTH && (kind == CELL || kind == STRUCT)))
        kind = EMPTY;
    try {
        switch (kind) {
        case DOUBLE:
            return numeric<double>(in, zxDOUBLE_CLASS, nodes, [](std::uint8_t b) { return numbers[b % numbers.size()]; });
        case LOGICAL:
            return numeric<std::uint8_t>(in, zxLOGICAL_CLASS, nodes, [](std::uint8_t b) { return b & 1; });
        case TEXT: {
            ++nodes;
            std::u16string const t = text(in);
            // The text is handed over as a pointer without a length, so a zero unit inside a raw
            // text ends it there.
            return HostValue(zxCreateString_UTF16(t.c_str()));
        }
        case UINT8:
            return numeric<std::uint8_t>(in, zxUINT8_CLASS, nodes, [](std::uint8_t b) { return b; });
        case INT32:
            return numeric<std::int32_t>(in, zxINT32_CLASS, nodes, [](std::uint8_t b) {
                return static_cast<std::int32_t>(static_cast<std::uint64_t>(integers[b % integers.size()]));
            });
        case INT64:
            return numeric<std::int64_t>(in, zxINT64_CLASS, nodes,
                                         [](std::uint8_t b) { return integers[b % integers.size()]; });
        case CELL: {
            auto const [m, n] = dims(in.byte());
            HostValue cell(zxCreateCellMatrix(m, n));
            ++nodes;
            // The cell takes over each item, so the item is released from its own holder as it
            // goes in.
            for (std::size_t i = 0; i < m * n; ++i)
                zxSetCell(cell.get(), i, value(in, depth + 1, nodes).release());
            return cell;
        }
        case STRUCT: {
            auto const [m, n] = dims(in.byte());
            // At most four fields. Their names are picked independently, so a name can occur
            // twice.
            int const k = in.byte() % 5;
            std::vector<std::string> names;
            for (int f = 0; f < k; ++f)
                names.push_back(fieldNames()[in.byte() % fieldNames().size()]);
            // Taken only once all the names are in place: adding a name may move the strings, and
            // pointers taken earlier would no longer be valid.
            std::vector<char const*> pointers;
            for (std::string const& name : names)
                pointers.push_back(name.c_str());
            // A refused field name raises here, before any field value is read. The catch below
            // gives an empty matrix, and the following bytes go to the next operand.
            HostValue array(zxCreateStructMatrix(m, n, k, pointers.data()));
            ++nodes;
            for (std::size_t i = 0; i < m * n; ++i)
                for (int f = 0; f < k; ++f) {
                    // Given up only after the set has returned; were the set to raise, this holder
                    // would still free the value.
                    HostValue field = value(in, depth + 1, nodes);
                    zxSetFieldByNumber(array.get(), i, f, field.get());
                    field.release();
                }
            return array;
        }
        case POOL:
            ++nodes;
            return pooled(in.byte());
        case EMPTY_OBJECT:
            ++nodes;
            return HostValue(omCreateZCOSEmpty(zcos::internal::makeInterned(classes()[in.byte() % classes().size()])));
        case VALUE_OBJECT: {
            std::uint8_t const which = in.byte() % 3;
            // The underlying matrix is counted here and then dropped, so that an object of this
            // kind adds one node and not two.
            std::size_t ignored = 0;
            if (which == 2) {
                ++nodes;
                std::u16string const t = text(in);
                return HostValue(omCreateBuiltinBasedArrayFromUnderlyingArray(
                    zcos::internal::makeInterned("string"), HostValue(zxCreateString_UTF16(t.c_str())).get()));
            }
            HostValue const underlying =
                numeric<std::int32_t>(in, zxINT32_CLASS, ignored, [](std::uint8_t b) {
                    return static_cast<std::int32_t>(static_cast<std::uint64_t>(integers[b % integers.size()]));
                });
            ++nodes;
            // Any integer of the table can stand under the enumeration class, including those that
            // are no member of it, since the object is made from the raw numbers directly.
            char const* cls = which == 0 ? zi::COMPUTATION_SEMANTICS_CLASS
                                         : zi::EnumHostClass<corvane::architecture::model::core::PortAction>::name;
            return HostValue(omCreateBuiltinBasedArrayFromUnderlyingArray(zcos::internal::makeInterned(cls), underlying.get()));
        }
        default:
            ++nodes;
            return HostValue(zxCreateNumericMatrix(0, 0, zxDOUBLE_CLASS, zxREAL));
        }
    } catch (zemlo::HostCallError const&) {
        // A value the host refuses to make (a field name it does not take): an empty one instead.
        return HostValue(zxCreateNumericMatrix(0, 0, zxDOUBLE_CLASS, zxREAL));
    }
}

HostValues Session::values(Reader& in, std::size_t count) {
    HostValues made;
    for (std::size_t i = 0; i < count; ++i) {
        // Each argument starts with a node count of its own, so a large first argument does not
        // starve the ones after it.
        std::size_t nodes = 0;
        made.push_back(value(in, 0, nodes));
    }
    return made;
}

// --- the enumeration's marshaler ---

qm::zero::zi::ValueMarshaler& semanticsMarshaler() {
    // Looked up on each call and not kept, so that a marshaler registered again when session
    // operation 0 reloads the library is the one used. A missing marshaler raises a
    // std::logic_error, which isFault() does not take for a refusal.
    qm::zero::zi::ValueMarshaler* found = qm::zero::zi::MetaMarshalerRegistry::getInstance().getTypeMarshaler(
        qm::zero::meta::Type(zi::computationSemanticsEnum()));
    if (found == nullptr)
        throw std::logic_error("the enumeration has no marshaler");
    return *found;
}

// Reduces a value to the numbers of its enumeration members so that two values can be compared:
// none for no value, one for a single value, and the members in order for a collection.
std::vector<int> contents(qm::zero::Value const& value) {
    std::vector<int> integers;
    if (value.getKind() == qm::zero::ValueMeta::SINGLE)
        integers.push_back(static_cast<int>(value.getValue<ComputationSemantics>()));
    else if (value.getKind() != qm::zero::ValueMeta::NO_VALUE)
        for (qm::zero::Value const& v : value.extract())
            integers.push_back(static_cast<int>(v.getValue<ComputationSemantics>()));
    return integers;
}

std::vector<int> contents(std::vector<qm::zero::Value> const& values) {
    std::vector<int> integers;
    for (qm::zero::Value const& v : values)
        integers.push_back(v.getKind() == qm::zero::ValueMeta::NO_VALUE ? 0 : static_cast<int>(v.getValue<ComputationSemantics>()));
    // A missing value is written as 0 and not left out, so that the positions and the length of
    // the two lists still line up.
    return integers;
}

// Answers a broken round trip ("" when none); failures of the conversions leave as exceptions.
std::string Session::marshal(std::uint8_t operation, HostValue const& input) {
    qm::zero::zi::ValueMarshaler const& marshaler = semanticsMarshaler();
    // Each round trip starts from the value the first conversion gave, not from the input: the
    // input may be converted, but what came out has to survive the way to the host and back.
    switch (operation % 5) {
    case 0: {
        qm::zero::Value const value = marshaler.zxArrayToValue(input.get());
        HostValue const back(marshaler.valueToZxArray(value));
        if (contents(marshaler.zxArrayToValue(back.get())) != contents(value))
            return "a single value does not read back as itself";
        return {};
    }
    case 1: {
        std::vector<qm::zero::Value> const values = marshaler.toValueVector(input.get());
        HostValue const back(marshaler.fromValueVector(values));
        if (contents(marshaler.toValueVector(back.get())) != contents(values))
            return "a vector of values does not read back as itself";
        return {};
    }
    case 2:
    case 3: {
        qm::zero::Value const value =
            operation % 5 == 2 ? marshaler.toSequenceValue(input.get()) : marshaler.toSetValue(input.get());
        HostValue const back(marshaler.toZxArray(value));
        // Reads back with the kind of the first value, so that a set is compared with a set and a
        // sequence with a sequence. The comparison also covers the order of the members.
        qm::zero::Value const again = marshaler.fromZxArray(back.get(), value.getKind());
        if (contents(again) != contents(value))
            return "a collection value does not read back as itself";
        return {};
    }
    default:
        // The answer does not matter here; the call only has to return or refuse without a fault.
        marshaler.isCorrectType(input.get());
        return {};
    }
}

// --- edits of the specification and of the models ---

// A change of the specification model in a transaction of its own.
template <class Change>
void specChange(qm::zero::Model const& spec, Change const& change) {
    // If the change raises, commit() is not reached and the exception leaves with the transaction
    // still uncommitted.
    qm::zero::Transaction transaction = spec->beginTransaction(false);
    change();
    transaction.commit();
}

// False for a null handle as well as for a destroyed element, so callers need no test of their
// own.
template <class H>
bool alive(H const& handle) {
    return handle && handle->isAlive();
}

// Makes one change of the specification, behind the analysis models' back as far as the host is
// concerned. An edit whose elements are gone does nothing and counts as a successful call.
void Session::edit(std::uint8_t which, std::uint8_t operand) {
    qm::zero::Model const& spec = spec_.spec();
    std::u16string const& name = texts[operand % texts.size()];
    // Two picks from one operand byte.
    std::uint8_t const low = operand & 0xF;
    // With operand 0x31 the low half is 1 and the high half 3: edit 8 then adds a port named
    // texts[3], "C1", to component 1, C2. Each half reaches only the first 16 entries of a list.
    std::uint8_t const high = operand >> 4;
    switch (which % SPEC_EDITS) {
    case 0:
    case 1: {
        design::Component const& component = which % SPEC_EDITS == 0 ? c1_ : c2_;
        if (alive(component))
            specChange(spec, [&] { component->setP_Name(name); });
        return;
    }
    case 2:
        if (alive(c1_) && alive(physical_))
            spec_.setValue(c1_, physical_, u"mass", Host::dbl(numbers[operand % numbers.size()]).get(), u"kg");
        return;
    case 3:
        if (alive(c2_))
            c2_->destroy();
        return;
    case 4:
        // Undo and redo are skipped while a transaction is open on the model.
        if (spec->canUndo() && !spec->isTransactionOpen())
            spec->undo();
        return;
    case 5:
        if (spec->canRedo() && !spec->isTransactionOpen())
            spec->redo();
        return;
    case 6:
        if (alive(top_)) {
            // The whole operand picks the name and its high half the architecture: 0x11 makes "k1"
            // with Sub, while an even high half makes a component without one.
            components_.push_back(spec_.component(top_, name, high % 2 == 0 ? design::Architecture() : sub_));
            pool(components_.back());
        }
        return;
    case 7:
        // Destroyed elements stay in the lists, so a pick can land on one; the alive() test turns
        // that into an edit that does nothing.
        if (design::Component const& component = pick(components_, operand); alive(component))
            component->destroy();
        return;
    case 8:
        if (design::Component const& component = pick(components_, low); alive(component)) {
            design::ArchitecturePort const none;
            ports_.push_back(spec_.componentPort(component, texts[high % texts.size()], none));
            pool(ports_.back());
        }
        return;
    case 9:
        if (design::ComponentPort const& port = pick(ports_, operand); alive(port))
            port->destroy();
        return;
    case 10: {
        // Source and destination are picked separately and may be the same port. Operand 0x10
        // gives port 0 as source, port 1 as destination and the name "ka".
        design::ComponentPort const& source = pick(ports_, low);
        design::ComponentPort const& dest = pick(ports_, high);
        if (alive(top_) && alive(source) && alive(dest)) {
            connectors_.push_back(spec_.connector(top_, u"k" + std::u16string(1, char16_t(u'a' + low)), source, dest));
            pool(connectors_.back());
        }
        return;
    }
    case 11:
        if (design::Connector const& connector = pick(connectors_, operand); alive(connector))
            connector->destroy();
        return;
    case 12:
        if (design::Component const& component = pick(components_, operand); alive(component) && alive(set_))
            pool(spec_.apply(component, set_));
        return;
    case 13:
        // Re-links the component to another architecture, or to none.
        if (design::Component const& component = pick(components_, low); alive(component)) {
            design::Architecture const& to = high % 3 == 0 ? sub_ : high % 3 == 1 ? alternate_ : design::Architecture();
            specChange(spec, [&] { component->setArchitecture(to); });
        }
        return;
    default:
        // A variant with two alternatives, made on first use; then its alternatives renamed.
        if (!variant_ && alive(top_)) {
            // Runs once in a session. The alternatives go into a list of their own, so the
            // component edits do not pick them; the first has no architecture and the second uses
            // Sub.
            variant_ = spec_.variantComponent(top_, u"V");
            alternatives_ = {spec_.alternative(variant_, u"A1"), spec_.alternative(variant_, u"A2", sub_)};
            pool(variant_);
            for (design::Component const& a : alternatives_)
                pool(a);
        } else if (design::Component const& alternative = pick(alternatives_, low); alive(alternative)) {
            specChange(spec, [&] { alternative->setP_Name(texts[high % texts.size()]); });
        }
        return;
    }
}

// --- the session's own operations ---

std::vector<ModelState> Session::states(bool withSpecification) const {
    // Taking the states is itself a walk of the models, so it has to stand inside the rules'
    // bracket.
    RuleScope const rules;
    std::vector<ModelState> all = {stateOf(analysis_), stateOf(second_)};
    // The position is the model's number in a finding: 0 analysis, 1 second, 2 specification, 3
    // library.
    if (withSpecification) {
        all.push_back(stateOf(spec_.spec()));
        all.push_back(stateOf(spec_.lib()));
    }
    return all;
}

void Session::reportBody(std::uint8_t which) {
    // The function installed here stays for all later calls of the script until another of these
    // operations replaces it. The last three variants change a model from inside the report, while
    // the call that caused it is still running.
    switch (which % 5) {
    case 0:
        host_.onFunction(MAKE_REPORT, [](std::vector<zxArray_tag*> const&) { return HostValues{}; });
        return;
    case 1:
        host_.failFunction(MAKE_REPORT, "Fuzz:report:Failed");
        return;
    case 2:
        // Destroys the architecture instance that reports.
        host_.onFunction(MAKE_REPORT, [this](std::vector<zxArray_tag*> const& ins) {
            // The first input is read as the text of the reporting instance's UUID. An instance
            // that is no longer in the model is not found, and nothing happens.
            std::u16string const text = Host::text(HostValue::copyOf(ins.at(0)));
            boost::uuids::uuid const uuid = boost::uuids::string_generator()(std::string(text.begin(), text.end()));
            if (qm::zero::ModelElement const owner = analysis_->findElement(uuid))
                owner->destroy();
            return HostValues{};
        });
        return;
    case 3:
        host_.onFunction(MAKE_REPORT, [this](std::vector<zxArray_tag*> const&) {
            if (spec_.spec()->canUndo())
                spec_.spec()->undo();
            return HostValues{};
        });
        return;
    default:
        host_.onFunction(MAKE_REPORT, [this](std::vector<zxArray_tag*> const&) {
            if (alive(c1_))
                specChange(spec_.spec(), [&] { c1_->setP_Name(c1_->getP_Name() + u"'"); });
            return HostValues{};
        });
        return;
    }
}

std::string Session::session(std::uint8_t which) {
    // The implementation pointer stays usable after the model is closed because analysis_ still
    // holds it; the cases below ask isAlive() first where that matters.
    qm::zero::Model::Impl* const model = analysis_.getImpl();
    switch (which % SESSION_OPERATIONS) {
    case 0:
        // Unloaded and loaded again through the library's hooks.
        ZLTerminate_corvane_analysis_model();
        ZLInitialize_corvane_analysis_model();
        return {};
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        // Operations 1 to 5 select report functions 0 to 4.
        reportBody(static_cast<std::uint8_t>(which % SESSION_OPERATIONS - 1));
        return {};
    case 6:
        // A toggle: the first use makes the model busy and the next one frees it, so a script can
        // put any calls between the two.
        if (model->getBusyCount() == 0)
            model->raiseBusyCount();
        else
            model->lowerBusyCount();
        return {};
    case 7:
        if (model->isAlive())
            model->close();
        return {};
    case 8:
        if (model->isAlive() && !model->isTransactionOpen()) {
            RuleScope const rules;
            // Taken before the transaction begins, since this is the state a rollback has to give
            // back.
            groupStart_ = stateOf(analysis_);
            group_ = model->beginTransaction(false);
        }
        return {};
    case 9:
        // Does nothing without an open group, which lets run() call this operation at the end of
        // every script.
        if (group_.isActive()) {
            group_.rollBack();
            // Closed inside the group, the model holds nothing to compare.
            if (!model->isAlive())
                return {};
            RuleScope const rules;
            if (std::string const changed = differenceOf(groupStart_, stateOf(analysis_)); !changed.empty())
                return "the calls rolled back left a change: " + changed;
        }
        return {};
    case 10:
        if (group_.isActive()) {
            try {
                // A commit that succeeds is not compared with anything, because its changes are
                // meant to stay. Only an abort has to restore the starting state; any other
                // exception goes on to the caller.
                group_.commit();
            } catch (qm::zero::TransactionAborted const&) {
                // A call refused inside the group dooms it: everything is rolled back.
                RuleScope const rules;
                if (std::string const changed = differenceOf(groupStart_, stateOf(analysis_)); !changed.empty())
                    return "the calls of an aborted group left a change: " + changed;
            }
        }
        return {};
    case 11:
    case 12: {
        qm::zero::Model const& lib = spec_.lib();
        if (lib->isTransactionOpen())
            return {};
        if (which % SESSION_OPERATIONS == 11 && lib->canUndo())
            lib->undo();
        else if (which % SESSION_OPERATIONS == 12 && lib->canRedo())
            lib->redo();
        return {};
    }
    default:
        return {};
    }
}

// A scalar number, logical or character row as a double or a text; the rest gives nothing.
struct Scalar {
    // With neither flag set the value is not comparable, and readBack() lets it pass.
    bool number = false;
    double value = 0;
    bool text = false;
    std::u16string characters;
};

Scalar scalarOf(zxArray_tag const* array) {
    Scalar s;
    if (array == nullptr)
        return s;
    zxClassID const id = zxGetClassID(array);
    // Accepts a character row and an empty text, but not a character matrix of several rows.
    if (id == zxCHAR_CLASS && zxGetM(array) <= 1) {
        s.text = true;
        s.characters = Host::text(HostValue::copyOf(array));
        return s;
    }
    if (zxGetNumberOfElements(array) != 1)
        return s;
    switch (id) {
    case zxDOUBLE_CLASS:
        s.value = *static_cast<double const*>(zxGetData(array));
        break;
    // A logical is stored in one byte, like an unsigned 8-bit integer, so both are read the same
    // way.
    case zxLOGICAL_CLASS:
    case zxUINT8_CLASS:
        s.value = *static_cast<std::uint8_t const*>(zxGetData(array));
        break;
    case zxINT32_CLASS:
        s.value = *static_cast<std::int32_t const*>(zxGetData(array));
        break;
    case zxINT64_CLASS:
        // Large 64-bit values lose digits here. That does no harm, as readBack() compares only
        // numbers below 128 exactly.
        s.value = static_cast<double>(*static_cast<std::int64_t const*>(zxGetData(array)));
        break;
    default:
        return s;
    }
    s.number = true;
    return s;
}

// The property read back after a write gives what was written: the same object, the same text,
// the same number where the property's type holds it exactly.
std::string Session::readBack(HostValue const& object, std::string const& property, HostValue const& written) {
    // Called only after the host accepted the write. A property that then refuses to be read is no
    // broken rule; only a fault while reading is.
    HostValue read;
    try {
        read = host_.get(object, property);
    } catch (zemlo::HostCallError const& error) {
        return isFault(error) ? "reading it back raised " + error.id() + " (" + error.what() + ")" : "";
    }
    if (!written || !read)
        return {};
    if (zxGetClassID(written.get()) == zxOBJECT_CLASS) {
        // An object of another class than the property's sets no element.
        void* const given = host_.nativeOf(written);
        void* const got = host_.nativeOf(read);
        // The comparison applies only if the written object is of the class read back. An object
        // whose native side is gone is not compared either.
        bool const ofTheClass = zxGetClassID(read.get()) == zxOBJECT_CLASS && zxIsA(written.get(), zxGetClassName(read.get()));
        if (given != nullptr && got != given && ofTheClass)
            return std::string("it reads back as a ") + zxGetClassName(read.get()) +
                   (got == nullptr ? " without element" : " of another element") + " (the element written is " +
                   (elementOf(written) != nullptr && elementOf(written)->isAlive() ? "alive" : "dead") + ")";
        return {};
    }
    // What follows compares two texts or two numbers. A number written to a text property, or the
    // reverse, is not compared.
    Scalar const in = scalarOf(written.get());
    Scalar const out = scalarOf(read.get());
    if (in.text && out.text && in.characters != out.characters)
        return "it reads back as another text";
    // Whole numbers from 0 to 127 fit even the narrowest integer type, so any numeric property has
    // to hold them exactly: 7 is compared, while 12.5 and 255 are not. A logical property is left
    // to the next test, as 7 rightly reads back as true.
    if (in.number && out.number && std::isfinite(in.value) && in.value == std::trunc(in.value) &&
        std::fabs(in.value) < 128 && in.value >= 0 && in.value != out.value && zxGetClassID(read.get()) != zxLOGICAL_CLASS)
        return "it reads back as " + std::to_string(out.value) + ", not " + std::to_string(in.value);
    if (in.number && out.number && zxGetClassID(read.get()) == zxLOGICAL_CLASS && (in.value != 0) != (out.value != 0))
        return "a logical reads back negated";
    return {};
}

std::string Session::undoAll() {
    qm::zero::Model::Impl* const model = analysis_.getImpl();
    // Skipped when the result would mean nothing: the model is closed, a transaction is still
    // open, or the second model has held elements at some point of the script.
    if (!model->isAlive() || model->isTransactionOpen() || secondUsed_)
        return {};
    // Undoing may make listeners report, and a function left from the script could change the
    // models in the middle of the undo.
    host_.onFunction(MAKE_REPORT, [](std::vector<zxArray_tag*> const&) { return HostValues{}; });
    // Stops at the depth of the constructor, so the setup's own undo steps stay.
    while (model->getUndoDepth() > startDepth_)
        model->undo();
    RuleScope const rules;
    if (std::string const left = differenceOf(start_, stateOf(analysis_)); !left.empty())
        return "undoing everything does not give the start: " + left;
    return {};
}

// --- one call ---

std::string callName(std::vector<std::string> const& table, std::uint8_t b) { return table[b % table.size()]; }

// Each operand is read in a statement of its own or before the call that needs it, so the order of
// the bytes is fixed. The description is set before the call is made, so a finding can name a call
// that went wrong.
std::string Session::step(Reader& in, std::string& what) {
    std::uint8_t const op = in.byte() % OP_COUNT;
    std::string id;
    // A fault comes back as "!" and what was raised.
    auto const guarded = [&](std::function<void()> const& call) {
        // The inner handler turns any exception into a host error by raising it again, and the
        // outer one sorts it. A refusal leaves the bare id, while a fault gets the leading "!"
        // that run() looks for.
        try {
            try {
                call();
            } catch (...) {
                zemlo::rethrowAsHostCallError();
            }
        } catch (zemlo::HostCallError const& error) {
            id = isFault(error) ? "!" + error.id() + " (" + error.what() + ")" : error.id();
        }
    };
    switch (op) {
    case CONSTRUCT: {
        std::string const cls = callName(classes(), in.byte());
        // The count byte, modulo 4, comes before the arguments, so a call has at most three.
        HostValues const args = values(in, in.byte() % 4);
        what = "construct " + cls;
        guarded([&] { keep(host_.construct(cls, args)); });
        break;
    }
    case CALL: {
        std::uint8_t const s = in.byte();
        HostValue self;
        // Below 240 the byte is a pool index. From 240 on the object called is made from the bytes
        // that follow, which may be a number or a cell and not an object at all.
        if (s >= SELF_IS_VALUE) {
            std::size_t nodes = 0;
            self = value(in, 0, nodes);
        } else {
            self = pooled(s);
        }
        std::string const method = callName(methods, in.byte());
        // Zero, one or two outputs are asked for; each object among the results joins the pool.
        int const outputs = in.byte() % 3;
        HostValues const args = values(in, in.byte() % 4);
        what = "call " + method + " on " + zxGetClassName(self.get());
        guarded([&] { keepAll(host_.call(self, method, args, outputs)); });
        break;
    }
    case STATIC: {
        std::string const cls = callName(classes(), in.byte());
        std::string const method = callName(staticMethods, in.byte());
        int const outputs = in.byte() % 3;
        HostValues const args = values(in, in.byte() % 4);
        what = "callStatic " + cls + "." + method;
        guarded([&] { keepAll(host_.callStatic(cls, method, args, outputs)); });
        break;
    }
    case GET: {
        HostValue const& object = pooled(in.byte());
        std::string const name = callName(properties, in.byte());
        what = "get " + name + " of " + zxGetClassName(object.get());
        guarded([&] { keep(host_.get(object, name)); });
        break;
    }
    case SET: {
        HostValue const object = pooled(in.byte());
        std::string const name = callName(properties, in.byte());
        std::size_t nodes = 0;
        HostValue const given = value(in, 0, nodes);
        what = "set " + name + " of " + zxGetClassName(object.get()) + " to a " + zxGetClassName(given.get());
        // Tells an accepted write from a refused one: the flag is reached only if the host's set
        // returned. After a refusal there is nothing to read back.
        bool written = false;
        guarded([&] {
            host_.set(object, name, given);
            written = true;
        });
        if (written)
            if (std::string const broken = readBack(object, name, given); !broken.empty())
                return "!" + broken;
        break;
    }
    case DROP: {
        HostValue const& object = pooled(in.byte());
        what = std::string("drop a ") + zxGetClassName(object.get());
        // The pool keeps its entry, so later calls of the script can pick an object that has been
        // dropped.
        guarded([&] { host_.drop(object); });
        break;
    }
    case DESTROY: {
        HostValue const& object = pooled(in.byte());
        qm::zero::ModelElement::Impl* element = elementOf(object);
        what = std::string("destroy the element of a ") + zxGetClassName(object.get());
        if (inSession(element) && element->isAlive()) {
            // The handle keeps a reference to the element while it is destroyed, so the pointer
            // used for the call stays good until it returns.
            qm::zero::ModelElement const held(element);
            guarded([&] { element->destroy(); });
        }
        break;
    }
    case RENAME: {
        HostValue const& object = pooled(in.byte());
        std::u16string const name = text(in);
        // Null for an element without a name as well as for no element; inSession() then gives
        // false and the call does nothing.
        auto* named = dynamic_cast<corvane::internal::NamedElement::Impl*>(elementOf(object));
        what = std::string("rename the element of a ") + zxGetClassName(object.get());
        if (inSession(named) && named->isAlive()) {
            qm::zero::ModelElement const held(named);
            guarded([&] {
                // The transaction is opened on the element's own model, which may be any of the
                // session's four.
                qm::zero::Transaction transaction = named->getModel()->beginTransaction(false);
                named->setP_Name(name);
                transaction.commit();
            });
        }
        break;
    }
    case MARSHAL: {
        std::uint8_t const operation = in.byte();
        std::size_t nodes = 0;
        HostValue const input = value(in, 0, nodes);
        what = "marshal " + std::to_string(operation % 5) + " of a " + zxGetClassName(input.get());
        // Two outcomes are kept apart: a conversion that refuses its input leaves an id, while one
        // that succeeds but does not read back gives a broken rule.
        std::string broken;
        guarded([&] { broken = marshal(operation, input); });
        if (!broken.empty())
            return "!" + broken;
        break;
    }
    case SPEC: {
        std::uint8_t const which = in.byte();
        std::uint8_t const operand = in.byte();
        what = "edit the specification " + std::to_string(which % SPEC_EDITS);
        guarded([&] { edit(which, operand); });
        break;
    }
    case SESSION: {
        std::uint8_t const which = in.byte();
        what = "session operation " + std::to_string(which % SESSION_OPERATIONS);
        std::string broken;
        // An exception inside the operation is sorted like that of any call; a rule it finds
        // broken comes back as text and becomes a finding.
        guarded([&] { broken = session(which); });
        if (!broken.empty())
            return "!" + broken;
        break;
    }
    default: {
        std::uint8_t const which = in.byte() % 3;
        what = "model operation " + std::to_string(which);
        // The framework undoes each model's part of a change that spans two models on its own,
        // which parts a link across them by design: undo and redo run only while the second model
        // holds nothing to link to.
        bool const alone = !second_->isAlive() || second_->getElementCount() == 0;
        guarded([&] {
            if (which == 0 && alone && analysis_->canUndo() && !analysis_->isTransactionOpen())
                analysis_->undo();
            else if (which == 1 && alone && analysis_->canRedo() && !analysis_->isTransactionOpen())
                analysis_->redo();
            else if (which == 2 && second_->isAlive())
                second_->close();
        });
        break;
    }
    }
    // Empty for a call that succeeded, which includes one that had nothing to act on.
    return id;
}

// --- the model's consistency ---

std::string describe(qm::zero::ModelElement::Impl const* element) {
    return element->getMetaClass()->getHostClassName() + " " + boost::uuids::to_string(element->getUUID());
}

// Each entry of the keyed collection: alive, filed under the key its member gives now, and owned
// by the owner the member names.
template <class Map, class OwnerOf>
void checkKeyed(Map const& map, qm::zero::ModelElement::Impl const* owner, char const* feature, OwnerOf ownerOf,
                std::string& broken) {
    // Stops at the first bad entry. The text is written only when something is wrong, so a check
    // that passes leaves an earlier finding in place.
    for (auto const& [key, member] : map) {
        auto* impl = member.getImpl();
        if (impl == nullptr || !impl->isAlive()) {
            broken = std::string(feature) + " of " + describe(owner) + " holds a dead element";
            return;
        }
        // Catches a member whose key changed while the collection still files it under the old
        // one.
        if (map.getKeyGetter()(impl) != key) {
            broken = std::string(feature) + " of " + describe(owner) + " files " + describe(impl) +
                     " under a key it no longer has";
            return;
        }
        if (ownerOf(impl) != owner) {
            broken = std::string(feature) + " of " + describe(owner) + " holds " + describe(impl) +
                     ", which names another owner";
            return;
        }
    }
}

// The member is in its owner's keyed collection under its key.
template <class Map, class Member>
void checkFiled(Map const& map, qm::zero::ModelElement::Impl const* owner, Member const* member, char const* feature,
                std::string& broken) {
    // Walks the entries instead of looking the key up, and accepts only the very same element
    // under an equal key; another element under that key does not count. The cast is needed
    // because the key getter takes a non-const pointer.
    auto const key = map.getKeyGetter()(const_cast<Member*>(member));
    for (auto const& [filed, element] : map)
        if (filed == key && element.getImpl() == member)
            return;
    broken = describe(member) + " names " + describe(owner) + " but is not in its " + feature;
}

template <class H>
typename H::Impl const* implOf(H const& handle) {
    // A proxy stands for an element elsewhere, so an owner that is a proxy is treated as no owner.
    return handle && !handle.getImpl()->isProxy() ? handle.getImpl() : nullptr;
}

std::string nameOf(qm::zero::meta::Property const& property) { return ustring_to_utf8(property->getName()); }

// The elements a reference feature holds (proxies left out: they stand for other models), or
// nothing for any other feature.
std::vector<qm::zero::ModelElement> referenced(qm::zero::ModelElement::Impl const* element,
                                               qm::zero::meta::Property const& property) {
    using Tag = qm::zero::ModelElement::Impl::ReflectionPrivateTag;
    // Reads what is in memory only, so the check works on what the model holds at this moment.
    qm::zero::Value const value = element->getPropertyValue(property, Tag::IN_MEMORY_ONLY);
    std::vector<qm::zero::ModelElement> found;
    if (auto* collection = dynamic_cast<qm::zero::ReferenceCollection*>(value.getCollection()))
        found = collection->getAllValues();
    else if (value.getKind() == qm::zero::ValueMeta::SINGLE && qm::zero::internal::isElementClassByMetaclass(value.getType()))
        found.push_back(value.getValue<qm::zero::ModelElement>());
    std::erase_if(found, [](qm::zero::ModelElement const& e) { return !e || e.getImpl()->isProxy(); });
    return found;
}

// Each element a feature with an opposite holds names the element back through the opposite.
std::string oppositeEndsOf(qm::zero::ModelElement::Impl const* element) {
    // Features without an opposite have nothing to compare, and derived ones are computed rather
    // than stored. As inconsistencyOf() calls this for each element it walks, a link between two
    // walked elements is tested from both ends.
    for (qm::zero::meta::Property const& property : element->getMetaClass()->getAllFeatures()) {
        if (!property || property->getOppositeImpl() == nullptr || property->isDerived())
            continue;
        qm::zero::meta::Property const opposite = property->getOpposite();
        for (qm::zero::ModelElement const& target : referenced(element, property)) {
            if (!target->isAlive())
                return describe(element) + " holds the dead " + describe(target.getImpl()) + " in " + nameOf(property);
            // The opposite may hold one element or many; both come back as a list, so a single
            // search covers either.
            std::vector<qm::zero::ModelElement> const back = referenced(target.getImpl(), opposite);
            if (std::find(back.begin(), back.end(), qm::zero::ModelElement(const_cast<qm::zero::ModelElement::Impl*>(element))) ==
                back.end())
                return describe(element) + " holds " + describe(target.getImpl()) + " in " + nameOf(property) +
                       ", whose " + nameOf(opposite) + " does not hold it";
        }
    }
    return {};
}

} // namespace

// Flattens a model into comparable lines. Each element gives one line for its container and,
// unless it is a proxy, one for each stored feature. The lines hold plain pointers and keep no
// element alive.
ModelState stateOf(qm::zero::Model const& model) {
    using Tag = qm::zero::ModelElement::Impl::ReflectionPrivateTag;
    ModelState state;
    // A closed model gives an empty state. Compared with the state before the closing, it shows as
    // missing lines.
    if (!model || !model->isAlive())
        return state;
    std::vector<qm::zero::ModelElement> elements = model->getElements();
    // Sorted by UUID so that two states of the same content have their lines in the same order,
    // however the model lists its elements.
    std::sort(elements.begin(), elements.end(), [](auto const& a, auto const& b) { return a->getUUID() < b->getUUID(); });
    for (qm::zero::ModelElement const& element : elements) {
        qm::zero::ModelElement::Impl const* e = element.getImpl();
        // The line without a feature records the container, so moving an element to another
        // container shows as a change.
        state.push_back({e, nullptr, {e->containerImpl()}, {}});
        if (e->isProxy())
            continue;
        for (qm::zero::meta::Property const& property : e->getMetaClass()->getAllFeatures()) {
            if (!property || property->isDerived())
                continue;
            StateLine line{e, property.getImpl(), {}, {}};
            qm::zero::Value const value = e->getPropertyValue(property, Tag::IN_MEMORY_ONLY);
            if (auto* references = dynamic_cast<qm::zero::ReferenceCollection*>(value.getCollection())) {
                // Proxies are included here, unlike in referenced(): replacing a proxy by its
                // element is a change of the state.
                for (qm::zero::ModelElement const& r : references->getAllValuesAndProxies())
                    line.references.push_back(r.getImpl());
            } else if (auto* primitives = dynamic_cast<qm::zero::AbstractPrimitiveCollection*>(value.getCollection())) {
                line.values = primitives->getAllValues();
            } else if (property->isMany()) {
                // A collection not made yet holds nothing.
            } else if (value.getKind() == qm::zero::ValueMeta::SINGLE &&
                       qm::zero::internal::isElementClassByMetaclass(value.getType())) {
                line.references.push_back(value.getValue<qm::zero::ModelElement>().getImpl());
            } else if (property->getType() && property->getType()->getName() == u"ZxArray") {
                // A host array is the host's: a rollback gives back a copy, and a host object it
                // held may be gone. Only whether there is one counts.
                static int const present = 0;
                // The address of the static stands for "there is an array" and null for none. The
                // address is the same in each state, so two states agree whenever both have one,
                // whatever it contains.
                line.references.push_back(value.getKind() == qm::zero::ValueMeta::SINGLE && value.getPayload() != nullptr &&
                                                  value.getValue<zxArray_tag*>() != nullptr
                                              ? &present
                                              : nullptr);
            } else {
                // A plain value is kept as it is and compared with equals() later.
                line.values.push_back(value);
            }
            state.push_back(std::move(line));
        }
    }
    return state;
}

bool operator==(StateLine const& a, StateLine const& b) {
    // References are compared by identity and in order, and the sizes of the value lists are
    // settled here, so the loop below can index both lists.
    if (a.element != b.element || a.feature != b.feature || a.references != b.references ||
        a.values.size() != b.values.size())
        return false;
    for (std::size_t i = 0; i < a.values.size(); ++i)
        if (!a.values[i].equals(b.values[i]))
            return false;
    return true;
}

// Answers the first difference in words, or "" when the states are equal. It describes lines of
// the later state and takes from the earlier one only pointers to compare, since those elements
// may be gone.
std::string differenceOf(ModelState const& before, ModelState const& after) {
    // Only the later state's elements are known to exist still.
    auto const where = [](StateLine const& line) {
        std::string text = describe(line.element);
        if (line.feature != nullptr)
            text += ", " + ustring_to_utf8(line.feature->getName());
        return text;
    };
    // Declared outside the loop because it is needed after it: with 5 lines before and 7 after,
    // the loop ends at 5, and after[5] is the first new line.
    std::size_t i = 0;
    for (; i < before.size() && i < after.size(); ++i)
        if (!(before[i] == after[i]))
            return before[i].element == after[i].element ? "at " + where(after[i]) + " (" + std::to_string(after[i].references.size()) + " references, " + std::to_string(after[i].values.size()) + " values now)" : "an element more or less before " + where(after[i]);
    if (before.size() != after.size())
        return before.size() > after.size() ? "lines missing at the end" : "new lines at the end, from " + where(after[i]);
    return {};
}

// Walks the live model and answers the first element found broken. A closed model has nothing to
// check.
std::string inconsistencyOf(qm::zero::Model const& model) {
    std::string broken;
    if (!model || !model->isAlive())
        return broken;
    for (qm::zero::ModelElement const& element : model->getElements()) {
        qm::zero::ModelElement::Impl const* e = element.getImpl();
        if (e->isProxy())
            continue;
        // Looked at first, since an element left in a destroyed container makes the checks below
        // pointless.
        if (e->containerImpl() != nullptr && !e->containerImpl()->isAlive())
            return describe(e) + " is alive in a dead container";
        // The tests for each class are not exclusive: an element goes through every block whose
        // class it has, so a base class's rules apply to its subclasses too.
        if (auto const* m = dynamic_cast<InstanceModel::Impl const*>(e)) {
            checkKeyed(m->getInstances(), m, "instances", [](auto* i) { return implOf(i->getInstanceModel()); }, broken);
            checkKeyed(m->getMapping(), m, "mapping", [](auto* i) { return implOf(i->getInstanceModel()); }, broken);
        }
        if (auto const* i = dynamic_cast<Instance::Impl const*>(e)) {
            checkKeyed(i->getPropertyValues(), i, "propertyValues", [](auto* v) { return implOf(v->getInstance()); },
                       broken);
            // The two directions belong together: checkKeyed() asks whether each filed element
            // names this owner, and checkFiled() whether an element that names an owner is filed
            // there.
            if (auto const* m = implOf(i->getInstanceModel()))
                checkFiled(m->getInstances(), m, i, "instances", broken);
        }
        if (auto const* n = dynamic_cast<NodeInstance::Impl const*>(e)) {
            auto const parent = [](auto* c) { return implOf(c->getParent()); };
            checkKeyed(n->getChildren(), n, "children", parent, broken);
            checkKeyed(n->getPorts(), n, "ports", parent, broken);
            checkKeyed(n->getConnectors(), n, "connectors", parent, broken);
            if (auto const* p = implOf(n->getParent()))
                checkFiled(p->getChildren(), p, n, "children", broken);
        }
        if (auto const* port = dynamic_cast<PortInstance::Impl const*>(e))
            if (auto const* p = implOf(port->getParent()))
                checkFiled(p->getPorts(), p, port, "ports", broken);
        if (auto const* connector = dynamic_cast<ConnectorInstance::Impl const*>(e))
            if (auto const* p = implOf(connector->getParent()))
                checkFiled(p->getConnectors(), p, connector, "connectors", broken);
        if (auto const* v = dynamic_cast<ValueSet::Impl const*>(e)) {
            // Ownership is read from the container here, while most other checks ask the member's
            // own getter for its owner.
            checkKeyed(v->getValues(), v, "values", [](auto* s) { return s->containerImpl(); }, broken);
            if (auto const* i = implOf(v->getInstance()))
                checkFiled(i->getPropertyValues(), i, v, "propertyValues", broken);
        }
        if (auto const* s = dynamic_cast<PropertySetValue::Impl const*>(e)) {
            checkKeyed(s->getValues(), s, "values", [](auto* p) { return implOf(p->getParent()); }, broken);
            // Applies only if the container is a ValueSet; with any other container, or none,
            // there is no collection to look in.
            if (auto const* v = dynamic_cast<ValueSet::Impl const*>(s->containerImpl()))
                checkFiled(v->getValues(), v, s, "values", broken);
        }
        if (auto const* p = dynamic_cast<PropertyValue::Impl const*>(e))
            if (auto const* s = implOf(p->getParent()))
                checkFiled(s->getValues(), s, p, "values", broken);
        if (auto const* mapping = dynamic_cast<PropertySetMapping::Impl const*>(e))
            if (auto const* m = implOf(mapping->getInstanceModel()))
                checkFiled(m->getMapping(), m, mapping, "mapping", broken);
        // The general check of opposites runs only if the checks by class found nothing, so their
        // more exact text is the one reported.
        if (broken.empty())
            broken = oppositeEndsOf(e);
        if (!broken.empty())
            return broken;
    }
    return broken;
}

namespace {

void Session::run(Reader& in, Report& report) {
    while (!in.atEnd() && report.calls < MAX_CALLS) {
        std::string what;
        std::string id;
        // The specification's two models are compared only around operations meant to change them,
        // which saves walking them for each call. The modulo has to be the same as in step(),
        // which reads this byte next.
        bool const edit = in.peek() % OP_COUNT == SPEC || in.peek() % OP_COUNT == SESSION;
        // Taken before every call, since a refusal is known only afterwards.
        std::vector<ModelState> const before = states(edit);
        try {
            // Host errors come back as an id; only what step() does outside its guarded calls can
            // still raise here.
            id = step(in, what);
        } catch (std::exception const& error) {
            report.finding = what + ": " + error.what() + " escaped";
            return;
        }
        ++report.calls;
        // A finding ends the script at once, and the checks at the end of the script are then
        // skipped.
        if (!id.empty() && id[0] == '!') {
            report.finding = what + ": " + id.substr(1);
            return;
        }
        if (!id.empty()) {
            RuleScope const rules;
            // Taken with the same flag as the state before, so that both lists have the same
            // models at the same positions.
            std::vector<ModelState> const after = states(edit);
            // Inside the group a refused call dooms it, and what the call did goes with the rest
            // when the group ends.
            for (std::size_t m = group_.isActive() ? 1 : 0; m < before.size(); ++m)
                if (std::string const changed = differenceOf(before[m], after[m]); !changed.empty()) {
                    report.finding = what + ": refused (" + id + ") but changed model " + std::to_string(m) + " " + changed;
                    return;
                }
        }
        // Set once and kept for the rest of the script: even if the second model is emptied later,
        // an earlier change may have linked the two, and undoing the analysis model alone would
        // not give back the start.
        if (second_->isAlive() && second_->getElementCount() != 0)
            secondUsed_ = true;
        if (id.empty())
            ++report.succeeded;
        report.trace.push_back(what + " -> " + (id.empty() ? "ok" : id));
        RuleScope const rules;
        for (qm::zero::Model const* model : {&analysis_, &second_}) {
            std::string broken;
            // An exception during the walk is a finding as well, because a model that cannot be
            // read is broken.
            try {
                broken = inconsistencyOf(*model);
            } catch (std::exception const& error) {
                broken = std::string("walking the model raised: ") + error.what();
            }
            if (!broken.empty()) {
                report.finding = "after " + what + ": " + broken;
                return;
            }
        }
    }
    std::string broken;
    try {
        // Operation 9 rolls back a group the script left open. It has to come before undoAll(),
        // which skips its check while a transaction is open.
        broken = session(9);
        if (broken.empty())
            broken = undoAll();
    } catch (std::exception const& error) {
        broken = std::string("undoing everything raised: ") + error.what();
    }
    if (!broken.empty())
        report.finding = "at the end: " + broken;
}

// Constructing one takes the reading, through the initialisers of its members. Two objects made at
// different times can then be compared.
struct Counters {
    std::size_t arrays = zemlo::fakehost::liveArrays();
    std::size_t copies = zemlo::fakehost::liveContainedCopies();
    std::size_t objects = zemlo::fakehost::liveHostObjects();
    std::int64_t elements = qm::zero::Model::Impl::getLiveElementImplCount();

    // Names each count that differs, in either direction, and gives "" when all agree. Arrays
    // going from 3 to 5 read " host arrays 3 -> 5".
    std::string leftSince(Counters const& before) const {
        std::ostringstream out;
        if (arrays != before.arrays)
            out << " host arrays " << before.arrays << " -> " << arrays;
        if (copies != before.copies)
            out << " contained copies " << before.copies << " -> " << copies;
        if (objects != before.objects)
            out << " host objects " << before.objects << " -> " << objects;
        if (elements != before.elements)
            out << " element implementations " << before.elements << " -> " << elements;
        return out.str();
    }
};

} // namespace

void setRuleBracket(void (*enter)(), void (*leave)()) {
    // Meant to be set while no RuleScope is open; changed inside one, the new closing hook would
    // run without its opening half.
    enterRules = enter;
    leaveRules = leave;
}

Report runScript(std::uint8_t const* data, std::size_t size) {
    // What lives for the whole process (the sibling metamodels) comes with the first session.
    static bool const warmedUp = [] {
        // Runs before the first reading of the counters, so that what stays for the whole process
        // is in both readings and does not look like a leftover. It stands outside the try block,
        // so an exception here leaves runScript().
        Session session;
        session.warmUp();
        return true;
    }();
    (void)warmedUp;
    Report report;
    // Read before the session exists and again after it is gone; anything in between has to cancel
    // out.
    Counters const before;
    try {
        Session session;
        Reader in(data, size);
        session.run(in, report);
        // Called explicitly although the destructor does it too: an exception from here reaches
        // the handler below, whereas one that left the destructor would end the process.
        session.tearDown();
    } catch (std::exception const& error) {
        // A finding from the script itself is kept, since trouble in the teardown is often only
        // its consequence.
        if (report.finding.empty())
            report.finding = std::string("setting up or tearing down raised: ") + error.what();
    }
    // The host is fresh again (the session's host reset itself on the way out).
    std::string const left = Counters().leftSince(before);
    // Leftovers are reported only for a script without another finding, for the same reason.
    if (report.finding.empty() && !left.empty())
        report.finding = "left over after the script:" + left;
    return report;
}

// --- writing scripts ---

std::uint8_t ScriptWriter::made(std::size_t n) { return static_cast<std::uint8_t>(FIXED_COUNT + n); }

// Writes the operation and its operands as they are; the caller has to give them in the order
// step() reads them.
ScriptWriter& ScriptWriter::op(std::uint8_t code, std::initializer_list<std::uint8_t> operands) {
    bytes_.push_back(code);
    bytes_.insert(bytes_.end(), operands);
    return *this;
}

// The count goes first, then each argument's bytes. step() takes the count modulo 4, so four
// arguments would be read as none; at most three may be given.
ScriptWriter& ScriptWriter::values(std::initializer_list<Value> args) {
    bytes_.push_back(static_cast<std::uint8_t>(args.size()));
    for (Value const& v : args)
        bytes_.insert(bytes_.end(), v.bytes.begin(), v.bytes.end());
    return *this;
}

namespace {
std::uint8_t classIndex(std::string const& name) { return static_cast<std::uint8_t>(indexIn(classes(), name, "class")); }
} // namespace

// For InstanceModel without arguments this writes 0, 4, 0: the operation, the class index and the
// count.
ScriptWriter& ScriptWriter::construct(std::string const& className, std::initializer_list<Value> args) {
    if (args.size() > 3)
        throw std::invalid_argument("at most three arguments");
    return op(CONSTRUCT, {classIndex(className)}).values(args);
}

ScriptWriter& ScriptWriter::call(std::uint8_t self, std::string const& method, std::initializer_list<Value> args,
                                 int outputs) {
    // A self byte of 240 or more would announce a value in the script and shift the meaning of
    // everything after it.
    if (self >= SELF_IS_VALUE || args.size() > 3)
        throw std::invalid_argument("a pool object and at most three arguments");
    return op(CALL, {self, static_cast<std::uint8_t>(indexIn(methods, method, "method")),
                     static_cast<std::uint8_t>(outputs)})
        .values(args);
}

ScriptWriter& ScriptWriter::callOnValue(Value const& self, std::string const& method,
                                        std::initializer_list<Value> args, int outputs) {
    // The marker takes the place of the pool index, and the value's own bytes come right after it,
    // before the method.
    op(CALL, {SELF_IS_VALUE});
    bytes_.insert(bytes_.end(), self.bytes.begin(), self.bytes.end());
    bytes_.push_back(static_cast<std::uint8_t>(indexIn(methods, method, "method")));
    bytes_.push_back(static_cast<std::uint8_t>(outputs));
    return values(args);
}

ScriptWriter& ScriptWriter::callStatic(std::string const& className, std::string const& method,
                                       std::initializer_list<Value> args, int outputs) {
    return op(STATIC, {classIndex(className), static_cast<std::uint8_t>(indexIn(staticMethods, method, "static method")),
                       static_cast<std::uint8_t>(outputs)})
        .values(args);
}

// get(0, "root") writes 3, 0, 4, as "root" is the property at index 4.
ScriptWriter& ScriptWriter::get(std::uint8_t object, std::string const& name) {
    return op(GET, {object, static_cast<std::uint8_t>(indexIn(properties, name, "property"))});
}

ScriptWriter& ScriptWriter::set(std::uint8_t object, std::string const& name, Value const& v) {
    // No count byte here: a SET reads exactly one value after the property.
    op(SET, {object, static_cast<std::uint8_t>(indexIn(properties, name, "property"))});
    bytes_.insert(bytes_.end(), v.bytes.begin(), v.bytes.end());
    return *this;
}

ScriptWriter& ScriptWriter::drop(std::uint8_t object) { return op(DROP, {object}); }
ScriptWriter& ScriptWriter::destroy(std::uint8_t object) { return op(DESTROY, {object}); }

// The name has to be an entry of the texts table; for another one indexIn() throws.
ScriptWriter& ScriptWriter::rename(std::uint8_t object, std::u16string const& name) {
    return op(RENAME, {object, textIndex(name)});
}

ScriptWriter& ScriptWriter::marshal(Marshal operation, Value const& v) {
    // The enumerators' numbers are the case numbers in Session::marshal(), so the two have to
    // change together. The same holds for edits, model operations and session operations.
    op(MARSHAL, {static_cast<std::uint8_t>(operation)});
    bytes_.insert(bytes_.end(), v.bytes.begin(), v.bytes.end());
    return *this;
}

ScriptWriter& ScriptWriter::spec(Edit edit, std::uint8_t operand) {
    return op(SPEC, {static_cast<std::uint8_t>(edit), operand});
}

ScriptWriter& ScriptWriter::model(ModelOperation operation) { return op(MODEL, {static_cast<std::uint8_t>(operation)}); }
ScriptWriter& ScriptWriter::session(SessionOperation operation) {
    return op(SESSION, {static_cast<std::uint8_t>(operation)});
}

ScriptWriter::Value ScriptWriter::empty() { return {{EMPTY}}; }
// The 0 is the size byte, which dims() reads as 1 by 1. number(12.5) gives 1, 0, 27, as 12.5 is
// the entry at index 27.
ScriptWriter::Value ScriptWriter::number(double v) { return {{DOUBLE, 0, numberIndex(v)}}; }
ScriptWriter::Value ScriptWriter::logical(bool v) { return {{LOGICAL, 0, static_cast<std::uint8_t>(v ? 1 : 0)}}; }
ScriptWriter::Value ScriptWriter::text(std::u16string const& t) { return {{TEXT, textIndex(t)}}; }

ScriptWriter::Value ScriptWriter::rawText(std::u16string const& t) {
    // The length shares its byte with the 0xC0 marker and has only four bits.
    if (t.size() > 0xF)
        throw std::invalid_argument("a raw text has at most 15 units");
    Value v{{TEXT, static_cast<std::uint8_t>(RAW_TEXT | t.size())}};
    for (char16_t unit : t) {
        // Low byte first, as Session::text() reads it: the one unit 00E9 becomes C1 E9 00 after
        // the kind.
        v.bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        v.bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return v;
}

ScriptWriter::Value ScriptWriter::uuidOf(std::uint8_t object) {
    // 0x80 + 64 would be 0xC0, the start of the raw texts. uuidOf(4) gives 3, 0x84, the UUID of
    // C1.
    if (object >= RAW_TEXT - UUID_TEXTS)
        throw std::invalid_argument("a pool object below 64");
    return {{TEXT, static_cast<std::uint8_t>(UUID_TEXTS + object)}};
}

// Takes the entry as the table has it, before the cut to 32 bits: int32 of 2 to the 40th is
// accepted and arrives at the host as 0.
ScriptWriter::Value ScriptWriter::int32(std::int64_t v) {
    return {{INT32, 0, static_cast<std::uint8_t>(indexIn(integers, v, "integer"))}};
}
ScriptWriter::Value ScriptWriter::int64(std::int64_t v) {
    return {{INT64, 0, static_cast<std::uint8_t>(indexIn(integers, v, "integer"))}};
}

ScriptWriter::Value ScriptWriter::cell(std::initializer_list<Value> items) {
    // A 1-by-n cell: dims byte with (d & 3) == 3, m = 1, n = items.
    if (items.size() > 4)
        throw std::invalid_argument("a cell of at most four");
    // Two items give 3 | 4 | 64 = 71, read as 1 by 2. Five columns would be folded to 0 by the
    // modulo in dims(), hence the limit of four.
    Value v{{CELL, static_cast<std::uint8_t>(3 | (1 << 2) | (items.size() << 5))}};
    for (Value const& item : items)
        v.bytes.insert(v.bytes.end(), item.bytes.begin(), item.bytes.end());
    return v;
}

ScriptWriter::Value ScriptWriter::structRow(std::initializer_list<std::pair<std::string, Value>> fields) {
    if (fields.size() > 4)
        throw std::invalid_argument("a struct of at most four fields");
    // One struct element with the number of fields; the count is read modulo 5, so five fields
    // would be read as none.
    Value v{{STRUCT, 0, static_cast<std::uint8_t>(fields.size())}};
    // All the names come before the first field's value, because value() needs every name to make
    // the struct before it reads what goes in.
    for (auto const& field : fields)
        v.bytes.push_back(static_cast<std::uint8_t>(indexIn(fieldNames(), field.first, "field name")));
    for (auto const& field : fields)
        v.bytes.insert(v.bytes.end(), field.second.bytes.begin(), field.second.bytes.end());
    return v;
}

ScriptWriter::Value ScriptWriter::object(std::uint8_t pooled) { return {{POOL, pooled}}; }
ScriptWriter::Value ScriptWriter::emptyObject(std::string const& className) {
    return {{EMPTY_OBJECT, classIndex(className)}};
}
ScriptWriter::Value ScriptWriter::semantics(std::int64_t v) {
    // After the kind, the first 0 chooses the ComputationSemantics class and the second is the
    // size byte: semantics(1) gives 11, 0, 0, 1. The number need not be a member of the
    // enumeration.
    return {{VALUE_OBJECT, 0, 0, static_cast<std::uint8_t>(indexIn(integers, v, "integer"))}};
}

std::uint8_t ScriptWriter::textIndex(std::u16string const& t) {
    // The index stands in the script as it is, so it has to stay below 128, where the UUID texts
    // begin.
    return static_cast<std::uint8_t>(indexIn(texts, t, "text"));
}

// Found by equality, so only the exact doubles of the table can be written, and NaN not at all.
std::uint8_t ScriptWriter::numberIndex(double v) { return static_cast<std::uint8_t>(indexIn(numbers, v, "number")); }

} // namespace hostfuzz

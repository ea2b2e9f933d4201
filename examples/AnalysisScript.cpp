/*
 * Builds an analysis of a given specification through host calls, and keeps enough beside it to
 * print it and to read its change reports. instantiate makes the instances and values; add and
 * addValues file them under labels and append display lines, which tree reads afresh from the
 * host. The constructor registers two host functions that queue incoming reports and deletions
 * until takeReports and takeDeleted empty the queues. Labels are the shared key: reports reach
 * them by UUID, and they stay as they are when an instance is renamed. loadAnalysisLibrary has to
 * run on the host before instantiate.
 */
#include "AnalysisScript.hpp"

#include "ForeignHostClasses.hpp"

#include <corvane/analysis/zi/Package.hpp>
#include <qm/zero/zi/FrameworkClasses.hpp>
#include <zemlo/HostCallError.hpp>
#include <zx/zx.hpp>

#include <sstream>
#include <stdexcept>

namespace corvane::examples {

namespace {

using zemlo::test::Host;
using zemlo::test::HostValue;
using zemlo::test::HostValues;

constexpr char const* MAKE_REPORT = "corvane.internal.analysis.AnalysisService.makeReport";
constexpr char const* INSTANCE_DELETED = "corvane.internal.analysis.AnalysisService.instanceDeleted";

std::string analysisClass(char const* name) { return std::string("corvane.internal.analysis.") + name; }

HostValue named(std::u16string const& name) { return Host::structRow({{"p_Name", Host::str(name)}}); }

// A text field of a report record; an unset field reads as none.
bool textField(zxArray_tag const* records, std::size_t i, char const* name, std::u16string& text) {
    zxArray_tag const* const value = zxGetField(records, i, name);
    if (value == nullptr || zxGetClassID(value) != zxCHAR_CLASS)
        return false;
    // An empty char array is a set field with an empty text and returns true; a missing field or
    // one of another class returns false and leaves `text` as it was.
    text = zxIsEmpty(value) ? std::u16string() : zxGetString_UTF16(value);
    return true;
}

// Null arguments are allowed, as is a UUID that is not text: that part of the report stays empty.
// `records` is read as a struct array with one element per record.
Report decode(zxArray_tag const* uuid, zxArray_tag const* records) {
    Report report;
    if (uuid != nullptr && zxGetClassID(uuid) == zxCHAR_CLASS && !zxIsEmpty(uuid))
        report.analysisUuid = zxGetString_UTF16(uuid);
    std::size_t const n = records == nullptr ? 0 : zxGetNumberOfElements(records);
    for (std::size_t i = 0; i < n; ++i) {
        ReportRecord record;
        textField(records, i, "InstanceUUID", record.instanceUuid);
        textField(records, i, "Set", record.set);
        // The result is kept because an empty text alone can't tell the cases apart: a Value of ''
        // gives hasValue true, no Value field gives false.
        record.hasValue = textField(records, i, "Value", record.value);
        zxArray_tag const* const change = zxGetField(records, i, "Change");
        // An unset Change counts as 0, which describe words as a plain "changed".
        record.change = change == nullptr || zxIsEmpty(change) ? 0 : static_cast<int>(zxGetScalar(change));
        // The UUID text serves as the name until the makeReport handler finds a label for it.
        record.instance = record.instanceUuid;
        report.records.push_back(std::move(record));
    }
    return report;
}

// A host value as a person reads it: a text, a number, or its class.
std::string shown(HostValue const& value) {
    if (!value || zxIsEmpty(value.get()))
        return "(none)";
    if (zxGetClassID(value.get()) == zxCHAR_CLASS)
        return utf8(Host::text(value));
    // The stream's default format keeps six significant digits: 1234567 shows as 1.23457e+06.
    std::ostringstream out;
    out << Host::number(value);
    return out.str();
}

// A null or empty value counts as false, so an unset "current" is shown as not current.
bool isTrue(HostValue const& value) { return value && !zxIsEmpty(value.get()) && Host::number(value) != 0; }

} // namespace

// ASCII passes through, and each UTF-16 unit from 0x80 up becomes one '?', so a surrogate pair
// gives two. Different texts can come out equal, which is why the maps are keyed by the UTF-16
// text and this result is just printed.
std::string utf8(std::u16string const& text) {
    std::string out;
    for (char16_t c : text)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

std::string describe(ReportRecord const& record) {
    std::ostringstream out;
    out << utf8(record.instance) << ": ";
    if (record.set == u"#D") {
        out << "deleted";
    } else if (record.set == u"#N") {
        out << "renamed";
    } else if (record.set == u"#I") {
        out << "stands for another architecture";
    } else if (record.set.empty()) {
        out << "structure or stereotypes changed";
    } else {
        // Indexed by Change: 1 is the value, 2 the units, 3 both. A number outside 0 to 3 is
        // worded as "changed", and the closing bracket still prints it as it came.
        static char const* const kinds[] = {"changed", "value changed", "units changed", "value and units changed"};
        out << utf8(record.set) << "." << utf8(record.value) << " "
            << kinds[record.change >= 0 && record.change < 4 ? record.change : 0];
    }
    out << "  [Set \"" << utf8(record.set) << "\"";
    if (record.hasValue)
        out << ", Value \"" << utf8(record.value) << "\"";
    out << ", Change " << record.change << "]";
    return out.str();
}

// The framework package is registered before the foreign classes, which put method bodies on
// framework classes such as qm.zero.ModelElement; the library's load hook and package follow once
// both are there.
void loadAnalysisLibrary(Host& host) {
    qm::zero::zi::registerFrameworkPackage();
    defineForeignHostClasses(host);
    // This host sets packages up per session (each Host is a fresh one), so the load hook
    // attaches the package on every load.
    host.setUSM(true);
    ZLInitialize_corvane_analysis_model();
    host.initializePackage("corvane.internal.analysis");
}

AnalysisScript::AnalysisScript(Host& host) : m_host(host) {
    // Labels are looked up when the report arrives. A report that comes before add has recorded
    // the instance's label, for instance during its setName, keeps the UUID text as the instance's
    // name.
    m_host.onFunction(MAKE_REPORT, [this](std::vector<zxArray_tag*> const& ins) {
        Report report = decode(ins.size() > 0 ? ins[0] : nullptr, ins.size() > 1 ? ins[1] : nullptr);
        for (ReportRecord& record : report.records)
            if (auto const found = m_labelOfUuid.find(record.instanceUuid); found != m_labelOfUuid.end())
                record.instance = found->second;
        m_reports.push_back(std::move(report));
        return HostValues{};
    });
    m_host.onFunction(INSTANCE_DELETED, [this](std::vector<zxArray_tag*> const& ins) {
        // A call without an argument still adds an entry, an empty text, so the number of entries
        // equals the number of calls.
        m_deleted.push_back(ins.empty() ? std::u16string() : Host::text(HostValue::copyOf(ins[0])));
        return HostValues{};
    });
}

// Both registered bodies hold `this`, so they are replaced by bodies that do nothing; otherwise a
// later callback would reach a destroyed script. The host is held by reference and has to outlive
// the script for these calls.
AnalysisScript::~AnalysisScript() {
    for (char const* function : {MAKE_REPORT, INSTANCE_DELETED})
        m_host.onFunction(function, [](std::vector<zxArray_tag*> const&) { return HostValues{}; });
}

std::u16string AnalysisScript::uuidOf(HostValue const& object) const { return Host::text(m_host.call1(object, "getUUID")); }

// Makes one instance and files it under `label`. The returned reference points into m_instances,
// and a std::map keeps its entries in place, so instantiate can hold `root` and `node` across
// later calls. A label must be unique: a second instance under the same one would replace the
// first in the map while both display lines remain.
HostValue const& AnalysisScript::add(HostValue const& specification, std::u16string const& name,
                                     std::u16string const& label, HostValue const& parent, int depth) {
    HostValue made = m_host.call1(m_analysis, "addInstanceForSpecification", {specification});
    // Named before it joins its parent, whose map files it by name.
    m_host.call(made, "setName", {Host::str(name)}, 0);
    if (parent)
        m_host.set(made, "parent", parent);
    // Read before the move below empties `made`.
    m_labelOfUuid[uuidOf(made)] = label;
    m_lines.push_back({depth, label, {}});
    return m_instances[label] = std::move(made);
}

// `label` must already be in m_instances, so add comes first. A component without values gets no
// value set at all.
void AnalysisScript::addValues(std::u16string const& label, GivenComponent const& component, int depth) {
    if (component.values.empty())
        return;
    HostValue const& node = m_instances.at(label);
    // One value set per instance, keyed by the model value set it belongs to.
    HostValue const valueSet =
        m_host.call1(node, "createIntoPropertyValues", {Host::structRow({{"parentSetUUID", Host::str(uuidOf(m_modelValueSet))}})});
    m_host.set(valueSet, "parentSet", m_modelValueSet);
    std::map<std::u16string, HostValue> setValues;
    for (GivenValue const& given : component.values) {
        // Values of one property set share one set object: Physical.mass and Physical.cost create
        // "Physical" once and then two values inside it.
        auto setValue = setValues.find(given.set);
        if (setValue == setValues.end())
            setValue = setValues.emplace(given.set, m_host.call1(valueSet, "createIntoValues", {named(given.set)})).first;
        HostValue value = m_host.call1(setValue->second, "createIntoValues", {named(given.property)});
        m_host.set(value, "usage", given.usage);
        m_host.set(value, "cachedValue", given.value);
        m_host.set(value, "units", Host::str(given.units));
        // The same "Set.property" text serves as the display line's key and as the argument of
        // getCachedValue; with the label in front, as in "Drive/Physical.mass", it is the key into
        // m_values.
        std::u16string const key = given.set + u"." + given.property;
        m_values[label + u"/" + key] = std::move(value);
        m_lines.push_back({depth, label, key});
    }
}

// Works from the outside in: the analysis, its listener and value set, the root, then components
// with their values and ports, and connectors last. The display lines follow this order, so tree
// prints parents above their children.
void AnalysisScript::instantiate(GivenSpecification const& given) {
    m_analysis = m_host.construct(analysisClass("ArchitectureInstance"),
                                {given.analysisModel, named(given.name + u" analysis")});
    m_host.set(m_analysis, "specification", given.architecture);
    // The listener first: the instance map below lives in it.
    m_host.call(m_analysis, "createListener", {given.architecture}, 0);
    m_host.call(m_analysis, "startListener", {given.architecture}, 0);
    m_modelValueSet = m_host.call1(m_analysis, "createIntoModelValueSets");

    HostValue const& root = add(given.architecture, given.name, given.name, HostValue(), 0);
    m_host.set(m_analysis, "root", root);
    m_host.call(m_analysis, "addInstanceToMap", {root, given.architecture}, 0);
    for (GivenComponent const& component : given.components) {
        HostValue const& node = add(component.object, component.name, component.name, root, 1);
        // The library files a node under its component's own architecture and a port under its
        // architecture port; the reports of the element's own changes find them here.
        m_host.call(m_analysis, "addInstanceToMap", {node, component.object}, 0);
        addValues(component.name, component, 2);
        for (GivenPort const& port : component.ports) {
            HostValue const& made = add(port.object, port.name, component.name + u"." + port.name, node, 2);
            m_host.call(m_analysis, "addInstanceToMap", {made, port.object}, 0);
        }
    }
    for (GivenConnector const& connector : given.connectors) {
        HostValue const& made = add(connector.object, connector.name, connector.name, root, 1);
        // The ends are looked up by the "component.port" labels the port loop has made, so
        // connectors have to come after all the components. An end that names no such label makes
        // at() throw std::out_of_range.
        m_host.set(made, "source", m_instances.at(connector.source));
        m_host.set(made, "dest", m_instances.at(connector.dest));
    }
}

// A connector's end as "node.port".
std::string AnalysisScript::end(HostValue const& connector, char const* which) const {
    // Names are read from the host at the time of the call, so a renamed port shows its new name
    // here while its label keeps the old one.
    HostValue const port = m_host.get(connector, which);
    return utf8(Host::text(m_host.call1(m_host.get(port, "parent"), "getName")) + u"." +
                Host::text(m_host.call1(port, "getName")));
}

std::string AnalysisScript::line(Line const& line) const {
    std::string out(2 * static_cast<std::size_t>(line.depth), ' ');
    HostValue const& instance = m_instances.at(line.label);
    if (!line.key.empty()) {
        HostValue const& value = m_values.at(line.label + u"/" + line.key);
        std::string shownValue;
        // The host reads run inside errorId. If one fails, the id is not empty and the half-built
        // text is dropped for a "gone" line, so one lost value doesn't stop the rest of the tree.
        std::string const id = zemlo::test::errorId([&] {
            std::string const units = utf8(Host::text(m_host.get(value, "units")));
            shownValue = " = " + shown(cachedValue(line.label, line.key)) + (units.empty() ? "" : " " + units);
            if (!isTrue(m_host.get(value, "current")))
                shownValue += "  (not current)";
        });
        return out + utf8(line.key) + (id.empty() ? shownValue : "  (gone: " + id + ")");
    }
    // Cuts the package prefix off: "corvane.internal.analysis.NodeInstance" leaves "NodeInstance".
    // This read is outside errorId, so an error here ends the whole listing.
    std::string const kind = m_host.className(instance).substr(std::string("corvane.internal.analysis.").size());
    out += kind == "NodeInstance" ? "node " : kind == "PortInstance" ? "port " : "connector ";
    std::string shownInstance;
    std::string const id = zemlo::test::errorId([&] {
        shownInstance = utf8(Host::text(m_host.call1(instance, "getName")));
        if (kind == "ConnectorInstance")
            shownInstance += ": " + end(instance, "source") + " -> " + end(instance, "dest");
        if (!isTrue(m_host.get(instance, "current")))
            shownInstance += "  (not current)";
    });
    // A lost instance can't be asked for its name, so its label stands in.
    return out + (id.empty() ? shownInstance : utf8(line.label) + "  (gone: " + id + ")");
}

std::vector<std::string> AnalysisScript::tree() const {
    std::vector<std::string> lines;
    for (Line const& l : m_lines)
        lines.push_back(line(l));
    return lines;
}

void AnalysisScript::followRenames(std::vector<Report> const& reports) {
    for (Report const& report : reports)
        for (ReportRecord const& record : report.records) {
            auto const label = m_labelOfUuid.find(record.instanceUuid);
            // Records of other kinds, and instances this script didn't make, are passed over. The
            // instance keeps its label after the rename, so the maps and display lines need no
            // update.
            if (record.set != u"#N" || label == m_labelOfUuid.end())
                continue;
            HostValue const& instance = m_instances.at(label->second);
            HostValue const specification = m_host.get(instance, "specification");
            m_host.call(instance, "setName", {m_host.call1(specification, "getName")}, 0);
        }
}

HostValue const& AnalysisScript::instance(std::u16string const& label) const { return m_instances.at(label); }

HostValue AnalysisScript::cachedValue(std::u16string const& label, std::u16string const& key) const {
    return m_host.call1(m_instances.at(label), "getCachedValue", {Host::str(key)});
}

HostValue const& AnalysisScript::propertyValue(std::u16string const& label, std::u16string const& key) const {
    return m_values.at(label + u"/" + key);
}

void AnalysisScript::setImmediateUpdate(bool on) { m_host.set(m_analysis, "immediateUpdate", Host::logical(on)); }

// The script keeps its host objects, so a later tree() can still ask them and print the ones that
// fail as gone.
void AnalysisScript::destroyAnalysis() { m_host.call(m_analysis, "destroy", {}, 0); }

// The UUID labels stay, so a report that arrives afterwards still gets its label. tree, instance
// and followRenames look objects up in the emptied maps and belong before this call.
void AnalysisScript::dropAll() {
    m_values.clear();
    m_instances.clear();
    m_modelValueSet = HostValue();
    m_analysis = HostValue();
}

// Hands the queue over and leaves an empty one, so a report is returned once.
std::vector<Report> AnalysisScript::takeReports() { return std::exchange(m_reports, {}); }

std::vector<std::u16string> AnalysisScript::takeDeleted() { return std::exchange(m_deleted, {}); }

} // namespace corvane::examples

#pragma once

// An analysis written as a host script: it loads the analysis library into the host and works on
// the analysis model only through host calls (construct, call, get, set) and the host functions
// the library calls back. It never touches the library's native classes.

#include <zemlo/test/Host.hpp>

#include <map>
#include <string>
#include <vector>

namespace corvane::examples {

// What the modelling tool hands an analysis: its specification elements as host objects, with
// the names and values the tool shows for them.
struct GivenPort {
    std::u16string name;
    zemlo::test::HostValue object;
};
struct GivenValue {
    std::u16string set;      // the property set applied to the element
    std::u16string property; // the property usage's name
    zemlo::test::HostValue usage;
    zemlo::test::HostValue value;
    std::u16string units;
};
struct GivenComponent {
    std::u16string name;
    zemlo::test::HostValue object;
    std::vector<GivenPort> ports;
    std::vector<GivenValue> values;
};
struct GivenConnector {
    std::u16string name;
    zemlo::test::HostValue object;
    // The ends as "component.port".
    std::u16string source;
    std::u16string dest;
};
struct GivenSpecification {
    std::u16string name;
    zemlo::test::HostValue architecture;
    // The framework model the analysis is made in.
    zemlo::test::HostValue analysisModel;
    std::vector<GivenComponent> components;
    std::vector<GivenConnector> connectors;
};

// One record of a change report as the script decodes it.
struct ReportRecord {
    std::u16string instance; // the instance's label, or its UUID text when the script has none
    std::u16string instanceUuid;
    std::u16string set;
    bool hasValue = false; // whether the record carries a "Value"
    std::u16string value;
    int change = 0;
};
struct Report {
    std::u16string analysisUuid;
    std::vector<ReportRecord> records;
};

// A record as a person reads it: "Drive: Physical.mass value changed  [Set ..., Change 1]".
std::string describe(ReportRecord const& record);
std::string utf8(std::u16string const& text);

// The host with the framework's packages, the neighbouring libraries' classes and the analysis
// library loaded: its load hook run and its package initialised.
void loadAnalysisLibrary(zemlo::test::Host& host);

class AnalysisScript {
public:
    // Registers the script's bodies of the host functions the library reports to.
    explicit AnalysisScript(zemlo::test::Host& host);
    // Puts the host's default functions back.
    ~AnalysisScript();
    AnalysisScript(AnalysisScript const&) = delete;
    AnalysisScript& operator=(AnalysisScript const&) = delete;

    // Builds the ArchitectureInstance of the specification with a node per component, a port
    // instance per port and a connector instance per connector, each made by
    // addInstanceForSpecification, and the components' values in one model value set.
    void instantiate(GivenSpecification const& given);
    // The instance tree as the host reads it: names, values, units, and what is no longer
    // current or no longer there.
    std::vector<std::string> tree() const;
    // Renames each instance of a "#N" record after its specification element, as that element's
    // host class gives its name.
    void followRenames(std::vector<Report> const& reports);
    // The host object of the instance under its label: the architecture's name, a component's
    // name, "component.port", a connector's name.
    zemlo::test::HostValue const& instance(std::u16string const& label) const;
    zemlo::test::HostValue const& analysis() const { return m_analysis; }
    // getCachedValue of the instance for "Set.property".
    zemlo::test::HostValue cachedValue(std::u16string const& label, std::u16string const& key) const;
    // The instance's property value object for "Set.property".
    zemlo::test::HostValue const& propertyValue(std::u16string const& label, std::u16string const& key) const;
    void setImmediateUpdate(bool on);
    // Destroys the ArchitectureInstance (and with it its instances) through the framework's host
    // class.
    void destroyAnalysis();
    // Lets go of every host object the script holds.
    void dropAll();

    // What the host functions received since the last take, oldest first.
    std::vector<Report> takeReports();
    // The UUID texts "instanceDeleted" received since the last take.
    std::vector<std::u16string> takeDeleted();
    // The UUID text of a host object, through the framework's host class.
    std::u16string uuidOf(zemlo::test::HostValue const& object) const;

private:
    struct Line {
        int depth;
        std::u16string label; // of the instance, or of its value "label/Set.property"
        std::u16string key;   // "Set.property" for a value line
    };

    zemlo::test::HostValue const& add(zemlo::test::HostValue const& specification, std::u16string const& name,
                                      std::u16string const& label, zemlo::test::HostValue const& parent, int depth);
    void addValues(std::u16string const& label, GivenComponent const& component, int depth);
    std::string line(Line const& line) const;
    std::string end(zemlo::test::HostValue const& connector, char const* which) const;

    zemlo::test::Host& m_host;
    zemlo::test::HostValue m_analysis;
    zemlo::test::HostValue m_modelValueSet;
    std::map<std::u16string, zemlo::test::HostValue> m_instances;
    std::map<std::u16string, std::u16string> m_labelOfUuid;
    std::map<std::u16string, zemlo::test::HostValue> m_values; // by "label/Set.property"
    std::vector<Line> m_lines;
    std::vector<Report> m_reports;
    std::vector<std::u16string> m_deleted;
};

} // namespace corvane::examples

// An analysis as a host script: the tool builds the specification and hands its elements to the
// script; the script loads the analysis library into the host, instantiates the specification
// through host calls only, switches immediateUpdate on and prints what the host is told about
// three edits of the specification, then ends the analysis.

#include "AnalysisScript.hpp"
#include "ModellingTool.hpp"

#include <zemlo/test/Host.hpp>

#include <iostream>

namespace {

using namespace corvane::examples;
using zemlo::test::Host;

void print(std::vector<std::string> const& lines, std::string const& indent) {
    for (std::string const& line : lines)
        std::cout << indent << line << "\n";
}

void printReports(std::vector<Report> const& reports) {
    if (reports.empty())
        std::cout << "  the host receives nothing\n";
    for (Report const& report : reports) {
        std::cout << "  the host receives makeReport with " << report.records.size() << " record(s):\n";
        for (ReportRecord const& record : report.records)
            std::cout << "    " << describe(record) << "\n";
    }
}

} // namespace

int main() {
    try {
        Host host;
        loadAnalysisLibrary(host);
        ModellingTool tool;
        AnalysisScript script(host);
        GivenSpecification given = tool.handOver();
        script.instantiate(given);
        std::cout << "Instances of " << utf8(given.name) << ", made and read through host calls:\n";
        print(script.tree(), "  ");
        std::cout << "Drive.getCachedValue(\"Physical.mass\") = "
                  << Host::number(script.cachedValue(u"Drive", u"Physical.mass")) << "\n";

        script.setImmediateUpdate(true);
        std::cout << "\nimmediateUpdate = true\n";
        int n = 0;
        for (Edit const& edit : storyEdits()) {
            edit.change(tool);
            std::cout << "\nEdit " << ++n << ": " << edit.title << "\n";
            std::vector<Report> const reports = script.takeReports();
            printReports(reports);
            script.followRenames(reports);
        }
        std::cout << "\nAfter the edits (the script renamed its node after the component):\n";
        print(script.tree(), "  ");

        script.destroyAnalysis();
        for (std::u16string const& uuid : script.takeDeleted())
            std::cout << "\nThe ArchitectureInstance is destroyed: the host receives instanceDeleted for "
                      << (uuid == script.uuidOf(given.analysisModel) ? "its framework model" : utf8(uuid)) << "\n";
        script.dropAll();
        given = GivenSpecification();
        tool.closeModels();
        return 0;
    } catch (std::exception const& e) {
        std::cerr << "example failed: " << e.what() << "\n";
        return 1;
    }
}

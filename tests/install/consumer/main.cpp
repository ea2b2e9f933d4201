// Loads the installed library as a linked consumer: the host's load hooks, then the native class
// interface on a model of its own.

#include <corvane/analysis/InstanceModel.hpp>
#include <corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp>
#include <corvane/analysis/zi/Package.hpp>

#include <qm/zero/Model.hpp>

#include <cstdio>

int main() {
    ZLInitialize_corvane_analysis_model();

    using namespace corvane::analysis;
    MetaPackageCorvane_analysis_datamodel::getInstance();
    qm::zero::Model model = qm::zero::Model::create(u"consumer");
    {
        InstanceModel const instances = InstanceModel::create(model);
        instances->setName(u"installed");
        instances->setImmediateUpdate(true);
        if (instances->getName() != u"installed" || !instances->getImmediateUpdate()) {
            std::fputs("consumer: the instance model lost what was set\n", stderr);
            return 1;
        }
        std::puts("consumer: library loaded, instance model \"installed\" made with immediate update on");
    }
    model->close();
    ZLTerminate_corvane_analysis_model();
    return 0;
}

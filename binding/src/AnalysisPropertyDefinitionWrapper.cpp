#include "corvane/analysis/zi/Constructor.hpp"
#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/NativeMethod.hpp"
#include "corvane/analysis/zi/PropertyAdapters.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/AnalysisPropertyDefinition.hpp"

#include <corvane/property/PropertyDefinition.hpp>
#include <qm/zero/reportException.hpp>
#include <qm0/messages/CannotCreateWithoutModel.hpp>

#include <cstddef>

namespace corvane::analysis::zi {

class AnalysisPropertyDefinitionWrapper : public ElementWrapper<AnalysisPropertyDefinition> {
public:
    // "make" is static: no object to check; the definition and the model are unwrapped as given
    // (an empty definition reaches the model operation empty).
    class Make : public zcos::factory::ZcosMethod {
    public:
        Make(char const* name, uint32_t attributes) : ZcosMethod(name, attributes, "") {}
        void invoke(zcos::COSClient*, int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins) override;
    };

    AnalysisPropertyDefinitionWrapper();
};

void AnalysisPropertyDefinitionWrapper::Make::invoke(zcos::COSClient*, int32_t& nout, zxArray_tag** outs, int32_t nin,
                                                     zxArray_tag** ins) {
    auto const input = [&](std::size_t i) -> zxArray_tag const* {
        return ins != nullptr && static_cast<std::size_t>(nin) > i ? ins[i] : nullptr;
    };
    auto const definition = unwrapHandle<corvane::property::PropertyDefinition>(input(0));
    auto const model = unwrapHandle<qm::zero::Model>(input(1));
    // An empty definition makes nothing; without a model nothing could be made and the model
    // operation would reach a null model.
    if (definition && (!model || !model->isAlive()))
        qm::zero::reportException(qm0::messages::CannotCreateWithoutModel());
    AnalysisPropertyDefinition const made = AnalysisPropertyDefinition::make(definition, model);
    nout = 1;
    if (outs != nullptr)
        outs[0] = announceResult(made);
}

namespace {

using Impl = AnalysisPropertyDefinition::Impl;

PropertyRow const properties[] = {
    {"semantics", 0, &makeProperty<AnalysisPropertyDefinition, &Impl::getSemantics, &Impl::setSemantics>},
};

constexpr uint32_t STATIC = 0x8;

MethodRow const methods[] = {
    {"make",
     STATIC,
     hostClassOf<AnalysisPropertyDefinition>(),
     {hostClassOf<corvane::property::PropertyDefinition>(), hostClassOf<qm::zero::Model>()},
     2,
     &makeMethod<AnalysisPropertyDefinitionWrapper::Make>},
};

ClassTable const table{"AnalysisPropertyDefinition",
                       &AnalysisPropertyDefinition::metaClass,
                       nullptr,
                       false,
                       &makeConstructor<AnalysisPropertyDefinition>,
                       properties,
                       {},
                       methods,
                       {}};

} // namespace

AnalysisPropertyDefinitionWrapper::AnalysisPropertyDefinitionWrapper() : ElementWrapper(table) {}

void registerAnalysisPropertyDefinitionWrapper(zcos::COSPackage& package) {
    registerWrapper<AnalysisPropertyDefinitionWrapper>(package);
}

} // namespace corvane::analysis::zi

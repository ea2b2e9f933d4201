#include "Records.hpp"

#include "corvane/analysis/AnalysisPropertyDefinition.hpp"

#include <corvane/property/PropertyDefinition.hpp>
#include <qm/zero/reportException.hpp>
#include <qm0/messages/CannotCreateWithoutModel.hpp>

#include <cstddef>

namespace corvane::analysis::zi {

void AnalysisPropertyDefinitionWrapper::Make::invoke(zcos::COSClient*, int32_t& nout, zxArray_tag** outs, int32_t nin,
                                                     zxArray_tag** ins) {
    auto const input = [&](std::size_t i) -> zxArray_tag const* { return inputAt(nin, ins, i); };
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

} // namespace corvane::analysis::zi

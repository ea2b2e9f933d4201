#pragma once

// The instance model built from one architecture of the specification: on the InstanceModel it
// keeps the parameters of the analysis run over it, the listener that follows its
// specification, the root of the instance tree and the link to its architecture (the derived
// `specification`, through the contained `specificationProxy`). Its native operations make the
// instance of a specification element and file it with the listener.

#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/NodeInstance.hpp"

#include <corvane/services/proxy/ProxySource.hpp>

#include <utility>

#include <memory>
#include <string>

namespace corvane::architecture::model::design {
class Architecture;
}

namespace corvane::analysis {

class SpecificationListener;

// Setting `listener` to another pointer to the listener already held changes nothing.
#define CORVANE_ARCHITECTURE_INSTANCE_FEATURES(F, X)                                                         \
    F(X, ANALYSIS_COUNT, Attribute, analysisCount, AnalysisCount, long, QUERY, GET_SET)                       \
    F(X, ANALYSIS_FUNCTION_NAME, Attribute, analysisFunctionName, AnalysisFunctionName, std::u16string, QUERY, GET_SET) \
    F(X, DIRECTION, Attribute, direction, Direction, unsigned char, QUERY, GET_SET)                           \
    F(X, ARGUMENTS, Attribute, arguments, Arguments, std::u16string, QUERY, GET_SET)                          \
    F(X, LISTENER, Attribute, listener, Listener, std::shared_ptr<SpecificationListener>, NO_QUERY, GET_SET)  \
    F(X, ROOT, Reference, root, Root, Instance, QUERY, HAS)                                                   \
    F(X, SPECIFICATION_PROXY, Containment, specificationProxy, SpecificationProxy, services::proxy::ProxySource, \
      QUERY, STD)

class ArchitectureInstance : public internal::ElementHandle<ArchitectureInstance, InstanceModel> {
public:
    CORVANE_HANDLE_OF(ArchitectureInstance, CORVANE_ARCHITECTURE_INSTANCE_FEATURES);
};

class ArchitectureInstance::Impl : public internal::ElementBase<ArchitectureInstance::Impl, InstanceModel::Impl> {
    using Generated = internal::ElementBase<ArchitectureInstance::Impl, InstanceModel::Impl>;

public:
    using Handle = ArchitectureInstance;
    using ProxySource = services::proxy::ProxySource;
    using Architecture = architecture::model::design::Architecture;
    using ListenerPointer = std::shared_ptr<SpecificationListener>;

    CORVANE_ELEMENT_DECLARATIONS(InstanceModel::Impl::BuilderBase<B>);
    CORVANE_FEATURE_MEMBERS(CORVANE_ARCHITECTURE_INSTANCE_FEATURES, ArchitectureInstance)

    // The architecture, across models; null without a link or when it cannot be resolved.
    Architecture getSpecification() const;
    void setSpecification(Architecture const& architecture);
    // True, link or not.
    bool hasSpecification() const;

    // Makes the listener when there is none, then a model listener, not attached, for the
    // architecture's model.
    virtual void createListener(Architecture const& source);
    // Attach, respectively detach, that model listener; nothing without a listener.
    virtual void startListener(Architecture const& source);
    virtual void stopListener(Architecture const& source);
    // Files the pair with the listener; nothing without one.
    virtual void addInstanceToMap(Instance const& instance, corvane::internal::NamedElement const& specification);
    // The instance of a component, port, connector or architecture, made in this model, linked
    // to its element and filed with the listener; null, with nothing made, for anything else.
    // Names, tree, root and values are the caller's to set.
    virtual Instance addInstanceForSpecification(corvane::internal::NamedElement const& specification);
    // Takes the instance's pairs out of the listener's map; it destroys nothing.
    virtual void deleteInstance(Instance const& instance);

    // Unmaps every instance and tells the host that the model goes. A host failure leaves the
    // map as it was and passes on, so the destruction is undone.
    void aboutToDestroy() override;
    // Also stops the model listeners and lets the listener go: the element is going dead, and
    // the listener holds it.
    void basicDisassociateAll() override;
};

CORVANE_STORAGE_CLASS(ArchitectureInstance, InstanceModel::Impl::Storage, CORVANE_ARCHITECTURE_INSTANCE_FEATURES);
CORVANE_BUILDER_LEVEL_CLASS(ArchitectureInstance, InstanceModel::Impl::BuilderImpl, CORVANE_ARCHITECTURE_INSTANCE_FEATURES);
CORVANE_BUILDER_CLASS(ArchitectureInstance);

CORVANE_CONSTRAINABLES_OF(ArchitectureInstance, InstanceModel::Constrainables, CORVANE_ARCHITECTURE_INSTANCE_FEATURES);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::ArchitectureInstance, corvane::analysis::InstanceModel);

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

// The queryable own features: the handle's static query accessors and the Constrainables
// members, each from one line here (QueryTerms.hpp expands them).
#define CORVANE_ARCHITECTURE_INSTANCE_QUERYABLE(F, X)                                     \
    F(X, Attribute, analysisCount, long, AnalysisCount)                                   \
    F(X, Attribute, analysisFunctionName, std::u16string, AnalysisFunctionName)           \
    F(X, Attribute, direction, unsigned char, Direction)                                  \
    F(X, Attribute, arguments, std::u16string, Arguments)                                 \
    F(X, Relation, root, Instance, Root)                                                  \
    F(X, Relation, specificationProxy, services::proxy::ProxySource, SpecificationProxy)

class ArchitectureInstance : public internal::ElementHandle<ArchitectureInstance, InstanceModel> {
public:
    CORVANE_HANDLE_DECLARATIONS(ArchitectureInstance);

    CORVANE_ARCHITECTURE_INSTANCE_QUERYABLE(CORVANE_DECLARE_QUERY_ACCESSOR, ArchitectureInstance)
};

class ArchitectureInstance::Impl : public internal::ElementBase<ArchitectureInstance::Impl, InstanceModel::Impl> {
    using Generated = internal::ElementBase<ArchitectureInstance::Impl, InstanceModel::Impl>;

public:
    using Handle = ArchitectureInstance;
    using ProxySource = services::proxy::ProxySource;
    using Architecture = architecture::model::design::Architecture;
    using ListenerPointer = std::shared_ptr<SpecificationListener>;
    enum Feature : unsigned long {
        ANALYSIS_COUNT = 10,
        ANALYSIS_FUNCTION_NAME,
        DIRECTION,
        ARGUMENTS,
        LISTENER,
        ROOT,
        SPECIFICATION_PROXY,
        FEATURE_COUNT
    };

    CORVANE_ELEMENT_DECLARATIONS(InstanceModel::Impl::BuilderBase<B>);

    long getAnalysisCount() const { return m_analysisCount; }
    void setAnalysisCount(long count);
    std::u16string const& getAnalysisFunctionName() const { return m_analysisFunctionName; }
    void setAnalysisFunctionName(std::u16string const& name);
    unsigned char getDirection() const { return m_direction; }
    void setDirection(unsigned char direction);
    std::u16string const& getArguments() const { return m_arguments; }
    void setArguments(std::u16string const& arguments);
    ListenerPointer const& getListener() const { return m_listener; }
    // Another pointer to the listener already held changes nothing.
    void setListener(ListenerPointer const& listener);

    Instance getRoot() const;
    bool hasRoot() const;
    void basicSetRoot(Instance const& root);
    void setRoot(Instance const& root);

    CORVANE_CONTAINMENT_ACCESSORS(ProxySource, SpecificationProxy);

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

    // Fields in feature order.
    long m_analysisCount = 0;
    std::u16string m_analysisFunctionName;
    unsigned char m_direction = 0;
    std::u16string m_arguments;
    ListenerPointer m_listener;
    Instance m_root;
    ProxySource m_specificationProxy;
};

class ArchitectureInstance::Impl::Storage : public internal::StorageBase<ArchitectureInstance::Impl, InstanceModel::Impl::Storage> {
public:
    using StorageBase::StorageBase;
    long m_analysisCount = 0;
    std::u16string m_analysisFunctionName;
    unsigned char m_direction = 0;
    std::u16string m_arguments;
    ListenerPointer m_listener;
    Instance m_root;
    ProxySource m_specificationProxy;
};

class ArchitectureInstance::Impl::BuilderImpl : public internal::PendingLevel<InstanceModel::Impl::BuilderImpl> {
public:
    using PendingLevel::PendingLevel;
    ~BuilderImpl() override;

    void doSetAnalysisCount(long count) { m_analysisCount = count; }
    long getAnalysisCount() const;
    void doSetAnalysisFunctionName(std::u16string const& name) { m_analysisFunctionName = name; }
    std::u16string getAnalysisFunctionName() const;
    void doSetDirection(unsigned char direction) { m_direction = direction; }
    unsigned char getDirection() const;
    void doSetArguments(std::u16string const& arguments) { m_arguments = arguments; }
    std::u16string getArguments() const;
    void doSetListener(ListenerPointer const& listener) { m_listener = listener; }
    ListenerPointer getListener() const;
    void doSetRoot(Instance const& root) { m_root = root; }
    void doSetSpecificationProxy(internal::SubBuilder builder) { m_specificationProxy = std::move(builder); }
    // Makes the pending proxy source under the running orchestrator.
    ProxySource getSpecificationProxy() const;
    long doSetOrAdd(qm::zero::meta::Property const& property, qm::zero::Value const& value);
    long doSetOrAdd(qm::zero::meta::Property const& property, internal::SubBuilder& builder);

    long m_analysisCount = 0;
    std::u16string m_analysisFunctionName;
    unsigned char m_direction = 0;
    std::u16string m_arguments;
    ListenerPointer m_listener;
    Instance m_root;
    internal::SubBuilder m_specificationProxy;
};

CORVANE_BUILDER_CLASS(ArchitectureInstance);

CORVANE_CONSTRAINABLES_CLASS(ArchitectureInstance, InstanceModel::Constrainables, CORVANE_ARCHITECTURE_INSTANCE_QUERYABLE);

} // namespace corvane::analysis

CORVANE_EXTERN_ELEMENT_TEMPLATES(corvane::analysis::ArchitectureInstance, corvane::analysis::InstanceModel);

#pragma once

// The class record XWrapper of every element class X. In those with natively bodied methods each
// method is a type nested in the record. The tables are in HostClasses.cpp, the hand-written invoke
// bodies in the record's source.

#include "corvane/analysis/zi/ElementWrapper.hpp"
#include "corvane/analysis/zi/NativeMethod.hpp"

#include "corvane/analysis/AnalysisPropertyDefinition.hpp"
#include "corvane/analysis/ArchitectureInstance.hpp"
#include "corvane/analysis/Instance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/NodeInstance.hpp"

namespace corvane::analysis {
class ConnectorInstance;
class ModelValueSet;
class PortInstance;
class PropertySetMapping;
class PropertySetValue;
class PropertyValue;
class ValueSet;
} // namespace corvane::analysis

namespace corvane::analysis::zi {

class AnalysisPropertyDefinitionWrapper : public ElementWrapper<AnalysisPropertyDefinition> {
public:
    // "make" is static: no object to check; the definition and the model are unwrapped as given
    // (an empty definition reaches the model operation empty).
    class Make : public RowMethod {
    public:
        using RowMethod::RowMethod;
        void invoke(zcos::COSClient*, int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins) override;
    };

    AnalysisPropertyDefinitionWrapper();
};

class ArchitectureInstanceWrapper : public ElementWrapper<ArchitectureInstance> {
    using Impl = ArchitectureInstance::Impl;

public:
    using CreateListener = NativeMethod<&Impl::createListener>;
    using StartListener = NativeMethod<&Impl::startListener>;
    using StopListener = NativeMethod<&Impl::stopListener>;
    using AddInstanceToMap = NativeMethod<&Impl::addInstanceToMap>;
    using AddInstanceForSpecification = NativeMethod<&Impl::addInstanceForSpecification>;
    using DeleteInstance = NativeMethod<&Impl::deleteInstance>;
    ArchitectureInstanceWrapper();
};

class InstanceWrapper : public ElementWrapper<Instance> {
public:
    using HasValue = NativeMethod<&Instance::Impl::hasValue>;

    // The cached host value of a property value, always as a copy of its own: the array the
    // property value holds stays the model's, whatever the host does with the result. Nothing found
    // gives an empty cell.
    class GetCachedValue : public RowMethod {
    public:
        using RowMethod::RowMethod;
        void invoke(zcos::COSClient*, int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins) override;
    };

    InstanceWrapper();
};

class InstanceModelWrapper : public ElementWrapper<InstanceModel> {
    using Impl = InstanceModel::Impl;

public:
    using GetName = NativeMethod<&Impl::getName>;
    using SetName = NativeMethod<&Impl::setName>;
    // Deletes the host object the element holds (if it holds one) and clears the field.
    using DestroyCachedWrapper = NativeMethod<&Impl::destroyCachedWrapper>;

    // Lets go of the held copy without deleting the host object. From the host nobody takes the
    // copy the model hands over, so it is freed here: the host object itself lives on in the
    // host's other references.
    class ReleaseCachedWrapper : public RowMethod {
    public:
        using RowMethod::RowMethod;
        void invoke(zcos::COSClient*, int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins) override;
    };

    InstanceModelWrapper();
};

class NodeInstanceWrapper : public ElementWrapper<NodeInstance> {
public:
    using GetArchitecture = NativeMethod<&NodeInstance::Impl::getArchitecture>;
    NodeInstanceWrapper();
};

// The records that add nothing to their class's table.
#define CORVANE_PLAIN_RECORD(X)                                                                              \
    class X##Wrapper : public ElementWrapper<X> {                                                            \
    public:                                                                                                  \
        X##Wrapper();                                                                                        \
    };
CORVANE_PLAIN_RECORD(ConnectorInstance)
CORVANE_PLAIN_RECORD(ModelValueSet)
CORVANE_PLAIN_RECORD(PortInstance)
CORVANE_PLAIN_RECORD(PropertySetMapping)
CORVANE_PLAIN_RECORD(PropertySetValue)
CORVANE_PLAIN_RECORD(PropertyValue)
CORVANE_PLAIN_RECORD(ValueSet)
#undef CORVANE_PLAIN_RECORD

} // namespace corvane::analysis::zi

#pragma once

// The invokers of the thirteen natively implemented operations that the framework may call by
// reflection: per operation place, the invoker class and the member of the implementation it
// calls. The three listener operations share one invoker class, the two cached-wrapper ones
// another.

#include "corvane/analysis/ArchitectureInstance.hpp"
#include "corvane/analysis/Instance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/NodeInstance.hpp"

#include "corvane/analysis/metamodel/PlaceOf.hpp"

#include <corvane/architecture/model/design/Architecture.hpp>
#include <corvane/internal/NamedElement.hpp>
#include <qm/zero/meta/InvokerImpl.hpp>

#include <cstddef>
#include <string>

namespace corvane::analysis::weave {

using InvokerMaker = qm::zero::meta::AbstractMethodInvoker* (*)(qm::zero::meta::Operation const& operation);

template <class Invoker, auto member>
qm::zero::meta::AbstractMethodInvoker* makeInvoker(qm::zero::meta::Operation const& operation) {
    return new Invoker(operation, member);
}

struct InvokerRow {
    int place;
    InvokerMaker make;
};

using metamodel::placeOf;

namespace invokers {
using qm::zero::meta::ConstInvoker;
using qm::zero::meta::Invoker;
using Architecture = architecture::model::design::Architecture;
using NamedElement = corvane::internal::NamedElement;
using Text = std::u16string;

using ListenerInvoker = Invoker<void, ArchitectureInstance, Architecture>;
using CachedWrapperInvoker = Invoker<void, InstanceModel>;
} // namespace invokers

// operation, invoker class and member
inline constexpr InvokerRow INVOKER_ROWS[] = {
    {placeOf(u"ArchitectureInstance.createListener"),
     &makeInvoker<invokers::ListenerInvoker, &ArchitectureInstance::Impl::createListener>},
    {placeOf(u"ArchitectureInstance.startListener"),
     &makeInvoker<invokers::ListenerInvoker, &ArchitectureInstance::Impl::startListener>},
    {placeOf(u"ArchitectureInstance.stopListener"),
     &makeInvoker<invokers::ListenerInvoker, &ArchitectureInstance::Impl::stopListener>},
    {placeOf(u"ArchitectureInstance.addInstanceToMap"),
     &makeInvoker<invokers::Invoker<void, ArchitectureInstance, Instance, invokers::NamedElement>,
                  &ArchitectureInstance::Impl::addInstanceToMap>},
    {placeOf(u"ArchitectureInstance.addInstanceForSpecification"),
     &makeInvoker<invokers::Invoker<Instance, ArchitectureInstance, invokers::NamedElement>,
                  &ArchitectureInstance::Impl::addInstanceForSpecification>},
    {placeOf(u"ArchitectureInstance.deleteInstance"),
     &makeInvoker<invokers::Invoker<void, ArchitectureInstance, Instance>,
                  &ArchitectureInstance::Impl::deleteInstance>},
    {placeOf(u"Instance.getCachedValue"),
     &makeInvoker<invokers::ConstInvoker<zxArray_tag*, Instance, invokers::Text>, &Instance::Impl::getCachedValue>},
    {placeOf(u"Instance.hasValue"),
     &makeInvoker<invokers::ConstInvoker<bool, Instance, invokers::Text>, &Instance::Impl::hasValue>},
    {placeOf(u"InstanceModel.getName"),
     &makeInvoker<invokers::ConstInvoker<invokers::Text, InstanceModel>, &InstanceModel::Impl::getName>},
    {placeOf(u"InstanceModel.setName"),
     &makeInvoker<invokers::Invoker<void, InstanceModel, invokers::Text>, &InstanceModel::Impl::setName>},
    {placeOf(u"InstanceModel.destroyCachedWrapper"),
     &makeInvoker<invokers::CachedWrapperInvoker, &InstanceModel::Impl::destroyCachedWrapper>},
    {placeOf(u"InstanceModel.releaseCachedWrapper"),
     &makeInvoker<invokers::CachedWrapperInvoker, &InstanceModel::Impl::releaseCachedWrapper>},
    {placeOf(u"NodeInstance.getArchitecture"),
     &makeInvoker<invokers::ConstInvoker<invokers::Architecture, NodeInstance>, &NodeInstance::Impl::getArchitecture>},
};

} // namespace corvane::analysis::weave

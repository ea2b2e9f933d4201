/*
 * Maps operation places to factory functions, so that an invoker can be built from a table row
 * without the caller naming its class or member. Each row points to its own instance of one
 * function template, in which the invoker class and the member are fixed at compile time; the
 * operation itself is passed in when the row is used. The places are plain numbers and are the
 * ones that the operation table marks NATIVE_INVOKER, so renumbering an operation there has to be
 * carried over here.
 */
#pragma once

// The invokers of the thirteen natively implemented operations that the framework may call by
// reflection: per operation place, the invoker class and the member of the implementation it
// calls. The three listener operations share one invoker class, the two cached-wrapper ones
// another.

#include "corvane/analysis/ArchitectureInstance.hpp"
#include "corvane/analysis/Instance.hpp"
#include "corvane/analysis/InstanceModel.hpp"
#include "corvane/analysis/NodeInstance.hpp"

#include <corvane/architecture/model/design/Architecture.hpp>
#include <corvane/internal/NamedElement.hpp>
#include <qm/zero/meta/InvokerImpl.hpp>

#include <cstddef>
#include <string>

namespace corvane::analysis::metamodel {

using InvokerMaker = qm::zero::meta::AbstractMethodInvoker* (*)(qm::zero::meta::Operation const& operation);

// Taking the member as a template argument gives every instance the same signature, so all of them
// fit the plain pointer type InvokerMaker and the table can be a constant.
template <class Invoker, auto member>
qm::zero::meta::AbstractMethodInvoker* makeInvoker(qm::zero::meta::Operation const& operation) {
    // Each call allocates a new invoker and keeps no pointer to it; the caller gets the only one.
    return new Invoker(operation, member);
}

// The template arguments of a row's invoker are the result, the owning class and then the argument
// types. Place 23 takes Instance and NamedElement, which matches its two argument places, 24 and
// 25.
struct InvokerRow {
    std::size_t place;
    // Rows may share an invoker class and still differ here, as 107 and 108 do, because the member
    // is part of the instance.
    InvokerMaker make;
};

namespace invokers {
using qm::zero::meta::ConstInvoker;
using qm::zero::meta::Invoker;
using Architecture = architecture::model::design::Architecture;
using NamedElement = corvane::internal::NamedElement;
using Text = std::u16string;

using ListenerInvoker = Invoker<void, ArchitectureInstance, Architecture>;
using CachedWrapperInvoker = Invoker<void, InstanceModel>;
} // namespace invokers

// operation place, invoker class and member
inline constexpr InvokerRow INVOKER_ROWS[] = {
    {17, &makeInvoker<invokers::ListenerInvoker, &ArchitectureInstance::Impl::createListener>},
    {19, &makeInvoker<invokers::ListenerInvoker, &ArchitectureInstance::Impl::startListener>},
    {21, &makeInvoker<invokers::ListenerInvoker, &ArchitectureInstance::Impl::stopListener>},
    {23, &makeInvoker<invokers::Invoker<void, ArchitectureInstance, Instance, invokers::NamedElement>,
                      &ArchitectureInstance::Impl::addInstanceToMap>},
    {29, &makeInvoker<invokers::Invoker<Instance, ArchitectureInstance, invokers::NamedElement>,
                      &ArchitectureInstance::Impl::addInstanceForSpecification>},
    {31, &makeInvoker<invokers::Invoker<void, ArchitectureInstance, Instance>, &ArchitectureInstance::Impl::deleteInstance>},
    {84, &makeInvoker<invokers::ConstInvoker<zxArray_tag*, Instance, invokers::Text>, &Instance::Impl::getCachedValue>},
    {86, &makeInvoker<invokers::ConstInvoker<bool, Instance, invokers::Text>, &Instance::Impl::hasValue>},
    {104, &makeInvoker<invokers::ConstInvoker<invokers::Text, InstanceModel>, &InstanceModel::Impl::getName>},
    {105, &makeInvoker<invokers::Invoker<void, InstanceModel, invokers::Text>, &InstanceModel::Impl::setName>},
    {107, &makeInvoker<invokers::CachedWrapperInvoker, &InstanceModel::Impl::destroyCachedWrapper>},
    {108, &makeInvoker<invokers::CachedWrapperInvoker, &InstanceModel::Impl::releaseCachedWrapper>},
    {134, &makeInvoker<invokers::ConstInvoker<invokers::Architecture, NodeInstance>, &NodeInstance::Impl::getArchitecture>},
};

} // namespace corvane::analysis::metamodel

#pragma once

// The constructor of the host class of X: "model opt_init opt_uuid". The element is made in the
// model and bound to the host object under construction, in one transaction.

#include "corvane/analysis/zi/Creation.hpp"

#include <zcos/factory/ZcosMethod.hpp>

namespace corvane::analysis::zi {

template <class X>
class Construct : public RowMethod {
public:
    using RowMethod::RowMethod;

    void invoke(zcos::COSClient*, int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins) override {
        qm::zero::Model const model = detail::modelOfConstructor(nin, ins);
        qm::zero::meta::Class const& metaClass = X::metaClass();
        detail::CreationOptions options = detail::constructorOptions(nin, ins, model, metaClass);
        qm::zero::Transaction transaction = model->beginTransaction(false);
        qm::zero::ModelElement const element = detail::createElement(options, model, metaClass);
        detail::bindToConstructedObject(element, metaClass, outs != nullptr ? outs[0] : nullptr);
        transaction.commit();
        nout = 1;
    }
};

// The constructor factory of a class table.
template <class X>
zcos::factory::ZcosMethod* makeConstructor(char const* name, uint32_t attributes) {
    return allocate<Construct<X>>(name, attributes);
}

} // namespace corvane::analysis::zi

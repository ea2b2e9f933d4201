#pragma once

// createInto methods: "createInto" + feature name, on the host class of the object. The child is
// made from the class Y's builder (the default one, or one read from the initialiser) in the
// object's model and filed in the feature by the feature's kind, all in one transaction:
//
// | feature (the row's member)                     | kind               | filed by                          |
// |------------------------------------------------|--------------------|-----------------------------------|
// | typed setter `void setF(E const&)`             | single containment | the setter (replaces the old one) |
// | mutable accessor of an element sequence        | ordered            | push_back                         |
// | mutable accessor of an element multimap        | keyed multimap     | insert (equal keys allowed)       |
// | mutable accessor of an element map             | keyed map          | insert, a taken key refused       |
//
// A child that is not of the feature's element class E (or of Y) raises "InvalidValue" before the
// feature is touched; every refusal rolls the creation back, so no uncontained child is left.

#include "corvane/analysis/zi/Creation.hpp"

#include <qm/zero/Enums.hpp>
#include <zcos/factory/ZcosMethod.hpp>

#include <type_traits>

namespace corvane::analysis::zi {

enum class FeatureKind { SINGLE_CONTAINMENT, ORDERED, KEYED_MULTIMAP, KEYED_MAP };

namespace detail {

template <auto Feature>
struct FeatureTraits;

// A typed setter of a single containment.
template <class C, class E, void (C::*M)(E const&)>
struct FeatureTraits<M> {
    using Impl = C;
    using Element = E;
    static constexpr FeatureKind kind = FeatureKind::SINGLE_CONTAINMENT;
};

// The mutable accessor of a collection.
template <class C, class Collection, Collection& (C::*M)()>
struct FeatureTraits<M> {
    using Impl = C;
    using Element = typename Collection::ElementType;
    static constexpr FeatureKind kind =
        requires(Collection& c, Element const& e) { c.insert(e, qm::zero::CollisionResolution::THROW_ON_COLLISION); }
            ? FeatureKind::KEYED_MAP
            : requires(Collection& c, Element const& e) { c.push_back(e); } ? FeatureKind::ORDERED
                                                                           : FeatureKind::KEYED_MULTIMAP;
};

// The handle of class H for the element, or an empty one when the element is not an H.
template <class H>
H asHandle(qm::zero::ModelElement const& element) {
    if (!element)
        return H();
    auto* impl = dynamic_cast<typename H::Impl*>(element.getImpl());
    return impl != nullptr ? H(impl) : H();
}

} // namespace detail

template <class Y, auto Feature>
class CreateInto : public RowMethod {
    using Traits = detail::FeatureTraits<Feature>;
    using Impl = typename Traits::Impl;
    using Self = typename Impl::Handle;
    using Element = typename Traits::Element;

public:
    static constexpr FeatureKind kind = Traits::kind;

    using RowMethod::RowMethod;

    void invoke(zcos::COSClient*, int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins) override {
        Self const self = unwrapHandle<Self>(inputAt(nin, ins, 0));
        Impl* const impl = self ? dynamic_cast<Impl*>(self.getImpl()) : nullptr;
        if (impl == nullptr)
            raiseInvalidHandle();
        qm::zero::Model const model = impl->getModel();
        qm::zero::meta::Class const& metaClass = Y::metaClass();
        detail::CreationOptions options = detail::createIntoOptions(nin, ins, model, metaClass);

        qm::zero::Transaction transaction = model->beginTransaction(false);
        qm::zero::ModelElement const made = detail::createElement(options, model, metaClass);
        Y const result = detail::asHandle<Y>(made);
        Element const child = detail::asHandle<Element>(made);
        if (!result || !child)
            detail::raiseInvalidValue();
        if constexpr (kind == FeatureKind::SINGLE_CONTAINMENT)
            (impl->*Feature)(child);
        else if constexpr (kind == FeatureKind::KEYED_MAP)
            (impl->*Feature)().insert(child, qm::zero::CollisionResolution::THROW_ON_COLLISION);
        else if constexpr (kind == FeatureKind::ORDERED)
            (impl->*Feature)().push_back(child);
        else
            (impl->*Feature)().insert(child);
        transaction.commit();

        nout = 1;
        if (outs != nullptr)
            outs[0] = announceResult(result);
    }
};

// The factory a createInto row names.
template <class Y, auto Feature>
zcos::factory::ZcosMethod* makeCreateInto(char const* name, uint32_t attributes) {
    return allocate<CreateInto<Y, Feature>>(name, attributes);
}

} // namespace corvane::analysis::zi

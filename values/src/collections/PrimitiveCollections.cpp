// The plain-value collections the model uses, instantiated once.

#include <corvane/analysis/ComputationSemantics.hpp>
#include <qm/zero/PrimitiveCollectionFactory.hpp>

namespace qm::zero {

template class PrimitiveSequence<unsigned long>;
template class PrimitiveSequence<corvane::analysis::ComputationSemantics>;
template class PrimitiveSet<corvane::analysis::ComputationSemantics>;

template AbstractOwnedCollection* internal::createPrimitiveCollection<corvane::analysis::ComputationSemantics>(
    ModelElement const& owner, meta::Property const& property);

} // namespace qm::zero

// The listener pointer's serializer, instantiated once.

#include "qm/zero/meta/TransientOnlyPropertySerializer.hpp"

#include "corvane/analysis/SpecificationListener.hpp"

template class qm::zero::meta::TransientOnlyPropertySerializer<std::shared_ptr<corvane::analysis::SpecificationListener>>;

/*
 * Gives the generic collection interfaces their defaults: genericEnsureAt falls back to a plain
 * add, and the kind queries answer false until the sequence, map or multimap interface overrides
 * its own query to answer true.
 */
#include "qm/zero/ReferenceCollection.hpp"

namespace qm::zero {

// Only sequences have positions: elsewhere the index means nothing.
void GenericCollectionInterface::genericEnsureAt(ModelElement const& element, unsigned long /*index*/) {
    genericAdd(element);
}

bool GenericCollectionInterface::isSequenceInterface() const { return false; }
bool GenericCollectionInterface::isMapInterface() const { return false; }
bool GenericCollectionInterface::isMultimapInterface() const { return false; }

bool GenericSequenceInterface::isSequenceInterface() const { return true; }
bool GenericMapInterface::isMapInterface() const { return true; }
bool GenericMultimapInterface::isMultimapInterface() const { return true; }

} // namespace qm::zero

#pragma once

// Test helpers over the host harness for framework elements (tests only): host classes of other
// libraries' element classes, and host objects holding elements the way a native library hands
// them back.

#include "qm/zero/ModelElement.hpp"
#include "zemlo/test/Host.hpp"

#include <set>
#include <string>
#include <vector>

namespace qm::zero::zi::testing {

// A host class of another library's element class below the superclasses; releasing one of its
// objects drops the element reference the object holds.
void defineElementClass(std::string const& name,
                        std::vector<std::string> const& superclasses = {"qm.zero.ModelElement"});

// Host classes of the element class and of its superclasses, each below its own superclasses as
// its metaclass records them. Names in `defined` are skipped and the new ones added; the
// framework's own "qm.zero." classes are registerFrameworkPackage's.
void defineElementClassChain(meta::Class const& cls, std::set<std::string>& defined);

zemlo::test::HostValue holdImpl(ModelElement::Impl* element, std::string const& className);

// The host object of the element under the class (by default its metaclass's host class name),
// holding one reference when the host object is new. An empty handle gives the empty object of
// the class.
template <class Handle>
zemlo::test::HostValue hold(Handle const& element, std::string const& className = {}) {
    return holdImpl(element.getImpl(), className);
}

// The host object of a model ("qm.zero.Model"); it holds no reference: keep the model.
zemlo::test::HostValue holdModel(Model const& model);

} // namespace qm::zero::zi::testing

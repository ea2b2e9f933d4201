#pragma once

// The host classes of the libraries beside the analysis library, as far as a host script of the
// examples needs them. In the tool those libraries bind their own classes; here they are stub
// classes of the host stand-in with a few members whose bodies stand for those libraries' native
// ones.

#include <zemlo/test/Host.hpp>

namespace corvane::examples {

// The framework's and the sibling models' host classes, with these members:
//   qm.zero.ModelElement  getUUID() -> char row, destroy()
//   qm.zero.Model         getUUID() -> char row
//   corvane.internal.NamedElement  getName() -> char row, setName(text)
// and the port action's value class. Call after the framework's packages are registered.
void defineForeignHostClasses(zemlo::test::Host& host);

} // namespace corvane::examples

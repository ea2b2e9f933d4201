// Joins the layers below at start-up: the metapackage gets its type weave, the ArchitectureInstance
// its listener maker. Both libraries below keep a constant-initialised pointer, so the order of the
// other static initialisers does not matter for them; this one runs before every initialiser of the
// default priority, so a metapackage that one of those defines (the binding's marshaler
// registration asks for the enumeration) is woven whole.

#include "corvane/analysis/weave/TypeWeave.hpp"

#include "corvane/analysis/SpecificationListener.hpp"
#include "corvane/analysis/internal/ListenerControl.hpp"
#include "corvane/analysis/metamodel/Weave.hpp"

#include <memory>

namespace {

std::shared_ptr<corvane::analysis::SpecificationListener> makeSpecificationListener(
    corvane::analysis::ArchitectureInstance const& owner) {
    return std::make_shared<corvane::analysis::SpecificationListener>(owner);
}

struct Installation {
    Installation() noexcept {
        corvane::analysis::metamodel::installTypeWeave(&corvane::analysis::weave::weaveTypes);
        corvane::analysis::internal::installListenerMaker(&makeSpecificationListener);
    }
};

__attribute__((init_priority(101))) Installation const installation;

} // namespace

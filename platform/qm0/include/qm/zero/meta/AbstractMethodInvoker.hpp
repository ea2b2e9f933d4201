#pragma once
// Reflective invocation of a natively implemented operation.
#include "qm/zero/ModelElement.hpp"

#include <boost/optional.hpp>

#include <vector>

namespace qm::zero::meta {

class AbstractMethodInvoker {
public:
    virtual ~AbstractMethodInvoker();
    virtual boost::optional<Value> invoke(ModelElement const& element, std::vector<Value> const& arguments) = 0;
};

} // namespace qm::zero::meta

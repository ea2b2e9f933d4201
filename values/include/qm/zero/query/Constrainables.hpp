#pragma once

// Everything the classes' query accessors and X::Constrainables are built from.

#include <qm/zero/query/ConstrainableRelationWithAttachment.hpp>
#include <qm/zero/query/ConstrainableWithAttachment.hpp>
#include <qm/zero/query/MetaclassAttachment.hpp>

#pragma once
// Exceptions raised by the framework itself. They never depend on the system's message
// exceptions, so every framework error is a plain std::runtime_error subclass.
#include <stdexcept>
#include <string>

namespace qm::zero {

// Misuse of the framework (unknown property, an operation without invoker, ...).
class StandinError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An element may not be referenced from the owner's model through a property.
class IncompatibleModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A move would make an element contain itself.
class CircularContainmentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The outermost transaction was doomed by an inner one that ended uncommitted; everything
// was rolled back.
class TransactionAborted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An element was created with a UUID that is already alive in the same model.
class DuplicateUuidError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A model change was announced while no transaction of that model was open (strict mode only).
class NoTransactionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace qm::zero

#pragma once

// Bytes read as a bounded host script against a fresh host with the analysis package loaded and a
// small specification announced. The fuzz target, the corpus replay test and the seed writer share
// it.
//
// A script is a sequence of at most MAX_CALLS calls; reading past the end gives zero bytes, so
// every byte string is a script. Each call starts with an operation byte (taken modulo the number
// of operations), followed by its operands:
//
//   CONSTRUCT  class, count (mod 4), values...             constructor of the class
//   CALL       self, method, outputs (mod 3), count, values...
//   STATIC     class, static method, outputs, count, values...
//   GET        object, property
//   SET        object, property, value
//   DROP       object                                     the host lets go of the object
//   DESTROY    object                                     the element behind it is destroyed natively
//   RENAME     object, text                               the element behind it is renamed natively
//                                                         (the named elements' host class is the
//                                                         sibling library's)
//   MARSHAL    operation, value                           the enumeration's value marshaler
//   SPEC       edit, operand                              an edit of the specification
//   MODEL      operation                                  undo / redo of the analysis model (while
//                                                         the second model is empty), closing the
//                                                         second model
//
// An object byte picks an entry of the pool (host objects made so far: the models, the
// specification's elements, every object a call returned, dropped and dead ones included); a self
// byte of 0xF0 or more reads a value instead. Names (classes, methods, properties, struct fields,
// texts, numbers) are indices into fixed tables, so that a script keeps its meaning while the
// system changes. A value is
//
//   kind (mod 12): EMPTY | DOUBLE dims n... | LOGICAL dims b... | TEXT text | UINT8 dims b... |
//                  INT32 dims i... | INT64 dims i... | CELL dims value... |
//                  STRUCT dims fields(mod 5) name... value(per element and field)... |
//                  POOL object | EMPTY_OBJECT class | VALUE_OBJECT class(mod 3) dims i... / text
//
// where dims is one byte (three in four give 1-by-1, else m-by-n with m, n below 5), containers
// nest at most MAX_DEPTH deep and one value holds at most MAX_NODES arrays. A text byte below 0x80
// picks a text of the table, 0x80 to 0xBF the UUID text of a pool object's element, 0xC0 and more
// a raw UTF-16 text of (byte & 0xF) units read two bytes each.
//
// The rules checked: every call succeeds or raises a host error that is not the host's "unexpected
// native exception"; after every call each keyed map of the analysis models agrees with its
// members' keys and owners; at the end, with every host object dropped and every model closed, no
// host array, contained copy, host object or element implementation is left over.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace qm::zero {
class Model;
}

namespace hostfuzz {

inline constexpr std::size_t MAX_CALLS = 64;
inline constexpr int MAX_DEPTH = 3;
inline constexpr std::size_t MAX_NODES = 64;

struct Report {
    // The first rule broken, "" when none.
    std::string finding;
    std::size_t calls = 0;
    std::size_t succeeded = 0;
    // One line per call: what was called and "ok" or the host error's identifier.
    std::vector<std::string> trace;
};

Report runScript(std::uint8_t const* data, std::size_t size);
inline Report runScript(std::vector<std::uint8_t> const& bytes) { return runScript(bytes.data(), bytes.size()); }

// The first keyed map of the model's analysis elements that disagrees with its members (a member
// dead, filed under a key it no longer has, naming another owner, or naming an owner that does not
// file it); "" when every one agrees.
std::string inconsistencyOf(qm::zero::Model const& model);

// Writes scripts in the form runScript reads, by name: a name missing from the tables throws
// std::invalid_argument.
class ScriptWriter {
public:
    // Pool entries of the starting pool, in order.
    enum Fixed : std::uint8_t {
        ANALYSIS_MODEL,
        SECOND_MODEL,
        TOP,          // architecture "Top" in "spec"
        SUB,          // architecture "Sub" in "lib"
        C1,           // component of Top standing for Sub
        C2,           // component of Top
        C1_IN,        // port "in" of C1 (for Sub's port "in")
        C2_OUT,       // port "out" of C2
        LINK,         // connector "link" from C2.out to C1.in
        SUB_IN,       // architecture port "in" of Sub
        PHYSICAL_USE, // property set usage "Physical" on C1
        MASS_USE,     // usage "mass" in it
        MASS,         // property definition "mass"
        FIXED_COUNT
    };

    // A value to write, built with the functions below.
    struct Value {
        std::vector<std::uint8_t> bytes;
    };

    std::vector<std::uint8_t> const& bytes() const noexcept { return bytes_; }
    // The pool index of the n-th object a call returned (counting from 0).
    static std::uint8_t made(std::size_t n);

    ScriptWriter& construct(std::string const& className, std::initializer_list<Value> args = {});
    ScriptWriter& call(std::uint8_t self, std::string const& method, std::initializer_list<Value> args = {},
                       int outputs = 1);
    ScriptWriter& callOnValue(Value const& self, std::string const& method, std::initializer_list<Value> args = {},
                              int outputs = 1);
    ScriptWriter& callStatic(std::string const& className, std::string const& method,
                             std::initializer_list<Value> args = {}, int outputs = 1);
    ScriptWriter& get(std::uint8_t object, std::string const& property);
    ScriptWriter& set(std::uint8_t object, std::string const& property, Value const& value);
    ScriptWriter& drop(std::uint8_t object);
    ScriptWriter& destroy(std::uint8_t object);
    ScriptWriter& rename(std::uint8_t object, std::u16string const& tableText);
    enum class Marshal : std::uint8_t { TO_VALUE, TO_VECTOR, TO_SEQUENCE, TO_SET, TYPE_TEST };
    ScriptWriter& marshal(Marshal operation, Value const& value);
    enum class Edit : std::uint8_t { RENAME_C1, RENAME_C2, SET_MASS, DELETE_C2, UNDO, REDO };
    // The operand: a text (renames) or a number (the mass); ignored by the others.
    ScriptWriter& spec(Edit edit, std::uint8_t operand = 0);
    enum class ModelOperation : std::uint8_t { UNDO, REDO, CLOSE_SECOND };
    ScriptWriter& model(ModelOperation operation);

    static Value empty();
    static Value number(double value);
    static Value logical(bool value);
    static Value text(std::u16string const& tableText);
    static Value rawText(std::u16string const& text);
    static Value uuidOf(std::uint8_t object);
    static Value int32(std::int64_t tableValue);
    static Value int64(std::int64_t tableValue);
    static Value cell(std::initializer_list<Value> items);
    // A 1-by-1 struct.
    static Value structRow(std::initializer_list<std::pair<std::string, Value>> fields);
    static Value object(std::uint8_t pooled);
    static Value emptyObject(std::string const& className);
    // A 1-by-1 object of the enumeration class over the integer.
    static Value semantics(std::int64_t tableValue);

    // The index of a text or number in its table (for spec edits).
    static std::uint8_t textIndex(std::u16string const& text);
    static std::uint8_t numberIndex(double value);

private:
    ScriptWriter& op(std::uint8_t code, std::initializer_list<std::uint8_t> operands);
    ScriptWriter& values(std::initializer_list<Value> args);
    std::vector<std::uint8_t> bytes_;
};

} // namespace hostfuzz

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
//   SESSION    operation                                  reloading the library, the host's report
//                                                         function, the busy count, closing the
//                                                         analysis model, calls grouped in one
//                                                         transaction, undo / redo of the library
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
// The rules checked: every call succeeds or is refused with a message exception of the system, a
// host error or a platform library's own refusal (no other native exception); a refused call
// leaves every model as it was; after every call each keyed map of the analysis models agrees
// with its members' keys and owners and every opposite end with its partner; a property written
// reads back as what was written; calls grouped and rolled back leave the analysis model as it
// was; at the end, undoing everything gives the analysis model's start, and with every host
// object dropped and every model closed no host array, contained copy, host object or element
// implementation is left over.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <qm/zero/Model.hpp>
#include <qm/zero/Value.hpp>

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

// Called around the rules' own walks of the models (state, keys, opposite ends): the fuzz target
// keeps their work out of the coverage it counts, as it says nothing about the script. Null (the
// default) calls nothing.
void setRuleBracket(void (*enter)(), void (*leave)());

Report runScript(std::uint8_t const* data, std::size_t size);
inline Report runScript(std::vector<std::uint8_t> const& bytes) { return runScript(bytes.data(), bytes.size()); }

// The first keyed map of the model's analysis elements that disagrees with its members (a member
// dead, filed under a key it no longer has, naming another owner, or naming an owner that does not
// file it); "" when every one agrees.
std::string inconsistencyOf(qm::zero::Model const& model);

// A model's state for comparison: per alive element (by UUID) its container, then per feature
// the elements it holds (in collection order) or its plain values.
struct StateLine {
    qm::zero::ModelElement::Impl const* element;
    // Null for the element's own line.
    qm::zero::meta::Property::Impl const* feature;
    std::vector<void const*> references;
    std::vector<qm::zero::Value> values;
};
using ModelState = std::vector<StateLine>;
ModelState stateOf(qm::zero::Model const& model);
// The first line that differs, "" when the states are equal.
std::string differenceOf(ModelState const& before, ModelState const& after);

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
    enum class Edit : std::uint8_t {
        RENAME_C1,
        RENAME_C2,
        SET_MASS,
        DELETE_C2,
        UNDO,
        REDO,
        NEW_COMPONENT,    // in Top, named by the operand's text; standing for Sub when its bit 4 is set
        DELETE_COMPONENT, // the operand picks one (C1, C2, then those made)
        NEW_PORT,         // on the component the low nibble picks, named by the text the high nibble picks
        DELETE_PORT,      // the operand picks one (C1.in, C2.out, then those made)
        NEW_CONNECTOR,    // in Top, from the port the low nibble picks to the one the high nibble picks
        DELETE_CONNECTOR, // the operand picks one (link, then those made)
        APPLY_SET,        // "Physical" applied to the component the operand picks
        RELINK,           // the component the low nibble picks to Sub, Alt or none (high nibble mod 3)
        VARIANT           // first a variant "V" in Top with alternatives A1 and A2 (for Sub), then
                          // the alternative the low nibble picks renamed to the high nibble's text
    };
    // The operand: a text (renames) or a number (the mass), or picks as above.
    ScriptWriter& spec(Edit edit, std::uint8_t operand = 0);
    enum class ModelOperation : std::uint8_t { UNDO, REDO, CLOSE_SECOND };
    ScriptWriter& model(ModelOperation operation);
    enum class SessionOperation : std::uint8_t {
        RELOAD,             // the library's unload and load hooks
        REPORT_QUIETLY,     // the host's makeReport: does nothing (the start)
        REPORT_FAILS,       // raises a host error
        REPORT_DESTROYS,    // destroys the reporting architecture instance
        REPORT_UNDOES,      // undoes the specification's last change
        REPORT_EDITS,       // renames C1
        BUSY,               // raises the analysis model's busy count, or lowers it when raised
        CLOSE_ANALYSIS,     // closes the analysis model
        BEGIN,              // opens a transaction of the analysis model around the next calls
        ROLL_BACK,          // rolls it back: the model is as at BEGIN
        COMMIT,
        LIBRARY_UNDO,
        LIBRARY_REDO
    };
    ScriptWriter& session(SessionOperation operation);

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

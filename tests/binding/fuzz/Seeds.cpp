/*
 * Builds a fixed set of call scripts with ScriptWriter and returns each as bytes, with a name and
 * the least number of its calls that must succeed. Calls run in the order they are appended, and
 * later ones reach earlier results by slot number, which the trailing comments give. Adding or
 * removing a call that keeps its result therefore shifts the made(n) and pooled(n) after it.
 * instantiated() and listening() are shared openings that some scripts continue, and seeds()
 * gathers the finished scripts with their success floors.
 */
#include "Seeds.hpp"

#include "HostScript.hpp"

namespace hostfuzz {
namespace {

using W = ScriptWriter;

// Puts the common prefix, closing dot included, before a short class name, so callers pass the
// name without a leading dot.
std::string analysis(char const* name) { return std::string("corvane.internal.analysis.") + name; }

W::Value modelObject() { return W::object(W::ANALYSIS_MODEL); }
W::Value named(std::u16string const& name) { return W::structRow({{"p_Name", W::text(name)}}); }
// made(n) names slot n as the target of a call; pooled(n) wraps the same slot as a value. In
// w.set(W::made(1), "parent", pooled(0)) slot 1 is changed and slot 0 is what it gets.
W::Value pooled(std::size_t n) { return W::object(W::made(n)); }

// Built during static initialisation and read by the builders, so seeds() must not be called from
// another file's static initialiser, which could run before this one.
std::string const add = "addInstanceForSpecification";

// An architecture instance of Top with its root and nodes for C1 and C2.
W instantiated() {
    // Callers rely on slots 0 to 3 being the architecture instance and the nodes for Top, C1 and
    // C2, and number their own objects from 4. One more kept result here would shift them all.
    W w;
    w.construct(analysis("ArchitectureInstance"), {modelObject(), named(u"Top")}); // 0
    w.set(W::made(0), "specification", W::object(W::TOP));
    w.call(W::made(0), add, {W::object(W::TOP)}); // 1
    w.set(W::made(0), "root", pooled(1));
    w.call(W::made(0), add, {W::object(W::C1)}); // 2
    w.call(W::made(0), add, {W::object(W::C2)}); // 3
    return w;
}

// The same, applying the specification's changes as they come.
W listening() {
    W w = instantiated();
    // Set last, so the nodes are in place before the instance starts to follow edits. It takes no
    // slot, so callers still go on from 4.
    w.set(W::made(0), "immediateUpdate", W::logical(true));
    return w;
}

// The analysis of a specification: an architecture instance, its nodes, ports and connector, a
// value set with a value, reading it back, then edits of the specification while listening.
std::vector<std::uint8_t> story() {
    W w = instantiated();
    w.call(W::made(0), add, {W::object(W::C1_IN)});  // 4
    w.call(W::made(0), add, {W::object(W::LINK)});   // 5
    w.rename(W::made(2), u"C1");
    w.rename(W::made(3), u"C2");
    w.set(W::made(2), "parent", pooled(1));
    w.set(W::made(3), "parent", pooled(1));
    w.set(W::made(4), "parent", pooled(2));
    w.set(W::made(5), "parent", pooled(1));
    // The three creates nest: 6 goes into node 2, 7 named Physical into 6, and 8 named mass into
    // 7. The path Physical.mass read below is made of the last two names, so renaming either here
    // means changing the path too.
    w.call(W::made(2), "createIntoPropertyValues", {W::structRow({{"parentSetUUID", W::uuidOf(W::PHYSICAL_USE)}})}); // 6
    w.call(W::made(6), "createIntoValues", {named(u"Physical")}); // 7
    w.call(W::made(7), "createIntoValues", {named(u"mass")});     // 8
    w.set(W::made(8), "cachedValue", W::number(7));
    w.set(W::made(8), "units", W::text(u"kg"));
    w.set(W::made(8), "usage", W::object(W::MASS_USE));
    w.call(W::made(2), "getCachedValue", {W::text(u"Physical.mass")});
    w.call(W::made(2), "hasValue", {W::text(u"Physical.mass")});
    // Turned on only now, so the renames and links above are made without it and the four
    // specification edits below are made with it.
    w.set(W::made(0), "immediateUpdate", W::logical(true));
    // An edit takes an index that stands for the value or the text, not the value itself.
    w.spec(W::Edit::SET_MASS, W::numberIndex(36));
    w.spec(W::Edit::RENAME_C1, W::textIndex(u"Sub"));
    w.spec(W::Edit::DELETE_C2);
    w.spec(W::Edit::UNDO);
    w.get(W::made(1), "children");      // 9
    w.get(W::made(2), "specification"); // 10
    // The listener is stopped before slot 5, the connector's instance, is deleted.
    w.call(W::made(0), "stopListener", {}, 0);
    w.call(W::made(0), "deleteInstance", {pooled(5)}, 0);
    return w.bytes();
}

// Constructors in the forms taken and refused, and createInto methods of every kind of feature.
std::vector<std::uint8_t> creation() {
    // The floor of 22 in seeds() equals the 21 kept objects, slots 0 to 20, plus the closing of
    // the second model. The other nine of the 31 calls may fail.
    W w;
    // Slots follow the order of this list, and the calls below depend on it: 5 is the
    // NodeInstance, 9 the PropertyValue and 10 the ValueSet. A name put in before them moves those
    // numbers.
    for (char const* name : {"AnalysisPropertyDefinition", "ArchitectureInstance", "ConnectorInstance", "InstanceModel",
                             "ModelValueSet", "NodeInstance", "PortInstance", "PropertySetMapping", "PropertySetValue",
                             "PropertyValue", "ValueSet"})
        w.construct(analysis(name), {modelObject()}); // 0 to 10
    std::string const node = analysis("NodeInstance");
    W::Value const uuid = W::text(u"0123abcd-4567-89ef-0123-456789abcdef");
    w.construct(node, {modelObject(), named(u"C1"), uuid});                        // 11
    w.construct(node, {modelObject(), W::text(u"00000000-0000-0000-0000-000000000000"), named(u"C2")}); // 12
    // Reuses the uuid already given to slot 11. This construct and the four others before the next
    // numbered one keep no object, so the next slot is 13 and not 18.
    w.construct(node, {modelObject(), uuid, named(u"C2")});
    w.construct(node, {modelObject(), named(u"C1"), named(u"C2")});
    w.construct(node, {W::empty()});
    w.construct(analysis("Instance"), {modelObject()});
    // Must come before the next construct, which is there to be handed a model that has been
    // closed.
    w.model(W::ModelOperation::CLOSE_SECOND);
    w.construct(analysis("PortInstance"), {W::object(W::SECOND_MODEL)});
    w.construct(analysis("InstanceModel"),
                {modelObject(), W::structRow({{"p_Name", W::text(u"Top")}, {"immediateUpdate", W::logical(true)}})}); // 13
    w.call(W::made(13), "createIntoModelValueSets");           // 14
    w.call(W::made(13), "createIntoMapping", {named(u"Physical")}); // 15
    // Repeats the name of slot 15 in the same map and keeps nothing, so the next kept object is
    // 16.
    w.call(W::made(13), "createIntoMapping", {named(u"Physical")});
    w.call(W::made(13), "createIntoInstances");
    w.call(W::made(5), "createIntoSpecificationProxy");  // 16
    w.call(W::made(5), "createIntoArchitectureProxy");   // 17
    w.call(W::made(9), "createIntoPropertyUsageProxy");  // 18
    w.call(W::made(5), "createIntoPropertyValues", {W::structRow({{"parentSetUUID", W::text(u"k1")}})}); // 19
    // The key k1 is already taken by slot 19; this second create keeps nothing and the next slot
    // is 20.
    w.call(W::made(5), "createIntoPropertyValues", {W::structRow({{"parentSetUUID", W::text(u"k1")}})});
    w.call(W::made(10), "createIntoValues", {named(u"mass")}, 1); // 20
    w.call(W::made(19), "createIntoValues", {uuid});
    return w.bytes();
}

// Properties of every kind read and written, through the classes that declare them.
std::vector<std::uint8_t> properties() {
    W w;
    w.construct(analysis("NodeInstance"), {modelObject(), named(u"C1")});          // 0
    w.construct(analysis("PortInstance"), {modelObject(), named(u"in")});          // 1
    w.construct(analysis("ConnectorInstance"), {modelObject(), named(u"link")});   // 2
    w.construct(analysis("ArchitectureInstance"), {modelObject(), named(u"Top")}); // 3
    w.construct(analysis("PropertyValue"), {modelObject(), named(u"mass")});       // 4
    // Made through a static method instead of a constructor; slot 5 later serves as the definition
    // of the value in slot 4.
    w.callStatic(analysis("AnalysisPropertyDefinition"), "make", {W::object(W::MASS), modelObject()}); // 5
    w.set(W::made(3), "analysisCount", W::number(12));
    w.set(W::made(3), "direction", W::number(300));
    w.set(W::made(3), "arguments", W::text(u"a.b.c"));
    w.set(W::made(3), "analysisFunctionName", W::text(u"mass"));
    w.set(W::made(3), "root", pooled(0));
    w.set(W::made(1), "parent", pooled(0));
    w.set(W::made(2), "parent", pooled(0));
    // Source and dest are both slot 1, so one port is linked from both ends of the same connector.
    w.set(W::made(2), "source", pooled(1));
    w.set(W::made(2), "dest", pooled(1));
    w.set(W::made(1), "Action", W::number(2));
    // Emptied right after being set, so the read into slot 7 meets a property that held a value
    // and lost it.
    w.set(W::made(1), "Action", W::empty());
    w.set(W::made(5), "semantics", W::semantics(1));
    w.get(W::made(5), "semantics"); // 6
    w.get(W::made(1), "Action");    // 7
    w.set(W::made(3), "p_Name", W::text(u"Sub"));
    w.rename(W::made(1), u"out");
    w.set(W::made(4), "cachedValue", W::cell({W::number(1), W::text(u"kg")}));
    w.get(W::made(4), "cachedValue");
    w.set(W::made(4), "value", W::text(u"12.5"));
    w.set(W::made(4), "dimensions", W::number(1));
    w.get(W::made(0), "ports");                  // 8
    w.get(W::made(3), "instances");              // 9
    w.set(W::made(0), "instanceModel", pooled(3));
    w.set(W::made(1), "instanceModel", pooled(3));
    w.set(W::made(0), "current", W::logical(false));
    w.call(W::made(3), "getName");
    w.call(W::made(3), "setName", {W::text(u"Sub")}, 0);
    w.set(W::made(4), "definition", pooled(5));
    w.get(W::made(4), "definition");
    // Last: a replaced or destroyed wrapper deletes its host object.
    w.set(W::made(3), "cachedWrapper", pooled(0));
    // Each way of ending a wrapper gets its own object, as a deleted host object cannot serve
    // again: slot 0 is replaced here, slot 1 is released and slot 2 is destroyed.
    w.set(W::made(3), "cachedWrapper", pooled(1));
    w.call(W::made(3), "releaseCachedWrapper", {}, 0);
    w.set(W::made(3), "cachedWrapper", pooled(2));
    w.call(W::made(3), "destroyCachedWrapper", {}, 0);
    return w.bytes();
}

// Objects whose host object was dropped, whose element was destroyed, and empty objects, as
// the object itself and as arguments.
std::vector<std::uint8_t> deadObjects() {
    W w;
    w.construct(analysis("NodeInstance"), {modelObject(), named(u"C1")}); // 0
    w.construct(analysis("NodeInstance"), {modelObject(), named(u"in")}); // 1
    w.construct(analysis("ArchitectureInstance"), {modelObject(), named(u"Top")}); // 2
    // Linked before the drop, so that slot 1 is left with a parent whose host object is gone.
    w.set(W::made(1), "parent", pooled(0));
    w.drop(W::made(0));
    w.get(W::made(0), "children");
    w.call(W::made(1), "getArchitecture");
    // Slot 0 lost only its host object; slot 1 now loses its element while its host object is
    // still held. The calls below meet both states.
    w.destroy(W::made(1));
    w.get(W::made(1), "parent");
    w.call(W::made(1), "getCachedValue", {W::text(u"Physical.mass")});
    // Slot 2 stays alive as the receiver here and in the next two calls, so that only the
    // arguments are dead or empty.
    w.call(W::made(2), "addInstanceForSpecification", {pooled(1)});
    w.call(W::made(2), "deleteInstance", {pooled(0)}, 0);
    w.call(W::made(2), "addInstanceToMap", {W::emptyObject(analysis("NodeInstance")), pooled(1)}, 0);
    w.callOnValue(W::emptyObject(analysis("NodeInstance")), "getArchitecture");
    // Deletes C2 through a specification edit, so the next call passes an element that died
    // without a destroy in the script.
    w.spec(W::Edit::DELETE_C2);
    w.call(W::made(2), "addInstanceForSpecification", {W::object(W::C2)});
    w.set(W::made(2), "root", pooled(1));
    w.call(W::made(2), "createIntoSpecificationProxy", {W::empty(), W::text(u"not-a-uuid")});
    return w.bytes();
}

// The enumeration's host class and its value marshaler.
std::vector<std::uint8_t> enumeration() {
    W w;
    std::string const semantics = analysis("ComputationSemantics");
    w.construct(semantics, {W::text(u"DEPENDENT")}); // 0
    w.construct(semantics, {W::number(1)});          // 1
    // One object built from two texts; the vector, sequence and set conversions below all take it
    // as input.
    w.construct(semantics, {W::cell({W::text(u"DEPENDENT"), W::text(u"INDEPENDENT")})}); // 2
    w.construct(semantics, {W::text(u"SOMETIMES")});
    w.call(W::made(0), "getLiteral");
    w.callOnValue(W::semantics(7), "getLiteral");
    w.callOnValue(W::semantics(1), "getPublicIdentifier");
    w.callOnValue(W::emptyObject(semantics), "getValue");
    w.marshal(W::Marshal::TO_VALUE, W::text(u"DEPENDENT"));
    // The same two names as in slot 2, but handed over as plain texts and not as an enumeration
    // object.
    w.marshal(W::Marshal::TO_VALUE, W::cell({W::text(u"DEPENDENT"), W::text(u"INDEPENDENT")}));
    w.marshal(W::Marshal::TO_VECTOR, pooled(2));
    w.marshal(W::Marshal::TO_SEQUENCE, pooled(2));
    w.marshal(W::Marshal::TO_SET, pooled(2));
    w.marshal(W::Marshal::TYPE_TEST, W::number(1));
    w.marshal(W::Marshal::TO_VALUE, W::number(1));
    w.marshal(W::Marshal::TO_VECTOR, W::rawText(u"DEP"));
    return w.bytes();
}

// Static methods: make, the metaclass, names only declared.
std::vector<std::uint8_t> statics() {
    W w;
    std::string const definition = analysis("AnalysisPropertyDefinition");
    w.callStatic(definition, "make", {W::object(W::MASS), modelObject()}); // 0
    w.callStatic(analysis("NodeInstance"), "StaticMetaClass");            // 1
    // An empty first argument still yields an object, slot 2. The later make turns this round,
    // with a real first argument and an empty model.
    w.callStatic(definition, "make", {W::empty(), modelObject()});         // 2
    w.callStatic(analysis("ArchitectureInstance"), "newArchitectureInstance");
    w.callStatic(definition, "make", {W::object(W::MASS), W::empty()});
    // Calls the static method through an object, where slot 1 came from calling it through a class
    // name.
    w.call(W::made(0), "StaticMetaClass");
    w.get(W::made(0), "semantics");
    return w.bytes();
}

// Changes undone and redone: keyed maps restored by the model's undo.
std::vector<std::uint8_t> undo() {
    W w;
    w.construct(analysis("InstanceModel"), {modelObject(), named(u"Top")}); // 0
    w.call(W::made(0), "createIntoMapping", {named(u"Physical")});          // 1
    // The mapping was filed as Physical, so undoing this rename has to restore its key in the map
    // as well as its name.
    w.rename(W::made(1), u"mass");
    w.model(W::ModelOperation::UNDO);
    w.model(W::ModelOperation::UNDO);
    w.model(W::ModelOperation::REDO);
    w.construct(analysis("NodeInstance"), {modelObject(), named(u"C1")}); // 2
    w.set(W::made(2), "instanceModel", pooled(0));
    w.construct(analysis("NodeInstance"), {modelObject(), named(u"C1")}); // 3
    // Both nodes are named C1 at this point. The floor of 16 covers all 16 calls of this script,
    // so the link must be taken despite the equal names.
    w.set(W::made(3), "instanceModel", pooled(0));
    w.rename(W::made(3), u"C2");
    w.model(W::ModelOperation::UNDO);
    w.model(W::ModelOperation::UNDO);
    w.model(W::ModelOperation::REDO);
    // Destroys a node that is linked to slot 0, so the last undo runs with that destruction as the
    // latest change.
    w.destroy(W::made(2));
    w.model(W::ModelOperation::UNDO);
    return w.bytes();
}

// Found by fuzzing: links to a destroyed element (its host object still held) are refused, so
// that no live element is contained by or linked to a dead one.
std::vector<std::uint8_t> linksToDestroyed() {
    W w;
    w.construct(analysis("ArchitectureInstance"), {modelObject(), named(u"Top")}); // 0
    w.construct(analysis("NodeInstance"), {modelObject(), named(u"C1")});          // 1
    w.construct(analysis("NodeInstance"), {modelObject(), named(u"C2")});          // 2
    w.construct(analysis("ValueSet"), {modelObject()});                            // 3
    w.construct(analysis("ModelValueSet"), {modelObject()});                       // 4
    // Slots 0, 2 and 4 die while 1 and 3 live on, so each of the four links set below joins a live
    // element to a dead one.
    w.destroy(W::made(0));
    w.destroy(W::made(2));
    w.destroy(W::made(4));
    w.set(W::made(1), "instanceModel", pooled(0));
    w.set(W::made(1), "parent", pooled(2));
    w.set(W::made(3), "instance", pooled(2));
    w.set(W::made(3), "parentSet", pooled(4));
    // The same kind of dead link arriving through a constructor's initialiser, not through a
    // property set on an existing object.
    w.construct(analysis("NodeInstance"), {modelObject(), W::structRow({{"instanceModel", pooled(0)}})});
    w.construct(analysis("PortInstance"), {modelObject(), W::structRow({{"parent", pooled(2)}})});
    // Emptying a link must still work. The floor of 9 is the five first constructs, the three
    // destroys and this call, which leaves out the six refused links.
    w.set(W::made(1), "parent", W::empty());
    return w.bytes();
}

// Found by fuzzing: a host array in an initialiser, for a feature of the named-element level,
// outlives the call that handed it in.
std::vector<std::uint8_t> initialiserHostArrays() {
    W w;
    w.construct(analysis("NodeInstance"),
                {modelObject(), W::structRow({{"p_Name", W::text(u"C1")}, {"cachedWrapper", W::number(7)}})}); // 0
    w.construct(analysis("PropertyValue"),
                {modelObject(), W::structRow({{"cachedValue", W::cell({W::number(1), W::text(u"kg")})},
                                              {"cachedWrapper", W::text(u"kg")}})}); // 1
    w.call(W::made(0), "createIntoPropertyValues",
           {W::structRow({{"parentSetUUID", W::text(u"k1")}, {"cachedWrapper", W::logical(true)}})});
    // Reads the stored cell back after the call that supplied it has ended.
    w.get(W::made(1), "cachedValue");
    return w.bytes();
}

// Found by fuzzing: an empty value for a port's or a connector's specification links nothing (it
// read the identity of a null element).
std::vector<std::uint8_t> emptySpecifications() {
    W w;
    w.construct(analysis("PortInstance"), {modelObject()});      // 0
    w.construct(analysis("ConnectorInstance"), {modelObject()}); // 1
    // Nothing is linked yet, so this empties an empty link; the second emptying of slot 0 below
    // removes a real one. All seven calls count towards the floor of 7.
    w.set(W::made(0), "specification", W::empty());
    w.set(W::made(1), "specification", W::emptyObject(analysis("NodeInstance")));
    w.set(W::made(0), "specification", W::object(W::C1_IN));
    w.set(W::made(0), "specification", W::empty());
    w.get(W::made(0), "specification");
    return w.bytes();
}

// The session around the calls: the host's report function failing, destroying the instance or
// editing the specification, the busy count, calls grouped and rolled back or committed, the
// library undone, the library reloaded, the analysis model closed.
std::vector<std::uint8_t> session() {
    using S = W::SessionOperation;
    // Brings seven calls with it, six from instantiated() and the listening switch. With the 27
    // below that makes 34, and the floor of 33 allows a single failure.
    W w = listening();
    w.session(S::REPORT_FAILS);
    w.spec(W::Edit::SET_MASS, W::numberIndex(36));
    // Puts the report function back to quiet, so that the busy steps are not mixed with a failing
    // report.
    w.session(S::REPORT_QUIETLY);
    w.session(S::BUSY);
    w.spec(W::Edit::RENAME_C1, W::textIndex(u"Sub"));
    w.session(S::BUSY);
    w.session(S::REPORT_EDITS);
    w.spec(W::Edit::SET_MASS, W::numberIndex(7));
    w.session(S::REPORT_UNDOES);
    w.spec(W::Edit::RENAME_C2, W::textIndex(u"C1"));
    // Back to quiet before the grouped calls, which test rolling back and committing and not the
    // report function.
    w.session(S::REPORT_QUIETLY);
    w.session(S::BEGIN);
    w.construct(analysis("NodeInstance"), {modelObject(), named(u"C1")}); // 4
    w.set(W::made(4), "parent", pooled(1));
    w.call(W::made(0), "createIntoModelValueSets");
    w.session(S::ROLL_BACK);
    w.session(S::BEGIN);
    w.construct(analysis("NodeInstance"), {modelObject(), named(u"k1")}); // 5
    // Commits before the library's undo and redo, so those run with no group left open.
    w.session(S::COMMIT);
    w.session(S::LIBRARY_UNDO);
    w.session(S::LIBRARY_REDO);
    w.session(S::RELOAD);
    w.construct(analysis("NodeInstance"), {modelObject(), named(u"kg")}); // 6
    // Left until late because the next edit makes the report function destroy the instance that
    // the earlier steps need.
    w.session(S::REPORT_DESTROYS);
    w.spec(W::Edit::SET_MASS, W::numberIndex(12));
    w.session(S::CLOSE_ANALYSIS);
    w.construct(analysis("NodeInstance"), {modelObject()});
    return w.bytes();
}

// Edits of the specification while an instance listens: components, ports and connectors made
// and deleted, a property set applied, a component re-linked, a variant's alternatives renamed.
std::vector<std::uint8_t> specificationEdits() {
    using E = W::Edit;
    W w = listening();
    // Two values share one byte here, 1 in the high half and the text's index in the low half. The
    // index must stay below 16, or its bits would mix with the high half.
    w.spec(E::NEW_COMPONENT, static_cast<std::uint8_t>(0x10 | W::textIndex(u"Sub")));
    // The shift is done before the or: an index of 3 would give 0x32. The cast keeps eight bits,
    // so an index of 16 or more would lose its top bits.
    w.spec(E::NEW_PORT, static_cast<std::uint8_t>(W::textIndex(u"in") << 4 | 2));
    w.spec(E::NEW_CONNECTOR, 0x10);
    w.spec(E::APPLY_SET, 1);
    w.spec(E::RELINK, 0x01);
    w.spec(E::RELINK, 0x10);
    w.spec(E::VARIANT);
    w.spec(E::VARIANT, static_cast<std::uint8_t>(W::textIndex(u"C2") << 4));
    w.get(W::made(1), "children");
    w.spec(E::DELETE_CONNECTOR, 0);
    w.spec(E::DELETE_PORT, 1);
    w.spec(E::DELETE_COMPONENT, 2);
    w.spec(E::UNDO);
    w.spec(E::UNDO);
    w.spec(E::REDO);
    // Read again after the deletions, two undos and a redo, to compare with the same read made
    // before the deletions.
    w.get(W::made(1), "children");
    w.call(W::made(0), "stopListener", {}, 0);
    return w.bytes();
}

// Found by fuzzing: a specification link to a destroyed element was taken as no link at all and
// reported as done; it is refused.
std::vector<std::uint8_t> specificationToDestroyed() {
    W w;
    w.construct(analysis("PortInstance"), {modelObject()}); // 0
    w.construct(analysis("NodeInstance"), {modelObject()}); // 1
    // Gives the port a live link first, so the refused link below has an earlier one that it could
    // wrongly disturb.
    w.set(W::made(0), "specification", W::object(W::C2_OUT));
    // The two targets die in different ways: this one is destroyed directly, C2 is deleted by an
    // edit of the specification.
    w.destroy(W::C1_IN);
    w.spec(W::Edit::DELETE_C2);
    w.set(W::made(0), "specification", W::object(W::C1_IN));
    w.set(W::made(1), "specification", W::object(W::C2));
    w.get(W::made(0), "specification");
    return w.bytes();
}

// Found by fuzzing: the root set again to the destroyed element it names.
std::vector<std::uint8_t> rootToDestroyed() {
    W w;
    w.construct(analysis("ArchitectureInstance"), {modelObject(), named(u"Top")}); // 0
    w.construct(analysis("NodeInstance"), {modelObject(), named(u"C1")});          // 1
    w.set(W::made(0), "root", pooled(1));
    // Must follow the root link: the property then names a dead element, and the last call sets
    // that same element again, so old and new value do not differ.
    w.destroy(W::made(1));
    w.get(W::made(0), "root");
    w.set(W::made(0), "root", pooled(1));
    return w.bytes();
}

} // namespace

std::vector<Seed> seeds() {
    // A floor is counted by hand from its script. For story it is 31, the six calls of
    // instantiated() plus 25 of its own, so adding or removing a succeeding call means recounting.
    return {
        {"story", story(), 31},       {"creation", creation(), 22}, {"properties", properties(), 38},
        {"dead-objects", deadObjects(), 12}, {"enumeration", enumeration(), 12}, {"statics", statics(), 5},
        {"undo", undo(), 16},
        {"regression-links-to-destroyed", linksToDestroyed(), 9},
        {"regression-initialiser-host-arrays", initialiserHostArrays(), 3},
        {"regression-empty-specifications", emptySpecifications(), 7},
        {"session", session(), 33},
        {"specification-edits", specificationEdits(), 24},
        {"regression-specification-to-destroyed", specificationToDestroyed(), 6},
        {"regression-root-to-destroyed", rootToDestroyed(), 4},
    };
}

} // namespace hostfuzz

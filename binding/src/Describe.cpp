/*
 * Builds the host's description of a class from its ClassTable. describeFromTable walks the table
 * and adds the superclass, constructor, properties, create-into methods, StaticMetaClass, bound
 * methods and declared names in that order. Type names are resolved to text at this point, and
 * addMethod turns them into signatures.
 */
#include "corvane/analysis/zi/ClassTable.hpp"
#include "corvane/analysis/zi/Invoke.hpp"

#include <zcos/COSClassDescription.hpp>
#include <zcos/factory/Impl.hpp>
#include <zcos/factory/Strings.hpp>

#include <memory>

namespace corvane::analysis::zi {

namespace {

using zcos::factory::ZcosMethod;
using zcos::factory::impl::Invoker;

// A superclass written in the table wins over the metamodel. A metaclass without a superclass
// gives an empty string, which internName turns into a default name.
std::string superclassOf(ClassTable const& table) {
    if (table.superclass != nullptr)
        return table.superclass;
    qm::zero::meta::Class const super = table.metaClass()->getSuperclass();
    return super ? super->getHostClassName() : std::string();
}

// Adds the method with the signature made from the names and types; the method is owned here
// until the description takes it.
template <class Make>
void addMethod(zcos::COSClassDescription& description, Make const& make, char const* names, std::string const& output,
               std::vector<std::string> const& inputs, int optionalInputs) {
    // The unique_ptr frees the method if building the signature throws; release comes last, once
    // the signature is complete.
    std::unique_ptr<ZcosMethod> method(make());
    switch (inputs.size()) {
    case 0: Invoker::createSignature(names, output.c_str(), method->signature()); break;
    case 1: Invoker::createSignature(names, output.c_str(), inputs[0].c_str(), method->signature()); break;
    case 2:
        Invoker::createSignature(names, output.c_str(), inputs[0].c_str(), inputs[1].c_str(), method->signature());
        break;
    // Three inputs take this branch, as the constructor does with model, initialiser and UUID.
    default:
        Invoker::createSignature(names, output.c_str(), inputs[0].c_str(), inputs[1].c_str(), inputs[2].c_str(),
                                 method->signature());
        break;
    }
    method->signature()->setOptionalInputCount(optionalInputs);
    description.addMethod(method.release());
}

} // namespace

// Literal text comes first, then the metaclass. The metaclass is held as a function and called
// here, so a constexpr table can name a type without touching the metamodel.
std::string TypeRef::resolve() const {
    if (text != nullptr)
        return text;
    return metaClass != nullptr ? metaClass()->getHostClassName() : std::string();
}

// A table named ValueSet gives corvane.internal.analysis.ValueSet.
std::string hostClassName(ClassTable const& table) { return std::string("corvane.internal.analysis.") + table.name; }

void describeFromTable(zcos::COSClassDescription& description, ClassTable const& table) {
    std::string const self = hostClassName(table);

    description.addSuperclass(internName(superclassOf(table)), 1, 0, 1);
    zcos::factory::detail::initStringDataTypes();

    // Abstract classes get no constructor. The 2 makes opt_init and opt_uuid optional while the
    // model stays required.
    if (!table.isAbstract && table.constructor != nullptr)
        addMethod(
            description, [&] { return table.constructor(table.name, 0); }, "model opt_init opt_uuid", self,
            {qm::zero::Model::metaClass()->getHostClassName(), "any", "any"}, 2);

    for (PropertyRow const& row : table.properties)
        description.addProperty(row.create(row.name, row.attributes));

    // One to three inputs, the same forms that createIntoOptions sorts out: owner, initialiser,
    // UUID.
    for (CreateIntoRow const& row : table.createIntos)
        addMethod(
            description, [&] { return row.create(row.name, 0); }, "", row.result.resolve(), {self, "any", "char"}, 2);

    // The table's metaClass function travels as the method's target, and invokeStaticMetaClass
    // casts it back to the same function type, so both casts must change together.
    addMethod(
        description,
        [&] {
            return allocate<zcos::factory::impl::MethodImpl>(
                "StaticMetaClass", zcos::factory::MethodAttributes(0x208), "", &invokeStaticMetaClass,
                reinterpret_cast<zcos::factory::impl::TargetFunction>(table.metaClass));
        },
        "", qm::zero::meta::Class::metaClass()->getHostClassName(), {}, 0);

    // An instance method gets its own class as first input: one argument in the row makes two
    // inputs, whereas a static row with one argument keeps one.
    for (MethodRow const& row : table.methods) {
        std::vector<std::string> inputs;
        if ((row.attributes & zcos::factory::MethodAttributes::STATIC) == 0)
            inputs.push_back(self);
        for (int i = 0; i < row.argumentCount; ++i)
            inputs.push_back(row.arguments[static_cast<std::size_t>(i)].resolve());
        addMethod(
            description, [&] { return row.create(row.name, row.attributes); }, "", row.output.resolve(), inputs, 0);
    }

    // No method object or signature is made for these; the host class just learns that the name
    // exists.
    for (DeclaredName const& declared : table.declared) {
        if (declared.isStatic)
            description.declareStaticMethod(internName(declared.name), 0, 0);
        else
            description.declareMethod(internName(declared.name), 0, 0);
    }
}

} // namespace corvane::analysis::zi

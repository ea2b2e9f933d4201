/*
 * Describes the framework's own classes to the host as rows of name, superclass and kind of native
 * object. A package turns its rows into class records when it is initialized, and a record uses
 * that kind to decide which reference to drop when an object is released. This has to mirror how
 * objects are announced: the reference that the element marshaler takes for a new host object is
 * given back here.
 */
#include "qm/zero/zi/FrameworkClasses.hpp"

#include "qm/zero/QM0.hpp"
#include "qm/zero/zi/EmptyParentPackage.hpp"
#include "zcos/COSClassDescription.hpp"
#include "zcos/factory/BindingRegistry.hpp"
#include "zcos/factory/ClassInfo.hpp"

#include <string>
#include <vector>

namespace qm::zero::zi {
namespace {

enum class Held { Element, Model, Collection };

class FrameworkRecord : public zcos::factory::HandleClassInfo<void, false> {
public:
    // The short name is the part after the last dot; without a dot, npos + 1 wraps to 0 and the
    // whole name is used. superclass is kept as a bare pointer, so it must outlive the record, as
    // string literals do.
    FrameworkRecord(std::string const& name, char const* superclass, Held held)
        : HandleClassInfo(name.substr(name.rfind('.') + 1).c_str(), name.c_str()), superclass_(superclass), held_(held) {}

    void describeClass(zcos::COSClassDescription& description) override {
        if (superclass_ != nullptr)
            description.addSuperclass(zcos::internal::makeInterned(superclass_), 1, 0, 1);
    }

    void releaseObject(void* native) override {
        // Removal from the registry comes first and guards the count: when it reports false, no
        // reference is dropped.
        if (!zcos::factory::basic::BindingRegistry::remove(native) || native == nullptr)
            return;
        switch (held_) {
        case Held::Element: static_cast<ModelElement::Impl*>(native)->removeRef(); break;
        case Held::Collection:
            // The reference belongs to the collection's owner, not to the collection itself;
            // without an owner there is nothing to drop.
            if (ModelElement::Impl* owner = static_cast<AbstractOwnedCollection*>(native)->getOwner())
                owner->removeRef();
            break;
        case Held::Model: break;
        }
    }

private:
    char const* superclass_;
    Held held_;
};

struct ClassRow {
    char const* name;
    char const* superclass;
    Held held;
};

class FrameworkPackage : public EmptyParentPackage {
public:
    FrameworkPackage(char const* fullName, std::vector<ClassRow> rows) : EmptyParentPackage(fullName), rows_(std::move(rows)) {}
    // The rows are read but not used up, so a further run makes fresh records from them.
    void initializePackage(zcos::COSPackage& package) override {
        for (ClassRow const& row : rows_)
            package.addClass(new FrameworkRecord(row.name, row.superclass, row.held), 2);
    }

private:
    std::vector<ClassRow> rows_;
};

} // namespace

void registerFrameworkPackage() {
    char const* const element = "qm.zero.ModelElement";
    (new FrameworkPackage("qm.zero", {
        {"qm.zero.ModelElement", nullptr, Held::Element},
        {"qm.zero.Model", nullptr, Held::Model},
        {"qm.zero.Set", nullptr, Held::Collection},
        {"qm.zero.Sequence", "qm.zero.Set", Held::Collection},
        {"qm.zero.Map", "qm.zero.Set", Held::Collection},
        {"qm.zero.Multimap", "qm.zero.Set", Held::Collection},
        {"qm.zero.PrimitiveSet", nullptr, Held::Collection},
        {"qm.zero.PrimitiveSequence", "qm.zero.PrimitiveSet", Held::Collection},
        {"qm.zero.PrimitiveAssociativeCollection", "qm.zero.PrimitiveSet", Held::Collection},
    }))->registerPackage();
    // These classes differ in name alone: each has the element class of the first package as
    // superclass and is released as an element.
    std::vector<ClassRow> meta;
    for (char const* name : {"qm.zero.meta.Class", "qm.zero.meta.PrimitiveType", "qm.zero.meta.Enum",
                             "qm.zero.meta.EnumLiteral", "qm.zero.meta.Property", "qm.zero.meta.Operation",
                             "qm.zero.meta.Argument", "qm.zero.meta.Package"})
        meta.push_back({name, element, Held::Element});
    (new FrameworkPackage("qm.zero.meta", std::move(meta)))->registerPackage();
}

} // namespace qm::zero::zi

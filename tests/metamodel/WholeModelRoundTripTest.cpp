// One seeded run of random edits over the whole instance model, made by reflection from the woven
// metamodel alone (elements from their builder factories, links through their properties), mixed
// with undo and redo. After every step every keyed map agrees with its members' keys and every
// opposite end with its partner.

#include "Soak.hpp"
#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <qm/zero/Builder.hpp>
#include <qm/zero/ReferenceCollection.hpp>
#include <qm/zero/ValueTemplates.hpp>
#include <qm/zero/meta/MetaRegistry.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace meta = qm::zero::meta;
using Package = MetaPackageCorvane_analysis_datamodel;
using qm::zero::ModelElement;
using qm::zero::Value;
using Tag = ModelElement::Impl::ReflectionPrivateTag;

// Indexes into the woven package's own tables: `property(place)` takes a place number, so the bare
// numbers used below are only meaningful against this one package.
Package const& package() { return *Package::getInstance(); }
meta::Property const& property(std::size_t place) { return package().getProperty(place); }
meta::Property const& pName() {
    return MetaPackageCorvane_property::getInstance()->getProperty(MetaPackageCorvane_property::NAMED_ELEMENT_P_NAME);
}

// A class's full feature list can include features owned by other packages; comparing owning
// packages keeps the check to those declared in the analysis package.
bool isAnalysisProperty(meta::Property const& p) {
    return p->getOwningType()->getOwningPackage() == package().getPackage(Package::ANALYSIS_PACKAGE);
}
// Converting a type that is not a class gives an empty handle, which is how properties holding
// plain values are told apart from those holding elements.
bool isElementTyped(meta::Property const& p) { return meta::Class(p->getType()).getImpl() != nullptr; }

// The elements a reference property holds, read without resolving anything.
std::vector<ModelElement> held(ModelElement const& element, meta::Property const& p) {
    Value const value = element.getImpl()->getPropertyValue(p, Tag::IN_MEMORY_ONLY);
    // An unset single link becomes an empty list rather than a list with one empty element, so
    // callers can count and loop over the result for both kinds of property.
    if (p->getKind() == qm::zero::ValueFlags::SINGLE) {
        ModelElement const target = value.getValue<ModelElement>();
        return target ? std::vector<ModelElement>{target} : std::vector<ModelElement>{};
    }
    auto const* collection = dynamic_cast<qm::zero::ReferenceCollection const*>(value.getCollection());
    return collection ? collection->getAllValues() : std::vector<ModelElement>{};
}

// Compares implementation pointers, so two distinct elements with the same name never pass for
// each other.
bool holds(ModelElement const& element, meta::Property const& p, ModelElement const& target) {
    std::vector<ModelElement> const all = held(element, p);
    return std::any_of(all.begin(), all.end(), [&](ModelElement const& e) { return e.getImpl() == target.getImpl(); });
}

// Every violation found in the model, as readable lines.
std::vector<std::string> violations(qm::zero::Model const& model) {
    // Gathers the findings instead of asserting, so both tests can use it. Links are examined from
    // the holding side only; since the loop visits each element of the model, a link known only to
    // the far end turns up when that end's own property is examined.
    std::vector<std::string> found;
    for (ModelElement const& element : model->getElements()) {
        meta::Class const cls = element.getImpl()->getMetaClass();
        std::string const where = std::string(cls->getName().begin(), cls->getName().end());
        for (meta::Property const& p : cls->getAllFeatures()) {
            if (!isAnalysisProperty(p) || !isElementTyped(p)) {
                continue;
            }
            std::string const at = where + "." + std::string(p->getName().begin(), p->getName().end());
            std::vector<ModelElement> const targets = held(element, p);
            // A property without an opposite has no partner to compare with, but may still be
            // keyed, so the key check below runs either way.
            if (meta::Property const opposite = p->getOpposite(); opposite.getImpl()) {
                for (ModelElement const& target : targets) {
                    if (target && !holds(target, opposite, element)) {
                        found.push_back(at + ": the far end does not hold the element");
                    }
                }
            }
            // The property whose value on a member is that member's key; without one there is no
            // filing to check.
            meta::Property const key = p->getQualifiedBy();
            if (!key.getImpl()) {
                continue;
            }
            Value const value = element.getImpl()->getPropertyValue(p, Tag::IN_MEMORY_ONLY);
            auto const* collection = dynamic_cast<qm::zero::ReferenceCollection const*>(value.getCollection());
            qm::zero::GenericCollectionInterface const* generic = collection ? collection->getGenericInterface() : nullptr;
            if (auto const* map = dynamic_cast<qm::zero::GenericMapInterface const*>(generic)) {
                // The lookups below start from the members, so a key left behind with no member
                // would escape them. One member with two keys, say an old name and a new one, is
                // caught here as 2 against 1.
                if (map->genericKeys().size() != targets.size()) {
                    found.push_back(at + ": keys and members differ in number");
                }
                for (ModelElement const& member : targets) {
                    // The key is read from the member as it stands now, so a map still filing it
                    // under an earlier value fails the lookup.
                    Value const memberKey = member.getImpl()->getPropertyValue(key, Tag::PUBLIC_ACCESS);
                    if (map->genericGet(memberKey).getImpl() != member.getImpl()) {
                        found.push_back(at + ": a member is not filed under its key");
                    }
                }
            } else if (auto const* multimap = dynamic_cast<qm::zero::GenericMultimapInterface const*>(generic)) {
                for (ModelElement const& member : targets) {
                    Value const memberKey = member.getImpl()->getPropertyValue(key, Tag::PUBLIC_ACCESS);
                    // Here members may share a key, so the member need only be among those filed
                    // under it. Members named a, a and b give two keys for three members, which is
                    // why the counts are not compared as they are for a map.
                    std::vector<ModelElement> const under = multimap->genericGet(memberKey);
                    if (std::none_of(under.begin(), under.end(),
                                     [&](ModelElement const& e) { return e.getImpl() == member.getImpl(); })) {
                        found.push_back(at + ": a member is not filed under its key");
                    }
                }
            } else {
                // Also reached when the value holds no reference collection at all, so a keyed
                // property that cannot be checked is reported instead of passing silently.
                found.push_back(at + ": a keyed property without a keyed collection");
            }
        }
    }
    return found;
}

// Holds the model, the generator and the handles of what was made. Each choice draws from the one
// generator, so an extra or reordered `pick` changes everything that follows for the same seed.
struct RandomEdits {
    static constexpr unsigned SEED = 20261229;
    explicit RandomEdits(unsigned seed = SEED) : random(seed) {}

    std::mt19937 random;
    qm::zero::Model model = qm::zero::Model::create(u"round trip");
    meta::Type text = meta::MetaRegistry::getInstance()->getType(u"String");

    // The body runs before the members are destroyed, so the model is closed while the handles in
    // `made` still exist.
    ~RandomEdits() { model->close(); }

    // `n` must be at least 1: with 0, `n - 1` wraps round to the largest value and the result is
    // no usable index.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }

    // A live element of the class (or a subclass); empty when there is none.
    ModelElement any(std::size_t classPlace) {
        // In the order they were made, so that the run is the same every time.
        std::vector<ModelElement> all;
        for (ModelElement const& e : made) {
            if (e && e.getImpl()->getMetaClass()->conformsTo(package().getClass(classPlace))) {
                all.push_back(e);
            }
        }
        // The empty case returns before `pick`, which both respects its precondition and leaves
        // the generator untouched.
        return all.empty() ? ModelElement() : all[pick(all.size())];
    }

    ModelElement make(std::size_t classPlace) {
        made.push_back(meta::Class::Impl::instantiateBuilder(package().getClass(classPlace), model)->create());
        return made.back();
    }
    // Entries are only ever added. Undo, rollback and destruction leave the handles here, so `any`
    // has to test each one before reading its class.
    std::vector<ModelElement> made;

    // An empty element makes this a no-op, so an edit that finds nothing to work on does no harm.
    // An empty target is still written, which sets the link to nothing.
    void set(ModelElement const& element, meta::Property const& p, ModelElement const& target) {
        if (!element) {
            return;
        }
        // A real target may be of a subclass, so the value carries the target's own class; an
        // empty one has no class to ask and falls back to the declared type.
        meta::Type const type = target ? meta::Type(target.getImpl()->getMetaClass()) : p->getType();
        element.getImpl()->setPropertyValue(p, qm::zero::internal::makeSingleValue(type, std::make_unique<ModelElement>(target)),
                                            Tag::PUBLIC_ACCESS);
    }
    void name(ModelElement const& element, meta::Property const& p) {
        // Four names are few enough to collide often. A fifth element named from this list must
        // repeat a name, so in a map with unique keys its key is already taken.
        static char16_t const* const names[] = {u"a", u"b", u"c", u"d"};
        if (element) {
            element.getImpl()->setPropertyValue(p, Value::createPrimitiveValue<std::u16string>(text, names[pick(4)]),
                                                Tag::PUBLIC_ACCESS);
        }
    }

    // The edits: making each kind of element, linking it, renaming and moving across keyed maps,
    // destroying.
    std::vector<std::function<void()>> edits() {
        // The closures run after this function has returned, so they copy `owner`; a reference to
        // the local would dangle. The rest of what they use is reached through this object, which
        // must outlive them. The list is rebuilt for each edit, giving a fresh choice of owner.
        ModelElement const owner = any(Package::ARCHITECTURE_INSTANCE);
        return {
            [&, owner] {
                // The new node is already in `made` when the node to link to is picked, so it can
                // be its own target; when no other live node exists, it is the only candidate.
                ModelElement const node = make(Package::NODE_INSTANCE);
                name(node, pName());
                set(node, property(59), owner);
                set(node, property(130), any(Package::NODE_INSTANCE));
            },
            [&, owner] {
                ModelElement const port = make(Package::PORT_INSTANCE);
                name(port, pName());
                set(port, property(59), owner);
                set(port, property(162), any(Package::NODE_INSTANCE));
            },
            [&, owner] {
                // The two ports are drawn independently, so both may be the same one, and either
                // link is set to nothing while no port exists.
                ModelElement const connector = make(Package::CONNECTOR_INSTANCE);
                name(connector, pName());
                set(connector, property(59), owner);
                set(connector, property(47), any(Package::NODE_INSTANCE));
                set(connector, property(45), any(Package::PORT_INSTANCE));
                set(connector, property(46), any(Package::PORT_INSTANCE));
            },
            [&] {
                ModelElement const valueSet = make(Package::VALUE_SET);
                // Value sets take their name through this property instead of `pName()`, so the
                // renaming edit further down uses it as well.
                name(valueSet, property(214));
                set(valueSet, property(215), any(Package::INSTANCE));
                set(valueSet, property(213), any(Package::MODEL_VALUE_SET));
            },
            [&] {
                ModelElement const valueSet = any(Package::VALUE_SET);
                ModelElement const setValue = make(Package::PROPERTY_SET_VALUE);
                name(setValue, pName());
                // The one edit that links by adding to the owner's collection instead of setting a
                // property on the new element. With no value set to hand, the new element simply
                // stays unlinked.
                if (valueSet) {
                    Value const values = valueSet.getImpl()->getPropertyValue(property(212), Tag::PUBLIC_ACCESS);
                    dynamic_cast<qm::zero::ReferenceCollection*>(values.getCollection())->genericAdd(setValue);
                }
            },
            [&] {
                ModelElement const value = make(Package::PROPERTY_VALUE);
                name(value, pName());
                set(value, property(191), any(Package::PROPERTY_SET_VALUE));
            },
            [&, owner] {
                ModelElement const mapping = make(Package::PROPERTY_SET_MAPPING);
                name(mapping, pName());
                set(mapping, property(170), owner);
            },
            [&, owner] { set(make(Package::MODEL_VALUE_SET), property(111), owner); },
            // Renames and re-keys inside the maps that hold the element.
            [&] { name(any(Package::INSTANCE), pName()); },
            [&] { name(any(Package::VALUE_SET), property(214)); },
            [&] { name(any(Package::PROPERTY_VALUE), pName()); },
            [&] { name(any(Package::PROPERTY_SET_MAPPING), pName()); },
            // Moves between owners' keyed maps.
            [&] { set(any(Package::NODE_INSTANCE), property(130), any(Package::NODE_INSTANCE)); },
            [&] { set(any(Package::PORT_INSTANCE), property(162), any(Package::NODE_INSTANCE)); },
            [&] { set(any(Package::VALUE_SET), property(215), any(Package::INSTANCE)); },
            [&] { set(any(Package::VALUE_SET), property(213), any(Package::MODEL_VALUE_SET)); },
            [&] { set(any(Package::PROPERTY_VALUE), property(191), any(Package::PROPERTY_SET_VALUE)); },
            [&] { set(any(Package::CONNECTOR_INSTANCE), property(45), any(Package::PORT_INSTANCE)); },
            [&] {
                // The pick covers subclasses too, so nodes, ports and connectors that others still
                // link to can go; the check after the step then looks for links or keys left
                // behind.
                if (ModelElement const victim = any(Package::INSTANCE)) {
                    victim.getImpl()->destroy();
                }
            },
            [&] {
                if (ModelElement const victim = any(Package::VALUE_SET)) {
                    victim.getImpl()->destroy();
                }
            },
        };
    }
};

void expectAgreementThroughout(unsigned seed, int steps) {
    RandomEdits run(seed);
    {
        // Later edits need an architecture to serve as owner. It is made in its own transaction
        // and left out of the counters.
        qm::zero::Transaction transaction = run.model->beginTransaction(false);
        run.make(Package::ARCHITECTURE_INSTANCE);
        transaction.commit();
    }
    int done = 0;
    int refused = 0;
    int undone = 0;
    int redone = 0;
    for (int step = 0; step < steps; ++step) {
        // 0 asks for an undo, 1 for a redo, and the other eight values for an edit. When there is
        // nothing to undo or redo, the step falls through to an edit, so no step is idle. In 400
        // steps about 40 draws ask for an undo.
        std::size_t const choice = run.pick(10);
        if (choice == 0 && run.model->canUndo()) {
            run.model->undo();
            ++undone;
        } else if (choice == 1 && run.model->canRedo()) {
            run.model->redo();
            ++redone;
        } else {
            std::vector<std::function<void()>> const edits = run.edits();
            try {
                // Declared inside the `try`, so a throwing edit destroys the uncommitted
                // transaction before the handler runs. `done` is raised only after `commit`
                // returns, so a commit that throws counts as refused.
                qm::zero::Transaction transaction = run.model->beginTransaction(false);
                edits[run.pick(edits.size())]();
                transaction.commit();
                ++done;
            } catch (std::exception const&) {
                // A taken key or a refused link: the whole edit is rolled back.
                ++refused;
            }
        }
        // Runs after refused steps too, so a rollback that left a map or a far end half changed
        // would show up here.
        std::vector<std::string> const found = violations(run.model);
        ASSERT_TRUE(found.empty()) << "step " << step << ": " << found.front();
    }
    // The run covered every path (the own seed's run; a soak's seeds and lengths may not).
    if (seed == RandomEdits::SEED && steps >= 400) {
        // These bounds guard against a run that passes because it did little: without refusals,
        // for instance, rollback would go untested.
        EXPECT_GT(done, 100);
        EXPECT_GT(refused, 0);
        EXPECT_GT(undone, 10);
        EXPECT_GT(redone, 5);
    }
}

TEST(WholeModelRoundTrip, KeyedMapsAndOppositeEndsAgreeAfterEveryDoUndoAndRedo) {
    for (unsigned seed : soak::seeds({RandomEdits::SEED})) {
        SCOPED_TRACE(soak::seedTrace(seed));
        expectAgreementThroughout(seed, soak::steps(400));
        // A fatal assertion in the helper leaves only the helper, so the loop has to stop by
        // itself or it would carry on with the next seed.
        if (HasFatalFailure())
            return;
    }
}

} // namespace

namespace {

// The path the round trip found broken: a name set by reflection must re-key the maps that file
// the element by its name, as the typed setter does.
TEST(WholeModelRoundTrip, ARenameByReflectionReKeysEveryMapThatFilesTheElement) {
    RandomEdits run;
    qm::zero::Transaction transaction = run.model->beginTransaction(false);
    ModelElement const owner = run.make(Package::ARCHITECTURE_INSTANCE);
    ModelElement const parent = run.make(Package::NODE_INSTANCE);
    ModelElement const child = run.make(Package::NODE_INSTANCE);
    run.set(child, property(59), owner);
    run.set(child, property(130), parent);
    run.set(parent, property(59), owner);
    // The rename comes after the links on purpose: the child is already filed under its earlier
    // key, so only re-keying can bring it under the new one. Named first, it would be filed
    // correctly from the start and the test would prove nothing.
    child.getImpl()->setPropertyValue(pName(), Value::createPrimitiveValue<std::u16string>(run.text, u"renamed"),
                                      Tag::PUBLIC_ACCESS);
    transaction.commit();
    Value const key = Value::createPrimitiveValue<std::u16string>(run.text, u"renamed");
    auto const generic = [](ModelElement const& element, meta::Property const& p) {
        Value const value = element.getImpl()->getPropertyValue(p, Tag::PUBLIC_ACCESS);
        return dynamic_cast<qm::zero::ReferenceCollection const*>(value.getCollection())->getGenericInterface();
    };
    // The same child is looked up in two kinds of collection, a map on the parent and a multimap
    // on the owner, since one rename has to reach both.
    auto const* children = dynamic_cast<qm::zero::GenericMapInterface const*>(generic(parent, property(129)));
    auto const* instances = dynamic_cast<qm::zero::GenericMultimapInterface const*>(generic(owner, property(92)));
    // The casts give null if either property has another kind of collection, so this must stop the
    // test before the lookups.
    ASSERT_NE(children, nullptr);
    ASSERT_NE(instances, nullptr);
    EXPECT_EQ(children->genericGet(key).getImpl(), child.getImpl());
    // The parent was never given this name, so exactly one entry is expected; asserting the size
    // first also keeps the index below in range.
    ASSERT_EQ(instances->genericGet(key).size(), 1u);
    EXPECT_EQ(instances->genericGet(key)[0].getImpl(), child.getImpl());
    EXPECT_TRUE(violations(run.model).empty());
}

} // namespace

// Meta registry and meta objects: names, conformance, registration, literals, values.
#include "qm/zero/QM0.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

using namespace qm::zero;
using namespace qm::zero::meta;

namespace {

// A small package tree: root (unnamed) > "alpha" > "beta", with classes A <- B <- C in "beta".
struct Tree : AbstractMetaPackage {
    // The constructor fills these handles, and the tests read the finished tree through them
    // without changing it.
    Package root, alpha, beta;
    Class a, b, c, other;
    PrimitiveType listenerType;
    Enum colour;

    Tree()
    {
        // The lock is declared before the transaction, so on leaving, the transaction ends first
        // and the mutex is released after it. Another thread that takes this mutex cannot see a
        // half-built tree.
        MetaRegistry* r = MetaRegistry::getInstance();
        std::lock_guard<std::recursive_mutex> lock(r->getMutex());
        Transaction t = r->getModel()->beginTransaction(true);
        // The empty name keeps the root out of qualified names: class C below reads alpha.beta.C,
        // with no leading dot.
        root = createPackage(u"", r->getSchemaBase() + u"/qm0/metatest/1");
        alpha = createPackage(u"alpha", u"alpha-uri");
        beta = createPackage(u"beta", u"beta-uri");
        alpha->setParentPackage(root);
        beta->setParentPackage(alpha);
        // UUIDs must stay distinct within the registry model. The strings in this constructor end
        // in 1 to 4 and 6 to 9; DescriptorFromProperty uses endings 110 to 113, and Definition
        // 2a1, 2a2 and 2aa. Pick an unused ending for a new element.
        a = createClass(u"A", "test.A", true, "0d0e3c52-0000-4000-8000-000000000001");
        b = createClass(u"B", "test.B", false, "0d0e3c52-0000-4000-8000-000000000002");
        c = createClass(u"C", "test.C", false, "0d0e3c52-0000-4000-8000-000000000003");
        other = createClass(u"Other", "test.Other", false, "0d0e3c52-0000-4000-8000-000000000004");
        for (Class* k : {&a, &b, &c, &other}) {
            (*k)->setOwningPackage(beta);
            // The package chain up to the root is already in place, so the class has its full
            // qualified name when it is registered.
            r->registerType(*k, nullptr, nullptr);
        }
        // C reaches A only through B, which is what the transitive conformance cases need. Other
        // stays outside the chain as the negative case.
        b->setSuperclass(a);
        c->setSuperclass(b);
        listenerType = PrimitiveType::create(r->getModel(), boost::uuids::uuid{{0x0d, 0x0e, 0x3c, 0x52, 0, 0, 0x40, 0, 0x80, 0, 0, 0, 0, 0, 0, 5}});
        listenerType->setName(u"Listener");
        listenerType->setOwningPackage(beta);
        r->registerType(listenerType, nullptr, nullptr);
        // The first string is what getNativeTypeName returns later; the last is the one
        // isCorrectTypeForTypeId accepts for this type.
        r->registerTypeNames(listenerType, "std::shared_ptr<Listener>", "", "St10shared_ptrI8ListenerE");
        colour = createEnum(u"Colour", "0d0e3c52-0000-4000-8000-000000000006");
        colour->setOwningPackage(beta);
        // Values rise in the order RED, GREEN, BLUE while the names sort the opposite way, so a
        // listing by value cannot pass for one by name.
        EnumLiteral red = createEnumLiteral(u"RED", 0, "0d0e3c52-0000-4000-8000-000000000007");
        EnumLiteral green = createEnumLiteral(u"GREEN", 1, "0d0e3c52-0000-4000-8000-000000000008");
        EnumLiteral blue = createEnumLiteral(u"BLUE", 2, "0d0e3c52-0000-4000-8000-000000000009");
        // GREEN alone gets a public identifier. RED and BLUE stay without one, so that lookup by
        // public identifier has to fall back to their names.
        green->setPublicId(std::u16string(u"g"));
        for (EnumLiteral* l : {&red, &green, &blue}) {
            (*l)->setParentEnum(colour);
        }
        r->registerType(colour, nullptr, nullptr);
        // Without this commit the destructor of the transaction would roll the whole tree back.
        // The root is registered afterwards, when its contents are final.
        t.commit();
        registerRootPackage(root);
    }
};

Tree& tree()
{
    // Built on the first call and shared by the tests after that. It is not deleted, so its
    // handles run no destructors during static destruction at exit.
    static Tree* t = new Tree();
    return *t;
}

} // namespace

TEST(MetaRegistry, QualifiedNamesSkipTheUnnamedRoot)
{
    // Types of the test tree are expected with their package path, the library's own types by
    // their bare name.
    struct Case {
        Type type;
        std::u16string name;
    } const cases[] = {
        {tree().c, u"alpha.beta.C"},
        {tree().colour, u"alpha.beta.Colour"},
        {MetaRegistry::getInstance()->getType(u"String"), u"String"},
        {Model::metaClass(), u"Model"},
        {ModelElement::metaClass(), u"ModelElement"},
    };
    for (auto const& c : cases) {
        ASSERT_TRUE(c.type);
        EXPECT_EQ(c.type->getQualifiedName(), c.name);
        // The way back: looking up the qualified name must give the very same type, not merely one
        // with an equal name.
        EXPECT_EQ(MetaRegistry::getInstance()->getType(c.name), c.type);
    }
    EXPECT_FALSE(MetaRegistry::getInstance()->getType(u"alpha.beta.Missing"));
    EXPECT_EQ(tree().beta->getQualifiedName(), u"alpha.beta");
}

TEST(MetaRegistry, ConformanceFollowsSuperclassesTransitively)
{
    Tree& t = tree();
    // The rows cover a class with itself, one step up, two steps up (C to B to A), the reverse
    // direction, an unrelated class and a type that is no class. C also conforms to ModelElement,
    // although the tree gives A no superclass explicitly.
    struct Case {
        Class sub;
        Type super;
        bool conforms;
    } const cases[] = {
        {t.c, t.c, true}, {t.c, t.b, true}, {t.c, t.a, true}, {t.b, t.a, true},
        {t.a, t.b, false}, {t.c, t.other, false}, {t.c, ModelElement::metaClass(), true},
        {t.c, t.listenerType, false},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(c.sub->conformsTo(c.super), c.conforms)
            << std::string(c.sub->getName().begin(), c.sub->getName().end());
    }
    // The metaclass of a class, of a primitive type and of an enumeration.
    EXPECT_EQ(t.c->getMetaClass(), Class::metaClass());
    // This asks for conformance rather than identity, so a metaclass derived from that of
    // PrimitiveType would pass too.
    EXPECT_TRUE(t.listenerType->getMetaClass()->conformsTo(PrimitiveType::metaClass()));
    EXPECT_FALSE(t.colour->getMetaClass()->conformsTo(Class::metaClass()));
    EXPECT_TRUE(qm::zero::internal::isEnumType(t.colour));
    EXPECT_FALSE(qm::zero::internal::isEnumType(t.c));
}

TEST(MetaRegistry, TypeIdNamesAndDowncasts)
{
    Tree& t = tree();
    MetaRegistry* r = MetaRegistry::getInstance();
    EXPECT_TRUE(r->isCorrectTypeForTypeId(t.listenerType, "St10shared_ptrI8ListenerE"));
    EXPECT_FALSE(r->isCorrectTypeForTypeId(t.listenerType, "St10shared_ptrI5OtherE"));
    EXPECT_FALSE(r->isCorrectTypeForTypeId(r->getPrimitiveType(u"String"), "St10shared_ptrI8ListenerE"));
    EXPECT_EQ(t.listenerType->getNativeTypeName(), "std::shared_ptr<Listener>");
    EXPECT_EQ(r->getClass(u"alpha.beta.B"), t.b);
    // Colour is registered, but as an enumeration: a lookup for the wrong kind of type yields an
    // empty handle instead of throwing. The same goes for asking for class C as a primitive type
    // below.
    EXPECT_FALSE(r->getClass(u"alpha.beta.Colour"));
    EXPECT_EQ(r->getEnum(u"alpha.beta.Colour"), t.colour);
    EXPECT_FALSE(r->getPrimitiveType(u"alpha.beta.C"));
    EXPECT_EQ(r->getRootPackage(t.root->getUri()), t.root);
}

TEST(MetaRegistry, WithdrawnPrimitiveTypeIsMissingUntilRestored)
{
    MetaRegistry* r = MetaRegistry::getInstance();
    // Taken before the withdrawal, so that the end of the test can tell the restored original from
    // a newly made type of the same name.
    PrimitiveType held = meta::internal::getPrimitiveTypeFromMetaRegistry(u"UInteger64");
    ASSERT_TRUE(held);
    // The registry is shared by the whole process, so the type has to be restored before other
    // tests look it up. The checks in between use EXPECT, which carries on after a failure and
    // still reaches the restore.
    ASSERT_TRUE(r->withdrawPrimitiveType(u"UInteger64"));
    EXPECT_FALSE(meta::internal::getPrimitiveTypeFromMetaRegistry(u"UInteger64"));
    EXPECT_FALSE(r->getType(u"UInteger64"));
    EXPECT_TRUE(held); // handles already filled keep their type
    ASSERT_TRUE(r->restorePrimitiveType(u"UInteger64"));
    EXPECT_EQ(meta::internal::getPrimitiveTypeFromMetaRegistry(u"UInteger64"), held);
    EXPECT_FALSE(r->withdrawPrimitiveType(u"NoSuchType"));
}

TEST(MetaRegistry, StandardPrimitiveTypesExist)
{
    // These types sit in no named package, so the name used for the lookup must come back
    // unchanged as the qualified name.
    for (char16_t const* name : {u"String", u"Boolean", u"Integer", u"Integer8", u"Integer64", u"UInteger8",
                                 u"UInteger64", u"ZxArray", u"StdString"}) {
        PrimitiveType t = meta::internal::getPrimitiveTypeFromMetaRegistry(name);
        ASSERT_TRUE(t) << std::string(name, name + std::char_traits<char16_t>::length(name)).size();
        EXPECT_EQ(t->getQualifiedName(), std::u16string(name));
    }
}

TEST(EnumLiterals, LookupByNameValueAndPublicId)
{
    Enum e = tree().colour;
    // Ordered by name.
    std::u16string order;
    // Joining the names checks order and number at once: a missing, extra or misplaced literal
    // changes the string.
    for (EnumLiteral const& l : e->getLiterals()) {
        order += l->getName() + u",";
    }
    EXPECT_EQ(order, u"BLUE,GREEN,RED,");
    struct Case {
        EnumLiteral found;
        int32_t value;
    } const cases[] = {
        {e->getLiteralByName(u"RED"), 0},
        {e->getLiteralByValue(2), 2},
        {e->getLiteralByPublicId(u"g"), 1},
        {e->getLiteralByPublicId(u"BLUE"), 2}, // no public identifier: found by name
    };
    for (auto const& c : cases) {
        ASSERT_TRUE(c.found);
        EXPECT_EQ(c.found->getValue(), c.value);
        EXPECT_EQ(c.found->getParentEnum(), e);
    }
    // Names are matched with their case, so red does not find RED.
    EXPECT_FALSE(e->getLiteralByName(u"red"));
    EXPECT_FALSE(e->getLiteralByPublicId(u"GREEN")); // has a public identifier of its own
    EXPECT_FALSE(e->getLiteralByValue(7));
}

namespace {
// Value receives the functions below as plain function addresses, which carry no state, so the
// counts live at namespace scope.
int g_clones = 0;
int g_deletes = 0;
void* cloneInt(void* p)
{
    ++g_clones;
    // A null payload clones to null, though the call is still counted.
    return p ? new long(*static_cast<long*>(p)) : nullptr;
}
void deleteInt(void* p)
{
    // Calls with null count as well, so the totals also reveal a deleter run on an emptied value.
    ++g_deletes;
    delete static_cast<long*>(p);
}
// If either side is null, the two are equal only when both are.
bool compareInt(void* a, void* b) { return a && b ? *static_cast<long*>(a) == *static_cast<long*>(b) : a == b; }
// Requires a payload, since the pointer is dereferenced unconditionally. The number is its own
// hash: 42 gives 42.
unsigned long hashInt(void* p) { return static_cast<unsigned long>(*static_cast<long*>(p)); }
} // namespace

TEST(Values, CopyAndMoveKeepPayloadAndFunctions)
{
    PrimitiveType type = meta::internal::getPrimitiveTypeFromMetaRegistry(u"Integer64");
    // The exact totals below count from here, so a repeated run in the same process starts from
    // zero again.
    g_clones = g_deletes = 0;
    {
        Value v(ValueMeta(type), new long(42), &deleteInt, &cloneInt, &compareInt, nullptr, &hashInt);
        Value copy(v);
        // Copying runs the clone function once and gives the copy a payload of its own, at another
        // address but with the same number.
        EXPECT_EQ(g_clones, 1);
        EXPECT_NE(copy.getPayload(), v.getPayload());
        EXPECT_EQ(*static_cast<long*>(copy.getPayload()), 42);
        EXPECT_TRUE(copy.equals(v));
        EXPECT_EQ(copy.hash(), 42u);
        EXPECT_EQ(copy.getType(), type);
        EXPECT_EQ(copy.getDeleter(), &deleteInt);
        // Moving hands the payload over: no further clone, and the source is left with null.
        Value moved(std::move(copy));
        EXPECT_EQ(g_clones, 1);
        EXPECT_EQ(copy.getPayload(), nullptr);
        EXPECT_EQ(*static_cast<long*>(moved.getPayload()), 42);
        Value assigned;
        // The second clone. The target held nothing before, so no deleter may run here; the total
        // of one delete after the next assignment depends on that.
        assigned = moved;
        EXPECT_EQ(g_clones, 2);
        assigned = std::move(moved);
        EXPECT_EQ(g_deletes, 1); // assigned's own copy went
        EXPECT_EQ(assigned.getKind(), ValueMeta::SINGLE);
        EXPECT_TRUE(assigned.isManaged());
    }
    // Three payloads existed: the original and two clones. One went in the move assignment, the
    // other two with v and assigned at the end of the scope. The emptied copy and moved must not
    // call the deleter, or the total would exceed 3.
    EXPECT_EQ(g_deletes, 3);
    // A no-value and a value with payload differ; two no-values are equal.
    Value none(ValueMeta(type, ValueMeta::NO_VALUE));
    EXPECT_TRUE(none.equals(Value(ValueMeta(type, ValueMeta::NO_VALUE))));
    EXPECT_FALSE(none.equals(Value(ValueMeta(type), new long(1), &deleteInt, &cloneInt, &compareInt)));
}

TEST(Values, DescriptorFromProperty)
{
    AbstractMetaPackage pkg;
    // The properties exist only inside this transaction. The rollback at the end keeps them out of
    // the registry.
    Transaction t = MetaRegistry::getInstance()->getModel()->beginTransaction(true);
    struct Case {
        ValueFlags kind;
        bool ordered;
        // The expected descriptor kind. An unordered MAP property gives SET, just as a SET
        // property does.
        int32_t valueKind;
    } const cases[] = {
        {ValueFlags::SINGLE, true, ValueMeta::SINGLE},
        {ValueFlags::SEQUENCE, true, ValueMeta::SEQUENCE},
        {ValueFlags::SET, false, ValueMeta::SET},
        {ValueFlags::MAP, false, ValueMeta::SET},
    };
    int n = 0;
    for (auto const& c : cases) {
        // Gives each property its own UUID: n runs from 0 to 3, so the endings are 110, 111, 112
        // and 113.
        std::string uuid = "0d0e3c52-0000-4000-8000-0000000001" + std::to_string(10 + n++);
        Property p = pkg.createProperty(u"p", c.kind, false, uuid);
        p->setIsOrdered(c.ordered);
        p->setType(tree().c);
        // Built after the ordering and type are set on the property, because the descriptor is
        // derived from the property handed in here.
        ValueMeta meta(p);
        EXPECT_EQ(meta.kind, c.valueKind);
        EXPECT_EQ(meta.type, tree().c);
        EXPECT_TRUE(meta.isManaged());
    }
    t.rollBack();
}

namespace {
// A definition in the manner of the generated metapackages: one transaction on the registry model,
// fixed identities, a root package.
struct Definition : AbstractMetaPackage {
    static constexpr char const* ROOT = "0d0e3c52-0000-4000-8000-0000000002aa";
    Package root;
    Class cls;
    Property prop;

    explicit Definition(bool failMidway)
    {
        MetaRegistry* r = MetaRegistry::getInstance();
        std::lock_guard<std::recursive_mutex> lock(r->getMutex());
        boost::uuids::uuid const rootId = boost::uuids::uuid{{0x0d, 0x0e, 0x3c, 0x52, 0, 0, 0x40, 0, 0x80, 0, 0, 0, 0, 0, 0x02, 0xaa}};
        // The search may return a dead root that something still holds. A handle to a dead element
        // tests false, so the block below runs only for a living one.
        ModelElement old = r->getModel()->findElement(rootId, FindElementBehavior::INCLUDE_DEAD);
        if (old) {
            // The removal is committed in a transaction of its own, so that the fixed UUIDs are
            // free before the new root and class are created with them.
            Transaction t = r->getModel()->beginTransaction(true);
            // Unregistering comes first because it reads the URI from the old root while that is
            // still alive.
            unregisterRootPackage(Package(old)->getUri());
            old->destroy();
            t.commit();
        }
        Transaction t = r->getModel()->beginTransaction(true);
        root = Package::create(r->getModel(), rootId);
        root->setName(u"");
        root->setUri(u"redefined-root");
        Package pkg = createPackage(u"redef", u"redef-uri");
        pkg->setParentPackage(root);
        cls = createClass(u"C", "redef.C", false, "0d0e3c52-0000-4000-8000-0000000002a1");
        prop = createProperty(u"p", ValueFlags::SINGLE, false, "0d0e3c52-0000-4000-8000-0000000002a2");
        cls->setOwningPackage(pkg);
        prop->setOwningType(cls);
        // Registered inside the transaction, so a failure after this point must also take the name
        // redef.C out of the registry again.
        r->registerType(cls, nullptr, nullptr);
        if (failMidway) {
            // Unwinding destroys the uncommitted transaction first, which rolls everything back,
            // then releases the lock, and last drops the member handles. The root is not
            // registered, as that happens after the commit.
            throw std::runtime_error("definition failed");
        }
        t.commit();
        registerRootPackage(root);
    }
};
} // namespace

TEST(MetaRegistry, FailedDefinitionLeavesNothingAndCanBeRepeated)
{
    MetaRegistry* r = MetaRegistry::getInstance();
    boost::uuids::uuid const rootId = boost::uuids::uuid{{0x0d, 0x0e, 0x3c, 0x52, 0, 0, 0x40, 0, 0x80, 0, 0, 0, 0, 0, 0x02, 0xaa}};
    EXPECT_THROW(Definition(true), std::runtime_error);
    EXPECT_FALSE(r->getType(u"redef.C"));
    EXPECT_EQ(r->countPackagesWithUuid(rootId), 0u);

    auto first = std::make_unique<Definition>(false);
    // A handle separate from the definition, so that the class can still be examined after the
    // definition object is gone and its tree replaced.
    Class c1 = first->cls;
    EXPECT_EQ(r->getType(u"redef.C"), c1);
    EXPECT_EQ(c1->getPropertyByName(u"p"), first->prop);
    // This drops the definition's handles. Removing the old tree is left to the next constructor,
    // which finds the old root by its UUID.
    first.reset();

    // A second definition replaces the first one's package tree.
    Definition second(false);
    EXPECT_FALSE(c1) << "the earlier class died with its package";
    EXPECT_EQ(r->getType(u"redef.C"), second.cls);
    EXPECT_EQ(r->countPackagesWithUuid(rootId), 1u);
    EXPECT_EQ(r->getRootPackage(u"redefined-root"), second.root);
}

// Elements name their containment feature by the property's number, of which there are 2^16 - 1:
// the property past the last one is refused, and a property that goes gives its number back.
TEST(MetaRegistry, PropertiesBeyondTheLastNumberAreRefusedUntilOneGoes)
{
    MetaRegistry* r = MetaRegistry::getInstance();
    // Held for the whole test: a definition made meanwhile by another thread under this mutex
    // would shift both the live count and the free numbers.
    std::lock_guard<std::recursive_mutex> lock(r->getMutex());
    Model const& registry = r->getModel();
    int64_t const liveBefore = Model::Impl::getLiveElementImplCount();
    std::vector<Property> made;
    {
        Transaction t = registry->beginTransaction(false);
        try {
            // As many attempts as there are numbers. Properties already in the registry hold some
            // of them, so the loop has to end with the exception before it runs out.
            for (std::size_t i = 0; i < qm::zero::internal::PropertyNumber::COUNT; ++i) {
                // If the constructor throws, the language frees the memory and nothing is
                // appended, so the size of made is exactly the number of successes.
                made.emplace_back(new Property::Impl(registry, boost::uuids::uuid()));
            }
            FAIL() << "every property got a number";
        } catch (StandinError const&) {
        }
        EXPECT_EQ(Model::Impl::getLiveElementImplCount(), liveBefore + static_cast<int64_t>(made.size()))
            << "the refused property left no element behind";
        EXPECT_FALSE(made.empty());
        // The properties are now dead but still exist, because made holds them. That is why one
        // has to be dropped below before another can be made.
        t.rollBack();
    }
    // With one gone, one more can be made; it and the oldest one still contain elements as
    // themselves.
    made.pop_back();
    Model model = Model::create(u"numbers");
    Transaction t = registry->beginTransaction(false);
    // Created when the numbers were used up but for the one just given back, so this exercises the
    // reuse of a number.
    Property const last(new Property::Impl(registry, boost::uuids::uuid()));
    Package holder = Package::create(model, boost::uuids::uuid());
    Package first = Package::create(model, boost::uuids::uuid());
    Package second = Package::create(model, boost::uuids::uuid());
    // made.front() has been dead since the rollback, yet it must still be found as the containment
    // feature for as long as it exists.
    first->basicSetContainer(holder.getImpl(), made.front(), 0);
    second->basicSetContainer(holder.getImpl(), last, 1);
    EXPECT_EQ(first->containmentFeature(), made.front());
    EXPECT_EQ(second->containmentFeature(), last);
    // Both packages are detached by hand, so that neither refers to holder or to a property once
    // those handles are dropped.
    first->basicSetContainer(nullptr, Property(), ModelElement::Impl::NO_INDEX);
    second->basicSetContainer(nullptr, Property(), ModelElement::Impl::NO_INDEX);
    t.rollBack();
}

TEST(SaturatedBloomFilter, AddContainsRemove)
{
    SaturatedBloomFilter filter;
    boost::uuids::uuid a{{1}}, b{{2}}, c{{3}};
    EXPECT_FALSE(filter.contains(a));
    filter.add(a);
    filter.add(b);
    EXPECT_TRUE(filter.contains(a));
    EXPECT_TRUE(filter.contains(b));
    // Whether a is still reported afterwards is not checked: a Bloom filter may answer yes for a
    // UUID it does not hold, but not no for one it does.
    filter.remove(a);
    EXPECT_TRUE(filter.contains(b)) << "removing one never hides another";
    filter.remove(c); // never added: harmless
    EXPECT_TRUE(filter.contains(b));
    // Counters that saturate stay: a UUID added very often is never forgotten.
    for (int i = 0; i < 300; ++i) {
        filter.add(c);
    }
    // As many removals as additions: an exact counter would be back at 0 and c would be gone. That
    // c is still found requires counters that stop at a ceiling within 300 additions and ignore
    // removals from then on.
    for (int i = 0; i < 300; ++i) {
        filter.remove(c);
    }
    EXPECT_TRUE(filter.contains(c));
}

// Port and connector instances: the port's action, the connector ends kept in the ports'
// sequences, filing by name in the parent node, builders, and letting go of references.
#include "LeafTest.hpp"

#include <functional>
#include <optional>

using namespace modeltest;

namespace {

using Entries = std::vector<std::pair<std::u16string, std::u16string>>;

// Google Test builds this fixture afresh for each test, so no test sees another's changes. The
// members are made after the LeafFixture base, which they need for the model. The lone port and
// wire start with no parent and no ends.
struct Leaves : LeafFixture {
    NodeInstance top = node(u"top");
    PortInstance lonePort = PortInstance::create(model);
    ConnectorInstance loneWire = ConnectorInstance::create(model);
};

// The name-and-element pairs a node files.
template <class Map>
Entries namesIn(Map const& map) {
    return filed(map);
}

// Comparing implementation pointers in sequence order checks identity and order at once, so an
// equal-looking element in the wrong place still fails.
template <class Sequence>
std::vector<ModelElement::Impl*> implsIn(Sequence const& sequence) {
    std::vector<ModelElement::Impl*> out;
    for (ModelElement const& element : sequence.getAllValues()) {
        out.push_back(element.getImpl());
    }
    return out;
}

} // namespace

// The action is carried by reflection as the enumeration and as its integer; a port built with
// nothing set requests.
TEST_F(Leaves, ANewPortRequests) {
    EXPECT_EQ(lonePort->getAction(), PortAction::REQUEST);
    Value const action = lonePort->getPropertyValue(property(159), Tag::PUBLIC_ACCESS);
    EXPECT_EQ(action.getValue<PortAction>(), PortAction::REQUEST);
    EXPECT_EQ(action.getValue<long>(), 0) << "carried as the integer";
    // The builder hands back a general element, so its implementation is cast down to make a port
    // handle. The cast holds because a port builder made it.
    PortInstance::Builder plain(model);
    EXPECT_EQ(PortInstance(static_cast<PortInstance::Impl*>(plain.create({}).getImpl()))->getAction(),
              PortAction::REQUEST);
}

// The derived specification is read and written through the class's own link accessors.
TEST_F(Leaves, TheDerivedSpecificationGoesToTheLinkAccessors) {
    // Naming the pair type in the first entry lets the compiler deduce the list. The base-class
    // pointer lets one loop serve the port's property 163 and the connector's 48.
    for (auto const& [element, place] : {std::pair<ModelElement::Impl*, int>{lonePort.getImpl(), 163}, {loneWire.getImpl(), 48}}) {
        meta::Property const& p = property(place);
        EXPECT_FALSE(element->hasPropertyValue(p, Tag::PUBLIC_ACCESS)) << "no link yet";
        EXPECT_FALSE(element->getPropertyValue(p, Tag::PUBLIC_ACCESS).getValue<ModelElement>());
        // The write must throw even though the node handed over is empty.
        EXPECT_THROW(element->setPropertyValue(p, Value::createElementValue<NodeInstance>(p, NodeInstance()),
                                               Tag::PUBLIC_ACCESS),
                     std::exception);
    }
}

TEST_F(Leaves, AConnectorSitsInItsSourcesOutgoingAndItsDestinationsIncoming) {
    PortInstance const a = port(u"a", top);
    PortInstance const b = port(u"b", top);
    PortInstance const c = port(u"c", top);
    ConnectorInstance const ab = connector(u"ab", a, b, top);
    // This wire has no parent, so top's connector map holds ab alone and is empty once ab is
    // destroyed.
    ConnectorInstance const second = connector(u"second", a, b);
    using Impls = std::vector<ModelElement::Impl*>;
    EXPECT_EQ(implsIn(a->getOutgoing()), (Impls{ab.getImpl(), second.getImpl()})) << "in the order they came";
    EXPECT_EQ(implsIn(b->getIncoming()), (Impls{ab.getImpl(), second.getImpl()}));
    EXPECT_TRUE(a->getIncoming().empty());

    // The depth is read just before the call, so a step recorded for an unchanged source would
    // show as a difference of one.
    std::size_t const steps = model->getUndoDepth();
    ab->setSource(a);
    EXPECT_EQ(model->getUndoDepth(), steps) << "the same source again opens no transaction";

    // After these two calls ab runs from c to a, while second still runs from a to b. Each setter
    // must take ab out of the old port's sequence as well as add it to the new one, so all four
    // sequences are checked.
    ab->setSource(c);
    ab->setDest(a);
    EXPECT_EQ(implsIn(a->getOutgoing()), (Impls{second.getImpl()}));
    EXPECT_EQ(implsIn(c->getOutgoing()), (Impls{ab.getImpl()}));
    EXPECT_EQ(implsIn(b->getIncoming()), (Impls{second.getImpl()}));
    EXPECT_EQ(implsIn(a->getIncoming()), (Impls{ab.getImpl()}));

    // An empty port clears the end. It was the last entry in b's incoming, which becomes empty
    // while second itself lives on.
    second->setDest(PortInstance());
    EXPECT_EQ(implsIn(b->getIncoming()), Impls{});
    EXPECT_FALSE(second->getDest());

    LeafState const before = leaves(model);
    ab->destroy();
    EXPECT_EQ(implsIn(c->getOutgoing()), Impls{});
    EXPECT_EQ(implsIn(a->getIncoming()), Impls{});
    EXPECT_TRUE(top->getConnectors().empty());
    // One undo has to bring back the wire, both its ends and its entry in top, because the
    // comparison covers the state taken before the destroy.
    model->undo();
    EXPECT_EQ(leaves(model), before);
}

TEST_F(Leaves, ADestroyedPortLeavesItsConnectorsWithoutThatEnd) {
    PortInstance const a = port(u"a", top);
    PortInstance const b = port(u"b", top);
    ConnectorInstance const ab = connector(u"ab", a, b, top);
    proxy::ProxySource const link = proxy::ProxySource::create(model);
    // The port contains this proxy, whereas it is merely an end of the connector. That is why
    // destroying the port ends the proxy but leaves ab alive.
    a->setSpecificationProxy(link);
    LeafState const before = leaves(model);
    // Two records are taken because they are made by different helpers, and the undo below must
    // satisfy both.
    TreeState const tree = snapshot(model, owner);

    a->destroy();
    EXPECT_FALSE(link) << "the contained proxy goes with the port";
    EXPECT_TRUE(ab);
    EXPECT_FALSE(ab->getSource());
    // The surviving end must not be disturbed when the other one is cleared.
    EXPECT_EQ(ab->getDest().getImpl(), b.getImpl());
    EXPECT_EQ(namesIn(top->getPorts()), (Entries{{u"b", u"b"}}));

    model->undo();
    EXPECT_EQ(leaves(model), before);
    EXPECT_EQ(snapshot(model, owner), tree);
}

TEST_F(Leaves, PortsAndConnectorsAreFiledByNameAndReKeyedOnRename) {
    NodeInstance const other = node(u"other");
    PortInstance const in = port(u"in", top);
    PortInstance const out = port(u"out", top);
    ConnectorInstance const wire1 = connector(u"w1", in, out, top);
    ConnectorInstance const wire2 = connector(u"w2", in, out, top);

    // Renaming has to move the key along with the element. A stale key would show up in the pairs
    // below as in beside input.
    in->setP_Name(u"input");
    wire1->setP_Name(u"main");
    EXPECT_EQ(namesIn(top->getPorts()), (Entries{{u"input", u"input"}, {u"out", u"out"}}));
    EXPECT_EQ(namesIn(top->getConnectors()), (Entries{{u"main", u"main"}, {u"w2", u"w2"}}));
    // The owner files the port as well, so the rename must reach that map too. The pair is
    // searched for because the owner's map may hold other elements.
    Entries const instances = namesIn(owner->getInstances());
    EXPECT_NE(std::find(instances.begin(), instances.end(), std::pair<std::u16string, std::u16string>(u"input", u"input")),
              instances.end());

    // Both strays carry names that top already files at this point, out for a port and w2 for a
    // wire, but they sit under another node, where the names are free.
    PortInstance const strayPort = port(u"out", other);
    ConnectorInstance const strayWire = connector(u"w2", in, out, other);
    // The calls are stored as lambdas and run one by one in the loop. Since each must be refused
    // with everything left as it was, no case changes the start of the next one.
    struct Case {
        char const* what;
        std::function<void()> call;
    } const cases[] = {
        {"a port renamed to another port's name", [&] { out->setP_Name(u"input"); }},
        {"a connector renamed to another connector's name", [&] { wire2->setP_Name(u"main"); }},
        {"a port moved under a node that files its name", [&] { strayPort->setParent(top); }},
        {"a connector moved under a node that files its name", [&] { strayWire->setParent(top); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefusedLeavingAllAsItWas(model, "UniquenessConstraint", c.call);
    }
    // A port and a connector may share a name: they are filed in different maps.
    wire2->setP_Name(u"out");
    EXPECT_EQ(namesIn(top->getConnectors()), (Entries{{u"main", u"main"}, {u"out", u"out"}}));
    // Without a parent any name goes, and an empty parent takes the port out of its node.
    PortInstance const loose = port(u"loose");
    // Top already files a port under input, yet the rename passes because a port without a parent
    // has no map to clash in.
    loose->setP_Name(u"input");
    EXPECT_EQ(loose->getP_Name(), u"input");
    out->setParent(NodeInstance());
    EXPECT_EQ(namesIn(top->getPorts()), (Entries{{u"input", u"input"}}));
    EXPECT_FALSE(out->hasParent());
}

TEST_F(Leaves, BuildersFileTheNewElementWithItsEndsAndParent) {
    PortInstance const a = port(u"a", top);
    PortInstance const b = port(u"b", top);

    ConnectorInstance::Builder wireBuilder(model);
    // Property 45 takes the source, 46 the destination and 47 the parent, as the checks after the
    // create show through a, b and top.
    wireBuilder.setOrAdd(property(45), Value::createElementValue<PortInstance>(property(45), a));
    wireBuilder.setOrAdd(property(46), Value::createElementValue<PortInstance>(property(46), b));
    wireBuilder.setOrAdd(property(47), Value::createElementValue<NodeInstance>(property(47), top));
    // The contained proxy is handed over as a builder held by its base type, since setOrAdd takes
    // a contained child in that form. The proxy exists once the connector is created.
    std::unique_ptr<ModelElement::Builder> link(new proxy::ProxySource::Builder(model));
    wireBuilder.setOrAdd(property(49), link);
    ConnectorInstance const built(static_cast<ConnectorInstance::Impl*>(wireBuilder.create({}).getImpl()));
    EXPECT_EQ(implsIn(a->getOutgoing()), (std::vector<ModelElement::Impl*>{built.getImpl()}));
    EXPECT_EQ(implsIn(b->getIncoming()), (std::vector<ModelElement::Impl*>{built.getImpl()}));
    // The builder was given no name, so the connector is filed as an unnamed one.
    EXPECT_EQ(top->getConnectors()[u""].getImpl(), built.getImpl());
    EXPECT_TRUE(built->getSpecificationProxy());

    PortInstance::Builder portBuilder(model);
    portBuilder.setOrAdd(property(159), Value::createPrimitiveValue<PortAction>(property(159)->getType(),
                                                                                PortAction::PROVIDE_REQUEST));
    portBuilder.setOrAdd(property(162), Value::createElementValue<NodeInstance>(property(162), top));
    // The wire already has a as its source. Adding it to the new port's outgoing must move that
    // end, which is why a's outgoing is empty afterwards.
    portBuilder.setOrAdd(property(160), Value::createElementValue<ConnectorInstance>(property(160), built));
    PortInstance const madePort(static_cast<PortInstance::Impl*>(portBuilder.create({}).getImpl()));
    EXPECT_EQ(madePort->getAction(), PortAction::PROVIDE_REQUEST);
    EXPECT_EQ(top->getPorts()[u""].getImpl(), madePort.getImpl());
    EXPECT_EQ(built->getSource().getImpl(), madePort.getImpl()) << "appending to outgoing sets the source";
    EXPECT_TRUE(a->getOutgoing().empty());

    // A second unnamed port under the same node clashes while it is built.
    PortInstance::Builder clash(model);
    clash.setOrAdd(property(162), Value::createElementValue<NodeInstance>(property(162), top));
    // Setting the parent on the builder passes; the clash comes up in create. The port made by
    // then must be gone again, or the model would differ from its earlier state.
    expectRefusedLeavingAllAsItWas(model, "UniquenessConstraint", [&] { clash.create({}); });
}

TEST_F(Leaves, ConvertingReferencesWithoutProxiesEmptiesTheEnds) {
    PortInstance const a = port(u"a", top);
    PortInstance const b = port(u"b", top);
    ConnectorInstance const ab = connector(u"ab", a, b, top);
    proxy::ProxySource const link = proxy::ProxySource::create(model);
    ab->setSpecificationProxy(link);
    boost::optional<qm::zero::ProxyId> id;

    ab->convertReferencesToProxies(false, id);
    // The fields are read directly, so the result does not depend on what a getter would do with a
    // reference.
    EXPECT_FALSE(ab->m_source.getImpl());
    EXPECT_FALSE(ab->m_dest.getImpl());
    EXPECT_FALSE(ab->m_parent.getImpl());
    EXPECT_EQ(ab->m_specificationProxy.getImpl(), link.getImpl()) << "the contained proxy stays";

    a->convertReferencesToProxies(false, id);
    EXPECT_FALSE(a->hasOutgoing());
    EXPECT_FALSE(a->m_parent.getImpl());
    // The same id variable went through both calls, so it would be set if either of them had made
    // one.
    EXPECT_FALSE(id) << "no proxy id is made when nothing is converted";
}

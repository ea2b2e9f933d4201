// Building the instance tree from a specification: which instance each element kind gets, how it
// is filed with the listener, what is left to the caller, and unmapping.
#include "AnalysisFixture.hpp"

#include <corvane/property/PropertySet.hpp>

using namespace analysistest;

using Instantiation = AnalysisFixture;

TEST_F(Instantiation, BuildsTheTreeOfTheSpecification) {
    NodeInstance const root = instantiate(top);
    EXPECT_TRUE(same(owner->getRoot(), root));
    EXPECT_TRUE(same(owner->getSpecification(), top));
    EXPECT_EQ(owner->getInstances().size(), 6U); // root, two nodes, two ports, one connector

    // Children are looked up by the name of the component they stand for.
    NodeInstance const n1 = root->getChildren()[u"C1"];
    NodeInstance const n2 = root->getChildren()[u"C2"];
    ASSERT_TRUE(n1 && n2);
    EXPECT_TRUE(same(n1->getSpecification(), c1));
    // A node refers to its component and, separately, to the architecture that the component uses.
    // Here both components share the architecture sub.
    EXPECT_TRUE(same(n1->getArchitecture(), sub));
    PortInstance const out = n1->getPorts()[u"out"];
    PortInstance const in = n2->getPorts()[u"in"];
    ASSERT_TRUE(out && in);
    // The port's specification is the port on the component, while the listener files the same
    // instance under the architecture's port. The checks on subOut and c1Out below depend on this
    // difference.
    EXPECT_TRUE(same(out->getSpecification(), c1Out));
    ConnectorInstance const wire = root->getConnectors()[u"k"];
    ASSERT_TRUE(wire);
    EXPECT_TRUE(same(wire->getSpecification(), k));
    // The connector's ends are the very port instances held by the two nodes, so a change at a
    // port is seen through the connector too.
    EXPECT_TRUE(same(wire->getSource(), out));
    EXPECT_TRUE(same(wire->getDest(), in));

    // Filing: nodes under their components' architecture, component ports under their
    // architecture ports, the connector under itself. The root came before the first component
    // made the listener, so it is filed nowhere.
    EXPECT_EQ(filedUnder(owner, sub), (std::vector<ModelElement::Impl const*>{n2.getImpl(), n1.getImpl()}));
    EXPECT_EQ(filedUnder(owner, subOut), (std::vector<ModelElement::Impl const*>{out.getImpl()}));
    EXPECT_EQ(filedUnder(owner, subIn), (std::vector<ModelElement::Impl const*>{in.getImpl()}));
    EXPECT_TRUE(filedUnder(owner, c1Out).empty());
    EXPECT_EQ(filedUnder(owner, k), (std::vector<ModelElement::Impl const*>{wire.getImpl()}));
    EXPECT_TRUE(filedUnder(owner, top).empty());
    // Two nodes, two ports and one connector give five pairs. The root is the sixth instance and
    // has none.
    EXPECT_EQ(owner->getListener()->mapSize(), 5U);
}

TEST_F(Instantiation, TheFirstComponentMakesAndStartsTheListenerOnce) {
    EXPECT_FALSE(owner->getListener());
    Instance const n1 = owner->addInstanceForSpecification(c1);
    // Keeping a shared pointer to the first listener lets the second half of the test check that
    // it was neither replaced nor made again.
    std::shared_ptr<SpecificationListener> const listener = owner->getListener();
    ASSERT_TRUE(listener);
    // Model listeners are looked up by the model that contains the architecture, here the library,
    // and not by the architecture itself.
    ModelListener const* const watching = listener->findListener(spec.lib());
    ASSERT_NE(watching, nullptr);
    EXPECT_TRUE(watching->isAttached());
    EXPECT_EQ(spec.lib()->getListenerCount(), 1U);
    EXPECT_EQ(listener->mapSize(), 1U) << "the node's link and the operation file the same pair once";

    Instance const n2 = owner->addInstanceForSpecification(c2);
    // The second component uses the same architecture, so both the listener and its attachment to
    // the library are reused. Attaching again would raise the library's count to two.
    EXPECT_EQ(owner->getListener().get(), listener.get());
    EXPECT_EQ(listener->findListener(spec.lib()), watching);
    EXPECT_EQ(spec.lib()->getListenerCount(), 1U);
    // The instance filed last is listed first, so n2 stands before n1.
    EXPECT_EQ(filedUnder(owner, sub), (std::vector<ModelElement::Impl const*>{n2.getImpl(), n1.getImpl()}));
    EXPECT_FALSE(listener->hasListener(top)) << "only the components' architecture is watched";
}

TEST_F(Instantiation, WithoutListenerInstancesAreMadeButFiledNowhere) {
    design::Connector const loose = spec.connector(top, u"loose", c1Out, c2In);
    // The list has no component in it, because adding one would create the listener. It covers a
    // component's port, an architecture's port, a connector and an architecture.
    for (ModelElement const& element : std::vector<ModelElement>{c1Out, subIn, loose, top}) {
        Instance const made = owner->addInstanceForSpecification(corvane::internal::NamedElement::from(element));
        ASSERT_TRUE(made);
        // Missing a listener affects only the filing; the instance still joins the model.
        EXPECT_TRUE(same(made->getInstanceModel(), owner));
    }
    EXPECT_FALSE(owner->getListener());
    EXPECT_EQ(owner->getInstances().size(), 4U);
}

TEST_F(Instantiation, AnArchitectureGetsAPlainNode) {
    owner->createListener(design::Architecture()); // a listener, watching nothing
    Instance const made = owner->addInstanceForSpecification(top);
    NodeInstance const node = as<NodeInstance>(made);
    ASSERT_TRUE(node);
    // The node records neither a specification nor an architecture, gets no name and does not
    // become the root. The pair filed with the listener is what ties it to top.
    EXPECT_FALSE(node->getSpecificationProxy());
    EXPECT_FALSE(node->getArchitectureProxy());
    EXPECT_FALSE(owner->hasRoot());
    EXPECT_TRUE(node->getP_Name().empty());
    EXPECT_EQ(filedUnder(owner, top), (std::vector<ModelElement::Impl const*>{node.getImpl()}));
}

TEST_F(Instantiation, OtherElementsAndNullMakeNothing) {
    corvane::property::PropertySet const set = spec.propertySet(u"Mass", {u"mass"});
    std::size_t const elements = model->getElements().size();
    std::size_t const steps = model->getUndoDepth();
    // A property set is a named element but not of a kind that gets an instance. Like the null
    // element, it yields an empty handle, creates nothing and records no undo step.
    EXPECT_FALSE(owner->addInstanceForSpecification(set));
    EXPECT_FALSE(owner->addInstanceForSpecification(corvane::internal::NamedElement()));
    EXPECT_EQ(model->getElements().size(), elements);
    EXPECT_EQ(model->getUndoDepth(), steps);
}

TEST_F(Instantiation, DeleteInstanceOnlyUnmapsEveryPairOfItsElements) {
    instantiate(top);
    NodeInstance const n1 = as<NodeInstance>(owner->getRoot())->getChildren()[u"C1"];
    PortInstance const out = n1->getPorts()[u"out"];
    // The host files further pairs itself.
    owner->addInstanceToMap(out, c1Out);
    owner->addInstanceToMap(n1, c1);
    // Instantiation filed five pairs and the two calls above add one each, so the count is seven
    // here.
    std::size_t const filed = owner->getListener()->mapSize();

    // The port is filed under the architecture's port and under the component's port, and both
    // pairs must go in one call.
    owner->deleteInstance(out);
    EXPECT_TRUE(filedUnder(owner, subOut).empty());
    EXPECT_TRUE(filedUnder(owner, c1Out).empty());
    owner->deleteInstance(n1);
    EXPECT_TRUE(filedUnder(owner, c1).empty());
    EXPECT_EQ(filedUnder(owner, sub).size(), 1U);
    // Two pairs each for the port and the node are gone, so three of seven remain: the other node,
    // its port and the connector.
    EXPECT_EQ(owner->getListener()->mapSize(), filed - 4);

    // Nothing is destroyed or taken out of the model, and a second call changes nothing.
    EXPECT_TRUE(out && n1);
    EXPECT_TRUE(same(out->getInstanceModel(), owner));
    EXPECT_TRUE(out->getSpecificationProxy());
    // Unmapping an instance without pairs and passing an empty handle are both allowed and leave
    // the count alone.
    owner->deleteInstance(out);
    owner->deleteInstance(Instance());
    EXPECT_EQ(owner->getListener()->mapSize(), filed - 4);
}

TEST_F(Instantiation, DeleteInstanceOfANodeWhoseComponentIsGoneRemovesNothing) {
    Instance const n1 = owner->addInstanceForSpecification(c1);
    c1->destroy();
    EXPECT_FALSE(as<NodeInstance>(n1)->getSpecification());
    // With its component destroyed, the node has no specification left to lead to its pairs, so
    // the one under sub stays filed.
    owner->deleteInstance(n1);
    EXPECT_EQ(filedUnder(owner, sub), (std::vector<ModelElement::Impl const*>{n1.getImpl()}));
}

TEST_F(Instantiation, ListenerControlWithoutListenerDoesNothing) {
    Instance const node = NodeInstance::create(model);
    // Until a listener exists, starting, stopping and filing are all ignored, and none of them
    // creates one on demand.
    owner->startListener(sub);
    owner->stopListener(sub);
    owner->addInstanceToMap(node, sub);
    EXPECT_FALSE(owner->getListener());

    owner->createListener(sub);
    ASSERT_TRUE(owner->getListener());
    // Creating a listener files a model listener for the library without attaching it. It has to
    // be started before it observes anything.
    EXPECT_FALSE(owner->getListener()->findListener(spec.lib())->isAttached()) << "made stopped";
    owner->startListener(sub);
    EXPECT_EQ(spec.lib()->getListenerCount(), 1U);
    // Stopping detaches from the library but keeps the entry, so hasListener says whether an
    // architecture is filed, not whether it is being observed.
    owner->stopListener(sub);
    EXPECT_EQ(spec.lib()->getListenerCount(), 0U);
    EXPECT_TRUE(owner->getListener()->hasListener(sub)) << "a stopped model listener stays filed";
}

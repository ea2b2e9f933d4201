// Links of instances to their specification elements through contained proxy sources: resolved
// across models, replaced only for another target, and what each getter does when resolution
// fails.
#include "AnalysisFixture.hpp"

#include <corvane/services/proxy/ModelResolver.hpp>
#include <corvane/services/proxy/ProxyErrors.hpp>
#include <plinthos/core/except/IException.hpp>
#include <resource_core/BaseMsgID.hpp>

using namespace analysistest;
using corvane::services::proxy::ProxySource;

// A second connector besides k, so that a ConnectorInstance has something to be relinked to. Its
// initializer uses spec, top and the ports of the base fixture, which is constructed first.
struct Links : AnalysisFixture {
    design::Connector k2 = spec.connector(top, u"k2", c2In, c1Out);
};

namespace {

// One row per linking class: make an element, link it, read the link and its proxy source.
struct LinkCase {
    char const* name;
    std::function<ModelElement(Links&)> make;
    // link and target of one row must mean the same element by the same number, since the tests
    // link by number and compare with what target returns for it.
    std::function<void(ModelElement const&, Links&, int)> link; // target 0 or 1
    std::function<ModelElement(ModelElement const&)> linked;
    std::function<ProxySource(ModelElement const&)> source;
    std::function<ModelElement(Links&, int)> target;
};

// The cast is unchecked: e must really be an H. The rows keep to this by using the class that
// their own make function produced.
template <class H>
H typed(ModelElement const& e) {
    return H(static_cast<typename H::Impl*>(e.getImpl()));
}

// The first row hands out the fixture's owner, the others create a new element at each call. Tests
// that go through the rows therefore change owner itself, and it starts without a link just like
// the new ones.
std::vector<LinkCase> linkCases() {
    return {
        {"ArchitectureInstance", [](Links& f) { return ModelElement(f.owner); },
         [](ModelElement const& e, Links& f, int t) { typed<ArchitectureInstance>(e)->setSpecification(t ? f.sub : f.top); },
         [](ModelElement const& e) { return ModelElement(typed<ArchitectureInstance>(e)->getSpecification()); },
         [](ModelElement const& e) { return typed<ArchitectureInstance>(e)->getSpecificationProxy(); },
         [](Links& f, int t) { return ModelElement(t ? f.sub : f.top); }},
        {"NodeInstance", [](Links& f) { return ModelElement(NodeInstance::create(f.model)); },
         [](ModelElement const& e, Links& f, int t) { typed<NodeInstance>(e)->setSpecification(t ? f.c2 : f.c1); },
         [](ModelElement const& e) { return ModelElement(typed<NodeInstance>(e)->getSpecification()); },
         [](ModelElement const& e) { return typed<NodeInstance>(e)->getSpecificationProxy(); },
         [](Links& f, int t) { return ModelElement(t ? f.c2 : f.c1); }},
        {"PortInstance", [](Links& f) { return ModelElement(PortInstance::create(f.model)); },
         [](ModelElement const& e, Links& f, int t) {
             // Both arms of the conditional need one type, so each port is turned into a
             // design::Port before the choice is made.
             typed<PortInstance>(e)->setSpecification(t ? design::Port(f.subIn) : design::Port(f.c1Out));
         },
         [](ModelElement const& e) { return ModelElement(typed<PortInstance>(e)->getSpecification()); },
         [](ModelElement const& e) { return typed<PortInstance>(e)->getSpecificationProxy(); },
         [](Links& f, int t) { return t ? ModelElement(f.subIn) : ModelElement(f.c1Out); }},
        {"ConnectorInstance", [](Links& f) { return ModelElement(ConnectorInstance::create(f.model)); },
         [](ModelElement const& e, Links& f, int t) {
             typed<ConnectorInstance>(e)->setSpecification(t ? design::BaseConnector(f.k2) : design::BaseConnector(f.k));
         },
         [](ModelElement const& e) { return ModelElement(typed<ConnectorInstance>(e)->getSpecification()); },
         [](ModelElement const& e) { return typed<ConnectorInstance>(e)->getSpecificationProxy(); },
         [](Links& f, int t) { return t ? ModelElement(f.k2) : ModelElement(f.k); }},
    };
}

} // namespace

TEST_F(Links, ResolveAcrossModelsAndTheSameTargetAgainChangesNothing) {
    for (LinkCase const& c : linkCases()) {
        SCOPED_TRACE(c.name);
        ModelElement const element = c.make(*this);
        // Checked before the first link, so that the match after it is known to come from the link
        // call.
        EXPECT_FALSE(c.linked(element)) << "no link yet";
        c.link(element, *this, 0);
        EXPECT_TRUE(same(c.linked(element), c.target(*this, 0)));
        ProxySource const first = c.source(element);
        ASSERT_TRUE(first);
        EXPECT_NE(first->getModelImpl(), c.target(*this, 0)->getModelImpl()) << "the source lives with the instance";

        // Both counts are taken after the first link and serve twice: for the repeated link, which
        // must change neither, and for the element count after the switch to the other target.
        std::size_t const steps = model->getUndoDepth();
        std::size_t const elements = model->getElements().size();
        c.link(element, *this, 0);
        EXPECT_EQ(model->getUndoDepth(), steps) << "no change set for the same target";
        EXPECT_EQ(model->getElements().size(), elements);
        EXPECT_TRUE(same(c.source(element), first));

        c.link(element, *this, 1);
        // A handle tests false once its element is destroyed, so first shows that the source was
        // replaced and not pointed at the new target.
        EXPECT_FALSE(first) << "the old source is destroyed";
        EXPECT_TRUE(c.source(element));
        EXPECT_FALSE(same(c.source(element), first));
        EXPECT_TRUE(same(c.linked(element), c.target(*this, 1)));
        // One source destroyed and one created leave the count where it was. A leftover old source
        // would make it one higher.
        EXPECT_EQ(model->getElements().size(), elements) << "one source replaced another";
    }
}

TEST_F(Links, ReflectionReadsAndWritesTheDerivedFeature) {
    NodeInstance const node = NodeInstance::create(model);
    // Property 131 is the specification itself, while what the node stores is the proxy source
    // (132). Reading and writing it by reflection has to go through that source, as the named
    // getter and setter do.
    qm::zero::meta::Property const& specification = internal::analysisProperty(131);
    using Tag = ModelElement::Impl::ReflectionPrivateTag;
    EXPECT_FALSE(node->hasPropertyValue(specification, Tag::PUBLIC_ACCESS));
    // c1 is wrapped as the base class design::BaseComponent, and the value is read back below as
    // that same type.
    node->setPropertyValue(specification, qm::zero::Value::createElementValue(specification, design::BaseComponent(c1)),
                           Tag::PUBLIC_ACCESS);
    EXPECT_TRUE(node->hasPropertyValue(specification, Tag::PUBLIC_ACCESS));
    EXPECT_TRUE(same(node->getPropertyValue(specification, Tag::PUBLIC_ACCESS).getValue<design::BaseComponent>(), c1));

    // Kept as the class defines it: an ArchitectureInstance always has a specification.
    qm::zero::meta::Property const& architecture = internal::analysisProperty(15);
    // For an ArchitectureInstance the has-question says nothing about a link: it answers true here
    // while both getters return nothing. Code that needs the element has to test the getter's
    // result.
    EXPECT_TRUE(owner->hasSpecification());
    EXPECT_TRUE(owner->hasPropertyValue(architecture, Tag::PUBLIC_ACCESS));
    EXPECT_FALSE(owner->getSpecification());
    EXPECT_FALSE(owner->getSpecificationProxy());
}

TEST_F(Links, ANodeIsWatchedUnderTheArchitectureOfItsComponent) {
    NodeInstance const node = as<NodeInstance>(owner->addInstanceForSpecification(c1));
    ProxySource const architectureSource = node->getArchitectureProxy();
    ASSERT_TRUE(architectureSource);
    // Baseline for the listener's map, taken while the node is filed under the architecture of c1.
    // The move to c2 must leave this number alone.
    std::size_t const filed = owner->getListener()->mapSize();

    // Another component of the same architecture: a new component link, the architecture link
    // kept, no listener calls.
    node->setSpecification(c2);
    EXPECT_TRUE(same(node->getSpecification(), c2));
    EXPECT_TRUE(same(node->getArchitectureProxy(), architectureSource));
    EXPECT_EQ(owner->getListener()->mapSize(), filed);

    // A component of another architecture: both links replaced, the new architecture watched and
    // the node filed under it. Kept as the class defines it: the pair under the old architecture
    // stays.
    design::Architecture const other = spec.architecture(u"Other", spec.lib());
    design::Component const c3 = spec.component(top, u"C3", other);
    node->setSpecification(c3);
    // The move to c2 above kept this source alive; the move to another architecture destroys it.
    // The handle therefore tells a kept link from a replaced one.
    EXPECT_FALSE(architectureSource);
    EXPECT_TRUE(same(node->getArchitecture(), other));
    EXPECT_EQ(filedUnder(owner, other), (std::vector<ModelElement::Impl const*>{node.getImpl()}));
    EXPECT_EQ(filedUnder(owner, sub), (std::vector<ModelElement::Impl const*>{node.getImpl()}));
    // The listener is looked up by the model that holds the new architecture, here spec.lib(), and
    // not by the architecture.
    EXPECT_TRUE(owner->getListener()->findListener(spec.lib())->isAttached());
}

TEST_F(Links, ANodeOutsideAnArchitectureInstanceIsLinkedWithoutListener) {
    InstanceModel const plain = InstanceModel::create(model);
    NodeInstance const inPlain = NodeInstance::create(model);
    inPlain->setInstanceModel(plain);
    inPlain->setSpecification(c1);
    NodeInstance const loose = NodeInstance::create(model);
    loose->setSpecification(c1);
    // Two ways of having no ArchitectureInstance above: a node in a plain InstanceModel, and one
    // in no instance model at all. Both links must still resolve.
    for (NodeInstance const& node : {inPlain, loose}) {
        EXPECT_TRUE(same(node->getSpecification(), c1));
        EXPECT_TRUE(same(node->getArchitecture(), sub));
    }
    // Counts listeners on the library model itself, so a listener added for either node would
    // show.
    EXPECT_EQ(spec.lib()->getListenerCount(), 0U);
}

TEST_F(Links, ASpecificationThatCannotBeResolvedReadsAsNoneWhileTheArchitectureRaises) {
    // A component standing for an architecture of its own model: closing that model makes both
    // links unresolvable.
    Model const other = Model::create(u"other");
    // Host, Inner and the component all live in one model, so a single close cuts the component
    // link and the architecture link together.
    design::Architecture const host = spec.architecture(u"Host", other);
    design::Architecture const inner = spec.architecture(u"Inner", other);
    design::Component const c = spec.component(host, u"C", inner);
    NodeInstance const node = NodeInstance::create(model);
    node->setSpecification(c);
    PortInstance const port = PortInstance::create(model);
    port->setSpecification(spec.architecturePort(inner, u"p"));
    // The links have to be made while the model is still open; the close below then breaks links
    // that exist already.
    owner->setSpecification(inner);
    other->close();

    EXPECT_FALSE(node->getSpecification());
    EXPECT_FALSE(port->getSpecification());
    EXPECT_FALSE(owner->getSpecification());
    // The same closed model gives two results: the specification getters return null, this one
    // throws. A caller of getArchitecture has to be ready for the exception.
    EXPECT_THROW(node->getArchitecture(), std::logic_error);
}

TEST_F(Links, OtherResolutionFailuresPassThrough) {
    NodeInstance const node = NodeInstance::create(model);
    node->setSpecification(c1);
    // The switch is static and outlives the test, so it has to be turned off again below.
    // EXPECT_THROW goes on after a miss and still reaches that line, where an ASSERT would leave
    // the function early.
    corvane::services::proxy::ModelResolver::setFailureForTest(true);
    // The specification getter turns an unresolvable target into null, but lets this kind of error
    // through, so a failing service is not mistaken for a missing link.
    EXPECT_THROW(node->getSpecification(), corvane::services::proxy::ProxyServiceError);
    EXPECT_THROW(node->getArchitecture(), corvane::services::proxy::ProxyServiceError);
    corvane::services::proxy::ModelResolver::setFailureForTest(false);
    // The failed reads left the stored link as it was, and it resolves again.
    EXPECT_TRUE(same(node->getSpecification(), c1));
}

// A handle held past its target's destruction is refused, and the link it would replace stays.
TEST_F(Links, ADestroyedTargetIsRefusedAndTheLinkStays) {
    // elements runs parallel to cases: the element at index i belongs to the row at i. Both are
    // kept because linking and the refused relinking happen in two separate loops.
    std::vector<LinkCase> const cases = linkCases();
    std::vector<ModelElement> elements;
    for (LinkCase const& c : cases) {
        elements.push_back(c.make(*this));
        c.link(elements.back(), *this, 0);
    }
    // Three elements are destroyed for four rows. The second port target, subIn, has to go
    // together with sub for the PortInstance row to be refused. The first targets stay, c1 among
    // them although it stands for sub.
    for (ModelElement const& gone : {ModelElement(k2), ModelElement(c2), ModelElement(sub)})
        gone->destroy();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        LinkCase const& c = cases[i];
        SCOPED_TRACE(c.name);
        ProxySource const source = c.source(elements[i]);
        std::size_t const steps = model->getUndoDepth();
        // Declared inside the loop, so it starts empty for each row. If the link call throws
        // nothing it stays empty and the comparison fails.
        std::string key;
        try {
            c.link(elements[i], *this, 1);
        } catch (plinthos::core::except::IMsgIDException const& e) {
            key = e.GetBaseMsgIDObj().getKey();
        }
        EXPECT_EQ(key, "CannotAddNonExistentObject");
        EXPECT_TRUE(same(c.source(elements[i]), source));
        EXPECT_TRUE(same(c.linked(elements[i]), c.target(*this, 0)));
        // The refusal comes without an undo step, so the target is rejected before a change is
        // recorded.
        EXPECT_EQ(model->getUndoDepth(), steps);
    }
}

TEST_F(Links, ANullTargetChangesNothing) {
    NodeInstance const node = NodeInstance::create(model);
    node->setSpecification(c1);
    ProxySource const source = node->getSpecificationProxy();
    std::size_t const steps = model->getUndoDepth();
    // Null does not remove a link: the node keeps its source. The owner below has no link yet, so
    // the pair covers both starting points.
    node->setSpecification(design::BaseComponent());
    owner->setSpecification(design::Architecture());
    EXPECT_TRUE(same(node->getSpecificationProxy(), source));
    EXPECT_EQ(model->getUndoDepth(), steps);
}

// Identity and resolution of proxy sources: what the analysis link setters compare, and how a link
// fails when its target goes away.
#include "Support.hpp"

#include "corvane/services/proxy/ModelIdentifier.hpp"
#include "corvane/services/proxy/ProxyErrors.hpp"

#include "MetaPackageCorvane_architecture_model.hpp"

#include <functional>

namespace {

using namespace siblingtest;
using corvane::services::proxy::ModelIdentifier;
using corvane::services::proxy::ModelResolver;
using corvane::services::proxy::ProxiableElement;
using corvane::services::proxy::ProxyServiceError;
using corvane::services::proxy::ProxySource;
using corvane::services::proxy::UnresolvedProxyError;

class ProxyServicesTest : public SpecTest {
protected:
    // A proxy source in another model, made as the analysis link setters make them.
    ProxySource linkTo(ProxiableElement const& target)
    {
        auto const resolver = ModelIdentifier::getModelIdentifier(target->getModel()).getModelResolver(analysis);
        return ProxySource::createProxySource(target, owner, resolver, false);
    }

    Model analysis = Model::create(u"analysis");
    property::Value owner = property::Value::create(analysis);
};

TEST_F(ProxyServicesTest, ASourceRecordsTheIdentityTheLinkSettersCompareAndResolvesToItsTarget)
{
    auto const top = f.architecture(u"Top");
    auto const sub = f.architecture(u"Sub", f.lib());
    auto const c1 = f.component(top, u"C1", sub);
    auto const in = f.architecturePort(sub, u"in");
    auto const cp = f.componentPort(c1, u"in", in);
    auto const k = f.connector(top, u"k", cp, cp);
    auto const mass = f.usage(f.apply(c1, f.propertySet(u"Mass", {u"mass"})), u"mass");

    struct Row {
        char const* what;
        ProxiableElement target;
        boost::uuids::uuid identity;
    };
    Row const rows[] = {
        {"architecture", top, top->getUUID()},
        {"architecture in another model", sub, sub->getUUID()},
        {"component", c1, c1->getUUID()},
        {"architecture port", in, in->getUUID()},
        {"component port", cp, cp->getUUID()},
        {"connector", k, k->getUUID()},
        {"property usage: its proxy target", mass, mass->getElemProxy()->getUUID()},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        ProxySource const source = linkTo(row.target);
        ASSERT_TRUE(source);
        EXPECT_EQ(source->getModel(), analysis);
        EXPECT_EQ(source->getProxy()->getIdentity(), row.identity);
        EXPECT_EQ(source->getProxy()->getModelIdentity(), row.target->getModel()->getUUID());
        EXPECT_EQ(source->getTarget(), row.target);
    }
    EXPECT_NE(mass->getElemProxy()->getUUID(), mass->getUUID());
}

TEST_F(ProxyServicesTest, LinkingToAUsageNeverChangesTheSpecification)
{
    auto const c1 = f.component(f.architecture(u"Top"), u"C1");
    auto const mass = f.usage(f.apply(c1, f.propertySet(u"Mass", {u"mass"})), u"mass");
    ReportLog spec(f.spec());
    ProxySource const first = linkTo(mass);
    ProxySource const second = linkTo(mass);
    EXPECT_TRUE(spec.reports.empty());
    EXPECT_EQ(first->getProxy()->getIdentity(), second->getProxy()->getIdentity());
}

TEST_F(ProxyServicesTest, AComponentLinkedTwiceToTheSameArchitectureKeepsItsSourceAndReportsNothing)
{
    auto const sub = f.architecture(u"Sub", f.lib());
    auto const c1 = f.component(f.architecture(u"Top"), u"C1", sub);
    ProxySource const source = c1->getP_ArchitectureProxy();
    ReportLog spec(f.spec());
    c1->setArchitecture(sub);
    EXPECT_EQ(c1->getP_ArchitectureProxy(), source);
    EXPECT_TRUE(spec.reports.empty());
    EXPECT_EQ(c1->getArchitecture(), sub);
}

TEST_F(ProxyServicesTest, AnUnreachableTargetRaisesTheLogicErrorAndOnlyTheSwitchRaisesAnotherError)
{
    struct Row {
        char const* what;
        std::function<void(design::Architecture const&)> breakLink;
        bool logic;
    };
    Row const rows[] = {
        {"target's model closed", [](design::Architecture const& a) { a->getModelImpl()->close(); }, true},
        {"target destroyed", [](design::Architecture const& a) { a->destroy(); }, true},
        {"failure switch", [](design::Architecture const&) { ModelResolver::setFailureForTest(true); }, false},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        corvane::standin::SpecFixture g;
        auto const sub = g.architecture(u"Sub", g.lib());
        ProxySource const source = linkTo(sub);
        ASSERT_EQ(source->getTarget(), sub);
        row.breakLink(sub);
        try {
            source->getTarget();
            ADD_FAILURE() << "resolution succeeded";
        } catch (UnresolvedProxyError const& e) {
            EXPECT_TRUE(row.logic) << e.what();
            EXPECT_NE(dynamic_cast<std::logic_error const*>(&e), nullptr);
        } catch (ProxyServiceError const& e) {
            EXPECT_FALSE(row.logic) << e.what();
        }
        ModelResolver::setFailureForTest(false);
    }
}

TEST_F(ProxyServicesTest, AComponentWhoseArchitectureIsGoneHasNone)
{
    auto const sub = f.architecture(u"Sub", f.lib());
    auto const c1 = f.component(f.architecture(u"Top"), u"C1", sub);
    f.lib()->close();
    EXPECT_FALSE(c1->getArchitecture());
    EXPECT_THROW(c1->getP_ArchitectureProxy()->getTarget(), UnresolvedProxyError);
}

// Proxies into one model share one copy of its identity: it must outlive every proxy but the
// last, and a model whose proxies all went must be recorded afresh.
TEST_F(ProxyServicesTest, AProxyKeepsItsModelIdentityWhateverOtherProxiesGo)
{
    auto const top = f.architecture(u"Top");
    auto const sub = f.architecture(u"Sub", f.lib());
    auto const expectIdentities = [&](std::vector<ProxySource> const& sources) {
        for (ProxySource const& source : sources) {
            EXPECT_EQ(source->getProxy()->getModelIdentity(), source->getTarget()->getModel()->getUUID());
        }
    };
    std::vector<ProxySource> kept{linkTo(top), linkTo(sub)};
    {
        std::vector<ProxySource> dropped{linkTo(top), linkTo(sub), linkTo(sub)};
        expectIdentities(dropped);
        for (ProxySource const& source : dropped) {
            source->destroy();
        }
    }
    analysis->clearUndoHistory();
    // Proxies into other models take what the dropped ones freed.
    corvane::standin::SpecFixture g;
    std::vector<ProxySource> others{linkTo(g.architecture(u"A")), linkTo(g.architecture(u"B", g.lib()))};
    expectIdentities(kept);
    expectIdentities(others);
    // Every proxy into the library gone, then a new one.
    kept.back()->destroy();
    kept.pop_back();
    analysis->clearUndoHistory();
    kept.push_back(linkTo(sub));
    expectIdentities(kept);
    analysis->undo();
    analysis->redo();
    expectIdentities(kept);
}

// A source and its proxy are two elements with counts of their own: whichever goes first, the
// other stays whole and usable, and once both have gone nothing of them is left.
TEST(ProxyServicesLifetime, ASourceAndItsProxyEachGoInTheirOwnTime)
{
    using corvane::services::proxy::Proxy;
    MetaPackageCorvane_architecture_model::getInstance();
    struct Row {
        char const* what;
        // Given the link and its proxy, lets go of what the row lets go of, and returns the
        // element that must still read as it was made (the proxy) or null.
        std::function<Proxy(Model const&, ProxySource&, Proxy&)> go;
    };
    auto const dropSource = [](Model const& analysis, ProxySource& source) {
        source->destroy();
        analysis->clearUndoHistory();
        source = ProxySource();
    };
    Row const rows[] = {
        {"source destroyed and dropped, proxy kept by a handle",
         [&](Model const& analysis, ProxySource& source, Proxy& proxy) {
             dropSource(analysis, source);
             return proxy;
         }},
        {"proxy moved out of its source, then the source dropped",
         [&](Model const& analysis, ProxySource& source, Proxy& proxy) {
             source->setProxy(Proxy::create(analysis, proxy->getIdentity(), proxy->getModelIdentity()));
             EXPECT_FALSE(proxy->containerImpl());
             dropSource(analysis, source);
             return proxy;
         }},
        {"proxy destroyed and dropped first, source kept",
         [](Model const& analysis, ProxySource& source, Proxy& proxy) {
             proxy->destroy();
             analysis->clearUndoHistory();
             proxy = Proxy();
             EXPECT_FALSE(source->getProxy());
             EXPECT_THROW(source->getTarget(), UnresolvedProxyError);
             return Proxy();
         }},
        {"link made and undone, then redone",
         [](Model const& analysis, ProxySource&, Proxy&) {
             analysis->undo();
             analysis->redo();
             return Proxy();
         }},
        {"link made and undone, history dropped",
         [](Model const& analysis, ProxySource& source, Proxy& proxy) {
             analysis->undo();
             analysis->clearUndoHistory();
             source = ProxySource();
             proxy = Proxy();
             return Proxy();
         }},
    };
    int64_t const before = Model::Impl::getLiveElementImplCount();
    for (Row const& row : rows) {
        SCOPED_TRACE(row.what);
        {
            corvane::standin::SpecFixture f;
            auto const sub = f.architecture(u"Sub", f.lib());
            Model const analysis = Model::create(u"analysis");
            ModelElement const owner = property::Value::create(analysis);
            auto const resolver = ModelIdentifier::getModelIdentifier(f.lib()).getModelResolver(analysis);
            ProxySource source = ProxySource::createProxySource(sub, owner, resolver, false);
            Proxy proxy = source->getProxy();
            ASSERT_TRUE(proxy);
            EXPECT_EQ(proxy->container(), source);
            EXPECT_EQ(analysis->findElement(source->getUUID()), source);
            EXPECT_EQ(analysis->findElement(proxy->getUUID()), proxy);
            Proxy const kept = row.go(analysis, source, proxy);
            if (kept) {
                EXPECT_EQ(kept->getIdentity(), sub->getUUID());
                EXPECT_EQ(kept->getModelIdentity(), f.lib()->getUUID());
                EXPECT_EQ(analysis->findElement(kept->getUUID()), kept);
            }
            if (source) {
                EXPECT_EQ(analysis->findElement(source->getUUID()), source);
            }
            analysis->close();
        }
        EXPECT_EQ(Model::Impl::getLiveElementImplCount(), before);
    }
}

TEST(ProxyServicesLifetime, ModelsClosedWithLinksAcrossThemFreeEveryElement)
{
    corvane::standin::FakeHostArrays arrays;
    MetaPackageCorvane_architecture_model::getInstance();
    int64_t const before = Model::Impl::getLiveElementImplCount();
    {
        corvane::standin::SpecFixture f;
        auto const sub = f.architecture(u"Sub", f.lib());
        auto const c1 = f.component(f.architecture(u"Top"), u"C1", sub);
        f.componentPort(c1, u"in", f.architecturePort(sub, u"in"));
        auto const use = f.apply(c1, f.propertySet(u"Mass", {u"mass"}));
        zxArray_tag* five = corvane::standin::FakeHostArrays::scalar(5.0);
        f.setValue(c1, use, u"mass", five, u"kg");
        corvane::standin::FakeHostArrays::destroy(five);
        f.lib()->close(); // the library first: the specification still links into it
    }
    EXPECT_EQ(Model::Impl::getLiveElementImplCount(), before);
    EXPECT_EQ(corvane::standin::FakeHostArrays::liveCount(), 0);
}

} // namespace

// Query terms: each static accessor is one object holding its feature's property, the inherited
// ones over the subclass's own attachment; constrainables hold their members in the stated order.
#include "ModelTest.hpp"

#include <MetaPackageCorvane_property.hpp>
#include <MetaPackageCorvane_services_proxy.hpp>

using namespace modeltest;

namespace {
// Adds nothing to its base; the test below needs a query object to point at and runs no search
// with it.
struct NoQuery : qm::zero::query::AbstractQuery {};

// Looks a property up in one of two sibling packages: true reads the property model's table, false
// that of the proxy services. Each table is indexed by its own package's constants, so a constant
// must go with the flag of the package it comes from.
meta::Property const& sibling(bool propertyModel, int place) {
    return propertyModel ? internal::propertyModelProperty(place) : internal::proxyServicesProperty(place);
}
} // namespace

TEST(QueryTerms, AccessorsAreOneObjectEachHoldingTheirProperty) {
    // first and second are addresses from two separate calls of one accessor. held is what the
    // accessor carries, expected comes from the package table on its own, so the two sides do not
    // share a source.
    struct Case {
        char const* what;
        void const* first;
        void const* second;
        meta::Property const& held;
        meta::Property const& expected;
    };
    Case const cases[] = {
        {"NodeInstance::parent", &NodeInstance::parent(), &NodeInstance::parent(), NodeInstance::parent().getProperty(), property(130)},
        {"NodeInstance::children", &NodeInstance::children(), &NodeInstance::children(), NodeInstance::children().getProperty(), property(129)},
        {"NodeInstance::architectureProxy", &NodeInstance::architectureProxy(), &NodeInstance::architectureProxy(),
         NodeInstance::architectureProxy().getProperty(), property(133)},
        {"NodeInstance::current", &NodeInstance::current(), &NodeInstance::current(), NodeInstance::current().getProperty(), property(57)},
        {"Instance::current", &Instance::current(), &Instance::current(), Instance::current().getProperty(), property(57)},
        {"Instance::sourceInstances", &Instance::sourceInstances(), &Instance::sourceInstances(),
         Instance::sourceInstances().getProperty(), property(60)},
        {"NodeInstance::p_Name", &NodeInstance::p_Name(), &NodeInstance::p_Name(), NodeInstance::p_Name().getProperty(),
         sibling(true, MetaPackageCorvane_property::NAMED_ELEMENT_P_NAME)},
        {"Instance::p_ExternalUID", &Instance::p_ExternalUID(), &Instance::p_ExternalUID(),
         Instance::p_ExternalUID().getProperty(), sibling(true, MetaPackageCorvane_property::NAMED_ELEMENT_P_EXTERNAL_UID)},
        {"NodeInstance::elemProxy", &NodeInstance::elemProxy(), &NodeInstance::elemProxy(), NodeInstance::elemProxy().getProperty(),
         sibling(false, MetaPackageCorvane_services_proxy::PROXIABLE_ELEMENT_ELEM_PROXY)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.first, c.second);
        // Guards the next comparison, since an empty expected property could otherwise equal an
        // empty held one. Being an ASSERT, it ends the whole test at the first such row.
        ASSERT_TRUE(c.expected.getImpl());
        EXPECT_EQ(c.held, c.expected);
    }
    // Both accessors hold property 57, as the rows above check, so the property cannot tell them
    // apart and the addresses have to. The casts allow the comparison even if the two accessors
    // return different types.
    EXPECT_NE(static_cast<void const*>(&NodeInstance::current()), static_cast<void const*>(&Instance::current()))
        << "a subclass's accessor is its own object";
    // The flag is a constant of the accessor's type. The call yields a reference, which has to be
    // stripped before the type's member can be named.
    EXPECT_TRUE(std::remove_cvref_t<decltype(NodeInstance::p_ExternalUID())>::flag);
    EXPECT_FALSE(std::remove_cvref_t<decltype(NodeInstance::p_Name())>::flag);
}

TEST(QueryTerms, ConstrainablesAttachTheirMembersToThemselves) {
    NoQuery query;
    // terms is given a raw pointer to query, so query is declared first and is destroyed after it.
    NodeInstance::Constrainables const terms(std::make_pair(static_cast<qm::zero::query::AbstractQuery*>(&query),
                                                            qm::zero::query::SearchClassMatchMode::INCLUDE_SUBCLASSES));
    EXPECT_EQ(terms.getSearchClass(), NodeInstance::metaClass());
    struct Member {
        qm::zero::query::InstanceAttachment const& attachment;
        meta::Property const& held;
        int place;
    } const members[] = {
        {terms.current.getAttachment(), terms.current.getProperty(), 57},
        {terms.instanceModel.getAttachment(), terms.instanceModel.getProperty(), 59},
        {terms.propertyValues.getAttachment(), terms.propertyValues.getProperty(), 58},
        {terms.sourceInstances.getAttachment(), terms.sourceInstances.getProperty(), 60},
        {terms.parent.getAttachment(), terms.parent.getProperty(), 130},
        {terms.specificationProxy.getAttachment(), terms.specificationProxy.getProperty(), 132},
        {terms.architectureProxy.getAttachment(), terms.architectureProxy.getProperty(), 133},
        {terms.connectors.getAttachment(), terms.connectors.getProperty(), 127},
        {terms.ports.getAttachment(), terms.ports.getProperty(), 128},
        {terms.children.getAttachment(), terms.children.getProperty(), 129},
    };
    // Each member has to point back at this very object. Had terms been built elsewhere and copied
    // here, an attachment still holding the first address would fail the pointer comparison.
    for (Member const& m : members) {
        SCOPED_TRACE(m.place);
        EXPECT_EQ(m.attachment.getConstrainables(), &terms);
        EXPECT_EQ(m.held, property(m.place));
    }
}

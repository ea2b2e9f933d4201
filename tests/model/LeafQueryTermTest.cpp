// Query terms of the leaf classes: every accessor holds its own feature's property, and every
// constrainables member its own, attached to the constrainables object.
#include "LeafTest.hpp"

#include <MetaPackageCorvane_property.hpp>

using namespace modeltest;

namespace {
// A query with nothing of its own. The constrainables need some query to be built with, and it is
// never run here.
struct NoQuery : qm::zero::query::AbstractQuery {};

// The pair carries a pointer to the caller's query and not a copy, so the query has to outlive
// whatever is built from the pair.
auto queryAndMode(NoQuery& query) {
    return std::make_pair(static_cast<qm::zero::query::AbstractQuery*>(&query),
                          qm::zero::query::SearchClassMatchMode::INCLUDE_SUBCLASSES);
}
} // namespace

TEST(LeafQueryTerms, AccessorsHoldTheirFeaturesProperty) {
    // Each row binds a reference to the property held by an accessor, so the accessors must return
    // objects that outlive the table. The place is the number of the expected property, and the
    // text names the row when a check fails.
    struct Case {
        char const* what;
        meta::Property const& held;
        int place;
    } const cases[] = {
        {"PortInstance::action", PortInstance::action().getProperty(), 159},
        {"PortInstance::outgoing", PortInstance::outgoing().getProperty(), 160},
        {"PortInstance::incoming", PortInstance::incoming().getProperty(), 161},
        {"PortInstance::parent", PortInstance::parent().getProperty(), 162},
        {"PortInstance::specificationProxy", PortInstance::specificationProxy().getProperty(), 164},
        {"PortInstance::current", PortInstance::current().getProperty(), 57},
        {"PortInstance::instanceModel", PortInstance::instanceModel().getProperty(), 59},
        {"PortInstance::propertyValues", PortInstance::propertyValues().getProperty(), 58},
        {"PortInstance::sourceInstances", PortInstance::sourceInstances().getProperty(), 60},
        {"ConnectorInstance::source", ConnectorInstance::source().getProperty(), 45},
        {"ConnectorInstance::dest", ConnectorInstance::dest().getProperty(), 46},
        {"ConnectorInstance::parent", ConnectorInstance::parent().getProperty(), 47},
        {"ConnectorInstance::specificationProxy", ConnectorInstance::specificationProxy().getProperty(), 49},
        {"ConnectorInstance::current", ConnectorInstance::current().getProperty(), 57},
        {"ConnectorInstance::instanceModel", ConnectorInstance::instanceModel().getProperty(), 59},
        {"ConnectorInstance::propertyValues", ConnectorInstance::propertyValues().getProperty(), 58},
        {"ConnectorInstance::sourceInstances", ConnectorInstance::sourceInstances().getProperty(), 60},
        {"PropertySetValue::values", PropertySetValue::values().getProperty(), 173},
        {"PropertyValue::current", PropertyValue::current().getProperty(), 190},
        {"PropertyValue::parent", PropertyValue::parent().getProperty(), 191},
        {"PropertyValue::readOnly", PropertyValue::readOnly().getProperty(), 192},
        {"PropertyValue::isDirty", PropertyValue::isDirty().getProperty(), 193},
        {"PropertyValue::value", PropertyValue::value().getProperty(), 195},
        {"PropertyValue::units", PropertyValue::units().getProperty(), 196},
        {"PropertyValue::propertyUsageProxy", PropertyValue::propertyUsageProxy().getProperty(), 199},
        {"PropertyValue::definition", PropertyValue::definition().getProperty(), 200},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Features that ports and connectors share have the same place in both groups of rows,
        // such as 57 for current. Features of one class have their own even under an equal name:
        // parent is 162 for ports and 47 for connectors.
        EXPECT_EQ(c.held, property(c.place));
    }
    // The name property is looked up by its key in the property model, not by a place, so it is
    // checked apart from the table.
    meta::Property const& name = internal::propertyModelProperty(MetaPackageCorvane_property::NAMED_ELEMENT_P_NAME);
    // An initializer list cannot hold references, so the loop goes over pointers. All four classes
    // must answer with the one name property they inherit.
    for (meta::Property const* held : {&PortInstance::p_Name().getProperty(), &ConnectorInstance::p_Name().getProperty(),
                                       &PropertySetValue::p_Name().getProperty(), &PropertyValue::p_Name().getProperty()}) {
        EXPECT_EQ(*held, name);
    }
    EXPECT_EQ(&PortInstance::action(), &PortInstance::action()) << "one object on every call";
    // This looks only at the accessor's type: decltype names it without calling the accessor, and
    // const and reference are stripped because a static member cannot be named through a reference
    // type.
    EXPECT_TRUE(std::remove_cvref_t<decltype(PropertyValue::p_ExternalUID())>::flag);
}

TEST(LeafQueryTerms, ConstrainablesHoldTheirMembers) {
    // Declared before the constrainables so that it is destroyed after them, since they are given
    // its address.
    NoQuery query;
    PortInstance::Constrainables const port(queryAndMode(query));
    ConnectorInstance::Constrainables const connector(queryAndMode(query));
    PropertySetValue::Constrainables const set(queryAndMode(query));
    PropertyValue::Constrainables const value(queryAndMode(query));
    // The search class comes from the constrainables' own class, not from the query, which names
    // none.
    EXPECT_EQ(port.getSearchClass(), PortInstance::metaClass());
    EXPECT_EQ(value.getSearchClass(), PropertyValue::metaClass());
    // The owner is kept as an untyped address because the four constrainables objects have
    // different types. The attachment and the property are references into those objects, which
    // therefore have to stay alive through the loop.
    struct Member {
        void const* owner;
        qm::zero::query::InstanceAttachment const& attachment;
        meta::Property const& held;
        int place;
    } const members[] = {
        {&port, port.action.getAttachment(), port.action.getProperty(), 159},
        {&port, port.parent.getAttachment(), port.parent.getProperty(), 162},
        {&port, port.specificationProxy.getAttachment(), port.specificationProxy.getProperty(), 164},
        {&port, port.outgoing.getAttachment(), port.outgoing.getProperty(), 160},
        {&port, port.incoming.getAttachment(), port.incoming.getProperty(), 161},
        {&connector, connector.source.getAttachment(), connector.source.getProperty(), 45},
        {&connector, connector.dest.getAttachment(), connector.dest.getProperty(), 46},
        {&connector, connector.parent.getAttachment(), connector.parent.getProperty(), 47},
        {&connector, connector.specificationProxy.getAttachment(), connector.specificationProxy.getProperty(), 49},
        {&set, set.values.getAttachment(), set.values.getProperty(), 173},
        {&value, value.current.getAttachment(), value.current.getProperty(), 190},
        {&value, value.readOnly.getAttachment(), value.readOnly.getProperty(), 192},
        {&value, value.isDirty.getAttachment(), value.isDirty.getProperty(), 193},
        {&value, value.value.getAttachment(), value.value.getProperty(), 195},
        {&value, value.units.getAttachment(), value.units.getProperty(), 196},
        {&value, value.parent.getAttachment(), value.parent.getProperty(), 191},
        {&value, value.propertyUsageProxy.getAttachment(), value.propertyUsageProxy.getProperty(), 199},
        {&value, value.definition.getAttachment(), value.definition.getProperty(), 200},
    };
    for (Member const& m : members) {
        SCOPED_TRACE(m.place);
        // Addresses are compared, so a member attached to another constrainables object fails even
        // if it holds the right property. Both sides are untyped, which means the pointer stored
        // in the attachment must be equal to the address of the whole object.
        EXPECT_EQ(static_cast<void const*>(m.attachment.getConstrainables()), m.owner);
        // The second half of the check: a member attached to the right object could still hold a
        // neighbour's property, for example units at 196 in place of value at 195.
        EXPECT_EQ(m.held, property(m.place));
    }
}

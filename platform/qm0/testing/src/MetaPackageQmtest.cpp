/*
 * Builds the qmtest meta model once, registers it, and converts between reflective Values and C++
 * types. The constructor first creates the enumeration, classes and properties, then connects
 * them, and registers the types last, all under the registry's lock. The helpers in values check a
 * Value's type before they read its payload, and element() wraps a model element with functions to
 * copy, destroy, compare and hash it. checkNotProxy() guards setters against proxies.
 */
#include "qmtest/Qmtest.hpp"

#include <mutex>

namespace qmtest {

using qm::zero::StandinError;
using qm::zero::ValueFlags;

namespace {
std::unique_ptr<ModelElement::Builder> makeItemBuilder(Model const& m) { return std::make_unique<Item::Builder>(m); }
std::unique_ptr<ModelElement::Builder> makeSpecialItemBuilder(Model const& m)
{
    return std::make_unique<SpecialItem::Builder>(m);
}
std::unique_ptr<ModelElement::Builder> makeFolderBuilder(Model const& m) { return std::make_unique<Folder::Builder>(m); }
} // namespace

MetaPackageQmtest* MetaPackageQmtest::getInstance()
{
    // Initialised once even when threads race, and never deleted, so it stays usable during static
    // destruction. Nothing the constructor runs may call getInstance(), since re-entering the
    // initialisation of a local static is undefined.
    static MetaPackageQmtest* instance = new MetaPackageQmtest();
    return instance;
}

MetaPackageQmtest::MetaPackageQmtest()
{
    meta::MetaRegistry* registry = meta::MetaRegistry::getInstance();
    // The lock, the thawer and the transaction are destroyed in reverse order, so the mutex is
    // released last, after the other two are done.
    std::lock_guard<std::recursive_mutex> lock(registry->getMutex());
    Model::Thawer thawer = registry->getFreezer().thaw();
    qm::zero::Transaction transaction = registry->getModel()->beginTransaction(true);

    root = createPackage(u"", registry->getSchemaBase() + u"/qm0/qmtest/1");
    package = createPackage(u"qmtest", registry->getSchemaBase() + u"/qm0/qmtest/1/qmtest");

    colour = createEnum(u"Colour", "5c1f0000-0000-4000-8000-000000000001");
    red = createEnumLiteral(u"RED", 0, "5c1f0000-0000-4000-8000-000000000002");
    green = createEnumLiteral(u"GREEN", 1, "5c1f0000-0000-4000-8000-000000000003");
    blue = createEnumLiteral(u"BLUE", 2, "5c1f0000-0000-4000-8000-000000000004");
    green->setPublicId(std::u16string(u"g"));

    item = createClass(u"Item", "qmtest.Item", false, "5c1f0000-0000-4000-8000-000000000010");
    item_name = createProperty(u"name", ValueFlags::SINGLE, false, "5c1f0000-0000-4000-8000-000000000011");
    item_size = createProperty(u"size", ValueFlags::SINGLE, false, "5c1f0000-0000-4000-8000-000000000012");
    item_flag = createProperty(u"flag", ValueFlags::SINGLE, false, "5c1f0000-0000-4000-8000-000000000013");
    item_colour = createProperty(u"colour", ValueFlags::SINGLE, false, "5c1f0000-0000-4000-8000-000000000014");
    item_owner = createProperty(u"owner", ValueFlags::SINGLE, false, "5c1f0000-0000-4000-8000-000000000015");
    item_link = createProperty(u"link", ValueFlags::SINGLE, false, "5c1f0000-0000-4000-8000-000000000016");
    item_partner = createProperty(u"partner", ValueFlags::SINGLE, false, "5c1f0000-0000-4000-8000-000000000017");
    specialItem = createClass(u"SpecialItem", "qmtest.SpecialItem", false, "5c1f0000-0000-4000-8000-000000000020");
    specialItem_extra = createProperty(u"extra", ValueFlags::SINGLE, false, "5c1f0000-0000-4000-8000-000000000021");
    folder = createClass(u"Folder", "qmtest.Folder", false, "5c1f0000-0000-4000-8000-000000000030");
    folder_title = createProperty(u"title", ValueFlags::SINGLE, false, "5c1f0000-0000-4000-8000-000000000031");
    folder_children = createProperty(u"children", ValueFlags::SEQUENCE, true, "5c1f0000-0000-4000-8000-000000000032");
    folder_pinned = createProperty(u"pinned", ValueFlags::SINGLE, true, "5c1f0000-0000-4000-8000-000000000033");

    // Weave.
    package->setParentPackage(root);
    auto type = [registry](char16_t const* name) { return registry->getType(name); };
    struct Feature {
        meta::Property* property;
        meta::Class* owner;
        meta::Type type;
        // Numbering continues from the superclass: Item takes 1 to 7, so SpecialItem's extra is 8,
        // while Folder starts again at 1. SpecialItem's implementation uses the literal 8, so both
        // places must change together.
        int index;
        bool ordered;
    };
    // Property and owner are pointers to members, but the type is taken by value here, so the
    // classes and the enumeration must already have been created.
    Feature const features[] = {
        {&item_name, &item, type(u"String"), 1, true},       {&item_size, &item, type(u"Integer64"), 2, true},
        {&item_flag, &item, type(u"Boolean"), 3, true},      {&item_colour, &item, colour, 4, true},
        {&item_owner, &item, folder, 5, true},               {&item_link, &item, item, 6, true},
        {&item_partner, &item, item, 7, true},               {&specialItem_extra, &specialItem, type(u"String"), 8, true},
        {&folder_title, &folder, type(u"String"), 1, true},  {&folder_children, &folder, item, 2, true},
        {&folder_pinned, &folder, item, 3, true},
    };
    for (Feature const& f : features) {
        (*f.property)->setOwningType(*f.owner);
        (*f.property)->setType(f.type);
        (*f.property)->setIsOrdered(f.ordered);
        (*f.property)->setIsUnique(true);
        setPropertyIndex(*f.property, f.index);
    }
    // Defaults are given as text, for an enumeration the name of the literal.
    item_flag->setDefaultValue(std::u16string(u"false"));
    item_colour->setDefaultValue(std::u16string(u"RED"));
    item_name->setDefaultValue(boost::none);
    // An opposite is set from both sides, here owner with children. partner is its own opposite,
    // so one property describes both ends; link has none.
    item_owner->setOpposite(folder_children);
    folder_children->setOpposite(item_owner);
    item_partner->setOpposite(item_partner);
    specialItem->setSuperclass(item);
    item->setSuperclass(ModelElement::metaClass());
    folder->setSuperclass(ModelElement::metaClass());
    for (meta::EnumLiteral* l : {&red, &green, &blue}) {
        (*l)->setParentEnum(colour);
    }
    colour->setUnderlyingType(registry->getPrimitiveType(u"Integer"));
    for (meta::Type t : {meta::Type(colour), meta::Type(item), meta::Type(specialItem), meta::Type(folder)}) {
        t->setOwningPackage(package);
    }
    registry->registerType(item, nullptr, &makeItemBuilder);
    registry->registerTypeNames(item, "qmtest::Item", "qmtest.Item", "");
    registry->registerType(specialItem, nullptr, &makeSpecialItemBuilder);
    registry->registerTypeNames(specialItem, "qmtest::SpecialItem", "qmtest.SpecialItem", "");
    registry->registerType(folder, nullptr, &makeFolderBuilder);
    registry->registerTypeNames(folder, "qmtest::Folder", "qmtest.Folder", "");
    // An enumeration has no builder, so no factory is passed.
    registry->registerType(colour, nullptr, nullptr);
    registry->registerTypeNames(colour, "qmtest::Colour", "qmtest.Colour", "");
    transaction.commit();
    // Runs after the commit, but still under the lock and with the thawer alive, as both last
    // until the constructor returns.
    registerRootPackage(root);
}

// --- value helpers ---

namespace values {

namespace {
// Hashes the UUID, whereas sameElement() compares impl pointers. The two agree, because handles on
// one impl share its UUID; distinct impls with equal UUIDs merely collide. An empty handle hashes
// to 0.
unsigned long hashElement(void* p)
{
    auto* e = static_cast<ModelElement*>(p);
    return e->getImpl() ? qm::zero::services::hashers::QM0Hasher<boost::uuids::uuid>()(e->getImpl()->getUUID()) : 0;
}
// Compares identity, not content. A null payload equals only another null payload, not an empty
// handle.
bool sameElement(void* a, void* b)
{
    return a && b ? static_cast<ModelElement*>(a)->getImpl() == static_cast<ModelElement*>(b)->getImpl() : a == b;
}
} // namespace

Value element(meta::Property const& property, ModelElement const& e)
{
    // The value carries the element's own class rather than the property's: a SpecialItem put into
    // link is typed SpecialItem. An empty handle has no class, so the property's type stands in
    // and readElement() can still check it.
    meta::Type type = e ? meta::Type(e->getMetaClass()) : property->getType();
    // The Value gets its own heap copy of the handle, with destroy and clone functions for exactly
    // that type.
    return Value(qm::zero::ValueMeta(type), new ModelElement(e), &destroy<ModelElement>, &clone<ModelElement>,
                 &sameElement, nullptr, &hashElement);
}

namespace {
// Demands a single value of exactly the expected type; conforming types are refused, unlike in
// readElement(). The casts in the readers rely on this check coming first.
void expect(Value const& v, meta::Type const& expected)
{
    if (v.getKind() != qm::zero::ValueMeta::SINGLE || v.getType() != expected) {
        throw StandinError("qmtest: a value of another type");
    }
}
} // namespace

std::u16string readText(Value const& v, meta::Type const& expected)
{
    expect(v, expected);
    // A null payload is accepted and reads as the empty text; the number, boolean and colour
    // readers likewise fall back to 0, false and RED.
    return v.getPayload() ? *static_cast<std::u16string*>(v.getPayload()) : std::u16string();
}

long readInteger(Value const& v, meta::Type const& expected)
{
    expect(v, expected);
    return v.getPayload() ? *static_cast<long*>(v.getPayload()) : 0;
}

bool readBoolean(Value const& v, meta::Type const& expected)
{
    expect(v, expected);
    return v.getPayload() ? *static_cast<bool*>(v.getPayload()) : false;
}

Colour readColour(Value const& v, meta::Type const& expected)
{
    expect(v, expected);
    // The payload is an unsigned long and must be read at that width before it is narrowed: a
    // stored 2 becomes int32_t 2, then the Colour with that number.
    return v.getPayload() ? static_cast<Colour>(static_cast<int32_t>(*static_cast<unsigned long*>(v.getPayload())))
                          : Colour::RED;
}

// Accepts the expected class and those conforming to it, so a SpecialItem value passes where Item
// is expected. A null payload gives an empty handle, but its type is checked all the same.
ModelElement readElement(Value const& v, meta::Class const& expected)
{
    if (v.getKind() > qm::zero::ValueMeta::SINGLE || !v.getType().getImpl()) {
        throw StandinError("qmtest: not an element value");
    }
    meta::Class cls(v.getType());
    if (!cls.getImpl() || !cls->conformsTo(expected)) {
        throw StandinError("qmtest: an element of another class");
    }
    return v.getPayload() ? *static_cast<ModelElement*>(v.getPayload()) : ModelElement();
}

} // namespace values
} // namespace qmtest

// Call it before a setter changes anything; the element must not be null.
void qmtest::detail::checkNotProxy(qm::zero::ModelElement::Impl const* element)
{
    if (element->isProxy()) {
        throw qm::zero::StandinError("CannotModifyProxy");
    }
}

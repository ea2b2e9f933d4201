// Definition of a sibling metapackage from its rows: create every meta object at its place, then
// weave (packages, owning types, superclasses, types, indices, opposites) and register the types.
#include "corvane/standin/SiblingMetaPackage.hpp"

#include <boost/uuid/string_generator.hpp>

#include <mutex>
#include <string>
#include <unordered_map>

namespace corvane::standin {

namespace {
// Side table shared by every SiblingMetaPackage: define() fills it and featureKindOf() reads it.
// The key is the address of the property's implementation object, so a lookup goes by identity,
// not by name.
std::unordered_map<meta::Property::Impl const*, FeatureKind>& kinds()
{
    // Allocated once and never deleted, so the map stays usable by code that still runs during
    // static destruction.
    static auto* map = new std::unordered_map<meta::Property::Impl const*, FeatureKind>();
    return *map;
}

// Copies each UTF-16 unit into one char without any encoding step, so the text must be plain ASCII
// to come through intact.
std::string narrow(std::u16string const& text) { return std::string(text.begin(), text.end()); }

// "corvane.property.Value" -> "corvane::property::Value"
std::string nativeName(std::u16string const& qualified)
{
    std::string native = narrow(qualified);
    // The search resumes two characters on, just past the inserted "::". For "a.b.c" the dot at 1
    // gives "a::b.c", the search restarts at 3, finds the dot at 4 and ends with "a::b::c".
    for (std::size_t i = native.find('.'); i != std::string::npos; i = native.find('.', i + 2)) {
        native.replace(i, 1, "::");
    }
    return native;
}

// Registers the type under its qualified name, which is also its host class name.
void registerNamed(meta::MetaRegistry* registry, meta::Type const& type, meta::BuilderFactory builderFactory)
{
    std::u16string const qualified = type->getQualifiedName();
    registry->registerType(type, nullptr, builderFactory);
    registry->registerTypeNames(type, nativeName(qualified), narrow(qualified), "");
}

// Only LIST holds a sequence; every other kind, HOST_ARRAY included, is stored as a single value.
qm::zero::ValueFlags flagsOf(FeatureKind kind)
{
    return kind == FeatureKind::LIST ? qm::zero::ValueFlags::SEQUENCE : qm::zero::ValueFlags::SINGLE;
}
} // namespace

// Works without knowing the package that owns the property. A property that define() did not
// create has no entry and raises SiblingError.
FeatureKind featureKindOf(meta::Property const& property)
{
    auto it = kinds().find(property.getImpl());
    if (it == kinds().end()) {
        throw SiblingError("not a feature of a sibling class");
    }
    return it->second;
}

namespace {
template <class T> T const& at(std::vector<T> const& v, int place)
{
    // One default-constructed handle per T, so a reference can be returned for a negative or too
    // large place as well. Callers detect that case by testing getImpl().
    static T const empty;
    return place >= 0 && static_cast<std::size_t>(place) < v.size() ? v[static_cast<std::size_t>(place)] : empty;
}
} // namespace

meta::MetaObject const& SiblingMetaPackage::getPlace(int place) const noexcept { return at(m_places, place); }
meta::Class const& SiblingMetaPackage::getClass(int place) const noexcept { return at(m_classes, place); }
meta::Property const& SiblingMetaPackage::getProperty(int place) const noexcept { return at(m_properties, place); }
meta::Enum const& SiblingMetaPackage::getEnum(int place) const noexcept { return at(m_enums, place); }
meta::Package const& SiblingMetaPackage::getPackage(int place) const noexcept { return at(m_packages, place); }

FeatureKind SiblingMetaPackage::getKind(int place) const
{
    // Doubles as the bounds check for the unchecked index below: define() gives m_kinds and
    // m_properties the same size, and a place taken by another sort of object has an empty
    // property handle.
    if (!getProperty(place).getImpl()) {
        throw SiblingError("no property at this place");
    }
    return m_kinds[static_cast<std::size_t>(place)];
}

void SiblingMetaPackage::define(Definition const& d)
{
    meta::MetaRegistry* registry = meta::MetaRegistry::getInstance();
    // Held until define() returns. Locals are destroyed in reverse order, so the transaction and
    // the thawer end before the mutex is released.
    std::lock_guard<std::recursive_mutex> lock(registry->getMutex());
    Model::Thawer thawer = registry->getFreezer().thaw();
    qm::zero::Transaction transaction = registry->getModel()->beginTransaction(true);

    // Finds the highest place used by any row, enum literals included. Places index the vectors
    // directly, so a highest place of 7 needs 8 slots.
    int last = 0;
    auto grow = [&](int place) { last = std::max(last, place); };
    for (auto const& r : d.packages) grow(r.place);
    for (auto const& r : d.primitives) grow(r.place);
    for (auto const& r : d.enums) {
        grow(r.place);
        for (auto const& l : r.literals) grow(l.place);
    }
    for (auto const& r : d.classes) grow(r.place);
    for (auto const& r : d.properties) grow(r.place);
    auto const size = static_cast<std::size_t>(last + 1);
    // All the tables share one numbering and one size; a place that belongs to a class stays empty
    // in the property, enum and package tables.
    m_places.resize(size);
    m_classes.resize(size);
    m_properties.resize(size);
    m_enums.resize(size);
    m_packages.resize(size);
    m_kinds.resize(size);
    auto put = [this](int place, meta::MetaObject const& object) { m_places[static_cast<std::size_t>(place)] = object; };

    // --- definition ---
    std::u16string const uri = registry->getSchemaBase() + d.uriTail;
    for (auto const& r : d.packages) {
        // A package without a parent takes the base URI itself, any other adds its own name. Only
        // one level is appended, however deep the package is nested.
        std::u16string const packageUri = r.parentPlace < 0 ? uri : uri + u"/" + r.name;
        meta::Package p = createPackage(r.name, packageUri);
        m_packages[static_cast<std::size_t>(r.place)] = p;
        put(r.place, p);
    }
    for (auto const& r : d.primitives) {
        meta::PrimitiveType t = meta::PrimitiveType::create(registry->getModel(), boost::uuids::string_generator()(r.uuid));
        t->setName(r.name);
        registry->addType(t);
        put(r.place, t);
    }
    for (auto const& r : d.enums) {
        meta::Enum e = createEnum(r.name, r.uuid);
        m_enums[static_cast<std::size_t>(r.place)] = e;
        put(r.place, e);
        for (auto const& l : r.literals) {
            put(l.place, createEnumLiteral(l.name, l.value, l.uuid));
        }
    }
    for (auto const& r : d.classes) {
        meta::Class c = createClass(r.name, "", r.isAbstract, r.uuid);
        m_classes[static_cast<std::size_t>(r.place)] = c;
        put(r.place, c);
    }
    for (auto const& r : d.properties) {
        // LIST counts as containment too, so a list property owns its elements just as a single
        // CONTAINMENT property does.
        bool const containment = r.kind == FeatureKind::CONTAINMENT || r.kind == FeatureKind::LIST;
        meta::Property p = createProperty(r.name, flagsOf(r.kind), containment, r.uuid);
        m_properties[static_cast<std::size_t>(r.place)] = p;
        m_kinds[static_cast<std::size_t>(r.place)] = r.kind;
        kinds()[p.getImpl()] = r.kind;
        put(r.place, p);
    }

    // --- weave ---
    for (auto const& r : d.packages) {
        // Runs after all packages exist, so a child's row may come before its parent's.
        if (r.parentPlace >= 0) {
            getPackage(r.place)->setParentPackage(getPackage(r.parentPlace));
        }
    }
    for (auto const& r : d.primitives) {
        // Primitive types are kept only in the general table, so the handle is rebuilt by an
        // unchecked cast; the row's place must really hold a primitive type.
        meta::Type(static_cast<meta::Type::Impl*>(getPlace(r.place).getElementImpl()))
            ->setOwningPackage(getPackage(r.packagePlace));
    }
    for (auto const& r : d.enums) {
        meta::Enum const& e = getEnum(r.place);
        e->setOwningPackage(getPackage(r.packagePlace));
        e->setUnderlyingType(registry->getPrimitiveType(u"Integer"));
        for (auto const& l : r.literals) {
            meta::EnumLiteral(static_cast<meta::EnumLiteral::Impl*>(getPlace(l.place).getElementImpl()))
                ->setParentEnum(e);
        }
    }
    for (auto const& r : d.classes) {
        getClass(r.place)->setOwningPackage(getPackage(r.packagePlace));
    }
    auto typeNamed = [registry](char16_t const* name) {
        meta::Type t = registry->getType(name);
        // Throwing here leaves define() before the commit and before the root package is
        // registered.
        if (!t.getImpl()) {
            throw SiblingError("a sibling metapackage refers to an unknown type: " + narrow(name));
        }
        return t;
    };
    // Superclasses are looked up by name, and each class is registered under its name at the end
    // of its own turn. Keep a superclass's row ahead of its subclasses' rows. Owning packages were
    // set in the loop before, as the qualified name is read here.
    for (auto const& r : d.classes) {
        meta::Class const& c = getClass(r.place);
        c->setSuperclass(r.superclass ? meta::Class(typeNamed(r.superclass)) : ModelElement::metaClass());
        c->setHostClassName(narrow(c->getQualifiedName()));
        registerNamed(registry, c, r.builderFactory);
    }
    for (auto const& r : d.enums) {
        registerNamed(registry, getEnum(r.place), nullptr);
    }
    // Comes after classes and enums are registered, so a property's type can name any of them
    // regardless of row order.
    for (auto const& r : d.properties) {
        meta::Property const& p = getProperty(r.place);
        p->setOwningType(getClass(r.classPlace));
        p->setType(typeNamed(r.type));
        p->setIsOrdered(true);
        p->setIsUnique(true);
        // A negative index marks a derived property, which gets no index.
        if (r.index >= 0) {
            setPropertyIndex(p, r.index);
        } else {
            p->setIsDerived(true);
        }
        // Sets this side only; the other property gets its opposite from its own row.
        if (r.oppositePlace >= 0) {
            p->setOpposite(getProperty(r.oppositePlace));
        }
        if (r.kind == FeatureKind::HOST_ARRAY) {
            p->setIsTransient(true);
        }
    }
    transaction.commit();
    registerRootPackage(getRootPackage());
}

} // namespace corvane::standin

// Meta objects, the meta registry with the framework's own package, and metapackage support.
#include "Internal.hpp"

#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <algorithm>
#include <map>
#include <mutex>

namespace qm::zero {

namespace {
meta::MetaRegistry* g_registry = nullptr;
internal::FrameworkMeta* g_framework = nullptr;

void noteTypesChanged()
{
    if (g_registry) {
        g_registry->noteTypesChanged();
    }
}
} // namespace

// --- property numbers ---

meta::Property::Impl* internal::g_propertiesByNumber[internal::PropertyNumber::COUNT] = {};

namespace {
// Numbers given back are taken again first, so the table stays as small as the live properties.
std::mutex g_numbersMutex;
uint16_t g_freeNumbers[internal::PropertyNumber::COUNT];
std::size_t g_freeCount = 0;
std::size_t g_nextNumber = 1;
} // namespace

internal::PropertyNumber::PropertyNumber(meta::Property::Impl* property)
{
    std::lock_guard<std::mutex> lock(g_numbersMutex);
    if (g_freeCount > 0) {
        m_number = g_freeNumbers[--g_freeCount];
    } else if (g_nextNumber < COUNT) {
        m_number = static_cast<uint16_t>(g_nextNumber++);
    } else {
        throw StandinError("too many properties exist at once");
    }
    g_propertiesByNumber[m_number] = property;
}

internal::PropertyNumber::~PropertyNumber()
{
    std::lock_guard<std::mutex> lock(g_numbersMutex);
    g_propertiesByNumber[m_number] = nullptr;
    g_freeNumbers[g_freeCount++] = m_number;
}

// --- helpers ---

meta::MetaRegistry* internal::registryIfAny() noexcept { return g_registry; }

internal::FrameworkMeta const& internal::frameworkMeta()
{
    meta::MetaRegistry::getInstance();
    return *g_framework;
}

std::u16string internal::uuidText(boost::uuids::uuid const& uuid)
{
    std::string text = boost::uuids::to_string(uuid);
    return std::u16string(text.begin(), text.end());
}

boost::optional<boost::uuids::uuid> internal::parseUuid(std::u16string const& text)
{
    if (text.size() != 36) {
        return boost::none;
    }
    std::string narrow;
    for (char16_t c : text) {
        if (c > 127) {
            return boost::none;
        }
        narrow.push_back(static_cast<char>(c));
    }
    try {
        return boost::uuids::string_generator()(narrow);
    } catch (std::exception const&) {
        return boost::none;
    }
}

boost::uuids::uuid internal::parseUuidOrThrow(std::string const& text)
{
    auto uuid = parseUuid(std::u16string(text.begin(), text.end()));
    if (!uuid) {
        throw StandinError("not a UUID text: '" + text + "'");
    }
    return *uuid;
}

unsigned long internal::featureCountOf(ModelElement::Impl const* element)
{
    meta::Class cls = element->getMetaClass();
    return cls.getImpl() ? cls->getFeatureCount() : 1;
}

bool internal::isElementCollection(meta::Property::Impl const* property)
{
    meta::Type type = property ? property->getType() : meta::Type();
    return type.getImpl() && dynamic_cast<meta::Class::Impl*>(type.getImpl()) != nullptr;
}

namespace {
void deleteElement(void* p) { delete static_cast<ModelElement*>(p); }
void* cloneElement(void* p) { return p ? new ModelElement(*static_cast<ModelElement*>(p)) : nullptr; }
bool compareElements(void* a, void* b)
{
    if (!a || !b) {
        return a == b;
    }
    return static_cast<ModelElement*>(a)->getImpl() == static_cast<ModelElement*>(b)->getImpl();
}
unsigned long hashElement(void* p)
{
    auto* e = static_cast<ModelElement*>(p);
    return e && e->getImpl() ? internal::UuidHash()(e->getImpl()->getUUID()) : 0;
}
} // namespace

Value internal::makeElementValue(meta::Type const& type, ModelElement const& element)
{
    return Value(ValueMeta(type), new ModelElement(element), &deleteElement, &cloneElement, &compareElements, nullptr,
                 &hashElement);
}

ModelElement internal::elementOf(Value const& value)
{
    if (value.getKind() != ValueMeta::SINGLE || !value.getPayload() || value.getCollection()) {
        return ModelElement();
    }
    // Every element handle is one pointer wide, so any typed handle reads as a ModelElement.
    return *static_cast<ModelElement*>(value.getPayload());
}

bool internal::isEnumType(meta::Type const& type)
{
    return type.getImpl() && dynamic_cast<meta::Enum::Impl*>(type.getImpl()) != nullptr;
}

namespace meta {

// --- MetaObject ---

MetaObject::Impl::~Impl() = default;

void MetaObject::Impl::setName(std::u16string const& name) { m_name = name; }

std::u16string MetaObject::Impl::identifier() const { return m_name; }

// --- Type ---

Type::Impl::~Impl() = default;

std::u16string Type::Impl::getQualifiedName() const
{
    std::u16string prefix = m_owningPackage ? m_owningPackage->getQualifiedName() : std::u16string();
    return prefix.empty() ? m_name : prefix + u"." + m_name;
}

void Type::Impl::setName(std::u16string const& name)
{
    MetaObject::Impl::setName(name);
    noteTypesChanged();
}

Package Type::Impl::getOwningPackage() const { return Package(m_owningPackage); }

void Type::Impl::setOwningPackage(Package const& package)
{
    if (m_owningPackage == package.getImpl()) {
        return;
    }
    Type self(this);
    if (m_owningPackage) {
        auto& types = m_owningPackage->m_types;
        types.erase(std::remove(types.begin(), types.end(), self), types.end());
    }
    m_owningPackage = package.getImpl();
    if (m_owningPackage) {
        m_owningPackage->m_types.push_back(self);
    }
    noteTypesChanged();
}

void Type::Impl::doDestroy(bool, bool) { noteTypesChanged(); }

// --- Class ---

Class::Impl::~Impl() = default;

meta::Class Class::Impl::getMetaClass() const { return qm::zero::internal::frameworkMeta().classClass; }

void Class::Impl::setSuperclass(Class const& superclass)
{
    m_superclasses.clear();
    if (superclass.getImpl()) {
        m_superclasses.push_back(superclass);
    }
}

void Class::Impl::addSuperclass(Class const& superclass)
{
    if (superclass.getImpl()) {
        m_superclasses.push_back(superclass);
    }
}

Class Class::Impl::getSuperclass() const { return m_superclasses.empty() ? Class() : m_superclasses.front(); }

bool Class::Impl::conformsTo(Type const& t) const
{
    ModelElement::Impl const* target = t.getImpl();
    if (!target) {
        return false;
    }
    if (target == this) {
        return true;
    }
    // Every class is an element class.
    if (g_framework && target == g_framework->modelElementClass.getImpl()) {
        return true;
    }
    for (Class const& s : m_superclasses) {
        if (s->conformsTo(t)) {
            return true;
        }
    }
    return false;
}

namespace {
void collectFeatures(Class::Impl const* cls, std::map<int32_t, Property>& out, int depth)
{
    if (depth > 64) {
        return;
    }
    auto const& supers = cls->getSuperclasses();
    if (supers.empty() && g_framework && cls != g_framework->modelElementClass.getImpl()) {
        collectFeatures(g_framework->modelElementClass.getImpl(), out, depth + 1);
    }
    for (Class const& s : supers) {
        collectFeatures(s.getImpl(), out, depth + 1);
    }
    for (Property const& p : cls->getOwnedProperties()) {
        if (p->getFeatureIndex() >= 0) {
            out[p->getFeatureIndex()] = p;
        }
    }
}
} // namespace

Property Class::Impl::getPropertyByName(std::u16string const& name) const
{
    for (Property const& p : m_properties) {
        if (p->getName() == name) {
            return p;
        }
    }
    for (Class const& s : m_superclasses) {
        if (Property p = s->getPropertyByName(name); p.getImpl()) {
            return p;
        }
    }
    return Property();
}

std::vector<Property> Class::Impl::getAllFeatures() const
{
    std::map<int32_t, Property> features;
    collectFeatures(this, features, 0);
    std::vector<Property> result;
    result.reserve(features.size());
    for (auto& entry : features) {
        result.push_back(entry.second);
    }
    return result;
}

Property Class::Impl::getFeatureByIndex(unsigned long index) const
{
    for (Property const& p : m_properties) {
        if (p->getFeatureIndex() >= 0 && static_cast<unsigned long>(p->getFeatureIndex()) == index) {
            return p;
        }
    }
    for (Class const& s : m_superclasses) {
        if (Property p = s->getFeatureByIndex(index); p.getImpl()) {
            return p;
        }
    }
    if (m_superclasses.empty() && g_framework && this != g_framework->modelElementClass.getImpl()) {
        return g_framework->modelElementClass->getFeatureByIndex(index);
    }
    return Property();
}

unsigned long Class::Impl::getFeatureCount() const
{
    unsigned long count = 1;
    for (Property const& p : m_properties) {
        if (p->getFeatureIndex() >= 0) {
            count = std::max(count, static_cast<unsigned long>(p->getFeatureIndex()) + 1);
        }
    }
    for (Class const& s : m_superclasses) {
        count = std::max(count, s->getFeatureCount());
    }
    return count;
}

Operation Class::Impl::getOperationByName(std::u16string const& name) const
{
    for (Operation const& o : m_operations) {
        if (o->getName() == name) {
            return o;
        }
    }
    for (Class const& s : m_superclasses) {
        if (Operation o = s->getOperationByName(name); o.getImpl()) {
            return o;
        }
    }
    return Operation();
}

std::unique_ptr<ModelElement::Builder> Class::Impl::instantiateBuilder(Class const& cls, Model const& model)
{
    if (!cls.getImpl()) {
        return nullptr;
    }
    BuilderFactory factory = cls->getBuilderFactory();
    return factory ? factory(model) : nullptr;
}

void Class::Impl::doDestroy(bool first, bool second)
{
    for (Property const& p : std::vector<Property>(m_properties)) {
        p->destroyRecursively(first, false, second);
    }
    for (Operation const& o : std::vector<Operation>(m_operations)) {
        o->destroyRecursively(first, false, second);
    }
    Type::Impl::doDestroy(first, second);
}

// --- PrimitiveType ---

PrimitiveType::Impl::~Impl() = default;

meta::Class PrimitiveType::Impl::getMetaClass() const { return qm::zero::internal::frameworkMeta().primitiveTypeClass; }

PrimitiveType PrimitiveType::create(Model const& model, boost::uuids::uuid const& uuid)
{
    PrimitiveType type(new PrimitiveType::Impl(model, uuid));
    if (g_registry && model == g_registry->getModel()) {
        g_registry->addType(type);
    }
    return type;
}

Class const& PrimitiveType::metaClass() { return qm::zero::internal::frameworkMeta().primitiveTypeClass; }
Class const& Class::metaClass() { return qm::zero::internal::frameworkMeta().classClass; }
Class const& Enum::metaClass() { return qm::zero::internal::frameworkMeta().enumClass; }
Class const& EnumLiteral::metaClass() { return qm::zero::internal::frameworkMeta().enumLiteralClass; }
Class const& Package::metaClass() { return qm::zero::internal::frameworkMeta().packageClass; }
Class const& Property::metaClass() { return qm::zero::internal::frameworkMeta().propertyClass; }
Class const& Operation::metaClass() { return qm::zero::internal::frameworkMeta().operationClass; }
Class const& Argument::metaClass() { return qm::zero::internal::frameworkMeta().argumentClass; }

// --- Enum ---

Enum::Impl::~Impl() = default;

meta::Class Enum::Impl::getMetaClass() const { return qm::zero::internal::frameworkMeta().enumClass; }

EnumLiteral Enum::Impl::getLiteralByName(std::u16string const& name) const
{
    for (EnumLiteral const& l : m_literals) {
        if (l->getName() == name) {
            return l;
        }
    }
    return EnumLiteral();
}

EnumLiteral Enum::Impl::getLiteralByPublicId(std::u16string const& publicId) const
{
    for (EnumLiteral const& l : m_literals) {
        if (l->getPublicId() ? *l->getPublicId() == publicId : l->getName() == publicId) {
            return l;
        }
    }
    return EnumLiteral();
}

EnumLiteral Enum::Impl::getLiteralByValue(int32_t value) const
{
    for (EnumLiteral const& l : m_literals) {
        if (l->getValue() == value) {
            return l;
        }
    }
    return EnumLiteral();
}

void Enum::Impl::addLiteral(EnumLiteral const& literal)
{
    auto pos = std::upper_bound(m_literals.begin(), m_literals.end(), literal,
                                [](EnumLiteral const& a, EnumLiteral const& b) { return a->getName() < b->getName(); });
    m_literals.insert(pos, literal);
}

void Enum::Impl::removeLiteral(EnumLiteral::Impl* literal)
{
    m_literals.erase(std::remove_if(m_literals.begin(), m_literals.end(),
                                    [literal](EnumLiteral const& l) { return l.getImpl() == literal; }),
                     m_literals.end());
}

void Enum::Impl::doDestroy(bool first, bool second)
{
    for (EnumLiteral const& l : std::vector<EnumLiteral>(m_literals)) {
        l->destroyRecursively(first, false, second);
    }
    Type::Impl::doDestroy(first, second);
}

// --- EnumLiteral ---

EnumLiteral::Impl::~Impl() = default;

meta::Class EnumLiteral::Impl::getMetaClass() const { return qm::zero::internal::frameworkMeta().enumLiteralClass; }

void EnumLiteral::Impl::setName(std::u16string const& name)
{
    if (m_parent) {
        EnumLiteral self(this);
        Enum::Impl* parent = m_parent;
        parent->removeLiteral(this);
        MetaObject::Impl::setName(name);
        parent->addLiteral(self);
    } else {
        MetaObject::Impl::setName(name);
    }
}

Enum EnumLiteral::Impl::getParentEnum() const { return Enum(m_parent); }

void EnumLiteral::Impl::setParentEnum(Enum const& parent)
{
    if (m_parent == parent.getImpl()) {
        return;
    }
    EnumLiteral self(this);
    if (m_parent) {
        m_parent->removeLiteral(this);
    }
    m_parent = parent.getImpl();
    if (m_parent) {
        m_parent->addLiteral(self);
    }
}

// --- Package ---

Package::Impl::Impl(Model const& model, boost::uuids::uuid const& uuid)
    : MetaObject::Impl(model, uuid), m_imports(std::make_unique<ImportedUriList>(this, true))
{
}

Package::Impl::~Impl() = default;

meta::Class Package::Impl::getMetaClass() const { return qm::zero::internal::frameworkMeta().packageClass; }

void Package::Impl::setName(std::u16string const& name)
{
    MetaObject::Impl::setName(name);
    noteTypesChanged();
}

ImportedUriList const& Package::Impl::getImportedPackageURIs() const noexcept { return *m_imports; }
ImportedUriList& Package::Impl::getImportedPackageURIsMutable() noexcept { return *m_imports; }

Package Package::Impl::getParentPackage() const { return Package(m_parent); }

void Package::Impl::setParentPackage(Package const& parent)
{
    if (m_parent == parent.getImpl()) {
        return;
    }
    for (Package::Impl* p = parent.getImpl(); p; p = p->m_parent) {
        if (p == this) {
            throw CircularContainmentError("a package cannot be its own parent");
        }
    }
    Package self(this);
    if (m_parent) {
        auto& subs = m_parent->m_subPackages;
        subs.erase(std::remove(subs.begin(), subs.end(), self), subs.end());
    }
    m_parent = parent.getImpl();
    if (m_parent) {
        m_parent->m_subPackages.push_back(self);
    }
    noteTypesChanged();
}

std::u16string Package::Impl::getQualifiedName() const
{
    std::u16string prefix = m_parent ? m_parent->getQualifiedName() : std::u16string();
    if (m_name.empty()) {
        return prefix;
    }
    return prefix.empty() ? m_name : prefix + u"." + m_name;
}

void Package::Impl::doDestroy(bool first, bool second)
{
    for (Package const& p : std::vector<Package>(m_subPackages)) {
        p->destroyRecursively(first, false, second);
    }
    for (Type const& t : std::vector<Type>(m_types)) {
        t->destroyRecursively(first, false, second);
    }
    noteTypesChanged();
}


Package Package::create(Model const& model, boost::uuids::uuid const& uuid)
{
    Package package(new Package::Impl(model, uuid));
    noteTypesChanged();
    return package;
}

// --- typed elements ---

TypedElement::Impl::~Impl() = default;

void TypedElement::Impl::basicDisassociateAll() { m_type = Type(); }

Property::Impl::~Impl() = default;

meta::Class Property::Impl::getMetaClass() const { return qm::zero::internal::frameworkMeta().propertyClass; }

void Property::Impl::setKind(ValueFlags kind) noexcept
{
    m_kind = kind;
    m_lower = 0;
    m_upper = kind == ValueFlags::SINGLE ? 1 : UNBOUNDED;
}

void Property::Impl::setDefaultValue(boost::optional<std::u16string> value)
{
    m_default = std::move(value);
    m_defaultSet = true;
}

Class Property::Impl::getOwningType() const { return Class(m_owner); }

void Property::Impl::setOwningType(Class const& owner)
{
    if (m_owner == owner.getImpl()) {
        return;
    }
    Property self(this);
    if (m_owner) {
        auto& props = m_owner->m_properties;
        props.erase(std::remove(props.begin(), props.end(), self), props.end());
    }
    m_owner = owner.getImpl();
    if (m_owner) {
        m_owner->m_properties.push_back(self);
    }
}

Property Property::Impl::getOpposite() const { return Property(m_opposite); }

void Property::Impl::setOpposite(Property const& opposite) { m_opposite = opposite.getImpl(); }

void Property::Impl::basicDisassociateAll()
{
    m_qualifiedBy = Property();
    m_opposite = nullptr;
    TypedElement::Impl::basicDisassociateAll();
}

Operation::Impl::Impl(Model const& model, boost::uuids::uuid const& uuid) : TypedElement::Impl(model, uuid)
{
    // An operation returns nothing until a result type and bounds are set.
    m_lower = 0;
    m_upper = 0;
}

Operation::Impl::~Impl() = default;

meta::Class Operation::Impl::getMetaClass() const { return qm::zero::internal::frameworkMeta().operationClass; }

Class Operation::Impl::getOwningType() const { return Class(m_owner); }

void Operation::Impl::setOwningType(Class const& owner)
{
    if (m_owner == owner.getImpl()) {
        return;
    }
    Operation self(this);
    if (m_owner) {
        auto& ops = m_owner->m_operations;
        ops.erase(std::remove(ops.begin(), ops.end(), self), ops.end());
    }
    m_owner = owner.getImpl();
    if (m_owner) {
        m_owner->m_operations.push_back(self);
    }
}

void Operation::Impl::setInvoker(AbstractMethodInvoker* invoker) { m_invoker.reset(invoker); }

void Operation::Impl::doDestroy(bool first, bool second)
{
    for (Argument const& a : std::vector<Argument>(m_arguments)) {
        a->destroyRecursively(first, false, second);
    }
}

void Operation::Impl::basicDisassociateAll()
{
    m_arguments.clear();
    TypedElement::Impl::basicDisassociateAll();
}

Argument::Impl::~Impl() = default;

meta::Class Argument::Impl::getMetaClass() const { return qm::zero::internal::frameworkMeta().argumentClass; }

Operation Argument::Impl::getOperation() const { return Operation(m_operation); }

void Argument::Impl::setOperation(Operation const& operation)
{
    if (m_operation == operation.getImpl()) {
        return;
    }
    Argument self(this);
    if (m_operation) {
        auto& args = m_operation->m_arguments;
        args.erase(std::remove(args.begin(), args.end(), self), args.end());
    }
    m_operation = operation.getImpl();
    if (m_operation) {
        m_operation->m_arguments.push_back(self);
    }
}

AbstractMethodInvoker::~AbstractMethodInvoker() = default;

// --- StandardTypes ---

PrimitiveType StandardTypes::stringMeta;
PrimitiveType StandardTypes::booleanMeta;
PrimitiveType StandardTypes::integerMeta;
PrimitiveType StandardTypes::integer8Meta;
PrimitiveType StandardTypes::integer64Meta;
PrimitiveType StandardTypes::uinteger8Meta;
PrimitiveType StandardTypes::uinteger64Meta;
PrimitiveType StandardTypes::zxArrayMeta;
PrimitiveType StandardTypes::stdStringMeta;

PrimitiveType internal::getPrimitiveTypeFromMetaRegistry(char16_t const* name)
{
    return MetaRegistry::getInstance()->getPrimitiveType(name ? std::u16string(name) : std::u16string());
}

// --- MetaRegistry ---

MetaRegistry* MetaRegistry::getInstance()
{
    // Built once, never destroyed: releases that run at exit still find it.
    static MetaRegistry* instance = [] {
        auto* registry = new MetaRegistry();
        registry->bootstrap();
        return registry;
    }();
    return instance;
}

MetaRegistry::MetaRegistry() : m_schemaBase(u"http://schema.qm0.invalid")
{
    g_registry = this;
}

namespace {
boost::uuids::uuid frameworkUuid(unsigned char n)
{
    // Fixed identities of the framework's own meta objects.
    boost::uuids::uuid u = boost::uuids::string_generator()("7a3e0c1d-5b2f-4c8e-9d10-000000000000");
    u.data[15] = n;
    return u;
}
} // namespace

void MetaRegistry::bootstrap()
{
    m_model = Model::create(u"qm0 meta registry");
    auto* fw = new qm::zero::internal::FrameworkMeta();
    g_framework = fw;
    unsigned char n = 1;
    fw->package = Package::create(m_model, frameworkUuid(n++));
    fw->package->setUri(m_schemaBase + u"/qm0/meta/19700101");
    auto makeClass = [&](char16_t const* name, std::string host, bool isAbstract) {
        Class c(new Class::Impl(m_model, frameworkUuid(n++)));
        c->setName(name);
        c->setHostClassName(std::move(host));
        c->setIsAbstract(isAbstract);
        c->setOwningPackage(fw->package);
        addType(c);
        c->m_registered = true;
        return c;
    };
    fw->modelElementClass = makeClass(u"ModelElement", "qm.zero.ModelElement", true);
    fw->modelClass = makeClass(u"Model", "qm.zero.Model", false);
    fw->classClass = makeClass(u"Class", "qm.zero.meta.Class", false);
    fw->primitiveTypeClass = makeClass(u"PrimitiveType", "qm.zero.meta.PrimitiveType", false);
    fw->enumClass = makeClass(u"Enum", "qm.zero.meta.Enum", false);
    fw->enumLiteralClass = makeClass(u"EnumLiteral", "qm.zero.meta.EnumLiteral", false);
    fw->propertyClass = makeClass(u"Property", "qm.zero.meta.Property", false);
    fw->operationClass = makeClass(u"Operation", "qm.zero.meta.Operation", false);
    fw->argumentClass = makeClass(u"Argument", "qm.zero.meta.Argument", false);
    fw->packageClass = makeClass(u"Package", "qm.zero.meta.Package", false);
    for (Class* c : {&fw->classClass, &fw->primitiveTypeClass, &fw->enumClass, &fw->enumLiteralClass, &fw->propertyClass,
                     &fw->operationClass, &fw->argumentClass, &fw->packageClass}) {
        (*c)->setSuperclass(fw->modelElementClass);
    }
    fw->containerFeature = Property(new Property::Impl(m_model, frameworkUuid(n++)));
    fw->containerFeature->setName(u"container");
    fw->containerFeature->setKind(ValueFlags::SINGLE);
    fw->containerFeature->setIsOrdered(true);
    fw->containerFeature->setIsTransient(true);
    fw->containerFeature->setType(fw->modelElementClass);
    fw->containerFeature->setFeatureIndex(0);
    fw->containerFeature->setOwningType(fw->modelElementClass);
    for (char16_t const* name : {u"String", u"Boolean", u"Integer", u"Integer8", u"Integer64", u"UInteger8", u"UInteger64",
                                 u"ZxArray", u"StdString"}) {
        PrimitiveType t(new PrimitiveType::Impl(m_model, frameworkUuid(n++)));
        t->setName(name);
        t->setOwningPackage(fw->package);
        addType(t);
        t->m_registered = true;
    }
    m_rootPackages.push_back(fw->package);
    ++m_generation;
}

void MetaRegistry::addType(Type const& type)
{
    if (type.getImpl() && std::find(m_types.begin(), m_types.end(), type) == m_types.end()) {
        m_types.push_back(type);
    }
    ++m_generation;
}

void MetaRegistry::reindex() const
{
    if (m_indexedGeneration == m_generation) {
        return;
    }
    m_index.clear();
    for (Type const& t : m_types) {
        if (!t->isAlive() || std::find(m_withdrawn.begin(), m_withdrawn.end(), t) != m_withdrawn.end()) {
            continue;
        }
        m_index[t->getQualifiedName()] = t.getImpl();
    }
    m_indexedGeneration = m_generation;
}

Type MetaRegistry::getType(std::u16string const& qualifiedName) const
{
    reindex();
    auto it = m_index.find(qualifiedName);
    if (it == m_index.end() || !it->second->isAlive()) {
        return Type();
    }
    return Type(it->second);
}

Class MetaRegistry::getClass(std::u16string const& qualifiedName) const { return Class(getType(qualifiedName)); }

PrimitiveType MetaRegistry::getPrimitiveType(std::u16string const& qualifiedName) const
{
    return PrimitiveType(getType(qualifiedName));
}

Enum MetaRegistry::getEnum(std::u16string const& qualifiedName) const { return Enum(getType(qualifiedName)); }

bool MetaRegistry::isCorrectTypeForTypeId(PrimitiveType const& type, std::string const& typeId) const
{
    return type.getImpl() && type->m_registered && type->getTypeIdName() == typeId;
}

void MetaRegistry::registerType(Type const& type, CollectionFactory collectionFactory, BuilderFactory builderFactory)
{
    if (!type.getImpl()) {
        throw StandinError("registerType: empty type");
    }
    type->m_collectionFactory = collectionFactory;
    type->m_builderFactory = builderFactory;
    type->m_registered = true;
    addType(type);
}

void MetaRegistry::registerTypeNames(Type const& type, std::string nativeTypeName, std::string hostTypeName,
                                     std::string typeIdName)
{
    if (!type.getImpl()) {
        throw StandinError("registerTypeNames: empty type");
    }
    type->m_nativeTypeName = std::move(nativeTypeName);
    type->m_hostTypeName = std::move(hostTypeName);
    type->m_typeIdName = std::move(typeIdName);
    type->m_registered = true;
    addType(type);
}

AbstractOwnedCollection* MetaRegistry::createCollection(ModelElement const& owner, Property const& property) const
{
    if (!property.getImpl()) {
        return nullptr;
    }
    Type type = property->getType();
    CollectionFactory factory = type.getImpl() ? type->getCollectionFactory() : nullptr;
    return factory ? factory(owner, property) : nullptr;
}

void MetaRegistry::registerRootPackage(Package const& package)
{
    if (!package.getImpl()) {
        return;
    }
    for (Package& p : m_rootPackages) {
        if (p == package || p->getUri() == package->getUri()) {
            p = package;
            return;
        }
    }
    m_rootPackages.push_back(package);
}

void MetaRegistry::unregisterRootPackage(std::u16string const& uri)
{
    m_rootPackages.erase(std::remove_if(m_rootPackages.begin(), m_rootPackages.end(),
                                        [&](Package const& p) { return p->getUri() == uri; }),
                         m_rootPackages.end());
}

Package MetaRegistry::getRootPackage(std::u16string const& uri) const
{
    for (Package const& p : m_rootPackages) {
        if (p->getUri() == uri) {
            return p;
        }
    }
    return Package();
}

std::vector<Package> MetaRegistry::getRootPackages() const { return m_rootPackages; }

std::size_t MetaRegistry::countPackagesWithUuid(boost::uuids::uuid const& uuid) const
{
    ModelElement e = m_model->findElement(uuid);
    return e && Package(e).getImpl() ? 1 : 0;
}

bool MetaRegistry::withdrawPrimitiveType(std::u16string const& name)
{
    PrimitiveType t = getPrimitiveType(name);
    if (!t.getImpl()) {
        return false;
    }
    m_withdrawn.push_back(t);
    ++m_generation;
    return true;
}

bool MetaRegistry::restorePrimitiveType(std::u16string const& name)
{
    for (auto it = m_withdrawn.begin(); it != m_withdrawn.end(); ++it) {
        if ((*it)->getQualifiedName() == name) {
            m_withdrawn.erase(it);
            ++m_generation;
            return true;
        }
    }
    return false;
}

// --- AbstractMetaPackage ---

AbstractMetaPackage::~AbstractMetaPackage() = default;

Package AbstractMetaPackage::createPackage(std::u16string const& name, std::u16string const& uri)
{
    MetaRegistry* registry = MetaRegistry::getInstance();
    Package package = Package::create(registry->getModel(), boost::uuids::uuid());
    package->setName(name);
    package->setUri(uri);
    return package;
}

Class AbstractMetaPackage::createClass(std::u16string const& name, std::string const& hostClassName, bool isAbstract,
                                       std::string const& uuidText)
{
    MetaRegistry* registry = MetaRegistry::getInstance();
    Class cls(new Class::Impl(registry->getModel(), qm::zero::internal::parseUuidOrThrow(uuidText)));
    cls->setName(name);
    cls->setHostClassName(hostClassName);
    cls->setIsAbstract(isAbstract);
    registry->addType(cls);
    return cls;
}

Property AbstractMetaPackage::createProperty(std::u16string const& name, ValueFlags kind, bool isContainment,
                                             std::string const& uuidText)
{
    MetaRegistry* registry = MetaRegistry::getInstance();
    Property property(new Property::Impl(registry->getModel(), qm::zero::internal::parseUuidOrThrow(uuidText)));
    property->setName(name);
    property->setKind(kind);
    property->setIsContainment(isContainment);
    return property;
}

Operation AbstractMetaPackage::createOperation(std::u16string const& name, boost::uuids::uuid const& uuid)
{
    Operation operation(new Operation::Impl(MetaRegistry::getInstance()->getModel(), uuid));
    operation->setName(name);
    return operation;
}

Argument AbstractMetaPackage::createArgument(std::u16string const& name, boost::uuids::uuid const& uuid)
{
    Argument argument(new Argument::Impl(MetaRegistry::getInstance()->getModel(), uuid));
    argument->setName(name);
    return argument;
}

Enum AbstractMetaPackage::createEnum(std::u16string const& name, std::string const& uuidText)
{
    MetaRegistry* registry = MetaRegistry::getInstance();
    Enum e(new Enum::Impl(registry->getModel(), qm::zero::internal::parseUuidOrThrow(uuidText)));
    e->setName(name);
    registry->addType(e);
    return e;
}

EnumLiteral AbstractMetaPackage::createEnumLiteral(std::u16string const& name, int value, std::string const& uuidText)
{
    EnumLiteral literal(new EnumLiteral::Impl(MetaRegistry::getInstance()->getModel(), qm::zero::internal::parseUuidOrThrow(uuidText)));
    literal->setName(name);
    literal->setValue(value);
    return literal;
}

void AbstractMetaPackage::setPropertyIndex(Property const& property, int index)
{
    if (property.getImpl()) {
        property->setFeatureIndex(index);
    }
}

void AbstractMetaPackage::setInvoker(Operation const& operation, AbstractMethodInvoker* invoker)
{
    if (!operation.getImpl()) {
        delete invoker;
        throw StandinError("setInvoker: empty operation");
    }
    operation->setInvoker(invoker);
}

void AbstractMetaPackage::registerRootPackage(Package const& package)
{
    MetaRegistry::getInstance()->registerRootPackage(package);
}

void AbstractMetaPackage::unregisterRootPackage(std::u16string const& uri)
{
    MetaRegistry::getInstance()->unregisterRootPackage(uri);
}

} // namespace meta
} // namespace qm::zero

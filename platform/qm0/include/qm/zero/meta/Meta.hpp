#include "qm/zero/ModelElement.hpp" // first: it pulls in the whole core in a fixed order
#ifndef QM_ZERO_META_META_HPP
#define QM_ZERO_META_META_HPP
// Meta objects: packages, types (classes, primitive types, enumerations), properties,
// operations, arguments and literals. They are elements of the meta registry's model.

#include <boost/optional.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm::zero::meta {

class AbstractMethodInvoker;
class MetaRegistry;

using CollectionFactory = AbstractOwnedCollection* (*)(ModelElement const& owner, Property const& property);
using BuilderFactory = std::unique_ptr<ModelElement::Builder> (*)(Model const& model);

// Upper bound of an unbounded multiplicity.
constexpr uint32_t UNBOUNDED = 4294967295u;

class MetaObject::Impl : public ModelElement::Impl {
public:
    Impl(Model const& model, boost::uuids::uuid const& uuid) : ModelElement::Impl(model, uuid) {}
    ~Impl() override;

    std::u16string const& getName() const noexcept { return m_name; }
    virtual void setName(std::u16string const& name);
    std::u16string identifier() const override;

protected:
    std::u16string m_name;
};

class Type::Impl : public MetaObject::Impl {
public:
    using MetaObject::Impl::Impl;
    ~Impl() override;

    // Dotted path of the owning packages (the unnamed root left out) and the type's name.
    virtual std::u16string getQualifiedName() const;
    void setName(std::u16string const& name) override;
    Package getOwningPackage() const;
    void setOwningPackage(Package const& package);

    // Registration data (MetaRegistry::registerType / registerTypeNames).
    CollectionFactory getCollectionFactory() const noexcept { return m_collectionFactory; }
    BuilderFactory getBuilderFactory() const noexcept { return m_builderFactory; }
    bool isRegistered() const noexcept { return m_registered; }
    std::string const& getNativeTypeName() const noexcept { return m_nativeTypeName; }
    std::string const& getHostTypeName() const noexcept { return m_hostTypeName; }
    std::string const& getTypeIdName() const noexcept { return m_typeIdName; }

    void doDestroy(bool first, bool second) override;

private:
    friend class MetaRegistry;
    Package::Impl* m_owningPackage = nullptr;
    CollectionFactory m_collectionFactory = nullptr;
    BuilderFactory m_builderFactory = nullptr;
    bool m_registered = false;
    std::string m_nativeTypeName;
    std::string m_hostTypeName;
    std::string m_typeIdName;
};

class Class::Impl : public Type::Impl {
public:
    using Type::Impl::Impl;
    ~Impl() override;
    meta::Class getMetaClass() const override;

    bool isAbstract() const noexcept { return m_isAbstract; }
    void setIsAbstract(bool value) noexcept { m_isAbstract = value; }
    std::string const& getHostClassName() const noexcept { return m_hostClassName; }
    void setHostClassName(std::string name) { m_hostClassName = std::move(name); }

    // Replaces the superclasses by this one (an empty handle leaves none).
    void setSuperclass(Class const& superclass);
    void addSuperclass(Class const& superclass);
    Class getSuperclass() const;
    std::vector<Class> const& getSuperclasses() const noexcept { return m_superclasses; }

    // Conformance: t is this class or one of its (transitive) superclasses.
    virtual bool conformsTo(Type const& t) const;

    // Own properties in declaration (setOwningType) order.
    std::vector<Property> const& getOwnedProperties() const noexcept { return m_properties; }
    // Own first, then inherited; empty when none has the name.
    Property getPropertyByName(std::u16string const& name) const;
    // Every property with a feature index, own and inherited, in index order.
    std::vector<Property> getAllFeatures() const;
    // The property with that feature index in this class or a superclass; empty when none.
    Property getFeatureByIndex(unsigned long index) const;
    // Highest feature index plus one (at least 1: index 0 is the framework's own feature).
    unsigned long getFeatureCount() const;

    std::vector<Operation> const& getOwnedOperations() const noexcept { return m_operations; }
    // Own first, then inherited.
    Operation getOperationByName(std::u16string const& name) const;

    // A builder from the builder factory registered for cls; empty for a class without one.
    static std::unique_ptr<ModelElement::Builder> instantiateBuilder(Class const& cls, Model const& model);

    void doDestroy(bool first, bool second) override;

private:
    friend class Property::Impl;
    friend class Operation::Impl;
    bool m_isAbstract = false;
    std::string m_hostClassName;
    std::vector<Class> m_superclasses;
    std::vector<Property> m_properties;
    std::vector<Operation> m_operations;
};

class PrimitiveType::Impl : public Type::Impl {
public:
    using Type::Impl::Impl;
    ~Impl() override;
    meta::Class getMetaClass() const override;
};

class Enum::Impl : public Type::Impl {
public:
    using Type::Impl::Impl;
    ~Impl() override;
    meta::Class getMetaClass() const override;

    // Literals in ascending order of their names (UTF-16 code units compared as unsigned numbers).
    std::vector<EnumLiteral> const& getLiterals() const noexcept { return m_literals; }
    virtual EnumLiteral getLiteralByName(std::u16string const& name) const;
    // A literal without public identifier is found under its name.
    virtual EnumLiteral getLiteralByPublicId(std::u16string const& publicId) const;
    // The first literal, in literal order, with that value.
    virtual EnumLiteral getLiteralByValue(int32_t value) const;
    PrimitiveType getUnderlyingType() const { return m_underlyingType; }
    void setUnderlyingType(PrimitiveType const& type) { m_underlyingType = type; }

    void doDestroy(bool first, bool second) override;

private:
    friend class EnumLiteral::Impl;
    void addLiteral(EnumLiteral const& literal);
    void removeLiteral(EnumLiteral::Impl* literal);
    std::vector<EnumLiteral> m_literals;
    PrimitiveType m_underlyingType;
};

class EnumLiteral::Impl : public MetaObject::Impl {
public:
    using MetaObject::Impl::Impl;
    ~Impl() override;
    meta::Class getMetaClass() const override;
    void setName(std::u16string const& name) override;

    int32_t getValue() const noexcept { return m_value; }
    void setValue(int32_t value) noexcept { m_value = value; }
    boost::optional<std::u16string> const& getPublicId() const noexcept { return m_publicId; }
    void setPublicId(boost::optional<std::u16string> id) { m_publicId = std::move(id); }
    Enum getParentEnum() const;
    // Attaches the literal to the enumeration's literal list.
    void setParentEnum(Enum const& parent);

private:
    friend class Enum::Impl;
    int32_t m_value = 0;
    boost::optional<std::u16string> m_publicId;
    Enum::Impl* m_parent = nullptr;
};

class ImportedUriList;

class Package::Impl : public MetaObject::Impl {
public:
    Impl(Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    meta::Class getMetaClass() const override;
    void setName(std::u16string const& name) override;

    std::u16string const& getUri() const noexcept { return m_uri; }
    void setUri(std::u16string uri) { m_uri = std::move(uri); }
    Package getParentPackage() const;
    void setParentPackage(Package const& parent);
    std::vector<Package> const& getSubPackages() const noexcept { return m_subPackages; }
    std::vector<Type> const& getOwnedTypes() const noexcept { return m_types; }
    // Dotted names from the outermost named package down to this one.
    std::u16string getQualifiedName() const;

    // See qm/zero/meta/ImportedUriList.hpp; change it inside an AbstractOwnedCollection::Operation.
    ImportedUriList const& getImportedPackageURIs() const noexcept;
    ImportedUriList& getImportedPackageURIsMutable() noexcept;

    void doDestroy(bool first, bool second) override;

private:
    friend class Type::Impl;
    std::u16string m_uri;
    Package::Impl* m_parent = nullptr;
    std::vector<Package> m_subPackages;
    std::vector<Type> m_types;
    std::unique_ptr<ImportedUriList> m_imports;
};

class TypedElement::Impl : public MetaObject::Impl {
public:
    using MetaObject::Impl::Impl;
    ~Impl() override;

    Type getType() const { return m_type; }
    void setType(Type const& type) { m_type = type; }
    bool isOrdered() const noexcept { return m_ordered; }
    void setIsOrdered(bool value) noexcept { m_ordered = value; }
    uint32_t getLower() const noexcept { return m_lower; }
    void setLower(uint32_t value) noexcept { m_lower = value; }
    uint32_t getUpper() const noexcept { return m_upper; }
    void setUpper(uint32_t value) noexcept { m_upper = value; }
    bool isMany() const noexcept { return m_upper != 1; }

    void basicDisassociateAll() override;

protected:
    Type m_type;
    bool m_ordered = false;
    uint32_t m_lower = 1;
    uint32_t m_upper = 1;
};

} // namespace qm::zero::meta

namespace qm::zero::internal {
// A property's number in the process-wide property table, taken with the property and given back
// with it; an element names its containment feature by it. Raises StandinError when every number
// is taken.
class PropertyNumber {
public:
    static constexpr std::size_t COUNT = std::size_t{1} << 16;

    explicit PropertyNumber(meta::Property::Impl* property);
    ~PropertyNumber();
    PropertyNumber(PropertyNumber const&) = delete;
    PropertyNumber& operator=(PropertyNumber const&) = delete;
    uint16_t get() const noexcept { return m_number; }

private:
    uint16_t m_number;
};
} // namespace qm::zero::internal

namespace qm::zero::meta {

class Property::Impl : public TypedElement::Impl {
public:
    using TypedElement::Impl::Impl;
    ~Impl() override;
    meta::Class getMetaClass() const override;

    // The kind given at creation; also fixes the multiplicity (single: 0..1, else 0..unbounded).
    ValueFlags getKind() const noexcept { return m_kind; }
    void setKind(ValueFlags kind) noexcept;
    bool isContainment() const noexcept { return m_containment; }
    void setIsContainment(bool value) noexcept { m_containment = value; }
    bool isDerived() const noexcept { return m_derived; }
    void setIsDerived(bool value) noexcept { m_derived = value; }
    bool isZcosHidden() const noexcept { return m_hidden; }
    void setIsZcosHidden(bool value) noexcept { m_hidden = value; }
    bool isUnique() const noexcept { return m_unique; }
    void setIsUnique(bool value) noexcept { m_unique = value; }
    bool isTransient() const noexcept { return m_transient; }
    void setIsTransient(bool value) noexcept { m_transient = value; }
    // An empty optional set explicitly means "no default"; hasDefaultValueSet tells it from
    // never set.
    boost::optional<std::u16string> const& getDefaultValue() const noexcept { return m_default; }
    void setDefaultValue(boost::optional<std::u16string> value);
    bool hasDefaultValueSet() const noexcept { return m_defaultSet; }

    Class getOwningType() const;
    // Appends the property to the class's own properties.
    void setOwningType(Class const& owner);
    Property getOpposite() const;
    Property::Impl* getOppositeImpl() const noexcept { return m_opposite; }
    void setOpposite(Property const& opposite);
    Property getQualifiedBy() const { return m_qualifiedBy; }
    void setQualifiedBy(Property const& key) { m_qualifiedBy = key; }
    bool isQualificationUnique() const noexcept { return m_qualificationUnique; }
    void setIsQualificationUnique(bool value) noexcept { m_qualificationUnique = value; }
    // -1 when the property has no index (derived).
    int32_t getFeatureIndex() const noexcept { return m_featureIndex; }
    void setFeatureIndex(int32_t index) noexcept { m_featureIndex = index; }
    // A restricted property may not reference elements of another model (default: not restricted).
    bool isCrossModelRestricted() const noexcept { return m_crossModelRestricted; }
    void setIsCrossModelRestricted(bool value) noexcept { m_crossModelRestricted = value; }

    void basicDisassociateAll() override;

private:
    ValueFlags m_kind = ValueFlags::SINGLE;
    bool m_containment = false;
    bool m_derived = false;
    bool m_hidden = false;
    bool m_unique = false;
    bool m_transient = false;
    bool m_defaultSet = false;
    bool m_qualificationUnique = false;
    bool m_crossModelRestricted = false;
    boost::optional<std::u16string> m_default;
    Class::Impl* m_owner = nullptr;
    // Not counted: the metapackages keep both ends alive.
    Property::Impl* m_opposite = nullptr;
    Property m_qualifiedBy;
    int32_t m_featureIndex = -1;
    friend struct qm::zero::internal::ElementAccess;
    qm::zero::internal::PropertyNumber m_number{this};
};

class Operation::Impl : public TypedElement::Impl {
public:
    Impl(Model const& model, boost::uuids::uuid const& uuid);
    ~Impl() override;
    meta::Class getMetaClass() const override;

    bool isAbstract() const noexcept { return m_abstract; }
    void setIsAbstract(bool v) noexcept { m_abstract = v; }
    bool isStatic() const noexcept { return m_static; }
    void setIsStatic(bool v) noexcept { m_static = v; }
    bool isPublic() const noexcept { return m_public; }
    void setIsPublic(bool v) noexcept { m_public = v; }
    bool isEvent() const noexcept { return m_event; }
    void setIsEvent(bool v) noexcept { m_event = v; }

    Class getOwningType() const;
    void setOwningType(Class const& owner);
    std::vector<Argument> const& getArguments() const noexcept { return m_arguments; }

    // Takes ownership; replaces (and deletes) an earlier invoker.
    void setInvoker(AbstractMethodInvoker* invoker);
    AbstractMethodInvoker* getInvoker() const noexcept { return m_invoker.get(); }

    void doDestroy(bool first, bool second) override;
    void basicDisassociateAll() override;

private:
    friend class Argument::Impl;
    bool m_abstract = false;
    bool m_static = false;
    bool m_public = true;
    bool m_event = false;
    Class::Impl* m_owner = nullptr;
    std::vector<Argument> m_arguments;
    std::unique_ptr<AbstractMethodInvoker> m_invoker;
};

class Argument::Impl : public TypedElement::Impl {
public:
    using TypedElement::Impl::Impl;
    ~Impl() override;
    meta::Class getMetaClass() const override;

    bool isInput() const noexcept { return m_input; }
    void setIsInput(bool v) noexcept { m_input = v; }
    Operation getOperation() const;
    // Appends the argument to the operation's arguments.
    void setOperation(Operation const& operation);

private:
    bool m_input = true;
    Operation::Impl* m_operation = nullptr;
};

// --- inline members of the handles ---
#define QM0_META_HANDLE_INLINES(NAME)                                                                                  \
    inline NAME::NAME(NAME::Impl* impl) noexcept                                                                       \
    {                                                                                                                  \
        m_ptr = impl;                                                                                                  \
        if (m_ptr) {                                                                                                   \
            m_ptr->addRef();                                                                                           \
        }                                                                                                              \
    }                                                                                                                  \
    inline NAME::Impl* NAME::getImpl() const noexcept { return static_cast<NAME::Impl*>(m_ptr); }

QM0_META_HANDLE_INLINES(MetaObject)
QM0_META_HANDLE_INLINES(Type)
QM0_META_HANDLE_INLINES(Class)
QM0_META_HANDLE_INLINES(PrimitiveType)
QM0_META_HANDLE_INLINES(Enum)
QM0_META_HANDLE_INLINES(EnumLiteral)
QM0_META_HANDLE_INLINES(Package)
QM0_META_HANDLE_INLINES(TypedElement)
QM0_META_HANDLE_INLINES(Property)
QM0_META_HANDLE_INLINES(Operation)
QM0_META_HANDLE_INLINES(Argument)
#undef QM0_META_HANDLE_INLINES

inline Class::Class(Type const& t) noexcept
    : Class(dynamic_cast<Class::Impl*>(static_cast<ModelElement::Impl*>(t.getImpl())))
{
}
inline Class::Class(ModelElement const& e) noexcept : Class(dynamic_cast<Class::Impl*>(e.getImpl())) {}
inline PrimitiveType::PrimitiveType(Type const& t) noexcept
    : PrimitiveType(dynamic_cast<PrimitiveType::Impl*>(static_cast<ModelElement::Impl*>(t.getImpl())))
{
}
inline Enum::Enum(Type const& t) noexcept
    : Enum(dynamic_cast<Enum::Impl*>(static_cast<ModelElement::Impl*>(t.getImpl())))
{
}
inline Package::Package(ModelElement const& e) noexcept : Package(dynamic_cast<Package::Impl*>(e.getImpl())) {}

} // namespace qm::zero::meta

namespace qm::zero::internal {
// True for an enumeration type.
bool isEnumType(meta::Type const& type);
} // namespace qm::zero::internal

#endif

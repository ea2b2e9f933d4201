#pragma once
// The counted handles of the framework: elements, models and meta objects. Their
// implementations are declared here and defined in ModelElement.hpp, Model.hpp and
// meta/Meta.hpp; include one of those (or qm/zero/QM0.hpp), never this header alone.
#include "qm/zero/Enums.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <string>

namespace qm::zero {

namespace meta {
class Class;
class Property;
class Operation;
} // namespace meta

class Value;
class AbstractOwnedCollection;
class ReferenceCollection;

namespace query {
class AbstractQuery;
enum class SearchClassMatchMode : int32_t;
} // namespace query

// Untyped element handle: one counted pointer to an element implementation. Typed handles of the
// generated classes have the same layout (one pointer), so a payload holding any typed handle can
// be read as a ModelElement.
class ModelElement {
public:
    class Impl;
    class Builder;
    class Constrainables;
    // First constructor argument of every collection; only element implementations make them.
    struct CollectionPrivateTag {};

    ModelElement() noexcept = default;
    // Takes one reference on impl (when not null).
    explicit ModelElement(Impl* impl) noexcept;
    ModelElement(ModelElement const& other) noexcept;
    ModelElement(ModelElement&& other) noexcept : m_impl(other.m_impl) { other.m_impl = nullptr; }
    ModelElement& operator=(ModelElement const& other) noexcept;
    ModelElement& operator=(ModelElement&& other) noexcept;
    ~ModelElement();

    // An implementation is present and alive.
    explicit operator bool() const noexcept;
    Impl* getImpl() const noexcept { return m_impl; }
    Impl* operator->() const noexcept { return m_impl; }
    Impl& operator*() const noexcept { return *m_impl; }

    // One more reference on the implementation (none for an empty handle).
    void addRef() const noexcept;
    // Releases one reference; the handle keeps its pointer, the caller drops it afterwards.
    void removeRef() const noexcept;

    // The framework's root metaclass.
    static meta::Class const& metaClass();

    friend bool operator==(ModelElement const& a, ModelElement const& b) noexcept { return a.m_impl == b.m_impl; }
    friend bool operator!=(ModelElement const& a, ModelElement const& b) noexcept { return a.m_impl != b.m_impl; }

protected:
    Impl* m_impl = nullptr;
};

// Counted handle of a model. The last handle closes a model that is still alive.
class Model {
public:
    class Impl;
    class Freezer;
    class Thawer;

    Model() noexcept = default;
    explicit Model(Impl* impl) noexcept;
    Model(Model const& other) noexcept;
    Model(Model&& other) noexcept : m_impl(other.m_impl) { other.m_impl = nullptr; }
    Model& operator=(Model const& other) noexcept;
    Model& operator=(Model&& other) noexcept;
    ~Model();

    // Present and alive (not closed).
    explicit operator bool() const noexcept;
    Impl* getImpl() const noexcept { return m_impl; }
    Impl* operator->() const noexcept { return m_impl; }

    static meta::Class const& metaClass();
    // A new, empty, alive model; a nil UUID gets a fresh one.
    static Model create(std::u16string name = {}, boost::uuids::uuid const& uuid = boost::uuids::uuid());

    friend bool operator==(Model const& a, Model const& b) noexcept { return a.m_impl == b.m_impl; }
    friend bool operator!=(Model const& a, Model const& b) noexcept { return a.m_impl != b.m_impl; }

private:
    Impl* m_impl = nullptr;
};

namespace meta {

// Counted handle of a meta object. Meta objects are elements of the registry's model; handles
// compare by identity.
class MetaHandleBase {
public:
    constexpr MetaHandleBase() noexcept = default;
    explicit MetaHandleBase(ModelElement::Impl* impl) noexcept;
    MetaHandleBase(MetaHandleBase const& other) noexcept;
    MetaHandleBase(MetaHandleBase&& other) noexcept : m_ptr(other.m_ptr) { other.m_ptr = nullptr; }
    MetaHandleBase& operator=(MetaHandleBase const& other) noexcept;
    MetaHandleBase& operator=(MetaHandleBase&& other) noexcept;
    ~MetaHandleBase();

    // Holds a meta object that is alive.
    explicit operator bool() const noexcept;
    void addRef() const noexcept;
    void removeRef() const noexcept;
    ModelElement::Impl* getElementImpl() const noexcept { return m_ptr; }
    ModelElement toElement() const noexcept { return ModelElement(m_ptr); }

    friend bool operator==(MetaHandleBase const& a, MetaHandleBase const& b) noexcept { return a.m_ptr == b.m_ptr; }
    friend bool operator!=(MetaHandleBase const& a, MetaHandleBase const& b) noexcept { return a.m_ptr != b.m_ptr; }

protected:
    ModelElement::Impl* m_ptr = nullptr;
};

#define QM0_META_HANDLE(NAME, BASE)                                                                                    \
public:                                                                                                                \
    class Impl;                                                                                                        \
    constexpr NAME() noexcept = default;                                                                               \
    explicit NAME(Impl* impl) noexcept;                                                                                \
    Impl* getImpl() const noexcept;                                                                                    \
    Impl* operator->() const noexcept { return getImpl(); }                                                            \
    Impl& operator*() const noexcept { return *getImpl(); }

// A named meta object (every meta object is one).
class MetaObject : public MetaHandleBase {
    QM0_META_HANDLE(MetaObject, MetaHandleBase)
};

class Type : public MetaObject {
    QM0_META_HANDLE(Type, MetaObject)
};

class Class : public Type {
    QM0_META_HANDLE(Class, Type)
    // Empty when t is not a class.
    explicit Class(Type const& t) noexcept;
    explicit Class(ModelElement const& e) noexcept;
    // The metaclass of classes.
    static Class const& metaClass();
};

class PrimitiveType : public Type {
    QM0_META_HANDLE(PrimitiveType, Type)
    explicit PrimitiveType(Type const& t) noexcept;
    static PrimitiveType create(Model const& model, boost::uuids::uuid const& uuid);
    static Class const& metaClass();
};

class Enum : public Type {
    QM0_META_HANDLE(Enum, Type)
    explicit Enum(Type const& t) noexcept;
    static Class const& metaClass();
};

class EnumLiteral : public MetaObject {
    QM0_META_HANDLE(EnumLiteral, MetaObject)
    static Class const& metaClass();
};

class Package : public MetaObject {
    QM0_META_HANDLE(Package, MetaObject)
    explicit Package(ModelElement const& e) noexcept;
    static Package create(Model const& model, boost::uuids::uuid const& uuid);
    static Class const& metaClass();
};

class TypedElement : public MetaObject {
    QM0_META_HANDLE(TypedElement, MetaObject)
};

class Property : public TypedElement {
    QM0_META_HANDLE(Property, TypedElement)
    static Class const& metaClass();
};

class Operation : public TypedElement {
    QM0_META_HANDLE(Operation, TypedElement)
    static Class const& metaClass();
};

class Argument : public TypedElement {
    QM0_META_HANDLE(Argument, TypedElement)
    static Class const& metaClass();
};

#undef QM0_META_HANDLE

} // namespace meta
} // namespace qm::zero

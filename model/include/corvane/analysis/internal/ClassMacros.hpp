#pragma once

// The members every generated class declares and defines the same way, written once. A class
// that needs one of them otherwise writes that one by hand.

// In the header: X::Builder, the top level of X's builder chain. Its members are defined in X's
// source (CORVANE_BUILDER_DEFINITIONS), where X's table is complete: the builder's virtual members
// loop over it.
#define CORVANE_BUILDER_CLASS(X)                                                                       \
    class X::Builder : public X::Impl::BuilderBase<X::Builder> {                                       \
    public:                                                                                            \
        explicit Builder(::qm::zero::Model const& model);                                              \
        Builder();                                                                                     \
        ~Builder() override;                                                                           \
        ::qm::zero::meta::Class getMetaClass() const override;                                         \
    }

// In the source: the element's two constructors (a new element, an element from its builder
// level) and its destructor.
#define CORVANE_ELEMENT_CONSTRUCTORS(X)                                                                \
    X::Impl::Impl(::qm::zero::Model const& model, ::boost::uuids::uuid const& uuid) : ElementBase(model, uuid) { \
        constructFields();                                                                             \
    }                                                                                                  \
    X::Impl::Impl(BuilderImpl& level, ::boost::uuids::uuid const& uuid) : ElementBase(level.previous(), uuid) {  \
        constructFields(level);                                                                        \
    }                                                                                                  \
    X::Impl::~Impl() { markDeleting(); }

// In the source: the builder level's doSetOrAdd, and X::Builder's members.
#define CORVANE_BUILDER_DEFINITIONS(X)                                                                 \
    X::Impl::BuilderImpl::~BuilderImpl() = default;                                                    \
    long X::Impl::BuilderImpl::doSetOrAdd(::qm::zero::meta::Property const& property,                  \
                                          ::qm::zero::Value const& value) {                            \
        return ::corvane::analysis::internal::pendingSetOrAdd<Impl>(*this, property, value);           \
    }                                                                                                  \
    long X::Impl::BuilderImpl::doSetOrAdd(::qm::zero::meta::Property const& property,                  \
                                          ::corvane::analysis::internal::SubBuilder& builder) {        \
        return ::corvane::analysis::internal::pendingSetOrAdd<Impl>(*this, property, builder);         \
    }                                                                                                  \
    X::Builder::Builder(::qm::zero::Model const& model) : Impl::BuilderBase<Builder>(model, Impl::FEATURE_COUNT) {} \
    X::Builder::Builder() : Impl::BuilderBase<Builder>(Impl::FEATURE_COUNT) {}                         \
    X::Builder::~Builder() = default;                                                                  \
    ::qm::zero::meta::Class X::Builder::getMetaClass() const { return X::metaClass(); }

// The layer's templates for X, instantiated once in X's source and declared extern after X's
// header, at namespace scope; X and Super fully qualified.
#define CORVANE_EXTERN_ELEMENT_TEMPLATES(X, Super)                                                     \
    extern template class ::corvane::analysis::internal::ElementBase<X::Impl, Super::Impl>;            \
    extern template class ::corvane::analysis::internal::StorageBase<X::Impl, Super::Impl::Storage>
#define CORVANE_ELEMENT_TEMPLATES(X, Super)                                                            \
    template class ::corvane::analysis::internal::ElementBase<X::Impl, Super::Impl>;                   \
    template class ::corvane::analysis::internal::StorageBase<X::Impl, Super::Impl::Storage>

// In X::Impl, public: the table's and the undo record's and the builder level's declarations,
// the builder level chain on UpperLevel<B> (the superclass's BuilderBase<B>), and the element's
// constructors and destructor (CORVANE_ELEMENT_CONSTRUCTORS or the class's own).
#define CORVANE_ELEMENT_DECLARATIONS(UpperLevel)                                                       \
    struct Features;                                                                                   \
    class Storage;                                                                                     \
    class BuilderImpl;                                                                                 \
    template <class B>                                                                                 \
    using BuilderBase = ::corvane::analysis::internal::BuilderLevel<B, Impl, UpperLevel>;              \
    Impl(::qm::zero::Model const& model, ::boost::uuids::uuid const& uuid);                            \
    Impl(BuilderImpl& level, ::boost::uuids::uuid const& uuid);                                        \
    ~Impl() override

// In the header: X::BuilderWrapper, the argument of another class's createInto members.
#define CORVANE_BUILDER_WRAPPER_CLASS(X)                                                               \
    class X::BuilderWrapper : public ::corvane::analysis::internal::WrappedBuilder {                   \
    public:                                                                                            \
        using WrappedBuilder::WrappedBuilder;                                                          \
    }

// In the header: X::Constrainables on the superclass's, with the members of X's query list.
#define CORVANE_CONSTRAINABLES_CLASS(X, Base, QUERYABLE)                                               \
    class X::Constrainables : public Base {                                                            \
    public:                                                                                            \
        Constrainables(::qm::zero::query::AbstractQuery& query, ::qm::zero::meta::Class const& metaClass, \
                       ::qm::zero::query::SearchClassMatchMode mode);                                  \
        explicit Constrainables(                                                                       \
            std::pair<::qm::zero::query::AbstractQuery*, ::qm::zero::query::SearchClassMatchMode> const& queryAndMode); \
        QUERYABLE(CORVANE_DECLARE_QUERY_MEMBER, X)                                                     \
    }

// At the head of a concrete class X's handle: its nested classes, its metaclass place and create.
#define CORVANE_HANDLE_DECLARATIONS(X)                                                                 \
    class Impl;                                                                                        \
    class Builder;                                                                                     \
    class Constrainables;                                                                              \
    static constexpr int PLACE = ::corvane::analysis::internal::placeOf(u"" #X);                       \
    using ElementHandle::ElementHandle;                                                                \
    static X create(::qm::zero::Model const& model, ::boost::uuids::uuid const& uuid = {})

// In the source: X::create, a new element announced in its own transaction.
#define CORVANE_CREATE_DEFINITION(X)                                                                   \
    X X::create(::qm::zero::Model const& model, ::boost::uuids::uuid const& uuid) {                    \
        return ::corvane::analysis::internal::createElement<X>(model, uuid);                           \
    }

// In X::Impl: the three accessors of a collection feature F of type C, the collection made on
// first use by the getters; in the source, their bodies on the row.
#define CORVANE_COLLECTION_ACCESSORS(C, F)                                                             \
    C const& get##F() const;                                                                           \
    C& get##F##Mutable();                                                                              \
    bool has##F() const
#define CORVANE_DEFINE_COLLECTION_ACCESSORS(X, C, F, Row)                                              \
    X::Impl::C const& X::Impl::get##F() const {                                                        \
        return ::corvane::analysis::internal::resolvedCollection<X::Impl::Features::Row>(*this);       \
    }                                                                                                  \
    X::Impl::C& X::Impl::get##F##Mutable() {                                                           \
        return ::corvane::analysis::internal::resolvedCollection<X::Impl::Features::Row>(*this);       \
    }                                                                                                  \
    bool X::Impl::has##F() const { return ::corvane::analysis::internal::hasElements<X::Impl::Features::Row>(*this); }

// In X::Impl: the four accessors of a single containment F holding an H; in the source, their
// bodies on the row.
#define CORVANE_CONTAINMENT_ACCESSORS(H, F)                                                            \
    H get##F() const;                                                                                  \
    void basicSet##F(H const& child);                                                                  \
    void set##F(H const& child);                                                                       \
    H createInto##F(H::BuilderWrapper const& wrapper, ::boost::uuids::uuid const& uuid)
#define CORVANE_DEFINE_CONTAINMENT_ACCESSORS(X, H, F, Row)                                             \
    H X::Impl::get##F() const {                                                                        \
        return ::corvane::analysis::internal::resolvedReference<X::Impl::Features::Row>(*this);        \
    }                                                                                                  \
    void X::Impl::basicSet##F(H const& child) {                                                        \
        ::corvane::analysis::internal::basicSet<X::Impl::Features::Row>(*this, child);                 \
    }                                                                                                  \
    void X::Impl::set##F(H const& child) {                                                             \
        ::corvane::analysis::internal::setContainment<X::Impl::Features::Row>(*this, child);           \
    }                                                                                                  \
    H X::Impl::createInto##F(H::BuilderWrapper const& wrapper, ::boost::uuids::uuid const& uuid) {     \
        return ::corvane::analysis::internal::createInto<X::Impl::Features::Row>(*this, wrapper, uuid); \
    }

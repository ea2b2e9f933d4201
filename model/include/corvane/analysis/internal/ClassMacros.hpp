#pragma once

// The members every generated class declares and defines the same way, written once. A class
// that needs one of them otherwise writes that one by hand.

// In the header: X::Builder, the top level of X's builder chain. Its members are defined in X's
// source (CORVANE_HANDLE_DEFINITIONS or CORVANE_TOP_BUILDER_DEFINITIONS), where X's table is
// complete: the builder's virtual members loop over it.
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

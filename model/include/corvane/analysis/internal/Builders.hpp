#pragma once

// The generated builder levels. X::Impl::BuilderImpl holds the pending values the rows name (a
// value per attribute, a handle per reference, a sub-builder per containment, a vector per
// collection) on PendingLevel; X::Impl::BuilderBase<B> is BuilderLevel<B, X::Impl, superclass
// BuilderBase<B>>; X::Builder derives from X::Impl::BuilderBase<X::Builder>. Everything else,
// doSetOrAdd, setOrAdd down the levels, doCreate, the element's construction from its level and
// cascadeCreation, loops over the class's table here.

#include "corvane/analysis/internal/ClassMacros.hpp"
#include "corvane/analysis/internal/CollectionSlots.hpp"
#include "corvane/analysis/internal/ElementBase.hpp"

#include <qm/zero/Builder.hpp>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace corvane::analysis::internal {

using qm::zero::ModelElement;
using SubBuilder = std::unique_ptr<ModelElement::Builder>;

// The root builder of a chain of levels: the framework builder the topmost level links to.
template <class Level>
ModelElement::Builder& rootOf(Level& level) {
    if constexpr (std::is_base_of_v<ModelElement::Builder, Level>) {
        return level;
    } else {
        return level.root();
    }
}

// The link of one builder level to the level above it.
template <class Upper>
class PendingLevel {
public:
    explicit PendingLevel(Upper& previous) noexcept : m_previous(previous) {}
    virtual ~PendingLevel() = default;
    PendingLevel(PendingLevel const&) = delete;
    PendingLevel& operator=(PendingLevel const&) = delete;

    Upper& previous() const noexcept { return m_previous; }
    ModelElement::Builder& root() const noexcept { return rootOf(m_previous); }
    // setOrAdd has given the feature a value.
    bool isPending(unsigned long index) const {
        auto const& bits = root().getPendingBits();
        return index < bits.size() && bits.test(index);
    }

private:
    Upper& m_previous;
};

// Containments pend sub-builders; so does a collection whose pending member is a vector of them.
template <class Row>
constexpr bool pendsBuildersOf() {
    if constexpr (Row::kind == Kind::CONTAINMENT) {
        return true;
    } else if constexpr (Row::kind == Kind::COLLECTION) {
        return std::is_same_v<MemberType<Row::pending>, std::vector<SubBuilder>>;
    } else {
        return false;
    }
}
template <class Row>
inline constexpr bool pendsBuilders = pendsBuildersOf<Row>();

// getF of a level for an attribute or reference: the pending value once setOrAdd gave one, else
// the default.
template <class Row, class Level>
typename Row::Type pendingValue(Level const& level) {
    if (level.isPending(Row::index)) {
        return level.*Row::pending;
    }
    if constexpr (Row::kind == Kind::ATTRIBUTE) {
        return Row::initial();
    } else {
        return typename Row::Type();
    }
}

// getF of a level for a single containment: the pending sub-builder makes the child under the
// running orchestrator; none pending gives an empty handle.
template <class Row, class Level>
typename Row::Type createPendingChild(Level const& level) {
    SubBuilder const& pending = level.*Row::pending;
    if (!pending) {
        return typename Row::Type();
    }
    level.root().getOrchestrator()->addBuilder(pending.get());
    return handleOf<typename Row::Type>(pending->create(boost::uuids::uuid()).getImpl());
}

// doSetOrAdd with a Value: the feature's index when this level takes it, else -1. Containments
// take sub-builders only; a container reference is not the builder's to set.
template <class Self, class Level>
long pendingSetOrAdd(Level& level, meta::Property const& property, qm::zero::Value const& value) {
    long answer = -1;
    onRowOf<TableOf<Self>>(property, [&]<class Row>() {
        if constexpr (Row::kind == Kind::ATTRIBUTE || Row::kind == Kind::REFERENCE) {
            using T = typename Row::Type;
            if constexpr (Row::kind == Kind::ATTRIBUTE) {
                level.*Row::pending = fieldFromValue<T>(value.getValue<ValueTypeOfField<T>>());
            } else {
                level.*Row::pending = value.getValue<T>();
            }
            answer = static_cast<long>(Row::index);
        } else if constexpr (Row::kind == Kind::COLLECTION && !pendsBuilders<Row>) {
            using X = typename Row::Type::ElementType;
            value.checkCompatible<X>();
            (level.*Row::pending).push_back(value.getValue<X>());
            answer = static_cast<long>(Row::index);
        } else if constexpr (Row::kind == Kind::VALUES) {
            // Each call appends one value, so repeated calls build the sequence in call order.
            (level.*Row::pending).push_back(value.getValue<typename MemberType<Row::pending>::value_type>());
            answer = static_cast<long>(Row::index);
        }
    });
    return answer;
}

// The class of the elements a containment row's sub-builders make.
template <class Row, bool = Row::kind == Kind::CONTAINMENT>
struct PendingElement {
    using Type = typename Row::Type;
};
template <class Row>
struct PendingElement<Row, false> {
    using Type = typename Row::Type::ElementType;
};

// doSetOrAdd with a sub-builder: a containment takes one whose class conforms to the feature's;
// anything else is left with the caller.
template <class Self, class Level>
long pendingSetOrAdd(Level& level, meta::Property const& property, SubBuilder& builder) {
    long answer = -1;
    onRowOf<TableOf<Self>>(property, [&]<class Row>() {
        if constexpr (pendsBuilders<Row>) {
            using X = typename PendingElement<Row>::Type;
            if (!builder || !builder->getMetaClass().getImpl()->conformsTo(meta::Type(X::metaClass()))) {
                return;
            }
            if constexpr (Row::kind == Kind::CONTAINMENT) {
                level.*Row::pending = std::move(builder);
            } else {
                (level.*Row::pending).push_back(std::move(builder));
            }
            answer = static_cast<long>(Row::index);
        }
    });
    return answer;
}

// The element's construction from a level: attributes and plain-value sequences take the level's
// values directly.
template <class Self, class Level>
void takeAttributes(Self& self, Level const& level) {
    forEachRow<TableOf<Self>>([&]<class Row>() {
        if constexpr (Row::kind == Kind::ATTRIBUTE) {
            self.*Row::field = pendingValue<Row>(level);
        } else if constexpr (Row::kind == Kind::VALUES) {
            if (level.isPending(Row::index)) {
                auto& sequence = *(self.*Row::field);
                sequence.reserve((level.*Row::pending).size());
                for (auto const& value : level.*Row::pending) {
                    sequence.push_back(value);
                }
            }
        }
    });
}

// Then pending references go through their setters (key checks, far ends and transactions apply)
// and pending reference collections take their elements through their own insertion. This runs
// once the element is whole and counted (ElementBase::linkPending): a clash here would otherwise
// leave far ends pointing at an element its failed constructor had already freed.
template <class Self, class Level>
void linkLevel(Self& self, Level const& level) {
    forEachRow<TableOf<Self>>([&]<class Row>() {
        if constexpr (Row::kind == Kind::REFERENCE) {
            if (level.isPending(Row::index)) {
                setReference<Row>(self, level.*Row::pending);
            }
        }
    });
    forEachRow<TableOf<Self>>([&]<class Row>() {
        if constexpr (Row::kind == Kind::COLLECTION && !pendsBuilders<Row>) {
            if (level.isPending(Row::index)) {
                auto& collection = collectionOf<Row>(self);
                auto const& pending = level.*Row::pending;
                if constexpr (SequenceCollection<typename Row::Type>) {
                    collection.reserve(pending.size());
                }
                for (auto const& element : pending) {
                    addTo(collection, element);
                }
            }
        }
    });
}

// cascadeCreation's own share: pending children are made under the orchestrator and filed, in
// feature order; the class then hands the level above to its superclass.
template <class Self, class Level>
void cascadeLevel(Self& self, Level const& level) {
    forEachRow<TableOf<Self>>([&]<class Row>() {
        if constexpr (Row::kind == Kind::CONTAINMENT) {
            if (level.isPending(Row::index)) {
                setContainment<Row>(self, createPendingChild<Row>(level));
            }
        } else if constexpr (Row::kind == Kind::COLLECTION && pendsBuilders<Row>) {
            if (level.isPending(Row::index)) {
                auto& collection = collectionOf<Row>(self);
                auto* const orchestrator = level.root().getOrchestrator();
                for (SubBuilder const& pending : level.*Row::pending) {
                    orchestrator->addBuilder(pending.get());
                    addTo(collection,
                          handleOf<typename Row::Type::ElementType>(pending->create(boost::uuids::uuid()).getImpl()));
                }
            }
        }
    });
}

// doCreate: under a running orchestrator, the element made for this builder when there is one;
// otherwise a new element, announced and cascaded unless noCascade. Without an orchestrator the
// builder runs its own and commits it; an exception rolls the whole creation back.
template <class Self, class Level>
ModelElement createFromBuilder(ModelElement::Builder& builder, Level& level, bool noCascade, boost::uuids::uuid const& uuid) {
    using H = typename Self::Handle;
    auto make = [&]() {
        H const element(new Self(level, uuid));
        element->linkPending(level);
        if (!noCascade) {
            element->notifyCreated();
            element->cascadeCreation(level);
        }
        return element;
    };
    if (ModelElement::Builder::Orchestrator* const running = builder.getOrchestrator()) {
        ModelElement const made = running->getCreatedElement(&builder);
        if (made) {
            return made;
        }
        return make();
    }
    ModelElement::Builder::Orchestrator orchestrator(builder);
    H const element = make();
    orchestrator.commit();
    return element;
}

template <class Self, class Base>
template <class Level>
void ElementBase<Self, Base>::constructFields(Level const& level) {
    constructFields();
    takeAttributes(self(), level);
}

template <class Self, class Base>
template <class Level>
void ElementBase<Self, Base>::linkPending(Level const& level) {
    if constexpr (requires { Base::linkPending(level.previous()); }) {
        Base::linkPending(level.previous());
    }
    linkLevel(self(), level);
}

template <class Self, class Base>
template <class Level>
void ElementBase<Self, Base>::cascadeCreation(Level& level) {
    cascadeLevel(self(), level);
    if constexpr (requires { Base::cascadeCreation(level.previous()); }) {
        Base::cascadeCreation(level.previous());
    }
}

// X::BuilderWrapper, the argument of the createIntoF members: access to a builder of X that the
// caller owns.
class WrappedBuilder {
public:
    explicit WrappedBuilder(ModelElement::Builder& builder) noexcept : m_builder(&builder) {}
    ModelElement::Builder& getBuilder() const noexcept { return *m_builder; }

private:
    ModelElement::Builder* m_builder;
};

// One BuilderBase level: asks its own level first, then the levels above, then the framework.
template <class B, class Self, class Upper>
class BuilderLevel : public Upper, private Self::BuilderImpl {
    using Level = typename Self::BuilderImpl;

public:
    void setOrAdd(meta::Property const& property, qm::zero::Value const& value) override {
        long const index = Level::doSetOrAdd(property, value);
        if (index < 0) {
            Upper::setOrAdd(property, value);
            return;
        }
        this->getPendingBits().set(static_cast<std::size_t>(index), true);
    }

    void setOrAdd(meta::Property const& property, SubBuilder& builder) override {
        long const index = Level::doSetOrAdd(property, builder);
        if (index < 0) {
            Upper::setOrAdd(property, builder);
            return;
        }
        this->getPendingBits().set(static_cast<std::size_t>(index), true);
    }

    ModelElement doCreate(bool noCascade, boost::uuids::uuid const& uuid) override {
        return createFromBuilder<Self>(*this, level(), noCascade, uuid);
    }

    // Marks the levels of this template, so that a level below tells them from the framework's
    // builder and the sibling libraries' levels.
    using GeneratedLevel = void;

    // This level's pending values.
    Level& level() noexcept { return *this; }
    Level const& level() const noexcept { return *this; }

protected:
    template <class... A>
    explicit BuilderLevel(A&&... args) : Upper(std::forward<A>(args)...), Level(upperLevel(*this)) {}

private:
    // The pending values of the level above, which this level's pending values link to. Static
    // and reached through the base already made: nothing of this level exists yet.
    static auto& upperLevel(Upper& upper) noexcept {
        if constexpr (std::is_same_v<Upper, ModelElement::Builder>) {
            return upper;
        } else if constexpr (requires { typename Upper::GeneratedLevel; }) {
            return upper.level();
        } else if constexpr (requires { Upper::propertyUsageLevel(upper); }) {
            // The sibling property usage's level, protected there.
            return Upper::propertyUsageLevel(upper);
        } else if constexpr (requires { Upper::propertySetOwnerLevel(upper); }) {
            // The sibling levels' own, protected there: the property-set owner's or the named
            // element's.
            return Upper::propertySetOwnerLevel(upper);
        } else {
            // The sibling named-element layer's level.
            return Upper::namedElementLevel(upper);
        }
    }
};

} // namespace corvane::analysis::internal

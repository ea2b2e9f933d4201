#pragma once

// The invoker of a natively implemented operation: the framework's reflective invocation hands it
// the receiver and the arguments as values; it checks them, calls the member of the receiver's
// implementation class and boxes the result. One template serves every operation: the result
// type, the implementation class, constness and argument types are its parameters.

#include <qm/zero/ValueTemplates.hpp>
#include <qm/zero/meta/AbstractMethodInvoker.hpp>
#include <qm/zero/reportException.hpp>

#include <boost/optional.hpp>

#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace qm::zero::meta {

namespace internal {

template <class R, class XImpl, bool isConst, class... Args>
struct MemberOf {
    using type = R (XImpl::*)(Args const&...);
};
template <class R, class XImpl, class... Args>
struct MemberOf<R, XImpl, true, Args...> {
    using type = R (XImpl::*)(Args const&...) const;
};

} // namespace internal

template <class R, class XImpl, bool isConst, class... Args>
class InvokerImpl : public AbstractMethodInvoker {
public:
    using Member = typename internal::MemberOf<R, XImpl, isConst, Args...>::type;
    using Receiver = typename XImpl::Handle;

    InvokerImpl(Operation const& operation, Member member) : m_operation(operation), m_member(member) {}
    ~InvokerImpl() override = default;

    Operation const& getOperation() const noexcept { return m_operation; }

    boost::optional<Value> invoke(ModelElement const& element, std::vector<Value> const& arguments) override {
        if (arguments.size() != sizeof...(Args)) {
            reportException(qm0::messages::InvalidValue());
        }
        // A receiver of another class, or one no longer alive, is refused alike.
        Receiver const receiver(dynamic_cast<XImpl*>(element.getImpl()));
        if (!receiver) {
            reportException(qm0::messages::InvalidValue());
        }
        std::tuple<Args...> unpacked;
        unpackFromLast(unpacked, arguments, std::index_sequence_for<Args...>{});
        XImpl* const self = receiver.getImpl();
        Member const member = m_member;
        auto const call = [self, member](Args const&... values) -> R { return (self->*member)(values...); };
        if constexpr (std::is_void_v<R>) {
            std::apply(call, unpacked);
            return boost::none;
        } else {
            R const result = std::apply(call, unpacked);
            return box(result);
        }
    }

private:
    // Last argument first, so that with two unusable arguments the second is the one reported.
    template <std::size_t... I>
    static void unpackFromLast(std::tuple<Args...>& unpacked, std::vector<Value> const& arguments,
                               std::index_sequence<I...>) {
        constexpr std::size_t count = sizeof...(Args);
        (void)unpacked;
        (void)arguments;
        ((std::get<count - 1 - I>(unpacked) =
              arguments[count - 1 - I].template getValue<std::tuple_element_t<count - 1 - I, std::tuple<Args...>>>()),
         ...);
    }

    template <class T>
    Value box(T const& result) const {
        if constexpr (qm::zero::internal::ElementHandle<T>) {
            // The returned element's own class, so a subclass stays visible; the declared class
            // for no element.
            Type const type = result ? Type(result.getImpl()->getMetaClass()) : Type(T::metaClass());
            Value value = qm::zero::internal::makeSingleValue(type, std::make_unique<T>(result));
            value.template checkCompatible<T>();
            return value;
        } else {
            // Typed as the operation declares its result; a host array travels as its pointer.
            return Value::createPrimitiveValue<T>(m_operation->getType(), result);
        }
    }

    Operation m_operation;
    Member m_member;
};

// The invoker over the element class X's implementation, for a member that may change it, and
// for a const member.
template <class R, class X, class... Args>
using Invoker = InvokerImpl<R, typename X::Impl, false, Args...>;
template <class R, class X, class... Args>
using ConstInvoker = InvokerImpl<R, typename X::Impl, true, Args...>;

} // namespace qm::zero::meta

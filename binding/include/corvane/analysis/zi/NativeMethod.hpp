#pragma once

// The method object of a natively bodied instance method: one template over the implementation's
// member, so a class's record only names the member. The object comes first and is checked before
// anything else; element arguments are unwrapped without a check of their own (an empty one
// reaches the model as an empty handle); texts are read as UTF-16; the result goes back by kind.

#include "corvane/analysis/zi/Invoke.hpp"

#include <zcos/factory/RawScalar.hpp>
#include <zcos/factory/Strings.hpp>
#include <zx/zx.hpp>

#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace corvane::analysis::zi {

namespace detail {

template <auto Member>
struct MemberTraits;

template <class C, class R, class... A, R (C::*M)(A...) const>
struct MemberTraits<M> {
    using Impl = C;
    using Result = R;
    using Arguments = std::tuple<std::decay_t<A>...>;
};

template <class C, class R, class... A, R (C::*M)(A...)>
struct MemberTraits<M> {
    using Impl = C;
    using Result = R;
    using Arguments = std::tuple<std::decay_t<A>...>;
};

template <class T>
T readArgument(zxArray_tag const* input) {
    if constexpr (std::is_same_v<T, std::u16string>)
        return input == nullptr ? std::u16string() : zcos::factory::extractString(input);
    else
        return unwrapHandle<T>(input);
}

template <class R>
zxArray_tag* makeResult(R const& result) {
    if constexpr (std::is_same_v<R, bool> || std::is_same_v<R, int32_t>)
        return zcos::factory::rawScalar(result);
    else if constexpr (std::is_same_v<R, std::u16string>)
        return zxCreateString_UTF16(result.c_str());
    else
        return announceResult(result);
}

} // namespace detail

template <auto Member>
class NativeMethod : public RowMethod {
    using Traits = detail::MemberTraits<Member>;
    using Impl = typename Traits::Impl;
    using Self = typename Impl::Handle;
    using Arguments = typename Traits::Arguments;
    using Result = typename Traits::Result;

public:
    static constexpr auto member = Member;

    using RowMethod::RowMethod;

    void invoke(zcos::COSClient*, int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins) override {
        auto const input = [&](std::size_t i) -> zxArray_tag const* { return inputAt(nin, ins, i); };
        Self const self = unwrapHandle<Self>(input(0));
        // The member may belong to a subclass of the handle's implementation.
        Impl* const impl = self ? dynamic_cast<Impl*>(self.getImpl()) : nullptr;
        if (impl == nullptr)
            raiseInvalidHandle();
        // The handles live until the call returns or unwinds.
        Arguments const arguments = readArguments(input, std::make_index_sequence<std::tuple_size_v<Arguments>>());
        if constexpr (std::is_void_v<Result>) {
            std::apply([impl](auto const&... a) { (impl->*Member)(a...); }, arguments);
            nout = 0;
        } else {
            Result const result = std::apply([impl](auto const&... a) { return (impl->*Member)(a...); }, arguments);
            nout = 1;
            if (outs != nullptr)
                outs[0] = detail::makeResult(result);
        }
    }

private:
    template <class Input, std::size_t... I>
    static Arguments readArguments(Input const& input, std::index_sequence<I...>) {
        // Braced initialisation reads the inputs in order.
        return Arguments{detail::readArgument<std::tuple_element_t<I, Arguments>>(input(I + 1))...};
    }
};

// The factory a method row names.
template <class Method>
zcos::factory::ZcosMethod* makeMethod(char const* name, uint32_t attributes) {
    return allocate<Method>(name, attributes);
}

} // namespace corvane::analysis::zi

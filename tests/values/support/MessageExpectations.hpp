/*
 * Turns the outcome of running an action into a gtest assertion result whose failure text says
 * what came instead. The handler reached decides the result, and the cast check is the general
 * check with its key fixed.
 */
#pragma once

// Reading the key and arguments of a raised message.

#include <functional>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include <plinthos/core/except/IException.hpp>
#include <resource_core/BaseMsgID.hpp>

namespace valuetest {

// Runs `action`; passes when it raises the message `key` whose only argument is `argument`.
inline ::testing::AssertionResult raisesMessage(std::function<void()> const& action, std::string const& key,
                                                std::u16string const& argument) {
    try {
        action();
    } catch (plinthos::core::except::IMsgIDException const& e) {
        auto const& message = e.GetBaseMsgIDObj();
        if (message.getKey() != key)
            return ::testing::AssertionFailure() << "raised " << message.getKey() << " instead of " << key;
        auto const& arguments = message.getArguments();
        // The size is tested first, so element 0 is read only when it exists, and the variant test
        // keeps the std::get below from throwing.
        if (arguments.size() != 1 || !std::holds_alternative<std::u16string>(arguments[0]))
            return ::testing::AssertionFailure() << key << " without one UTF-16 argument";
        if (std::get<std::u16string>(arguments[0]) != argument)
            return ::testing::AssertionFailure() << key << " names another type";
        return ::testing::AssertionSuccess();
    } catch (std::exception const& e) {
        // Other standard exceptions become an ordinary failure; an object that matches neither
        // handler leaves the function.
        return ::testing::AssertionFailure() << "raised " << e.what() << " instead of " << key;
    }
    return ::testing::AssertionFailure() << "nothing raised, expected " << key;
}

inline ::testing::AssertionResult raisesCannotCast(std::function<void()> const& action, std::u16string const& typeName) {
    return raisesMessage(action, "CannotCastIncompatibleTypes", typeName);
}

} // namespace valuetest

#pragma once

// The framework primitive types the definition looks up, the message that reports one missing,
// and the registry state every definition must leave behind, failed or not.

#include "qm/zero/Model.hpp"
#include "qm/zero/meta/MetaRegistry.hpp"
#include "qm/zero/reportException.hpp"
#include "qm0/messages/NoSuchType.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace metamodel_test {

struct MissingType {
    char16_t const* name;
    std::size_t place;
};

inline constexpr MissingType MISSING_TYPES[] = {
    {u"Integer64", 230},
    {u"ZxArray", 231},
    {u"UInteger64", 233},
    {u"UInteger8", 234},
};

using NoSuchTypeException = plinthos::core::except::Exception<qm0::messages::NoSuchType, std::exception, void>;

// The one argument of the message.
inline std::u16string missingTypeName(NoSuchTypeException const& e)
{
    auto const& message = e.GetBaseMsgIDObj();
    EXPECT_EQ(message.getKey(), "NoSuchType");
    EXPECT_EQ(message.getCatalog(), "qm0:messages");
    auto const& arguments = message.getArguments();
    if (arguments.size() != 1 || arguments[0].index() != 2) {
        ADD_FAILURE() << "NoSuchType does not carry one UTF-16 text";
        return {};
    }
    return std::get<2>(arguments[0]);
}

// The registry's lock is free for another thread and its model frozen again.
inline void expectRegistryLockFreeAndFrozen()
{
    qm::zero::meta::MetaRegistry* registry = qm::zero::meta::MetaRegistry::getInstance();
    bool lockedElsewhere = false;
    std::thread other([&] {
        lockedElsewhere = registry->getMutex().try_lock();
        if (lockedElsewhere) {
            registry->getMutex().unlock();
        }
    });
    other.join();
    EXPECT_TRUE(lockedElsewhere) << "the registry's lock is still held";
    EXPECT_TRUE(registry->getFreezer().isFrozen()) << "the registry's model is still thawed";
}

} // namespace metamodel_test

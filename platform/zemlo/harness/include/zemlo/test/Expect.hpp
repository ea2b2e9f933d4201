#pragma once

// gtest shorthand: the statement raises the host error of the identifier.

#include "zemlo/test/Host.hpp"

#include <gtest/gtest.h>

#define EXPECT_HOST_ERROR(statement, id) EXPECT_EQ(::zemlo::test::errorId([&] { statement; }), (id))
#define ASSERT_HOST_ERROR(statement, id) ASSERT_EQ(::zemlo::test::errorId([&] { statement; }), (id))

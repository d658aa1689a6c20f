/*
 * Compares the addresses from two accessor calls, so both must return one director.
 */
#include <gtest/gtest.h>

#include "engine/Engine.hpp"

TEST(EngineSmoke, DirectorExists) { EXPECT_EQ(&engine::Director::instance(), &engine::Director::instance()); }

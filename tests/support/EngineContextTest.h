#pragma once

#include "engine/player/EngineContext.h"

#include <gtest/gtest.h>

namespace TestSupport {

/// A test fixture with an engine context of its own, made before the test and gone after it: the
/// clock starts at zero and no routine, task, post, sound or body of another test reaches it.
/// For tests that run engine code without a player (a player makes its own context); a suite
/// with members of its own derives from it, so the context is made before them and goes after.
class EngineContextTest : public ::testing::Test {
protected:
    Engine::EngineContext context;
};

} // namespace TestSupport

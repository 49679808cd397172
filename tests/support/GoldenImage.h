#pragma once

#include <string>

#include <gtest/gtest.h>

namespace Engine {
class Texture2D;
}

namespace TestSupport {

/// Whether `picture` matches the committed picture tests/fixtures/golden/<name>.png, every
/// channel of every pixel within `tolerance`. On a mismatch (or a missing golden) the failure
/// names the pixels that differ and the paths of the picture drawn and of a difference picture
/// (red where a channel differs), written to golden-diff/ in the working folder. With the
/// environment variable QUEL_UPDATE_GOLDEN=1 the golden is written instead and the check passes.
::testing::AssertionResult MatchesGolden(const std::string& name, const Engine::Texture2D& picture,
                                         int tolerance = 2);

} // namespace TestSupport

/*
 * Checks that backend tasks finish on the player's frames, and what they leave behind when they
 * succeed, fail or lose their owner. Each test starts a task, steps the player by hand so the task
 * can go on, then looks at the task and the service. Failures are chosen through public fields
 * before the call, and come back as an exception when the task's result is read.
 */
#include "engine/services/BackendServices.h"

#include "engine/async/Task.h"
#include "engine/player/Player.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

class BackendServicesTest : public ::testing::Test {
protected:
    TestSupport::TempFolder temp;
    Player player;
    // Held by pointer so that a test can destroy the services while tasks wait. The folder is
    // declared first, as its path is needed here.
    std::unique_ptr<BackendServices> services = std::make_unique<BackendServices>(temp.Path());
};

TEST_F(BackendServicesTest, InitialisingTakesAFrameAndThenAnswersAtOnce) {
    EXPECT_EQ(services->State(), BackendState::Uninitialized);
    Task<> first = services->Initialize();
    Task<> second = services->Initialize(); // asked again meanwhile: the same outcome
    EXPECT_EQ(services->State(), BackendState::Initializing);
    EXPECT_FALSE(first.IsCompleted());
    player.Step();
    player.Step();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_FALSE(first.IsFaulted());
    EXPECT_FALSE(second.IsFaulted());
    EXPECT_EQ(services->State(), BackendState::Initialized);
    // Once initialised, a further call is complete on return, with no frame in between.
    EXPECT_TRUE(services->Initialize().IsCompleted());
}

TEST_F(BackendServicesTest, AFailedInitialisationFaultsWithItsKindAndMessage) {
    services->FailInitialize = true;
    services->FailureMessage = "no route to host";
    Task<> task = services->Initialize();
    player.Step();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_EQ(services->State(), BackendState::Failed);
    try {
        task.Result();
        // Without this line a result that did not throw would let the test pass.
        FAIL() << "the result should throw";
    } catch (const BackendError& error) {
        EXPECT_EQ(error.GetKind(), BackendError::Kind::Initialization);
        EXPECT_STREQ(error.what(), "no route to host");
    }
}

TEST_F(BackendServicesTest, ASignInGivesTheKeptPlayerIdOrFaultsWithTheKindAskedFor) {
    Task<std::string> signIn = services->SignInAnonymouslyAsync();
    player.Step();
    ASSERT_TRUE(signIn.IsCompleted());
    ASSERT_FALSE(signIn.IsFaulted());
    EXPECT_EQ(signIn.Result().size(), 32u);
    EXPECT_TRUE(services->IsSignedIn());
    // A second instance on the same folder has no player id until it signs in itself, even though
    // one was kept there.
    EXPECT_EQ(BackendServices(temp.Path()).PlayerId(), "") << "not signed in until asked";

    for (auto kind : {BackendError::Kind::Authentication, BackendError::Kind::Request}) {
        // Shares the folder of the successful sign-in, so a kept id must not turn a refusal into
        // success.
        BackendServices refusing(temp.Path());
        refusing.SignInFailure = kind;
        Task<std::string> refused = refusing.SignInAnonymouslyAsync();
        player.Step();
        ASSERT_TRUE(refused.IsFaulted());
        try {
            refused.Result();
        } catch (const BackendError& error) {
            EXPECT_EQ(error.GetKind(), kind);
        }
        EXPECT_FALSE(refusing.IsSignedIn());
    }
}

TEST_F(BackendServicesTest, ServicesThatGoWhileATaskWaitsAreNotTouched) {
    Task<> initialising = services->Initialize();
    Task<std::string> signingIn = services->SignInAnonymouslyAsync();
    // Both tasks are still waiting here. The next frame resumes them, and they must end as faulted
    // instead of using the destroyed services.
    services.reset();
    player.Step();
    EXPECT_TRUE(initialising.IsFaulted());
    EXPECT_TRUE(signingIn.IsFaulted());
}

} // namespace
} // namespace Engine

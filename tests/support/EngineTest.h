#pragma once
#include <gtest/gtest.h>

namespace qtest {

// Base fixture for tests that run engine frames: starts from an empty stage and leaves one.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs `frames` director frames of `dt` seconds each.
    void runFrames(int frames, float dt = 1.0f / 60);
};

}  // namespace qtest

#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/TemporaryDirectory.h"

namespace qtest {

// Base fixture for tests that run engine frames: starts from an empty stage and leaves one, reads
// the built Resources and writes into a fresh writable directory of its own.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs `frames` director frames of `dt` seconds each.
    void runFrames(int frames, float dt = 1.0f / 60);

    std::unique_ptr<testsupport::TemporaryDirectory> writable_;
};

}  // namespace qtest

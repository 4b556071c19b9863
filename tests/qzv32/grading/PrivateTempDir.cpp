// Each process of the grading tests keeps the program's temporary files
// (the result picture, the dialog page, the grading plan) in a folder of
// its own: the shards of this test program run side by side, and in one
// shared temporary folder one shard deleted the picture another was
// reading.
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class PrivateTempDir : public ::testing::Environment {
public:
    void SetUp() override { ::setenv("TMPDIR", mDir.path().c_str(), 1); }
    void TearDown() override { ::unsetenv("TMPDIR"); }

private:
    zlxtest::ScratchDir mDir;
};

// Google Test owns the environments it is given.
[[maybe_unused]] const ::testing::Environment* const kPrivateTempDir =
    ::testing::AddGlobalTestEnvironment(new PrivateTempDir);

} // namespace

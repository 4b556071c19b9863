// Record rewrites that fail on request: pwrite() is replaced for the test
// program, so that one write over bytes a table file already holds fails
// while appends, which grow the file, still work.
#pragma once

#include <cstddef>
#include <string>

namespace zlxtest {

// pwrite() calls of exactly `bytes` bytes (a record, not the header) that
// lie wholly inside a file whose path ends with suffix: the first `skip`
// of them work, the next fails with EIO, and later ones work again.
void FailRewriteOf(const std::string& suffix, size_t bytes, int skip);
// Whether the armed rewrite failure has happened.
bool RewriteFailed();
// Disarms a failure that has not happened yet.
void StopFailingRewrites();

} // namespace zlxtest

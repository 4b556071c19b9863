// Bytes as a file for the readers of stored lists: an anonymous temporary
// file holding them, rewound, closed when the pointer goes.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace zlxtest {

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

inline FilePtr StreamOf(const std::string& Bytes)
{
    FilePtr f(std::tmpfile(), &std::fclose);
    EXPECT_EQ(Bytes.size(), std::fwrite(Bytes.data(), 1, Bytes.size(), f.get()));
    std::rewind(f.get());
    return f;
}

} // namespace zlxtest

// A file-size limit for the length of a scope, so that a write beyond
// `bytes` really fails (EFBIG) even for the super-user. SIGXFSZ is ignored
// meanwhile; both are restored at the end of the scope.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <sys/resource.h>

namespace zlxtest {

class FileSizeLimit {
public:
    explicit FileSizeLimit(uint64_t bytes)
    {
        EXPECT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &mOld));
        mOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = mOld;
        small.rlim_cur = rlim_t(bytes);
        EXPECT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &mOld);
        std::signal(SIGXFSZ, mOldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit mOld {};
    void (*mOldHandler)(int) = SIG_DFL;
};

} // namespace zlxtest

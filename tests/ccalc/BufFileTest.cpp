// Buffered file handles: whole-file loading with progress and cancel, the
// reads served from memory, positioning, and the plain stream of write
// modes.
#include "F77Fixture.h"

#include "calc/CCALC/BufFile.h"
#include "SOURCE/base/StatusHooks.h"
#include "tests/base/ScopedHooks.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using zlxtest::ScratchDir;

// What the status window was told during a load.
struct Progress {
    long max = -1;
    long added = 0;
    std::vector<std::string> lines;
    int cancelAt = -1;                 // the call (from 0) that answers cancel
};

Progress* gProgress = nullptr;

StatusHooks RecordingHooks()
{
    StatusHooks hooks;
    hooks.SetMax = [](long max) { gProgress->max = max; };
    hooks.AddPos = [](long n) { gProgress->added += n; };
    hooks.Progress = [](long, int showCounts, long position, long total, const char* text) {
        gProgress->lines.push_back(std::string(text) + (showCounts ? " (" + std::to_string(position) + "/" +
                                                                          std::to_string(total) + ")"
                                                                    : ""));
        return static_cast<int>(gProgress->lines.size()) - 1 == gProgress->cancelAt ? 1 : 0;
    };
    return hooks;
}

class BufFileTest : public zlxtest::F77Fixture {
protected:
    void SetUp() override
    {
        F77Fixture::SetUp();
        gProgress = &mProgress;
    }
    void TearDown() override
    {
        gProgress = nullptr;
        F77Fixture::TearDown();
    }

    Progress mProgress;
    zlxtest::ScopedStatusHooks mHooks{RecordingHooks()};
};

TEST_F(BufFileTest, LinesOfABufferedFile)
{
    const std::string path = mScratch.write("lines.dxf", "  0\nSECTION\n  2\nlast").string();
    BufFile* h = bf_open(path.c_str(), "r");
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h->data, nullptr);
    EXPECT_EQ(h->size, 20);
    char line[64];
    ASSERT_NE(bf_gets(line, sizeof line, h), nullptr);
    EXPECT_STREQ(line, "  0\n");
    bf_gets(line, sizeof line, h);
    bf_gets(line, sizeof line, h);
    EXPECT_EQ(bf_tell(h), 16);
    // A last line without a newline is returned as it is, then none.
    ASSERT_NE(bf_gets(line, sizeof line, h), nullptr);
    EXPECT_STREQ(line, "last");
    EXPECT_EQ(bf_gets(line, sizeof line, h), nullptr);
    // A short buffer splits a line.
    bf_rewind(h);
    ASSERT_NE(bf_gets(line, 3, h), nullptr);
    EXPECT_STREQ(line, "  ");
    int64_t pos = 0;
    EXPECT_EQ(bf_getpos(h, &pos), 0);
    EXPECT_EQ(pos, 2);
    bf_gets(line, sizeof line, h);
    EXPECT_STREQ(line, "0\n");
    EXPECT_EQ(bf_setpos(h, &pos), 0);
    bf_gets(line, sizeof line, h);
    EXPECT_STREQ(line, "0\n");
    EXPECT_EQ(bf_close(h), 0);

    // The progress named the file with its kilobytes.
    EXPECT_EQ(mProgress.max, 0);
    ASSERT_EQ(mProgress.lines.size(), 1u);
    EXPECT_EQ(mProgress.lines[0], "Lese " + path + " (0/0)");
    EXPECT_EQ(mProgress.added, 20);
}

TEST_F(BufFileTest, BlocksAndPositions)
{
    const std::string path = mScratch.write("ten.bin", "0123456789").string();
    BufFile* h = bf_open(path.c_str(), "rb");
    ASSERT_NE(h, nullptr);
    char buf[32] = {};
    // 22-byte items from 10 bytes: the bytes are copied, no item is complete.
    EXPECT_EQ(bf_read(buf, 22, 1, h), 0u);
    EXPECT_EQ(std::string(buf, 10), "0123456789");
    bf_rewind(h);
    std::memset(buf, 0, sizeof buf);
    EXPECT_EQ(bf_read(buf, 1, 22, h), 10u);
    EXPECT_EQ(bf_read(buf, 1, 1, h), 0u);
    bf_rewind(h);
    EXPECT_EQ(bf_read(buf, 4, 3, h), 2u);
    EXPECT_EQ(std::string(buf, 10), "0123456789");

    EXPECT_EQ(bf_seek(h, -3, SEEK_END), 0);
    EXPECT_EQ(bf_read(buf, 1, 8, h), 3u);
    EXPECT_EQ(std::string(buf, 3), "789");
    EXPECT_EQ(bf_seek(h, 2, SEEK_SET), 0);
    EXPECT_EQ(bf_seek(h, 3, SEEK_CUR), 0);
    EXPECT_EQ(bf_tell(h), 5);
    // Beyond the end nothing is read; before the start is refused.
    EXPECT_EQ(bf_seek(h, 100, SEEK_SET), 0);
    EXPECT_EQ(bf_read(buf, 1, 4, h), 0u);
    EXPECT_EQ(bf_gets(buf, sizeof buf, h), nullptr);
    EXPECT_EQ(bf_seek(h, -1, SEEK_SET), -1);
    EXPECT_EQ(bf_tell(h), 100);
    const int64_t before = -5;
    EXPECT_EQ(bf_setpos(h, &before), -1);
    bf_close(h);

    // An empty file is buffered with size 0 and has no line.
    const std::string empty = mScratch.write("empty.bin", "").string();
    h = bf_open(empty.c_str(), "rb");
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h->data, nullptr);
    EXPECT_EQ(h->size, 0);
    EXPECT_EQ(bf_gets(buf, sizeof buf, h), nullptr);
    bf_close(h);
}

TEST_F(BufFileTest, LargeFileLoadsInChunksAndCancelStopsIt)
{
    std::string content;
    for (int i = 0; content.size() < 200000; ++i)
        content += "line " + std::to_string(i) + "\n";
    const std::string path = mScratch.write("big.dxf", content).string();
    BufFile* h = bf_open(path.c_str(), "r");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->size, static_cast<int64_t>(content.size()));
    const long kb = static_cast<long>(content.size() / 1024);
    EXPECT_EQ(mProgress.max, 3 * kb);
    ASSERT_EQ(mProgress.lines.size(), 4u);
    EXPECT_EQ(mProgress.lines[0], "Lese " + path + " (64/" + std::to_string(kb) + ")");
    EXPECT_EQ(mProgress.lines[3], "Lese " + path + " (" + std::to_string(kb) + "/" + std::to_string(kb) + ")");
    std::string back;
    char line[64];
    while (bf_gets(line, sizeof line, h))
        back += line;
    EXPECT_EQ(back, content);
    bf_close(h);

    mProgress = Progress{};
    mProgress.cancelAt = 1;
    EXPECT_EQ(bf_open(path.c_str(), "r"), nullptr);
    EXPECT_EQ(mProgress.lines.size(), 2u);
}

TEST_F(BufFileTest, WriteModesMissingFilesAndMissingHandles)
{
    const std::string path = (mScratch.path() / "OUT.dxf").string();
    BufFile* h = bf_open(path.c_str(), "w");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->data, nullptr);
    EXPECT_EQ(bf_printf(h, "%3d\n%s\n", 0, "SECTION"), 12);
    EXPECT_EQ(bf_write("EOF\n", 4, 1, h), 1u);
    EXPECT_GT(bf_fileno(h), 2);
    EXPECT_EQ(bf_close(h), 0);
    EXPECT_EQ(ScratchDir::read(path), "  0\nSECTION\nEOF\n");
    EXPECT_TRUE(mProgress.lines.empty());

    // A file is found whatever the case of its name.
    h = bf_open((mScratch.path() / "out.DXF").c_str(), "r");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->size, 16);
    bf_close(h);

    EXPECT_EQ(bf_open((mScratch.path() / "missing.dxf").c_str(), "r"), nullptr);
    // A directory is no file to load: its stream stays unbuffered.
    h = bf_open(mScratch.path().c_str(), "r");
    if (h) {
        EXPECT_EQ(h->data, nullptr);
        bf_close(h);
    }

    char buf[8];
    int64_t pos = 0;
    EXPECT_EQ(bf_close(nullptr), 1);
    EXPECT_EQ(bf_gets(buf, sizeof buf, nullptr), nullptr);
    EXPECT_EQ(bf_read(buf, 1, 1, nullptr), 0u);
    EXPECT_EQ(bf_tell(nullptr), -1);
    EXPECT_EQ(bf_getpos(nullptr, &pos), 1);
    EXPECT_EQ(bf_setpos(nullptr, &pos), 1);
    bf_rewind(nullptr);
    EXPECT_EQ(bf_printf(nullptr, "x"), 0);
    EXPECT_EQ(bf_write(buf, 1, 1, nullptr), 0u);
    EXPECT_EQ(bf_fileno(nullptr), 0);
}

} // namespace

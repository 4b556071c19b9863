// A dBASE table as its bytes lie on disk, read without the program's table
// code: the header's record count, the records it counts and what follows
// them, so that a test sees what another reader of the file would see.
#pragma once

#include "tests/support/ScratchDir.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zlxtest {

struct DbfOnDisk {
    uint32_t headerCount = 0;
    // The records the header counts, each with its deletion flag first.
    std::vector<std::string> records;
    // What stands behind the counted records: "" (end of file), "EOF"
    // (the end mark 0x1A) or "record" (the bytes of a further record).
    std::string behind;

    static DbfOnDisk Read(const std::filesystem::path& path)
    {
        const std::string bytes = ScratchDir::read(path);
        DbfOnDisk t;
        if (bytes.size() < 12)
            return t;
        const auto u8 = [&](size_t at) { return uint32_t(uint8_t(bytes[at])); };
        t.headerCount = u8(4) | u8(5) << 8 | u8(6) << 16 | u8(7) << 24;
        const size_t hdr = u8(8) | u8(9) << 8;
        const size_t rec = u8(10) | u8(11) << 8;
        size_t at = hdr;
        for (uint32_t i = 0; i < t.headerCount && rec && at + rec <= bytes.size(); ++i, at += rec)
            t.records.push_back(bytes.substr(at, rec));
        if (at < bytes.size())
            t.behind = bytes[at] == '\x1a' ? "EOF" : "record";
        return t;
    }
    int Deleted() const
    {
        int n = 0;
        for (const std::string& r : records)
            n += r[0] == '*' ? 1 : 0;
        return n;
    }
};

} // namespace zlxtest

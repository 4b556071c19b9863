// Processor topology from the cpu directories of sysfs: every online
// processor has topology/physical_package_id and topology/core_id; the
// caches of processor 0 are cache/index*/{level,size,coherency_line_size}.
#include "platform/os/ProcessorTopology.h"

#include <cctype>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <utility>

namespace os {
namespace {

namespace fs = std::filesystem;

// The first word of a one-line sysfs file; empty when it cannot be read.
std::string ReadWord(const fs::path& file)
{
    std::ifstream in(file);
    std::string word;
    in >> word;
    return word;
}

bool ReadNumber(const fs::path& file, long long& value)
{
    const std::string word = ReadWord(file);
    if (word.empty())
        return false;
    try {
        size_t used = 0;
        value = std::stoll(word, &used);
        return used == word.size();
    } catch (const std::exception&) {
        return false;
    }
}

// "32K", "1024K", "8M" or a plain number of bytes.
uint64_t ReadSize(const fs::path& file)
{
    const std::string word = ReadWord(file);
    uint64_t value = 0;
    size_t i = 0;
    for (; i < word.size() && std::isdigit(static_cast<unsigned char>(word[i])); ++i)
        value = value * 10 + uint64_t(word[i] - '0');
    if (i < word.size()) {
        switch (std::toupper(static_cast<unsigned char>(word[i]))) {
        case 'K':
            return value << 10;
        case 'M':
            return value << 20;
        case 'G':
            return value << 30;
        default:
            break;
        }
    }
    return value;
}

// True when `name` is `prefix` followed by digits only.
bool IsNumbered(const std::string& name, const char* prefix)
{
    const std::string p(prefix);
    if (name.size() <= p.size() || name.compare(0, p.size(), p) != 0)
        return false;
    for (size_t i = p.size(); i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

void ReadCaches(const fs::path& cacheDir, ProcessorTopology& t)
{
    std::error_code ec;
    std::set<std::string> indexes; // in index order, as the kernel lists them
    for (const auto& entry : fs::directory_iterator(cacheDir, ec))
        if (IsNumbered(entry.path().filename().string(), "index"))
            indexes.insert(entry.path().filename().string());
    for (const std::string& name : indexes) {
        long long level = 0;
        if (!ReadNumber(cacheDir / name / "level", level) || level < 1 || level > 3)
            continue;
        // A later description of the same level replaces an earlier one.
        t.cacheSize[level] = ReadSize(cacheDir / name / "size");
        long long line = 0;
        t.cacheLine[level] = ReadNumber(cacheDir / name / "coherency_line_size", line) && line > 0 ? uint64_t(line) : 0;
    }
}

} // namespace

bool ReadProcessorTopology(ProcessorTopology& topology, const fs::path& root)
{
    ProcessorTopology t;
    std::set<long long> packages;
    std::set<std::pair<long long, long long>> cores;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        if (!IsNumbered(entry.path().filename().string(), "cpu"))
            continue;
        long long package = 0, core = 0;
        if (!ReadNumber(entry.path() / "topology" / "physical_package_id", package) ||
            !ReadNumber(entry.path() / "topology" / "core_id", core))
            continue; // offline: the kernel gives it no topology
        ++t.logical;
        packages.insert(package);
        cores.insert({package, core});
    }
    if (t.logical == 0)
        return false;
    t.packages = int(packages.size());
    t.cores = int(cores.size());
    for (const auto& entry : fs::directory_iterator(root.parent_path() / "node", ec))
        if (IsNumbered(entry.path().filename().string(), "node"))
            ++t.numaNodes;
    // A kernel without NUMA support lists no nodes: the machine is one.
    if (t.numaNodes == 0)
        t.numaNodes = 1;
    ReadCaches(root / "cpu0" / "cache", t);
    topology = t;
    return true;
}

} // namespace os

// PROJ's cs2cs as the outside check of the coordinate module: a batch of
// coordinate pairs through one cs2cs run.
#pragma once

#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zlxtest {

using CoordPairs = std::vector<std::pair<double, double>>;

// Runs cs2cs with `args` (source +to target) over the pairs; empty when the
// run failed or did not give one pair per input line.
inline CoordPairs Cs2cs(const std::vector<std::string>& args, const CoordPairs& in)
{
    ScratchDir dir;
    const auto input = dir.path() / "points.txt";
    {
        std::ofstream file(input);
        file.precision(17);
        for (const auto& [a, b] : in)
            file << a << ' ' << b << '\n';
    }
    std::vector<std::string> argv{"cs2cs", "-f", "%.10f"};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(input.string());
    std::string out;
    if (RunCapture(argv, out) != 0)
        return {};
    CoordPairs result;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        double a = 0;
        double b = 0;
        if (std::sscanf(line.c_str(), "%lf %lf", &a, &b) != 2)
            return {};
        result.emplace_back(a, b);
    }
    return result.size() == in.size() ? result : CoordPairs{};
}

} // namespace zlxtest

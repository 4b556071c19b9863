// Times EPANET's library solve of one network and writes its node heads:
// the input file is read first (not timed), then EN_openH, EN_initH and
// EN_runH (one steady-state solve with its matrix set-up) are timed
// together. scripts/bench builds it against the EPANET library built from
// the sources in ../shared/oracles.
//
//     epanet_solve <input.inp> <heads.txt>
//
// Prints "library solve: <seconds> s"; heads.txt gets "<node id> <head m>"
// per node. Exit status 1 with EPANET's error code when a call fails.
#include "epanet2_2.h"

#include <chrono>
#include <cstdio>

namespace {

int Fail(const char* what, int code)
{
    std::fprintf(stderr, "epanet_solve: %s failed with EPANET error %d\n", what, code);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: epanet_solve <input.inp> <heads.txt>\n");
        return 2;
    }
    EN_Project ph = nullptr;
    if (int e = EN_createproject(&ph))
        return Fail("EN_createproject", e);
    if (int e = EN_open(ph, argv[1], "/dev/null", ""))
        return Fail("EN_open", e);
    const auto start = std::chrono::steady_clock::now();
    long t = 0;
    int e = EN_openH(ph);
    if (e == 0)
        e = EN_initH(ph, 0);
    if (e == 0)
        e = EN_runH(ph, &t);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (e > 100)
        return Fail("the hydraulic solve", e);
    std::printf("library solve: %.6f s\n", took.count());
    std::FILE* out = std::fopen(argv[2], "w");
    if (!out)
        return Fail("opening the heads file", 0);
    int nodes = 0;
    EN_getcount(ph, EN_NODECOUNT, &nodes);
    char id[EN_MAXID + 1];
    for (int i = 1; i <= nodes; ++i) {
        double head = 0.0;
        EN_getnodeid(ph, i, id);
        EN_getnodevalue(ph, i, EN_HEAD, &head);
        std::fprintf(out, "%s %.6f\n", id, head);
    }
    const bool written = std::fclose(out) == 0;
    EN_closeH(ph);
    EN_close(ph);
    EN_deleteproject(ph);
    return written ? 0 : Fail("writing the heads file", 0);
}

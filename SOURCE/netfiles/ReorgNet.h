// The reorganisation of a network: brings the tables of one network back
// into a consistent state after editing, imports or foreign tools, table by
// table on disk. An open network is closed first; the caller reopens it.
// The run numbers the nodes, resolves the link ends, places objects on
// their links, numbers parallel links, registers ids and client
// references, and removes duplicates, loops and orphans on confirmation;
// its log goes to Reor.log and Reor.err in the temporary directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct ReorOptions;

// Reorganises the open network and opens it again, whatever the run gave;
// gives the result of the reopening.
int ReorgOpenNet();
// Reorganises network netName in dir. With options no question about
// orphans is asked and the free-end and house-id answers come from the
// options. 0 when the run completed; -1 when the user cancelled, a table
// did not open or the network's files failed their check.
int ReorgNet(const char* netName, const std::filesystem::path& dir, const ReorOptions* options);
// The number of record steps a run over the network makes.
int32_t ReorgProgressTotal(const char* netName, const std::filesystem::path& dir);
// The passes for node type knoTyp (1 nodes, 37 house-connection nodes)
// and the types below it. 0, or -1.
int ReorgKnoType(const char* netName, const std::filesystem::path& dir, int knoTyp, const ReorOptions* options);
// The run's summary: a head line and one line per counter that is not 0.
std::string ReorgSummary();
// The class of the run's end message: errors, warnings or information.
int ReorgEndClass();

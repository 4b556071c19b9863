// What the error paths ask of the network files: the name file that tells
// the next start which network was open, and a recovery copy of the open
// network written into a directory of its own, never over the network's
// own files.
#pragma once

// Moves NETNAME.TXT in the temporary directory to NETNAME.OLD and writes
// the path of the open network's main file into NETNAME.TXT; 0, or -1 when it could not be written.
[[nodiscard]] int WriteNetNameFile();

// Writes the open network's tables as a recovery copy into a new directory
// below the temporary directory. 0 when done or when no network is open,
// -1 when the copy could not be written.
[[nodiscard]] int SaveNetworkRecoveryCopy();

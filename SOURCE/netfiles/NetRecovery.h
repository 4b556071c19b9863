// What the error paths ask of the network files: the name file that tells
// the support tools which network was in use, and a recovery copy of the
// open network written into a directory of its own, never over the
// network's own files.
#pragma once

// In the "Temp" subdirectory of the user data directory (made when
// missing): NETNAME.OLD deleted, NETNAME.TXT renamed to NETNAME.OLD, and a
// new NETNAME.TXT holding exactly the open network's directory and name
// joined as a path (no extension, no line end). 0, or -1 after a message
// when it could not be written (or a trace line when no network is open).
[[nodiscard]] int WriteNetNameFile();

// Copies the open network's files as they are on disk into a new directory
// below the temporary directory, without questions, and traces its path.
// 0 when done or when no network is open, -1 on any failure.
[[nodiscard]] int SaveNetworkRecoveryCopy();

// The picture of an open network for netinfo: nodes and pipes drawn on a
// headless kit window fitted to the nodes and saved as PNG.
#pragma once

#include <filesystem>

class CNetzManager;

// Draws the nodes and pipes of netz on a window of width x height pixels
// and writes it to file; the view of the network is put back afterwards.
// 0, or -1 (with a message on stderr) when the network has no node, the
// window cannot be made or the file cannot be written.
int DrawNetworkPicture(CNetzManager& netz, const std::filesystem::path& file, int width, int height);

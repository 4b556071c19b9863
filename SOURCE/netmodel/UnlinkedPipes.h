// After a network is read: the pipes whose table names their end nodes
// only by name, so that they could not be linked to a node.
#pragma once

class CNetzManager;

// Tells the user once how many pipes stayed without a start or end node
// because their records name the node (ANFNAM/ENDNAM) without its number
// (ANFNR/ENDNR), and names the first ones with the node names the records
// give. The records stay as they are. Gives the number of such pipes.
int ReportUnlinkedPipes(CNetzManager& net);

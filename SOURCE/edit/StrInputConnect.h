// What the pipe input mode does for callers outside the mode: a new pipe
// between two given nodes.
#pragma once

class CMoveableObj;
class CStrObj;

// Creates a new pipe from node a to node b as the pipe input mode does
// (connection rules, parallel number, record with the input values); the
// new pipe is then the last pipe object. 0, or -1 when the pipe was
// refused or could not be made (a pipe left without record is taken out
// again).
int StrInputConnectKnos(CMoveableObj* a, CMoveableObj* b);

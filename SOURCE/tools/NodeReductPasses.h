// Node reduction of one link manager: the passes over its nodes until a
// pass changes nothing, the protection of the nodes and links that other
// objects refer to, the choice which of two links at a node survives, and
// the identifier of the surviving pipe written into every absorbed one.
#pragma once

#include <map>
#include <string>

class CCoreGraficObj;
class CKnoObj;
class CKyxObjArr;
class CStrObj;

// The whole node reduction of link manager 2 (pipes) or 38 (house pipes),
// writing into the current log.
void ReduceNodes(int linkMngr);
// Merges A and B at K when their fields and geometry allow it, the link
// that may go into the other. 1 when merged, else 0.
int TryMergeStrs(CKnoObj* k, CStrObj* a, CStrObj* b, CKyxObjArr* links, CKyxObjArr* bends, int subPass);
// Logs that obj is protected by the object referring to it.
void LogProtectedByRef(CCoreGraficObj* obj, CCoreGraficObj* by);
// The last identifier reached from start through the chain. A walk that
// meets an identifier twice stops there (repeated identifiers in the
// data), and *looped is set.
std::string FollowIdChain(const std::map<std::string, std::string>& chain, const std::string& start, bool* looped);

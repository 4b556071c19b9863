// The steps the return-network construction and the condensate-trap
// insertion share: new nodes at free points, unique node names, the
// fields of a return node, the link keys and the copy of one link.
#pragma once

#include "SOURCE/tools/ReturnNet.h"

#include <map>
#include <string>

class CKnoObj;
class CStrKniObj;

// Link keys ("start end parallel", upper case) to record numbers.
using LinkKeyMap = std::map<std::string, int32_t>;

// The switches of a tool that creates objects by itself for its run: no
// element dialog, automatic node names, no grid snapping, bulk updates.
class NewObjScope {
public:
    NewObjScope();
    ~NewObjScope();
    NewObjScope(const NewObjScope&) = delete;
    NewObjScope& operator=(const NewObjScope&) = delete;

private:
    int32_t mNewReqParams;
    int32_t mAutoKNam;
    int mAutoInsert;
    int mBulk;
};

// A node created at the point through the node input mode; null when the
// mode is missing or refused.
CKnoObj* CreateFreeNode(const CWorldPoint& at);
// name made unique among the nodes within width; empty when none fits.
std::string UniqueNodeName(std::string name, int width);
// Names the node, marks it as the return node of K with the schematic
// position, writes and re-reads it; 0 or -1.
int SetReturnNodeFields(CKnoObj* R, const std::string& name, CKnoObj* K, double sx, double sy);
// Gives a link without bends two bends, at its start and its end moved by
// offset, so that it is drawn beside the link it was copied from; 0 or -1.
int AddOffsetBends(CStrKniObj* link, const CWorldPoint& offset);
// The key of link S from its record.
std::string LinkKeyOf(CStrObj* S);
// Copies link S of L into the return network when both its ends are
// supply nodes and its return link does not exist yet: 1 copied, 0
// nothing to do, -1 failed.
int CopyLink(CStrObj* S, CKyxObjArr* L, ConRuNameMap& names, LinkKeyMap& keys, const CWorldPoint& offset);

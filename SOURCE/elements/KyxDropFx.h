// The effects of the drops that the dispatcher allows, one per pair of
// element types. Each gives 1 when done, 0 when its question was cancelled
// or the pair does not hold, -1 when a record could not be written.
#pragma once

class CKniObj;
class CKyxDrawObj;
class CStrObj;
class CWorldPoint;

// 1 when obj's record gives a unique ID name.
int HasIDName(CKyxDrawObj* obj);
// The first heat exchanger that starts or ends at node; null when none.
CStrObj* FirstExchangerAt(CKyxDrawObj* node);

int DropMeterOnHouse(CKyxDrawObj* meter, CKyxDrawObj* house);
int DropMeterOnPipe(CKyxDrawObj* meter, CStrObj* pipe, const CWorldPoint& point);
int DropMeterOnNode(CKyxDrawObj* meter, CKyxDrawObj* node);
int DropHouseOnNode(CKyxDrawObj* house, CKyxDrawObj* node);
int DropTankOnPump(CKyxDrawObj* tank, CKyxDrawObj* pump);
int DropNodeOnNode(CKyxDrawObj* dropped, CKyxDrawObj* target);
int DropDrainOnNode(CKyxDrawObj* area, CKyxDrawObj* node);
// The first client reference of obj := target's ID name, manager index
// and number.
int DropAsClient(CKyxDrawObj* obj, CKyxDrawObj* target, int first);
int DropLabel(CKyxDrawObj* label, CKyxDrawObj* target);
int DropNodeOnHeatGen(CKyxDrawObj* node, CKyxDrawObj* heatGen);
int DropBendOnNode(CKniObj* bend, CKyxDrawObj* node);
int DropOnPipe(CKyxDrawObj* obj, CStrObj* pipe, const CWorldPoint& point);
int DropSupportOnNode(CKyxDrawObj* support, CKyxDrawObj* node);
int DropKksOnPipe(CKyxDrawObj* engine, CKyxDrawObj* pipe);
int DropHouseNode(CKyxDrawObj* houseNode, CKyxDrawObj* target);

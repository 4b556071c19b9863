// The exchange table of the internal side for one element type: it works on
// the element's dBASE table (the loaded network's table object or its own
// over the element file of a named network), widens the file to the
// partner's fields before an import, indexes the existing records by key
// and by identifier so that partner records find them, and decides which
// records an export sends.
#pragma once

#include "SOURCE/imex/ImexDbfTable.h"
#include "SOURCE/tables/CFldRef.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CFldMap;
class CObjectFldListDef;
class CElementDesc;
class CZLIMEXNetWork;

// Texts of the internal element table.
inline constexpr int kTxtMasterCopyFailed = 2488;
inline constexpr int kTxtPartnerLacksFld = 2860;
inline constexpr int kTxtNoKeyFld = 3038;
inline constexpr int kTxtIndexingRecords = 3916;
inline constexpr int kTxtPipeTurned = 2901;
inline constexpr int kTxtNewUniqueId = 3910;
// Open's answers beside 0 and -1.
inline constexpr int kZlOpenNoTable = 1;
inline constexpr int kZlOpenNoMaster = 5;
inline constexpr int kZlOpenFailed = 6;
// The network parameters: one record, never emptied or appended to.
inline constexpr short kNetParamsTyp = 12;
// The measurement points: the values there are at an import become the
// previous measurement.
inline constexpr short kMeasurePointsTyp = 69;

// Texts mapped to record entries; texts that differ only in the case of
// their letters are one key, and the entries of one key keep the order in
// which they were entered.
class AVLPipeIDSearchTree {
public:
    struct Entry {
        int16_t Count = 0; // parallel count, or the element type
        int32_t RecNo = 0;
    };
    void Insert(const std::string& Text, Entry E);
    // The entries of Text in their order; null when it has none.
    const std::vector<Entry>* Find(const std::string& Text) const;
    std::vector<Entry>* Find(const std::string& Text);

private:
    std::unordered_map<std::string, std::vector<Entry>> mEntries;
};

class CZLIMEXTable : public CIMEXDBFTable {
public:
    explicit CZLIMEXTable(short Typ);
    ~CZLIMEXTable() override;

    int Open(int ReadOnly, CIMEXTable* Partner) override;
    int Close() override;
    int AppendRec(int* Pos) override;
    std::string GetSourceName() override;
    int IsRecValid(int* Pos) override;
    int FindRec(int* RecvPos, CIMEXTable* Sender, int* Pos) override;
    unsigned char* TableOptns() override { return nullptr; }
    int RecCountOf() override { return mSendCount; }
    int PrepareTable(CIMEXTable* Partner, int IsReceiver, int Report) override;

    int BuildFldList();
    int SyncFldStructure(CIMEXTable* Partner);
    int RegisterKey(int* Pos, CIMEXTable* Sender, int* SenderPos);
    int RegisterZOLVEXID();
    // The key entry of the sending record's two node names in either
    // order; the found record goes into *RecvPos.
    AVLPipeIDSearchTree::Entry* FindLinkByNodeNames(CIMEXTable* Sender, int* RecvPos, int* SenderPos);

    // The rules after a record was written (import) or sent (export).
    int ReceiverRecDone(int* RecvPos, CIMEXTable* Sender, int* Pos) override;
    int SenderRecDone(int* Pos, CIMEXTable* Receiver, int* RecvPos) override;
    int SetParentRef(short ParentTyp, int ById) override;
    int PostProcessNewRec(int* RecvPos, CIMEXTable* Sender, int* SenderPos);
    // The second and later links between the same two nodes count up in
    // PARALLEL; Pos is a copy of the receiving position. The new count, or 0.
    int CountParallel(int* Pos, CIMEXTable* Sender, int* SenderPos);
    // 1 when node Name lies within the partner's orientation tolerance of
    // (X, Y), the distance in *Gap.
    int NodeWithinTolerance(const char* Name, double X, double Y, double* Gap);
    int RequirePartnerFld(CIMEXTable* Partner, const CFldRef& Ref);

    // Largest widths, by field name, of values that did not fit.
    std::map<std::string, int>& OverflowWidths() { return mOverflowWidths; }
    int RecCountAtOpen() const { return mRecCountAtOpen; }
    int TwoNameKey() const { return mTwoNameKey; }
    const CFldRef& KeyFld() const { return mKeyFld; }
    CFldMap* FldMap() const { return mFldMap.get(); }
    const AVLPipeIDSearchTree* IDList() const { return mIDList.get(); }

private:
    CZLIMEXNetWork* Net() const;
    CElementDesc* Desc() const;
    int OnLoadedNetwork() const;
    int OpenLoaded(int ReadOnly, int Replacing);
    int OpenFile(int ReadOnly, CIMEXTable* Partner, int Replacing);
    std::string ReceivingPath();
    int CreateFromMaster(const std::string& Path);
    int ChooseKey(int ReadOnly, CIMEXTable* Partner);
    int IndexRecords(int ReadOnly, CIMEXTable* Partner);
    int ResetConditionFlds(std::vector<CIMEXFld*>& Own, std::vector<unsigned char*>& Options, CIMEXTable* Partner);
    int WidenDefs(CObjectFldListDef& Defs, CIMEXTable* Partner);
    int AddPartnerFld(CObjectFldListDef& Defs, CIMEXFld* P);
    int HasMapEntry(int Index) const;
    const unsigned char* OtherDesc() const;
    void ApplyTypeRules(int* RecvPos, CIMEXTable* Sender, int* SenderPos);
    static int PartnerSearches(CIMEXTable* Sender);
    void OrientPipe();
    void SetStartTimeFromStamp();
    void MakeIdUnique(int* RecvPos, CIMEXTable* Sender);
    int TakeObject(int* RecvPos);
    void TakeLayer(int* RecvPos, CIMEXTable* Sender, int* SenderPos);
    std::string MapText(int Index);

    std::map<std::string, int> mOverflowWidths;
    std::unique_ptr<AVLPipeIDSearchTree> mAVL;
    std::unique_ptr<AVLPipeIDSearchTree> mIDList;
    std::unique_ptr<CFldMap> mFldMap;
    CFldRef mKnam{"KNAM"};
    CFldRef mZufluss{"ZUFLUSS"};
    CFldRef mFstatus{"FSTATUS"};
    CFldRef mDstatus{"DSTATUS"};
    CFldRef mAusrichtng{"AUSRICHTNG"};
    CFldRef mStrangnr{"STRANGNR"};
    CFldRef mSetTimeDate{"SETIMEDATE"};
    CFldRef mZeitVon{"ZEITVON"};
    int mTwoNameKey = 0;
    CFldRef mKeyFld;
    int mRecCountAtOpen = 0;
    int mSendCount = 0;
};

// The internal side of every exchange: the network of this program as an
// exchange network whose tables work on the element tables, either those
// of the loaded network or the element files of a named network. It sends
// on an export and receives on an import, reads and writes the network's
// layer list around an import, asks for a second pass when values did not
// fit their fields and undoes the records of a first pass.
#pragma once

#include "SOURCE/imex/ImexNetWork.h"
#include "SOURCE/netfiles/ProjectMap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CTEXTNetWork;
class CTEXTTable;
class CZLIMEXTable;

// Attribute bits of the internal side (beside those of CIMEXNetWork).
// The tables work on the loaded network.
inline constexpr uint32_t UseCurrentNetwork = 0x2000000;
// A run of an import/export configuration: an export of the loaded network
// asks whether only the selected objects go, and inactive objects are sent.
inline constexpr uint32_t InteractiveRun = 0x4000000;
// An import writes the named network's own element files, also for a
// catalogue type of which it has no file yet.
inline constexpr uint32_t DirectNetworkFiles = 0x8000000;

// Texts of the internal side.
inline constexpr int kTxtSelectionQuestion = 3914;
inline constexpr int kTxtSendSelected = 3915;
inline constexpr int kTxtSendWithDependents = 3929;
inline constexpr int kTxtSendAll = 222;
inline constexpr int kTxtSecondPass = 3531;
// The layer (project) table's element type.
inline constexpr short kLayerTableTyp = 13;

class CZLIMEXNetWork : public CIMEXNetWork {
public:
    explicit CZLIMEXNetWork(uint32_t Attribs);
    ~CZLIMEXNetWork() override;

    // The transfer; when it fails, the element files a replacing import
    // had set aside are put back, after success the copies are removed.
    int Transfer(CIMEXNetWork* Sender) override;
    int Open(int ReadOnly) override;
    int Close() override;
    int ShowSourceInProgress() override { return 1; }
    int WantsSecondPass() override;
    // Undoes the records a first pass appended, table by table; 0 or -1.
    int Reopen(int ReadOnly) override;

    // 1 while the internal side sends, 0 while it receives.
    int Mode() const { return mMode; }
    // The largest values that did not fit an identifier field and a node
    // name field in the first pass of an import.
    int IdFldWidth() const { return mIdFldWidth; }
    int NodeNameWidth() const { return mNodeNameWidth; }
    void RaiseIdFldWidth(int Width);
    void RaiseNodeNameWidth(int Width);
    CProjectMap& LayerList() { return *mLayerList; }
    // An import changes an element file only after its content is kept: a
    // replacing one (Move) renames the file aside (a second pass keeps the
    // first copy and removes the file), any other copies it (a second
    // opening keeps the first copy and the file). 0, or -1 when it could
    // not be kept (nothing is then changed).
    int KeepAside(const std::string& Path, int Move);

    // The text exchange partner of the network files, and its table of
    // element type Typ (by the type's short tag, "STR" as "SXX").
    void LinkPartner(const CTEXTNetWork* Partner) { mTextPartner = Partner; }
    const CTEXTTable* ExportTable(int Typ) const;

private:
    int OpenSending();
    int OpenReceiving();
    int AskSelection();

    void PutBackKept();
    void DropKept();

    // Element files set aside by this run: path and its copy.
    std::vector<std::pair<std::string, std::string>> mKept;
    int mMode = 0;
    int mIdFldWidth = 0;
    int mNodeNameWidth = 0;
    std::unique_ptr<CProjectMap> mLayerList;
    const CTEXTNetWork* mTextPartner = nullptr;
};

// The internal side with one table per element type that has a template
// table, in ascending type order. The caller gives directory and file name.
std::unique_ptr<CZLIMEXNetWork> BuildZLIMEXObj(uint32_t Attribs);

// Set by the sending side's question when only the selected objects go;
// cleared by every Open of the internal side.
int ImexOnlySelected();

// Lists the fields of Table that had values too wide for them in Text
// (Size bytes, null: not listed): "\n    <type name>: " once, then
// "<name>, " per field; remembers each width in the table's overflow map
// and raises the network's identifier and node-name widths. The number of
// such fields.
int CollectOverflowFlds(CZLIMEXTable* Table, char* Text, size_t Size);
// Takes back what a first pass put into Table: the records appended since
// it opened, or its element file when the table was empty then. 0 or -1.
int RollBackImport(CZLIMEXTable* Table);
// The path of type Typ's element table for the internal network Net.
std::string TableFilePath(const CIMEXNetWork* Net, short Typ);

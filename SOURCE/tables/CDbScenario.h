// CDbScenario: scenario fields. For every scene of the project's scene list
// and every field whose scenario classes match the scene's, an element
// table gets one extra field without a DBF column: numbered after the
// file's fields, held only in a field cache. Storing a scene copies the
// working fields' values into that scene's fields (with an optional
// factor, so that scenes can be weighted sums); restoring copies them back.
// The scene fields' arrays travel in the network's binary file and are
// matched again by scene ID and working-field name.
#pragma once

#include "SOURCE/tables/CVirtualDb.h"

#include <cstdint>
#include <vector>

class CBinFile;

// The most scene fields one table holds.
inline constexpr int kMaxSceneFlds = 3967;

struct CSceneDef {
    OneObjFld* ParentDesc = nullptr; // the working field's description (not owned)
    int16_t SceneNo = 0;              // index of the scene in gSceneList
    char SceneName[34] = {};
    int32_t SceneID = 0;
};

class CDbScenario : public CVirtualDb {
public:
    explicit CDbScenario(CDefaultFldDef* Defs = nullptr);
    explicit CDbScenario(CDbScenario& Other);
    ~CDbScenario() override;

    [[nodiscard]] int Open(const char* Path, int ReadOnly) override;
    void Close() override;
    int FillFldDesc(int16_t No, OneObjFld* Desc) override;
    int FldCount() override;
    char FldTyp(int16_t No) override;
    const char* FldFormat(int16_t No, int Flag) override;
    int GetInt(int16_t No) override;
    int32_t GetLong(int16_t No) override;
    double GetDouble(int16_t No) override;
    char* GetText(int16_t No, char* Buffer) override;
    int SetFldList(const OneObjFld* List) override;
    void SetupCaches() override;
    int StoredFldLen(int16_t No) override;
    int StoredFldIsNum(int16_t No) override;

    // New virtual operations.
    // Finds the table and field that hold the value of field *No and
    // positions that table; here every field is its own (*SavedRec = -1), 1.
    virtual int LocateFld(int16_t* No, CDbObj** Table, int32_t* SavedRec);
    // Turns a scene field number into its working field's number: 1, 0 for
    // a number above FldCount, -1 for a bad scene index.
    virtual int TranslateFld(int16_t* No, CDbObj** Table);

    void SetupScenes();
    CSceneDef* GetSceneDef(int16_t No);
    int HasSceneFld(const char* Name, int32_t SceneID);
    static char* SceneFldName(char* Buffer, int SceneNo, const char* Name);
    int SceneElemSize(int k);
    void DumpScenes(const char* Source, int Line);
    int StoreScene(int No, double Factor, int Force);
    int RestoreScene(int No);
    int TransferOldScenes();
    // 0, 1 (the stored data does not fit: skipped), -1 (I/O failure).
    [[nodiscard]] int ReadWriteScenes(int Write, CBinFile& File, const char* Version, int SkipDelRecs);

    int FileFldCount();
    int16_t SceneFldCount() const { return mSceneFldCount; }
    // The scene loaded last (its ID, 0 for none) and the working fields it
    // held no values for; the scene list keeps both up to date.
    int32_t mLoadedSceneID = 0;
    std::vector<int16_t> mNoSceneValueFlds;
    const CSceneDef* SceneDefAt(int k) const { return &mScenes[size_t(k)]; }

protected:
    // Clears the mark of a restored working field; the element table keeps
    // the marks in its per-field descriptions.
    virtual void ClearFldMark(int16_t No);

    std::vector<CSceneDef> mScenes;
    int16_t mSceneFldCount = 0;
    int16_t mFldCountAll = 0;
    int16_t mFileFldCount = 0;

private:
    bool IsSceneFld(int16_t No);
    int16_t WorkFldNo(const CSceneDef& s);
    int CopySceneValues(int k, int16_t Src, int16_t Dest, double Factor, bool Restore);
    [[nodiscard]] int ReadWriteSceneFld(int Write, CBinFile& File, int k, int32_t Count, int SkipDelRecs);
};

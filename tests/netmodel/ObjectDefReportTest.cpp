// The report of the object and field definitions: its exact lines for a
// small list, the dialog's report button, and showing a text file only
// where there is a display, with its path as one argument.
#include "tests/objects/ObjectsFixture.h"

#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/ShowTextFile.h"
#include "platform/kit/App.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace zlxtest {
namespace {

// Sets or unsets an environment variable for the scope of the object.
class EnvVar {
public:
    EnvVar(const char* Name, const char* Value) : mName(Name)
    {
        if (const char* old = std::getenv(Name))
            mOld = old;
        if (Value)
            setenv(Name, Value, 1);
        else
            unsetenv(Name);
    }
    ~EnvVar()
    {
        if (mOld)
            setenv(mName.c_str(), mOld->c_str(), 1);
        else
            unsetenv(mName.c_str());
    }

private:
    std::string mName;
    std::optional<std::string> mOld;
};

std::vector<std::string> ReadLines(const fs::path& Path)
{
    std::ifstream in(Path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

const std::string kSep(79, '=');

// True when Text has the shape of Pattern, where '9' stands for a digit.
bool HasShape(const std::string& Text, const std::string& Pattern)
{
    if (Text.size() != Pattern.size())
        return false;
    for (size_t i = 0; i < Text.size(); ++i)
        if (Pattern[i] == '9' ? !std::isdigit(static_cast<unsigned char>(Text[i])) : Text[i] != Pattern[i])
            return false;
    return true;
}

CObjectDef MakeDef(const char* Name, const char* Tag, char Letter, const char* Ext, const char* Master)
{
    CObjectDef d;
    std::snprintf(d.mName, sizeof d.mName, "%s", Name);
    std::snprintf(d.mIDTag, sizeof d.mIDTag, "%s", Tag);
    d.mLetter = Letter;
    std::snprintf(d.mExt, sizeof d.mExt, "%s", Ext);
    std::snprintf(d.mMaster, sizeof d.mMaster, "%s", Master);
    return d;
}

// Adds a field of the kinds Kinds, editable unless Change says otherwise.
template <class F>
void AddField(CObjectDef& Def, const char* Desc, const char* Column, char Type, int Width, int Dec,
              const char* Kinds, F Change)
{
    const int i = Def.mFlds.AddFld(Desc, Column, Type, Width, Dec);
    ASSERT_GE(i, 0);
    ObjFldDef e = *Def.mFlds.Fld(i);
    std::snprintf(e.Kinds, sizeof e.Kinds, "%s", Kinds);
    e.Def.Desc.Editable = 1;
    Change(e.Def.Desc);
    ASSERT_EQ(Def.mFlds.SetFld(i, e), 0);
}

class ObjectDefReportTest : public ObjectsFixture {
protected:
    void SetUp() override
    {
        ObjectsFixture::SetUp();
        gApplSetup.CONFIGDir = mScratch.path() / "Config";
        fs::create_directories(gApplSetup.CONFIGDir);
        // The file dialog answers from the test's queue.
        gBatchMode = 0;
        kit::ClearFileDialogAnswers();
        mMedia = std::make_unique<CMediaList>("WG", nullptr);
        gMediaList = mMedia.get();
    }
    void TearDown() override
    {
        gMediaList = nullptr;
        kit::ClearFileDialogAnswers();
        ObjectsFixture::TearDown();
    }

    // A node definition with three fields and a user type without fields.
    void MakeList()
    {
        CObjectDef node = MakeDef("Knoten", "NODE", 'K', "KNO", "KNOTEN.DBF");
        AddField(node, "Zolvex ID", "ZOLVEXID", 'C', 24, 0, "*", [](OneObjFld& id) {
            id.Flags = 0x100 | 0x4;
            id.Editable = 0;
        });
        AddField(node, "Durchfluss im Knoten sehr lang", "DURCHFLUSS", 'N', 10, 3, "WG", [](OneObjFld& flow) {
            std::snprintf(flow.Unit, sizeof flow.Unit, "%s", "Kubikmeter/h");
            flow.Flags = 0x200 | 0x8;
            flow.CacheTyp = 2;
            flow.AbsVal = 1;
            flow.Origin = FLDSTATE_CALC;
        });
        AddField(node, "Stand", "LASTMODI", 'N', 14, 0, "W", [](OneObjFld& stamp) {
            stamp.Flags = 0x10;
            stamp.DateStamp = 1;
        });
        gObjectDefList = {node, MakeDef("Schilder", "SCHILD", 'S', "SCH", "SCHILD.DBF")};
    }

    fs::path Report() const { return mScratch.path() / "bericht.txt"; }

    std::unique_ptr<CMediaList> mMedia;
    EnvVar mNoDisplay{"DISPLAY", nullptr};
    EnvVar mNoWayland{"WAYLAND_DISPLAY", nullptr};
};

TEST_F(ObjectDefReportTest, WritesEveryDefinitionWithItsFieldsAndFilePatterns)
{
    Build();
    MakeList();
    kit::PushFileDialogAnswer(FL_CHOSEN, {Report().string()});

    ASSERT_EQ(WriteObjectDefReport(), 0);

    const std::vector<std::string> lines = ReadLines(Report());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(HasShape(lines[2], "99.99.9999 99:99:99")) << lines[2];
    // The report is in the program's code page (Windows-1252).
    // The media of a field are those of the master files that hold it,
    // read again for the report: without master files there are none.
    const std::vector<std::string> expected = {
        kSep,
        "ZOLVEX 8.4.41: Objekt- und Felddefinitionen",
        lines[2],
        kSep,
        "      1: Knoten",
        "      2: Schilder",
        "",
        "Medien:",
        "    'G': Gas",
        "    'W': Wasser",
        "",
        "Merkmale der Felder:",
        "    Q Pflichtfeld, E empfohlen; I Eingabe, O Ergebnis, + Eingabe oder Ergebnis der Berechnung;",
        "    N numerisch gepuffert; R schreibgesch\xFCtzt; T Datumsstempel; A Absolutwert; C berechnet",
        kSep,
        "",
        "",
        kSep,
        "Objektdefinition 1: Knoten",
        "    ID-Kennung:    NODE",
        "    Masterdatei:   KNOTEN.DBF",
        "    Netzdatei:     Kennbuchstabe K, Endung KNO",
        "    Die Datei geh\xF6rt zwingend zum Netz.",
        "    Nr.  Feld       T Format Beschreibung         Einheit  Medien       Merkmale",
        kSep,
        "      1: ZOLVEXID   C  24.0  Zolvex ID                                  QI- R---",
        "      2: DURCHFLUSS N  10.3  Durchfluss im Knoten Kubikmet              EON --AC",
        "      3: LASTMODI   N  14.0  Stand                                      -+- -T--",
        "",
        "",
        kSep,
        "Objektdefinition 2: Schilder",
        "    ID-Kennung:    SCHILD",
        "    Masterdatei:   SCHILD.DBF",
        "    Netzdatei:     Kennbuchstabe S, Endung SCH",
        "    Die Datei geh\xF6rt nicht zwingend zum Netz.",
        "    Nr.  Feld       T Format Beschreibung         Einheit  Medien       Merkmale",
        kSep,
        "",
        "",
        "Dateien der Objekttypen:",
        kSep,
        "K<Netzname>.KNO : Knoten",
        "S<Netzname>.SCH : Schilder",
        kSep,
    };
    EXPECT_EQ(lines, expected);
    // The list is the same as before the report.
    ASSERT_EQ(gObjectDefList.Count(), 2);
    EXPECT_EQ(gObjectDefList.Def(0)->mFlds.Count(), 3);
    EXPECT_STREQ(gObjectDefList.Def(1)->mIDTag, "SCHILD");
    EXPECT_NE(TraceText().find("ShowTextFile: no display"), std::string::npos);
}

TEST_F(ObjectDefReportTest, ALoadedTypeShowsItsShortTagAndObjectCount)
{
    Build();
    gNetzMngr = new CNetzManager();
    MakeList();
    kit::PushFileDialogAnswer(FL_CHOSEN, {Report().string()});

    ASSERT_EQ(WriteObjectDefReport(), 0);
    delete gNetzMngr;
    gNetzMngr = nullptr;

    const std::string shortTag = gElementMngr->Get(GetMngrIndex("NODE"))->ShortTag();
    std::ostringstream text;
    for (const std::string& line : ReadLines(Report()))
        text << line << "\n";
    EXPECT_NE(text.str().find("    ID-Kennung:    NODE\n"
                              "    Kurzkennung:   " + shortTag + "\n"
                              "    Objekte:       0\n"
                              "    Masterdatei:   KNOTEN.DBF\n"),
              std::string::npos)
        << text.str();
    EXPECT_EQ(text.str().find("Kurzkennung", text.str().find("Objektdefinition 2")), std::string::npos);
}

TEST_F(ObjectDefReportTest, ACancelledChoiceWritesNothing)
{
    MakeList();
    kit::PushFileDialogAnswer(FL_CANCELLED);
    EXPECT_EQ(WriteObjectDefReport(), 0);
    EXPECT_FALSE(fs::exists(Report()));
    EXPECT_EQ(gObjectDefList.Count(), 2);
}

TEST_F(ObjectDefReportTest, AFileThatCannotBeWrittenIsAnError)
{
    MakeList();
    // A directory where the file should be.
    fs::create_directory(Report());
    kit::PushFileDialogAnswer(FL_CHOSEN, {Report().string()});
    EXPECT_EQ(WriteObjectDefReport(), -1);
    EXPECT_EQ(gObjectDefList.Count(), 2);
}

TEST_F(ObjectDefReportTest, TheReportButtonClosesTheDialogAndKeepsTheList)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    MakeList();
    ASSERT_EQ(gObjectDefList.OpenDlog(nullptr, 1), 0);
    const WINDOW win = gObjectDefList.GetWin();
    ASSERT_NE(win, NULL_WIN);
    // An edit not yet applied is reported and kept.
    std::snprintf(gObjectDefList.Def(1)->mName, sizeof gObjectDefList.Def(1)->mName, "%s", "Tafeln");
    kit::PushFileDialogAnswer(FL_CHOSEN, {Report().string()});

    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = 21;
    xvt_win_dispatch_event(win, &ev);

    EXPECT_EQ(gObjectDefList.GetWin(), NULL_WIN);
    ASSERT_TRUE(fs::exists(Report()));
    const std::vector<std::string> lines = ReadLines(Report());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Objektdefinition 2: Tafeln"), lines.end());
    ASSERT_EQ(gObjectDefList.Count(), 2);
    EXPECT_EQ(gObjectDefList.Def(0)->mFlds.Count(), 3);
    EXPECT_STREQ(gObjectDefList.Def(1)->mName, "Tafeln");
    gObjectDefList.clear();
    xvt_app_destroy();
}

// A stand-in for xdg-open that records its arguments, first on PATH.
class ShowTextFileTest : public ObjectsFixture {
protected:
    void SetUp() override
    {
        ObjectsFixture::SetUp();
        const fs::path bin = mScratch.path() / "bin";
        fs::create_directories(bin);
        mMarker = mScratch.path() / "launched";
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << mMarker.string()
                                        << ".tmp' && mv '" << mMarker.string() << ".tmp' '" << mMarker.string()
                                        << "'\n";
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        mPath.emplace("PATH", (bin.string() + ":" + (path ? path : "")).c_str());
    }

    std::string WaitForMarker() const
    {
        for (int i = 0; i < 200 && !fs::exists(mMarker); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(mMarker);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path mMarker;
    std::optional<EnvVar> mPath;
};

TEST_F(ShowTextFileTest, WithoutADisplayNothingIsStarted)
{
    EnvVar display("DISPLAY", nullptr);
    EnvVar wayland("WAYLAND_DISPLAY", "");
    const fs::path file = mScratch.path() / "bericht.txt";
    std::ofstream(file) << "x\n";

    EXPECT_EQ(ShowTextFile(file.c_str()), -1);

    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(mMarker));
    EXPECT_NE(TraceText().find("ShowTextFile: no display, \"" + file.string() + "\" is not shown"), std::string::npos);
}

TEST_F(ShowTextFileTest, WithADisplayThePathIsOneArgument)
{
    EnvVar display("DISPLAY", ":99");
    const fs::path file = mScratch.path() / "a b; touch x $(y).txt";
    std::ofstream(file) << "x\n";

    EXPECT_EQ(ShowTextFile(file.c_str()), 0);

    EXPECT_EQ(WaitForMarker(), "1|" + file.string());
    EXPECT_FALSE(fs::exists(mScratch.path() / "x"));
}

} // namespace
} // namespace zlxtest

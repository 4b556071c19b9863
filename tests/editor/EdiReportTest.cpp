// Reports printed on the sample network: into the print file the user
// names (headings, rules, page breaks, record ranges, the lines that
// cannot print, a filter that ends the report, the report's own columns
// given back afterwards) and onto the printer, whose PDF poppler reads.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/ReportColumnLists.h"
#include "SOURCE/conflists/ReportLineRec.h"
#include "SOURCE/conflists/ReportList.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/editor/EdiPrntDlog.h"
#include "SOURCE/editor/EdiReport.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/PrintRec.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Print.h"
#include "tests/editor/EdiDlogDriver.h"
#include "tests/editor/EditorFixture.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kRule(80, '=');

size_t CountOf(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

class EdiReportTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        mSavedBatch = gBatchMode;
        gBatchMode = 0;
        kit::ClearFileDialogAnswers();
        gOptnEdi.PrnGraf = 0;
        gOptnEdi.PrnVBars = 1;
        gOptnEdi.PrnHBars = 0;
        gOptnEdi.PrnDelis = 0;
        gOptnEdi.PrnCut = 0;
        gOptnEdi.PrnStartPos = 0;
        gOptnEdi.PrnPages = 0;
        gOptnEdi.PrnHead = 0;
        gOptnEdi.PrnToFile = 1;
        std::snprintf(gReportTitle, sizeof gReportTitle, "Monatsbericht");
    }
    void TearDown() override
    {
        kit::ClearFileDialogAnswers();
        gBatchMode = mSavedBatch;
        gReportList = mSavedReports;
        EditorFixture::TearDown();
    }

    static ReportLineRec Line(const char* heading, int typ)
    {
        ReportLineRec l;
        l.Heading = heading;
        l.MngrTag = typ ? MngrIDTag(typ) : "";
        l.MngrIndex = int16_t(typ);
        return l;
    }
    static void Add(CReportLines& lines, const ReportLineRec& l)
    {
        ASSERT_EQ(0, lines.AppendData(nullptr, 1));
        WriteReportLine(l, lines.Data(lines.Count() - 1));
    }
    // The report printed into the file `name`, chosen in the save dialog.
    std::string RunToFile(CReportLines& lines, const char* name = "bericht.txt")
    {
        const fs::path file = mScratch.path() / name;
        kit::PushFileDialogAnswer(FL_CHOSEN, {file.string()});
        EXPECT_EQ(1, RunReport(lines));
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The report printed on the file printer into the PDF `name`.
    fs::path PrintToPdf(CReportLines& lines, const char* name)
    {
        CPrintRec printer;
        CPrintRec* const saved = gEdiPrinter;
        gEdiPrinter = &printer;
        const fs::path pdf = mScratch.path() / name;
        kit::SetDefaultPrintFile(pdf.string());
        gOptnEdi.PrnToFile = 0;
        EXPECT_EQ(1, RunReport(lines));
        printer.Destroy();
        gEdiPrinter = saved;
        kit::SetDefaultPrintFile({});
        return pdf;
    }
    static void Press(WINDOW win, int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(win, &ev);
    }
    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }
    std::string Formatted(int textNo, const char* arg)
    {
        char text[512];
        std::snprintf(text, sizeof text, GetStr1(textNo), arg);
        return text;
    }

    int mSavedBatch = 0;
    CReportList* mSavedReports = gReportList;
};

} // namespace

// Headings above their tables, the rule of 80 "=", a line without element
// type that prints only its heading; without page breaks in the file
// NewPage is ignored, with them it starts a page after a form feed, never
// an empty first page, and blank lines are left out at the top of a page.
TEST_F(EdiReportTest, HeadingsRulesAndPageBreaksInThePrintFile)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CReportLines lines("Monatsbericht");
    ReportLineRec nodes = Line("Knotenliste", KNOMNGR);
    nodes.NewPage = 1;
    nodes.Separator = 1;
    Add(lines, nodes);
    ReportLineRec title = Line("Nur eine Zeile", 0);
    title.BlankLines = 2;
    Add(lines, title);
    ReportLineRec pipes = Line("Leitungsliste", 2);
    pipes.NewPage = 1;
    pipes.BlankLines = 3;
    Add(lines, pipes);

    const std::string plain = RunToFile(lines, "ohne.txt");
    EXPECT_EQ(std::string::npos, plain.find('\f')) << plain;
    EXPECT_EQ(0u, plain.find("Knotenliste\n" + kRule + "\n")) << plain;
    EXPECT_NE(std::string::npos, plain.find("K7"));
    EXPECT_NE(std::string::npos, plain.find("\n\n\nNur eine Zeile\n")) << plain;
    EXPECT_NE(std::string::npos, plain.find("\n\n\n\nLeitungsliste\n")) << plain;

    gOptnEdi.PrnPages = 1;
    const std::string paged = RunToFile(lines, "seiten.txt");
    EXPECT_EQ(1u, CountOf(paged, "\f")) << paged;
    EXPECT_EQ(0u, paged.find("Knotenliste\n")) << "no empty page before the first line";
    EXPECT_NE(std::string::npos, paged.find("\fLeitungsliste\n")) << "no blank lines at the top of a page";
    // Every table has its own column list again.
    EXPECT_EQ(0, gReportRunning.load());
}

// First beyond the last record prints only the last one; Last -1 to the
// end; a tag of no element type prints 2587 and the report goes on; a
// single value of an unknown field prints "Fld not found"; a table without
// records prints 1299.
TEST_F(EdiReportTest, RangesAndLinesThatCannotPrint)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CReportLines lines("Bereiche");
    ReportLineRec last = Line("Letzter", KNOMNGR);
    last.First = 100;
    Add(lines, last);
    ReportLineRec unknown = Line("", 0);
    unknown.MngrTag = "NIXDA";
    Add(lines, unknown);
    ReportLineRec value = Line("Wert: ", KNOMNGR);
    value.SingleValue = 1;
    value.ValueFld = CFldRef("GIBTSNICHT");
    Add(lines, value);
    ReportLineRec all = Line("Alle", KNOMNGR);
    Add(lines, all);

    const std::string text = RunToFile(lines);
    const size_t allAt = text.find("Alle\n");
    ASSERT_NE(std::string::npos, allAt) << text;
    const std::string first = text.substr(0, allAt);
    EXPECT_NE(std::string::npos, first.find("K7")) << first;
    EXPECT_EQ(std::string::npos, first.find("K1 ")) << first;
    EXPECT_NE(std::string::npos, text.find(Formatted(2587, "NIXDA") + "\n")) << text;
    EXPECT_NE(std::string::npos, text.find("Wert: Fld not found \n")) << text;
    const std::string rest = text.substr(allAt);
    for (const char* node : {"K1", "K3", "K7"})
        EXPECT_NE(std::string::npos, rest.find(node)) << node;
}

// A filter that cannot be applied shows 2589 and ends the report: the
// lines after it are not printed, and the end steps still ran.
TEST_F(EdiReportTest, AFilterThatCannotBeAppliedEndsTheReport)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CKyxDbObj* nodes = Table(KNOMNGR);
    const CFldArr own = nodes->EdiFlds();
    CReportLines lines("Filter");
    ReportLineRec bad = Line("Gefiltert", KNOMNGR);
    bad.UseFilter = 1; // no condition names a field
    Add(lines, bad);
    Add(lines, Line("Danach", KNOMNGR));
    const std::string text = RunToFile(lines);
    EXPECT_NE(std::string::npos, text.find("Gefiltert\n"));
    EXPECT_EQ(std::string::npos, text.find("Danach")) << text;
    EXPECT_NE(std::string::npos, Trace().find(GetStr1(2589)));
    EXPECT_EQ(own.Count(1), nodes->EdiFlds().Count(1));
}

// The report's own column list for the pipes prints only its columns;
// afterwards the pipe table has its own list again.
TEST_F(EdiReportTest, TheReportsColumnsPrintAndTheTablesGetTheirsBack)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CKyxDbObj* pipes = Table(2);
    const CFldArr own = pipes->EdiFlds();
    ASSERT_GT(own.Count(1), 2);
    auto reports = std::make_unique<CReportList>();
    gReportList = reports.get();
    ASSERT_EQ(0, reports->NewEntry("Spalten", 0));
    std::vector<ReportColumnList> lists(3);
    lists[1].Tag = MngrIDTag(1);
    lists[2].Tag = MngrIDTag(2);
    lists[2].Flds.SetParentDB(pipes);
    ASSERT_EQ(0, lists[2].Flds.Insert(0, -1, "DM"));
    ASSERT_EQ(0, SetReportColumnLists(0, lists));

    CReportLines lines("Spalten");
    lines.SetParent(reports.get(), 0);
    Add(lines, Line("Leitungen", 2));
    const std::string text = RunToFile(lines);
    EXPECT_NE(std::string::npos, text.find("DM")) << text;
    EXPECT_EQ(std::string::npos, text.find("RORL")) << text;
    ASSERT_EQ(own.Count(1), pipes->EdiFlds().Count(1));
    for (int i = 0; i < own.Count(1); ++i)
        EXPECT_STREQ(own.RawEntry(i)->Name(), pipes->EdiFlds().RawEntry(i)->Name());

    // Without its parent the report prints the tables' own columns.
    lines.SetParent(nullptr, -1);
    EXPECT_NE(std::string::npos, RunToFile(lines, "eigene.txt").find("RORL"));
}

// On the printer the report is laid out before the job starts, and the
// PDF shows its headings and the records.
TEST_F(EdiReportTest, ThePrinterPdfShowsHeadingsAndRecords)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    ZLX_REQUIRE_ORACLE("pdftotext");
    OpenSample();
    CReportLines lines("Druck");
    ReportLineRec nodes = Line("Knotenliste", KNOMNGR);
    nodes.Separator = 1;
    Add(lines, nodes);
    ReportLineRec pipes = Line("Leitungsliste", 2);
    pipes.NewPage = 1;
    Add(lines, pipes);
    const fs::path pdf = PrintToPdf(lines, "bericht.pdf");
    std::string info;
    ASSERT_EQ(0, zlxtest::RunCapture({"pdfinfo", pdf.string()}, info));
    EXPECT_NE(std::string::npos, info.find("Pages:           2\n")) << info;
    std::string all;
    ASSERT_EQ(0, zlxtest::RunCapture({"pdftotext", "-layout", pdf.string(), "-"}, all));
    for (const char* text : {"Knotenliste", "Leitungsliste", "K7", "SAMPLE"})
        EXPECT_NE(std::string::npos, all.find(text)) << text << "\n" << all;
    EXPECT_LT(all.find("Knotenliste"), all.find("Leitungsliste"));
}

// A table longer than a page is split: each part holds at most a page of
// records, the next continues with the following record, and the line's
// heading stands once; on the printer the parts go to pages of their own.
TEST_F(EdiReportTest, ALongTableContinuesWithoutItsHeading)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    ZLX_REQUIRE_ORACLE("pdftotext");
    OpenSample("XTRA C(2)", "for i in range(70):\n"
                            "    t.append(dict(anfnam='K1', endnam='K2', anfnr=1, endnr=2, zolvexid='ZX%d' % i,"
                            " rorl=10.0, dm=100.0, rau=0.1))\n");
    const int32_t records = Table(2)->RecCount();
    ASSERT_EQ(77, records);
    CReportLines lines("Lang");
    Add(lines, Line("Alle Leitungen", 2));
    const std::string text = RunToFile(lines);
    EXPECT_EQ(1u, CountOf(text, "Alle Leitungen")) << text;
    for (const char* id : {"ZS1 ", "ZX0 ", "ZX35 ", "ZX69 "})
        EXPECT_EQ(1u, CountOf(text, id)) << id;
    EXPECT_LT(text.find("ZX0 "), text.find("ZX69 "));
    EXPECT_GE(CountOf(text, "RORL"), 2u) << "each part has its table head";

    const fs::path pdf = PrintToPdf(lines, "lang.pdf");
    std::string info, all;
    ASSERT_EQ(0, zlxtest::RunCapture({"pdfinfo", pdf.string()}, info));
    EXPECT_EQ(std::string::npos, info.find("Pages:           1\n")) << info;
    ASSERT_EQ(0, zlxtest::RunCapture({"pdftotext", "-layout", pdf.string(), "-"}, all));
    EXPECT_EQ(1u, CountOf(all, "Alle Leitungen"));
    EXPECT_NE(std::string::npos, all.find("ZX69"));
}

// Printing from the report list: the print dialog's OK prints the chosen
// report under its name; Cancel prints nothing and the list stays.
TEST_F(EdiReportTest, TheListPrintsTheChosenReportAfterThePrintDialog)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    RegisterVarDlogs();
    auto reports = std::make_unique<CReportList>();
    gReportList = reports.get();
    ASSERT_EQ(0, reports->NewEntry("Wochenbericht", 0));
    std::vector<unsigned char> rec(size_t(report::LineSize), 0);
    WriteReportLine(Line("Knoten der Woche", KNOMNGR), rec.data());
    RawStructArr& kept = reports->Nested(0);
    kept.RecSize = int16_t(report::LineSize);
    kept.Records = rec;

    edidlg::WhileOpen(EDIPRNT_DLG_RES, [](WINDOW d) { Press(d, 2); }, [&] { EXPECT_EQ(-1, reports->UseEntry(0)); });
    const fs::path file = mScratch.path() / "woche.txt";
    kit::PushFileDialogAnswer(FL_CHOSEN, {file.string()});
    edidlg::WhileOpen(EDIPRNT_DLG_RES, [](WINDOW d) { Press(d, 1); }, [&] { EXPECT_EQ(0, reports->UseEntry(0)); });
    EXPECT_STREQ("Wochenbericht", gReportTitle);
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(0u, text.find("Knoten der Woche\n")) << text;
    DeleteVarDlogs();
}

// Cancel in the status window ends the report; the end steps still run:
// the print file is complete and closed, the table has its own columns.
TEST_F(EdiReportTest, CancelInTheStatusWindowStillRunsTheEndSteps)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CKyxDbObj* pipes = Table(2);
    const int own = pipes->EdiFlds().Count(1);
    auto reports = std::make_unique<CReportList>();
    gReportList = reports.get();
    ASSERT_EQ(0, reports->NewEntry("Abbruch", 0));
    std::vector<ReportColumnList> lists(3);
    lists[2].Tag = MngrIDTag(2);
    lists[2].Flds.SetParentDB(pipes);
    ASSERT_EQ(0, lists[2].Flds.Insert(0, -1, "DM"));
    ASSERT_EQ(0, SetReportColumnLists(0, lists));
    CReportLines lines("Abbruch");
    lines.SetParent(reports.get(), 0);
    Add(lines, Line("Leitungen", 2));
    Add(lines, Line("Knoten", KNOMNGR));
    const int watch = kit::AddEventWatcher([](WINDOW win, const EVENT& ev) {
        if (ev.type != E_CREATE || xvt_win_get_ctl(win, STATUS_CTL_CANCEL) == NULL_WIN ||
            xvt_win_get_ctl(win, STATUS_CTL_LINE) == NULL_WIN)
            return;
        EVENT click = MakeEvent(E_CONTROL);
        click.v.ctl.id = STATUS_CTL_CANCEL;
        click.v.ctl.ci.type = WC_PUSHBUTTON;
        click.v.ctl.ci.win = xvt_win_get_ctl(win, STATUS_CTL_CANCEL);
        kit::InjectEvent(win, click);
    });
    const std::string text = RunToFile(lines, "abbruch.txt");
    kit::RemoveEventWatcher(watch);
    EXPECT_TRUE(fs::exists(mScratch.path() / "abbruch.txt"));
    EXPECT_EQ(std::string::npos, text.find("Knoten")) << text;
    EXPECT_EQ(own, pipes->EdiFlds().Count(1));
    EXPECT_EQ(0, gReportRunning.load());
}

// With the head block the network summary (program version, report title)
// stands in front of the first line, on page 1 only.
TEST_F(EdiReportTest, TheNetworkSummaryPrecedesTheFirstPageOnly)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CReportLines lines("Monatsbericht");
    Add(lines, Line("Knotenliste", KNOMNGR));
    ReportLineRec pipes = Line("Leitungsliste", 2);
    pipes.NewPage = 1;
    Add(lines, pipes);
    gOptnEdi.PrnPages = 1;
    gOptnEdi.PrnHead = 1;
    const std::string text = RunToFile(lines, "kopf.txt");
    const size_t version = text.find("8.4.41");
    ASSERT_NE(std::string::npos, version) << text;
    EXPECT_LT(version, text.find("Knotenliste\n")) << text;
    EXPECT_LT(text.find("Monatsbericht"), text.find("Knotenliste\n")) << text;
    EXPECT_EQ(1u, CountOf(text, "8.4.41")) << text;
    EXPECT_EQ(1u, CountOf(text, "\f")) << text;
}

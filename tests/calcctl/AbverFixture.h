// A network for the balancing whose tables GDAL writes: three nodes in a
// row with the columns measured values go into, the measuring points and
// their targets; the run state, the statistics and the flag words are
// reset around every test.
#pragma once

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/AbverMess.h"
#include "SOURCE/calcctl/AbverRun.h"
#include "SOURCE/calcctl/AbverStat.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "platform/kit/Question.h"
#include "tests/calcctl/CalcNetFixture.h"

#include <string>
#include <vector>

class AbverFixture : public CalcNetFixture {
protected:
    void SetUp() override
    {
        CalcNetFixture::SetUp();
        gAbverStat = CAbverStat{};
        ClearAllAbverObjFlags();
        DeleteAbverEval();
        kit::ClearScriptedAnswers();
    }

    void TearDown() override
    {
        DeleteMessData();
        DeleteAbverEval();
        ClearAllAbverObjFlags();
        gAbverStat = CAbverStat{};
        kit::ClearScriptedAnswers();
        CalcNetFixture::TearDown();
    }

    // The main file, parameters (medium W plus the given columns), three
    // nodes with inflows 1, 2, 3 and the measured columns, two pipes.
    void Net(const std::vector<std::string>& ParamSpecs = {}, const std::vector<std::string>& ParamValues = {},
             const std::string& PipeLoad = "0")
    {
        const std::filesystem::path folder = mDir / "makemain";
        std::filesystem::create_directories(folder);
        const auto main = zlxtest::MakeDbfWithGdal(folder, "T", {"NETZNAME:C:20"}, {{"Abver"}});
        std::filesystem::rename(main, mDir / "TEST.ZLX");
        std::filesystem::remove_all(folder);
        std::vector<std::string> specs = {"MEDI:C:1"};
        specs.insert(specs.end(), ParamSpecs.begin(), ParamSpecs.end());
        std::vector<std::string> values = {"W"};
        values.insert(values.end(), ParamValues.begin(), ParamValues.end());
        Table(GENMNGR, specs, {values});
        std::vector<std::vector<std::string>> nodes;
        for (int i = 1; i <= 3; ++i)
            nodes.push_back({"K" + std::to_string(i), std::to_string(100 * i), "50", "ZK" + std::to_string(i), "100",
                             std::to_string(i), "0", "0", "0", "0", "0", "0", "", ""});
        Table(KNOMNGR, {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24", "GEOH:N:10:2",
                        "ZUFLUSS:N:12:4", "PMESS:N:10:3", "TMESS:N:10:3", "QUALI2:N:10:3", "QUALM2:N:10:3",
                        "QUALM8:N:10:3", "CALCGEOH:N:10:2", "DSTATUS:C:1", "FSTATUS:C:1"},
              nodes);
        Table(LEIMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "RORL:N:10:2",
                        "DM:N:8:1", "STATICLOAD:N:10:3"},
              {{"K1", "K2", "1", "2", "ZS1", "10", "100", PipeLoad}, {"K2", "K3", "2", "3", "ZS2", "10", "100", "0"}});
    }

    // Measuring points: name, value type, value, target type and number.
    struct Point {
        std::string name, type, value, typ, no;
        std::string factor = "0", summand = "0", minv = "0", maxv = "0", fixActive = "F", fixVal = "0";
    };
    void Points(const std::vector<Point>& points, bool usedValue = false)
    {
        std::vector<std::string> specs = {"MESSPUNKT:C:20", "VALUETYP:C:2", "VALUE:N:12:4", "FACTOR:N:10:3",
                                          "SUMMAND:N:10:3", "MINVALUE:N:10:3", "MAXVALUE:N:10:3", "FIXACTIVE:C:1",
                                          "FIXVAL:N:12:4", "AKTIVSTAT:C:1", "AKTIV:C:1", "CLIENTTYP:I:4",
                                          "CLIENTNO:I:8", "CLIENTID:C:24", "XRECHTS:N:12:3", "YHOCH:N:12:3",
                                          "ZOLVEXID:C:24", "FROMDATA:C:1", "KEEPLAST:C:1", "TIME:C:14",
                                          "ZLXSTATUS:N:4:0", "REMOTESTAT:N:4:0", "OLDVALUE:N:12:4",
                                          "OLDZLXSTAT:N:4:0", "OLDTIME:C:14", "OLDREMSTAT:N:4:0", "GODVALUE:N:12:4",
                                          "GODTIME:C:14", "GODREMSTAT:N:4:0"};
        if (usedValue)
            specs.push_back("USEDVALUE:N:12:4");
        std::vector<std::vector<std::string>> rows;
        int i = 0;
        for (const Point& p : points) {
            ++i;
            rows.push_back({p.name, p.type, p.value, p.factor, p.summand, p.minv, p.maxv, p.fixActive, p.fixVal, "T", "T",
                            p.typ, p.no, "", std::to_string(10 * i), "10", "ME" + std::to_string(i), "F", "F",
                            "20240101000000", "1", "0", "0", "0", "", "0", "0", "", "0"});
            if (usedValue)
                rows.back().push_back("99");
        }
        Table(MEASUREPOINTSMNGR, specs, rows);
    }

    // The measurement data as the outside source delivers them.
    void Data(const std::vector<std::vector<std::string>>& rows, bool usedValue = false)
    {
        std::vector<std::string> specs = {"MESSPUNKT:C:20", "VALUE:N:12:4", "TIME:C:14", "ZLXSTATUS:N:4:0",
                                          "REMOTESTAT:N:4:0"};
        if (usedValue)
            specs.push_back("USEDVALUE:N:12:4");
        Table(MEASUREDATAMNGR, specs, rows);
    }

    void OpenAndLoad(std::initializer_list<uint16_t> mngrs)
    {
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        for (uint16_t m : mngrs)
            ASSERT_EQ(PrepareMngr(m, 1, 0, 0, nullptr), 0) << m;
    }

    CGraficObjwDB* Obj(uint16_t mngr, int n) { return dynamic_cast<CGraficObjwDB*>(mNetz->Obj(mngr)->GetObj(n)); }

    std::filesystem::path TablePath(uint16_t mngr) const
    {
        return mDir / gElementMngr->Get(mngr)->TableFileName("TEST");
    }

    // The records of the table as dbfread reads them from the file.
    std::vector<std::string> Records(uint16_t mngr) const
    {
        std::vector<std::string> recs;
        const std::string out = zlxtest::ReadDbfWithDbfread(TablePath(mngr));
        size_t at = 0;
        while (at < out.size()) {
            const size_t end = out.find('\n', at);
            const std::string line = out.substr(at, end - at);
            if (line.rfind("R ", 0) == 0)
                recs.push_back(line.substr(2));
            at = end == std::string::npos ? out.size() : end + 1;
        }
        return recs;
    }

    // Field i (0-based) of a dbfread record line.
    static std::string Field(const std::string& rec, int i)
    {
        size_t at = 0;
        for (int k = 0; k < i; ++k)
            at = rec.find('|', at) + 1;
        return rec.substr(at, rec.find('|', at) - at);
    }
};

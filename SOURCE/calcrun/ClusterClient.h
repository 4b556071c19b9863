// The cluster clients: a series of calculation jobs over the objects of
// one element table, driven by the job runner through these operations,
// in this order of their slots: before the first job, before a job, after
// the last job, the job filter, the check before the run, the run of the
// jobs and the showing of the results.
#pragma once

class CGraficObjwDB;

class CClusterClient {
public:
    CClusterClient() = default;
    virtual ~CClusterClient() = default;
    CClusterClient(const CClusterClient&) = delete;
    CClusterClient& operator=(const CClusterClient&) = delete;

    virtual int BeforFirstJob() { return 0; }
    virtual int BeforeJob() { return 0; }
    virtual int AfterLastJob() { return 0; }
    // 1 to skip the object.
    virtual int SkipObj(CGraficObjwDB*) { return 0; }
    virtual int PreCheck() { return 0; }
    virtual int RunJobs() = 0;
    virtual int ShowResults() { return 0; }
};

// A client whose jobs are the objects of one element type.
class COneTableObjectsClusterClient : public CClusterClient {
public:
    COneTableObjectsClusterClient(int Typ, int Mode) : mTyp(Typ), mMode(Mode) {}
    int Typ() const { return mTyp; }
    int Mode() const { return mMode; }

private:
    int mTyp;
    int mMode;
};

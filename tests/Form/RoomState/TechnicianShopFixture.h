#pragma once

#include "DemoShopWindowTest.h"

#include "RoomState/DispatchFrm.h"
#include "RoomState/RoomStateBoardLogic.h"

#include "Currency.h"
#include "DateTime.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/WorkerRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

#include <QSqlQuery>

#include <memory>

// A shop "930" of its own beside the demo chain, as the board of that shop shows it: one
// headship "93" (沐足) of five technicians in the dynamic queue (931 女, 932 男, 933 女,
// 934 男, 935 女; archive numbers "X" + number), and two open bills R1 and R2 in room RM1.
// The station's shared worker lists and the board's lists are loaded from the server; the
// relay's lines stay queued (DemoShopWindowTest) for the test to read.
class TechnicianShopTest : public DemoShopWindowTest
{
protected:
    static inline const QString kShop = QStringLiteral("930");
    static inline const QString kHead = QStringLiteral("93");

    void SetUp() override
    {
        using namespace Qt::StringLiterals;
        DemoShopWindowTest::SetUp();
        clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2026, 12, 17), QTime(14, 0)));
        exec(u"INSERT INTO T_SHOP (F_ID, F_NAME, F_CANVIP, F_CANREBATE, F_GENERALCARDTYPE, "
             u"F_GENERALGOODS, F_ALLOWRECHARGED) VALUES (?, '三十号店', 1, 1, 1, 1, 1)"_s,
             {kShop});
        exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE, F_TYPE) "
             u"VALUES (?, 'WorkerQueueType', '1', '排钟')"_s,
             {kShop});
        int index = 0;
        for (const auto& [number, sex] :
             {std::pair{u"931", u"女"}, std::pair{u"932", u"男"}, std::pair{u"933", u"女"},
              std::pair{u"934", u"男"}, std::pair{u"935", u"女"}})
            worker(QString::fromUtf16(number), QString::fromUtf16(sex), ++index);
        for (const QString& bill : {u"R1"_s, u"R2"_s})
            exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                 u"F_EARNEST, F_USERID, F_ISSTROKECARD) VALUES (?, ?, 'RM1', ?, 1, ?, 'admin', 0)"_s,
                 {bill, kShop, Clock::currentDateTime(), money(0)});
        gShopWorkerQueueParameter.WorkerQueueType = 1;
        gSpeakOption.NormalGoods = u"请[工号]到[房间][钟型]"_s;
        gSpeakOption.DelGoods = u"[工号]退[房间]"_s;
        CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
        CdsDSSM->cdsWorkerNameList->SetData(TWorkerRuleClient().GetWorkerList(true));
        CdsDSSM->cdsVGoods->SetData(TGoodsRuleClient().GetVAll(true, false));
        logic.cdsHeadShipTmp.AddFieldDef(u"F_ID"_s, ftWideString, 10);
        logic.cdsHeadShipTmp.AddFieldDef(u"F_NAME"_s, ftWideString, 20);
        logic.cdsHeadShipTmp.CreateDataSet();
        logic.cdsHeadShipTmp.AppendRecord({OleVariant(kHead), OleVariant(u"沐足"_s)});
        logic.cdsHeadShipTmp.AppendRecord({OleVariant(u"94"_s), OleVariant(u"按摩"_s)});
        loadBoard();
    }
    void TearDown() override
    {
        clock.reset();
        DemoShopWindowTest::TearDown();
    }

    QVariant money(int units) { return store().driver().moneyValue(Currency(units)); }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    QString value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    QString queueValue(const QString& archive, const QString& column)
    {
        return value(QStringLiteral("SELECT %1 FROM T_WORKERQUEUE WHERE F_SHOPID = ? AND "
                                    "F_WORKERID = ?")
                         .arg(column),
                     {kShop, archive});
    }

    void worker(const QString& number, const QString& sex, int index)
    {
        using namespace Qt::StringLiterals;
        const QString archive = u"X"_s + number;
        exec(u"INSERT INTO T_WORKER (F_ID, F_ARCHIVESID, F_NAME, F_SEX, F_HEADSHIPID, F_STATE, "
             u"F_SHOPID, F_INDEX, F_INDEXTYPE, F_DEDUCTQUOTIETY, F_NAMEDEDUCTQUOTIETY, F_SALARY, "
             u"F_ISDEDUCTENABLE, F_ISCONTRACT, F_ISARCHIVES, F_HEADSHIPTRAIT, F_TELEPHONE) "
             u"VALUES (?, ?, ?, ?, ?, '在职', ?, ?, 0, ?, ?, ?, 1, 0, 0, 0, ?)"_s,
             {number, archive, QString(u"技师"_s + number), sex, kHead, kShop, index, money(1),
              money(1), money(0), QString(u"1380000"_s + number)});
        exec(u"INSERT INTO T_WORKERQUEUE (F_ID, F_WORKERID, F_HEADSHIPID, F_SHOPID, "
             u"F_CURRENTINDEX, F_ORIGINALINDEX, F_TRUNTIMES, F_WORKERSTATE, F_QUEUESTATE, "
             u"F_ISOVERTIME, F_LASTINDEX, F_NEXTINDEX, F_BEFORESPELLINDEX, F_ISOUT, F_ISTHEWATCH) "
             u"VALUES (?, ?, ?, ?, ?, ?, 0, 1, 2, 0, 0, ?, 0, 0, 0)"_s,
             {QString(u"Q"_s + archive), archive, kHead, kShop, index, index, index});
    }
    // A started clock of the technician on the bill, with its unfinished clock record.
    void clockOn(const QString& id, const QString& bill, const QString& archive,
                 const QString& remark = {})
    {
        using namespace Qt::StringLiterals;
        exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
             u"F_GATHERINGSUM, F_USERID, F_STARTDATETIME) "
             u"VALUES (?, ?, '0003', ?, ?, ?, 'admin', ?)"_s,
             {id, bill, money(1), money(98), money(98), Clock::currentDateTime()});
        exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
             u"F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE, "
             u"F_ENTERDATETIME, F_WALKTHROUGHINDEX, F_ISSTOPWALKTHROUGH) "
             u"VALUES (?, ?, ?, ?, ?, 0, ?, ?, '1', ?, 0, 0)"_s,
             {QString(u"W"_s + id), id, bill, kHead, archive, money(1), money(1),
              Clock::currentDateTime()});
        exec(u"INSERT INTO T_WORKERQUEUESTATISTICS (F_ID, F_WORKERID, F_HEADSHIPID, F_DATETIME, "
             u"F_TYPE, F_QUEUESTATE, F_TURNTIME, F_GOODSFULLTIME, F_CONSUMEWORKERID, F_SHOPID, "
             u"F_REMARK) VALUES (?, ?, ?, ?, '正常', 2, 1, 1, ?, ?, ?)"_s,
             {QString(u"S"_s + id), archive, kHead, Clock::currentDateTime(),
              QString(u"W"_s + id), kShop, remark});
        exec(u"UPDATE T_WORKERQUEUE SET F_WORKERSTATE = 2 WHERE F_SHOPID = ? AND F_WORKERID = ?"_s,
             {kShop, archive});
        loadBoard();
    }

    // The board's lists as its load leaves them.
    void loadBoard()
    {
        using namespace Qt::StringLiterals;
        TClientDataSet& lines = logic.cdsVConsumeStateTmp;
        lines.Close();
        lines.FieldDefs().clear();
        for (const char16_t* f :
             {u"F_WORKERID", u"F_ShowWORKERID", u"F_GOODSID", u"F_NAME", u"F_AMOUNT",
              u"F_RECEIVEID", u"F_CHECKOUTID", u"F_ID", u"F_CONSUMEWORKERID", u"F_ROOMID",
              u"F_ROOMSHOWID", u"F_HANDBRANDSHOWID", u"F_HEADSHIPID", u"F_ISNAMED"})
            lines.AddFieldDef(QString::fromUtf16(f), ftWideString, 20);
        lines.AddFieldDef(u"F_ENDDATETIME"_s, ftDateTime);
        lines.AddFieldDef(u"F_STARTTIMES"_s, ftInteger);
        lines.CreateDataSet();
        QSqlQuery q = store().exec(
            u"SELECT w.F_WORKERID, c.F_GOODSID, c.F_ID, w.F_ID, r.F_ID, w.F_HEADSHIPID, "
            u"w.F_ISNAMED FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
            u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID WHERE r.F_SHOPID = ? ORDER BY w.F_ID"_s,
            {kShop});
        while (q.next()) {
            const QString archive = q.value(0).toString();
            lines.Append();
            const auto set = [&lines](const char16_t* f, const QString& v) {
                lines.FieldByName(QStringView(f))->SetAsString(v);
            };
            set(u"F_WORKERID", archive);
            set(u"F_ShowWORKERID", archive.startsWith(u'X') ? archive.mid(1) : archive);
            set(u"F_GOODSID", q.value(1).toString());
            set(u"F_NAME", u"足浴"_s);
            set(u"F_AMOUNT", u"1"_s);
            set(u"F_ID", q.value(2).toString());
            set(u"F_CONSUMEWORKERID", q.value(3).toString());
            set(u"F_RECEIVEID", q.value(4).toString());
            set(u"F_HEADSHIPID", q.value(5).toString());
            set(u"F_ISNAMED", q.value(6).toString());
            set(u"F_ROOMID", u"RM1"_s);
            set(u"F_ROOMSHOWID", u"8801"_s);
            set(u"F_HANDBRANDSHOWID", u"A12"_s);
            lines.FieldByName(u"F_STARTTIMES")->SetAsInteger(1);
            lines.Post();
        }
        TClientDataSet& records = logic.cdsWQSTATISTICSNOTFINISHED;
        records.Close();
        records.FieldDefs().clear();
        records.AddFieldDef(u"F_CONSUMEWORKERID"_s, ftWideString, 20);
        records.AddFieldDef(u"F_REMARK"_s, ftWideString, 200);
        records.CreateDataSet();
        QSqlQuery s = store().exec(u"SELECT F_CONSUMEWORKERID, F_REMARK FROM "
                                   u"T_WORKERQUEUESTATISTICS WHERE F_SHOPID = ?"_s,
                                   {kShop});
        while (s.next())
            records.AppendRecord({OleVariant(s.value(0).toString()),
                                  OleVariant(s.value(1).toString())});
        for (TClientDataSet* ds : {&logic.cdsVWorkerQueueClone, &logic.cdsWorkerQueueByDynamic,
                                   &logic.cdsVWorkerQueueTmp}) {
            ds->Close();
            ds->FieldDefs().clear();
            for (const char16_t* f : {u"F_WORKERID", u"F_ShowWORKERID", u"F_SEX", u"F_HEADSHIPID"})
                ds->AddFieldDef(QString::fromUtf16(f), ftWideString, 20);
            for (const char16_t* f : {u"F_WORKERSTATE", u"F_QUEUESTATE", u"F_CURRENTINDEX",
                                      u"F_ISTHEWATCH"})
                ds->AddFieldDef(QString::fromUtf16(f), ftInteger);
            ds->CreateDataSet();
            QSqlQuery w = store().exec(
                u"SELECT q.F_WORKERID, w.F_ID, w.F_SEX, q.F_HEADSHIPID, q.F_WORKERSTATE, "
                u"q.F_QUEUESTATE, q.F_CURRENTINDEX, q.F_ISTHEWATCH FROM T_WORKERQUEUE q JOIN "
                u"T_WORKER w ON w.F_ARCHIVESID = q.F_WORKERID WHERE q.F_SHOPID = ? "
                u"ORDER BY q.F_CURRENTINDEX"_s,
                {kShop});
            while (w.next())
                ds->AppendRecord({OleVariant(w.value(0).toString()),
                                  OleVariant(w.value(1).toString()),
                                  OleVariant(w.value(2).toString()),
                                  OleVariant(w.value(3).toString()), OleVariant(w.value(4).toInt()),
                                  OleVariant(w.value(5).toInt()), OleVariant(w.value(6).toInt()),
                                  OleVariant(w.value(7).toInt())});
        }
    }
    TDispatchBoardLink link()
    {
        TDispatchBoardLink l;
        l.Logic = &logic;
        l.CurShopId = kShop;
        l.DrawGrid = [this] { ++draws; };
        return l;
    }
    // The relay's queued messages of one command.
    QList<TKivServiceData> relayed(TKivServiceCommand aCommand) const
    {
        QList<TKivServiceData> out;
        for (const QString& line : client->queuedLines()) {
            const TKivServiceData d = TKivService::DecKivServiceData(line);
            if (d.Command == aCommand)
                out << d;
        }
        return out;
    }
    // The monitor's lines of the announcements: "number|room|clock kind".
    QStringList announcements() const
    {
        QStringList out;
        for (const TKivServiceData& d : relayed(KivServiceCommandTTSData)) {
            const TTTSData t = TKivService::DecTTSData(d.Content);
            out << t.WorkerID + u'|' + t.RoomShowID + u'|' + t.ClockState;
        }
        return out;
    }

    std::unique_ptr<ScopedFixedClock> clock;
    TRoomStateBoardLogic logic;
    int draws = 0;
};

/*
 * Tests the worker-saving logic without its window: field values go straight into the logic's data
 * sets, and Save() reports through its result, a refusal record and a callback for questions. The
 * fixture gives 1002 a card and an attendance number for other workers to collide with, then loads
 * the shared worker data set. One test runs a table of refused saves. The other follows a single
 * worker through entry, renumbering and leaving, reading the store after each save, so its steps
 * must stay in this order.
 */
#include "Worker/WorkerEditLogic.h"

#include "TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/WorkerRuleClient.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace worker_edit_logic_test {

// One worker entered or changed on the demo chain: 1002 (001-0002) holds card C-2 and
// attendance number 77 in shop 001; 2001 is a worker of shop 002.
class WorkerEditLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2024, 3, 10), QTime(11, 0)));
        modules = std::make_unique<TSharedDataModules>(dir.path());
        // Both global records are copied because the tests switch options in them; TearDown puts
        // them back, so no option leaks into the next test.
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        store().exec(u"UPDATE T_WORKER SET F_CARDID = 'C-2', F_ATTID = 77 WHERE F_ARCHIVESID = "
                     u"'001-0002'"_s);
        // Fetched only after the update above, so that the shared copy already shows C-2 and 77 as
        // belonging to 1002.
        CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
    }
    void TearDown() override
    {
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        clock.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    QString value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? (q.value(0).isNull() ? u"<null>"_s : q.value(0).toString()) : u"<none>"_s;
    }
    // Changes one field in an edit of its own and posts it, so the record is never left in edit
    // state before Save(). A null variant clears the field instead of storing an empty text.
    void set(TWorkerEditLogic& l, QStringView field, const OleVariant& v)
    {
        l.cdsWorker.Edit();
        if (v.isNull())
            l.cdsWorker.FieldByName(field)->Clear();
        else
            l.cdsWorker.FieldByName(field)->SetValue(v);
        l.cdsWorker.Post();
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<ScopedFixedClock> clock;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
};

// Each check refuses its case before anything is stored, naming what is wrong.
TEST_F(WorkerEditLogicTest, TheSaveChecksRefuseEachCaseBeforeStoring)
{
    // Brings attendance numbers into play for the last two cases: one that is taken, and one left
    // out.
    gShopWorkerQueueParameter.IsUseATT = true;
    struct Case
    {
        const char* name;
        QString number, card;
        // An empty variant means that no attendance number was entered.
        OleVariant att;
        bool mayOtherShops;
        QString message, field;
    };
    // Apart from the fault under test the values raise no objection: 1999 is a free number and 5 a
    // free attendance number, so the later checks are reached.
    const Case cases[] = {
        {"no number", QString(), QString(), OleVariant(5), false, u"员工工号不能为空！"_s,
         u"F_ID"_s},
        {"a quote", u"19'9"_s, QString(), OleVariant(5), false, u"非法字符！"_s, u"F_ID"_s},
        {"a number of the shop", u"1002"_s, QString(), OleVariant(5), false,
         u"该编号已存在，请检查！"_s, u"F_ID"_s},
        {"a number of another shop", u"2001"_s, QString(), OleVariant(5), false,
         u"工号：2001不是本店职员!"_s, u"F_ID"_s},
        {"the same with right 155", u"2001"_s, QString(), OleVariant(5), true,
         u"该编号已存在，请检查！"_s, u"F_ID"_s},
        {"a card another worker holds", u"1999"_s, u"C-2"_s, OleVariant(5), false,
         u"卡号:C-2已经被1002号员工使用！"_s, u"F_CARDID"_s},
        {"an attendance number in use", u"1999"_s, QString(), OleVariant(77), false,
         u"【店号:001】内的【考勤号:77】已经存在！\r请重新输入"_s, u"F_ATTID"_s},
        {"no attendance number, and No", u"1999"_s, QString(), OleVariant(), false, QString(),
         u"F_ATTID"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWorkerEditLogic l;
        l.New();
        set(l, u"F_ID", OleVariant(c.number));
        set(l, u"F_NAME", OleVariant(u"新人"_s));
        set(l, u"F_CARDID", c.card.isEmpty() ? OleVariant() : OleVariant(c.card));
        set(l, u"F_ATTID", c.att);
        TWorkerEditLogic::Refusal refusal;
        // Starts as true, so the check below proves that Save() itself sets it to false for a
        // refusal made before the server is asked.
        bool serverRefused = true;
        QStringList asked;
        TWorkerEditLogic::Choices choices;
        choices.mayOtherShops = c.mayOtherShops;
        EXPECT_FALSE(l.Save(
            choices,
            [&](const QString& q) {
                // Notes the question and answers No, which in the last case ends the save with an
                // empty message but still names F_ATTID.
                asked << q;
                return false;
            },
            refusal, serverRefused));
        EXPECT_FALSE(serverRefused);
        EXPECT_EQ(refusal.message, c.message);
        EXPECT_EQ(refusal.field, c.field);
        // A question is expected exactly when the attendance number is missing: with 5 or 77
        // nothing is asked, with none something is.
        EXPECT_EQ(asked.isEmpty(), !c.att.isNull());
    }
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_WORKER WHERE F_ID = '1999'"_s), u"0"_s);
}

// A new worker gets his archive number; renumbered later with data upload on, one journal
// row says so; his contact is saved in the same call; leaving frees his card.
TEST_F(WorkerEditLogicTest, ANewWorkerIsRenumberedJournalledAndLeavesWithoutHisCard)
{
    gSystemParameter.IsDataUpLoad = true;
    const QString journal =
        u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_TABLENAME = 'T_WORKER'"_s;
    // The journal is compared with this starting count, so rows it may already hold do not matter.
    const QString before = value(journal);
    TWorkerEditLogic l;
    l.New();
    set(l, u"F_ID", OleVariant(u"1999"_s));
    set(l, u"F_NAME", OleVariant(u"新人"_s));
    set(l, u"F_CARDID", OleVariant(u"C-9"_s));
    set(l, u"F_CARDTYPE", OleVariant(4));
    TWorkerEditLogic::Refusal refusal;
    bool serverRefused = false;
    // Agrees to whatever Save() asks, such as whether to go on without an attendance number.
    auto yes = [](const QString&) { return true; };
    ASSERT_TRUE(l.Save({}, yes, refusal, serverRefused)) << refusal.message.toStdString();
    // Later queries look the worker up by this archive number, because it stays the same when F_ID
    // goes from 1999 to 1998.
    const QString archive = l.ArchivesID();
    EXPECT_FALSE(archive.isEmpty());
    EXPECT_EQ(value(u"SELECT F_ID FROM T_WORKER WHERE F_ARCHIVESID = ?"_s, {archive}), u"1999"_s);
    // A tea card carries no rights string.
    EXPECT_EQ(value(u"SELECT F_POPEDOMVALUE FROM T_WORKER WHERE F_ARCHIVESID = ?"_s, {archive}),
              u"<null>"_s);
    EXPECT_EQ(value(journal), before) << "a first save is no renumbering";

    // A second logic object loads the stored row, so the old number in the journal comes from the
    // store and not from the object that entered it.
    TWorkerEditLogic edit;
    edit.Load(archive);
    set(edit, u"F_ID", OleVariant(u"1998"_s));
    // The contact is added after the number has changed but before the save, so number and contact
    // go out in one call.
    edit.AddContact();
    edit.cdsContact.Edit();
    edit.cdsContact.FieldByName(u"F_Name")->SetAsString(u"王大姐"_s);
    edit.cdsContact.FieldByName(u"F_RelationType")->SetAsString(u"家人"_s);
    edit.cdsContact.Post();
    ASSERT_TRUE(edit.Save({}, yes, refusal, serverRefused)) << refusal.message.toStdString();
    EXPECT_EQ(value(u"SELECT F_ID FROM T_WORKER WHERE F_ARCHIVESID = ?"_s, {archive}), u"1998"_s);
    EXPECT_EQ(value(journal).toInt(), before.toInt() + 1);
    // The wildcards allow other text around the remark; what counts is that it names both the old
    // number and the new one.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_TABLENAME = 'T_WORKER' AND "
                    u"F_REMARK LIKE ?"_s,
                    {u"%原工号:1999 -> 更改后工号:1998%"_s}),
              u"1"_s);
    // The contact is tied to the worker by his number, not by the archive number, and has to carry
    // the new 1998.
    EXPECT_EQ(value(u"SELECT F_WorkerID FROM T_ContactPerson WHERE F_Name = '王大姐'"_s),
              u"1998"_s);
    // The test sets no key for the contact, so a positive one shows that it was assigned on the
    // way to the store.
    EXPECT_GT(value(u"SELECT F_AutoID FROM T_ContactPerson WHERE F_Name = '王大姐'"_s).toInt(), 0);

    // Unchanged number: no further journal row. Leaving clears the card though the edit
    // still shows it.
    set(edit, u"F_STATE", OleVariant(u"离职"_s));
    // The same object is saved a second time. It must now take 1998 as the stored number, or the
    // change from 1999 would be journalled twice.
    ASSERT_TRUE(edit.Save({}, yes, refusal, serverRefused)) << refusal.message.toStdString();
    EXPECT_EQ(value(journal).toInt(), before.toInt() + 1);
    EXPECT_EQ(value(u"SELECT F_CARDID FROM T_WORKER WHERE F_ARCHIVESID = ?"_s, {archive}),
              u"<null>"_s);
}

} // namespace worker_edit_logic_test

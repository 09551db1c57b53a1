/*
 * Tests the shared data modules without a server: rows are put into the datasets by hand with
 * fillRows, and the tests read what lookups, calculated fields, display texts and change handlers
 * make of them. Many results need several datasets at once, for example a consumption line that
 * shows a number from the goods list, so the supporting datasets are filled along with the one
 * under test. The last tests build the modules in a block of their own, because they check what is
 * registered globally while the modules live and withdrawn when they go. Global parameters changed
 * in a test have to be set back there.
 */
#include "datamodules/SharedDataModules.h"

#include "DateTime.h"
#include "Exception.h"
#include "GetSaveAllRule.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "catalogue/Catalogue.h"
#include "journal/KivLog.h"
#include "../routines/RoutinesFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SharedDataModulesTest : public ::testing::Test
{
protected:
    QTemporaryDir dir; // no SMSSetup.ini: the default number of visible characters
    TSharedDataModules modules{dir.path()};
    TCdsDSSM& cds = modules.Cds();
};

} // namespace

TEST_F(SharedDataModulesTest, ModulesHoldEveryCatalogueDataSetByItsName)
{
    EXPECT_EQ(BaseDSSM, &modules.Base());
    EXPECT_EQ(CdsDSSM, &cds);
    EXPECT_EQ(RoomStateDSSM, &modules.RoomState());
    // The modules have different types; the casts give the list one common pointer type.
    for (TSharedDataModule* m : {static_cast<TSharedDataModule*>(&modules.Base()),
                                 static_cast<TSharedDataModule*>(&cds),
                                 static_cast<TSharedDataModule*>(&modules.RoomState())}) {
        const auto layouts = Catalogue::instance().dataSetsOf(m->ModuleName());
        // Stops the test on a difference, since the loop below indexes both lists with the same i.
        ASSERT_EQ(m->DataSets().size(), size_t(layouts.size())) << qPrintable(m->ModuleName());
        for (qsizetype i = 0; i < layouts.size(); ++i) {
            TClientDataSet* ds = m->DataSets()[size_t(i)];
            EXPECT_EQ(ds->Name(), layouts[i]->name);
            // The fields exist from construction on, while the dataset itself stays closed until
            // data is loaded.
            EXPECT_FALSE(ds->Active());
            EXPECT_EQ(ds->FieldCount(), layouts[i]->fields.size()) << qPrintable(ds->Name());
        }
    }
    // Typed members, the name look-up (any case) and the same dataset behind both.
    EXPECT_EQ(cds.cdsRoom, cds.FindDataSet(u"CDSROOM"));
    EXPECT_EQ(modules.Base().cdsT_HEADSHIP, &modules.DataSet(u"TBaseDSSM"_s, u"cdsT_HEADSHIP"_s));
    // The same name may occur in two modules, and each has a dataset of its own. A look-up
    // therefore needs the module as well.
    EXPECT_NE(modules.RoomState().cdsHeadShip, cds.cdsHeadShip);
    // FindDataSet answers an unknown name with null, DataSetByName and DataSet with an exception.
    // Code that takes the first must check for null.
    EXPECT_EQ(cds.FindDataSet(u"cdsNothing"), nullptr);
    EXPECT_THROW(cds.DataSetByName(u"cdsNothing"), EDatabaseError);
    EXPECT_THROW(modules.DataSet(u"TNoDSSM"_s, u"cdsRoom"_s), EDatabaseError);
    // The default without a settings file; it shows again in the masked client number of the
    // calculated fields test.
    EXPECT_EQ(cds.FDefaultClientFormatID, 4);
}

TEST_F(SharedDataModulesTest, LookupsReachIntoTheBaseModule)
{
    fillRows(modules.Base().cdsT_HEADSHIP,
         {{{u"F_ID"_s, u"01"_s}, {u"F_NAME"_s, u"技师"_s}},
          {{u"F_ID"_s, u"02"_s}, {u"F_NAME"_s, u"足疗师"_s}}});
    fillRows(cds.cdsWorkerQueued, {{{u"F_ID"_s, u"8"_s}, {u"F_NAME"_s, u"小王"_s},
                                {u"F_HEADSHIPID"_s, u"02"_s}}});
    // The row has no headship name itself: its F_HEADSHIPID "02" is looked up in cdsT_HEADSHIP of
    // the base module, a different module from that of the queue.
    EXPECT_EQ(cds.cdsWorkerQueued->FieldByName(u"F_HEADSHIPNAME")->AsString(), u"足疗师"_s);
}

TEST_F(SharedDataModulesTest, DisplayTextsLeaveCursorsAndDataAlone)
{
    fillRows(cds.cdsVGoodsList, {{{u"F_ID"_s, u"G1"_s}, {u"F_NAME"_s, u"足浴"_s}, {u"F_ShowID"_s, u"101"_s}},
                             {{u"F_ID"_s, u"G2"_s}, {u"F_NAME"_s, u"按摩"_s}, {u"F_ShowID"_s, u"102"_s}},
                             {{u"F_ID"_s, u"G3"_s}, {u"F_NAME"_s, u"茶"_s}, {u"F_ShowID"_s, u"103"_s}}});
    fillRows(cds.cdsHandBrand, {{{u"F_ID"_s, u"H1"_s}, {u"F_ShowID"_s, u"A01"_s}}});
    fillRows(cds.cdsWorkerNameList, {{{u"F_ID"_s, u"08"_s}, {u"F_ARCHIVESID"_s, u"W008"_s}},
                                 {{u"F_ID"_s, u"09"_s}, {u"F_ARCHIVESID"_s, u"W009"_s}}});
    fillRows(cds.cdsWorker, {{{u"F_ID"_s, u"08"_s}, {u"F_NAME"_s, u"小李"_s}, {u"F_ARCHIVESID"_s, u"W008"_s}}});
    // Puts the cursor on row 3. The display texts below search this list, and the RecNo check
    // further down shows that they left the cursor there.
    cds.cdsVGoodsList->Last();
    fillRows(cds.cdsReceive, {{{u"F_ID"_s, u"R1"_s}, {u"F_HANDBRANDID"_s, u"H1"_s}},
                          {{u"F_ID"_s, u"R2"_s}, {u"F_HANDBRANDID"_s, u"H7"_s}}});

    // C1 finds its goods, receive and worker; C2 names goods G9 that are not in the list and has
    // no worker, for the fallback texts.
    fillRows(cds.cdsConsume,
         {{{u"F_ID"_s, u"C1"_s}, {u"F_GOODSID"_s, u"G1"_s}, {u"F_RECEIVEID"_s, u"R1"_s},
           {u"F_MINISTERID"_s, u"W008"_s}, {u"F_ISTIME"_s, 1}, {u"F_TIMEMEMBERID"_s, u"M9"_s},
           {u"F_CANREBATE"_s, 1}},
          {{u"F_ID"_s, u"C2"_s}, {u"F_GOODSID"_s, u"G9"_s}, {u"F_RECEIVEID"_s, u"R2"_s},
           {u"F_CANREBATE"_s, 0}}});
    TClientDataSet& consume = *cds.cdsConsume;
    // F_GoodsName is a look-up into cdsVGoods, empty here; the show number
    // comes from the goods list.
    EXPECT_EQ(consume.FieldByName(u"F_GOODSID")->DisplayText(), u"101-"_s);
    EXPECT_EQ(cds.cdsReceive->FieldByName(u"F_HANDBRANDSHOWID")->AsString(), u"A01"_s);
    // The mark is followed by F_TIMEMEMBERID, here "M9".
    EXPECT_EQ(consume.FieldByName(u"F_ISTIME")->DisplayText(), u"√M9"_s);
    EXPECT_EQ(consume.FieldByName(u"F_CANREBATE")->DisplayText(), u"√"_s);
    // The line holds the archive number W008; shown is the job number that cdsWorkerNameList has
    // for it. In VOD mode, switched on next, the name from cdsWorker is shown instead.
    EXPECT_EQ(consume.FieldByName(u"F_MINISTERID")->DisplayText(), u"08"_s);
    gShopWorkerQueueParameter.IsUseVODMode = true;
    EXPECT_EQ(consume.FieldByName(u"F_MINISTERID")->DisplayText(), u"小李"_s);
    // The record is global, so the mode must not stay on for the checks below or for other tests.
    gShopWorkerQueueParameter.IsUseVODMode = false;
    consume.Next();
    // Goods missing from the list show their own ID in place of the show number; the name after
    // the dash is empty again.
    EXPECT_EQ(consume.FieldByName(u"F_GOODSID")->DisplayText(), u"G9-"_s);
    EXPECT_EQ(consume.FieldByName(u"F_CANREBATE")->DisplayText(), QString());
    EXPECT_EQ(consume.FieldByName(u"F_MINISTERID")->DisplayText(), QString());

    // A ticket line names its consumption line without moving to it.
    fillRows(cds.cdsTicketEdit, {{{u"F_ID"_s, u"T1"_s}, {u"F_ConsumeID"_s, u"C1"_s}},
                             {{u"F_ID"_s, u"T2"_s}, {u"F_ConsumeID"_s, u"C5"_s}}});
    // Goes from the ticket line over C1 to goods G1 and its show number 101, while the consumption
    // cursor stands on C2.
    EXPECT_EQ(cds.cdsTicketEdit->FieldByName(u"F_ConsumeID")->DisplayText(), u"101-"_s);
    cds.cdsTicketEdit->Next();
    // C5 is no consumption line, which gives an empty text and no exception.
    EXPECT_EQ(cds.cdsTicketEdit->FieldByName(u"F_ConsumeID")->DisplayText(), QString());
    EXPECT_EQ(consume.RecNo(), 2);
    EXPECT_EQ(cds.cdsVGoodsList->RecNo(), 3);

    // A line posted with a job number is saved with the worker's archive number; an archive
    // number and an unknown value stay as they are.
    fillRows(cds.cdsConsumeWorker, {});
    TClientDataSet& line = *cds.cdsConsumeWorker;
    // An archive number, a job number and a value that belongs to no worker. Post() turns "08"
    // into "W008" and leaves the other two.
    for (const char16_t* worker : {u"W009", u"08", u"77"}) {
        line.Append();
        line.FieldByName(u"F_CONSUMEID")->SetAsString(u"C1"_s);
        line.FieldByName(u"F_HEADSHIPID")->SetAsString(u"01"_s);
        line.FieldByName(u"F_WORKERID")->SetAsString(QString::fromUtf16(worker));
        line.Post();
    }
    QStringList stored, shown;
    for (line.First(); !line.Eof(); line.Next()) {
        stored << line.FieldByName(u"F_WORKERID")->AsString();
        shown << line.FieldByName(u"F_WORKERID")->DisplayText();
    }
    EXPECT_EQ(stored, (QStringList{u"W009"_s, u"W008"_s, u"77"_s}));
    // The unknown "77" stays stored but shows as empty, so an empty text does not mean an empty
    // field.
    EXPECT_EQ(shown, (QStringList{u"09"_s, u"08"_s, QString()}));
    // An edit to another worker's job number is put right the same way.
    line.Last();
    line.Edit();
    line.FieldByName(u"F_WORKERID")->SetAsString(u"09"_s);
    line.Post();
    EXPECT_EQ(line.FieldByName(u"F_WORKERID")->AsString(), u"W009"_s);

    // A job number in a line as the server sent it shows as itself, and the row is not
    // rewritten while it is painted.
    TClientDataSet sent;
    sent.SetData(line.Data());
    sent.First();
    sent.Edit();
    sent.FieldByName(u"F_WORKERID")->SetAsString(u"08"_s);
    sent.Post();
    line.SetData(sent.Data());
    line.First();
    EXPECT_EQ(line.FieldByName(u"F_WORKERID")->DisplayText(), u"08"_s);
    // Still browsing: asking for the display text did not put the row into edit mode.
    EXPECT_EQ(line.State(), dsBrowse);
    EXPECT_EQ(line.FieldByName(u"F_WORKERID")->AsString(), u"08"_s);
}

TEST_F(SharedDataModulesTest, CalculatedFields)
{
    // Stops the clock at 10:00:00, so the notice that ended at 09:59:59 is past by one second and
    // the one that ends at midnight is still valid.
    const ScopedFixedClock clock(QDateTime(QDate(2026, 5, 1), QTime(10, 0, 0)));
    fillRows(cds.cdsNotice,
         {{{u"F_AUTOID"_s, 1}, {u"F_ENDTIME"_s, TDateTime::fromDateTime(QDateTime(QDate(2026, 5, 1), QTime(9, 59, 59)))}},
          {{u"F_AUTOID"_s, 2}, {u"F_ENDTIME"_s, TDateTime::fromDateTime(QDateTime(QDate(2026, 5, 2), QTime(0, 0)))}}});
    EXPECT_EQ(cds.cdsNotice->FieldByName(u"F_STATE")->AsString(), u"已过期"_s);
    cds.cdsNotice->Next();
    EXPECT_EQ(cds.cdsNotice->FieldByName(u"F_STATE")->AsString(), u"正常"_s);

    fillRows(cds.cdsClient, {{{u"F_AUTOID"_s, 1}, {u"F_STATE"_s, u"正常"_s}, {u"F_ID"_s, u"88001234"_s},
                          {u"F_NAME"_s, u"欧阳娜娜"_s}}});
    // One star takes the place of the second character; the rest of the name stays readable.
    EXPECT_EQ(cds.cdsClient->FieldByName(u"F_CLIENTSHORTNAME")->AsString(), u"欧*娜娜"_s);
    // The last four characters stay, in line with the default of 4 for FDefaultClientFormatID, and
    // the first four of the eight become stars.
    EXPECT_EQ(cds.cdsClient->FieldByName(u"F_CLIENTSHORTID")->AsString(), u"****1234"_s);

    fillRows(cds.cdsCheckOut, {{{u"F_ID"_s, u"K1"_s}, {u"F_CONSUME"_s, Currency::fromDouble(120.5)},
                            {u"F_EARNEST"_s, Currency::fromDouble(20)},
                            {u"F_REBATEMONEY"_s, Currency::fromDouble(0.3)},
                            {u"F_ODDMENT"_s, Currency::fromDouble(0.2)},
                            {u"F_TICKET"_s, Currency::fromDouble(50)}}});
    // 120.5 - 20 - 0.3 - 0.2 - 50 = 50: what is left to pay after deposit, rebate, odd amount and
    // tickets.
    EXPECT_EQ(cds.cdsCheckOut->FieldByName(u"F_Gatheringed")->AsCurrency(), Currency::fromDouble(50));
    EXPECT_FALSE(cds.cdsCheckOut->FieldByName(u"F_ConsumeCHN")->AsString().isEmpty());
}

TEST_F(SharedDataModulesTest, GuestCountsOfAReceive)
{
    TClientDataSet& r = *cds.cdsReceive;
    fillRows(&r, {});
    // The handlers run on a row being inserted; nothing is posted in this test.
    r.Append();
    TField* amount = r.FieldByName(u"F_AMOUNT");
    TField* male = r.FieldByName(u"F_MALEAMOUNT");
    TField* female = r.FieldByName(u"F_FEMALEAMOUNT");
    amount->SetAsInteger(0);
    // A receive has at least one guest here, so 0 is raised to 1.
    EXPECT_EQ(amount->AsInteger(), 1);
    amount->SetAsInteger(4);
    male->SetAsInteger(3);
    // Shown as the difference between all guests and the men: 4 - 3 = 1.
    EXPECT_EQ(female->DisplayText(), u"1"_s);
    // Fewer guests than men: the men are cut from 3 to 2, which leaves 0 women.
    amount->SetAsInteger(2);
    EXPECT_EQ(male->AsInteger(), 2);
    EXPECT_EQ(female->DisplayText(), u"0"_s);
    // The other way round, more men than guests raise the total from 2 to 5. The field set last
    // wins and the other one follows.
    male->SetAsInteger(5);
    EXPECT_EQ(amount->AsInteger(), 5);

    // Moves the same rules to F_PersonAmount. There 0 is allowed, and the men follow it from 5
    // down to 0; setting 3 men afterwards raises the persons to 3.
    cds.BindGuestCountHandlers(true);
    TField* persons = r.FieldByName(u"F_PersonAmount");
    persons->SetAsInteger(0);
    EXPECT_EQ(persons->AsInteger(), 0);
    EXPECT_EQ(male->AsInteger(), 0);
    male->SetAsInteger(3);
    EXPECT_EQ(persons->AsInteger(), 3);
    EXPECT_EQ(female->DisplayText(), u"0"_s);
}

TEST_F(SharedDataModulesTest, TechnicianLines)
{
    fillRows(cds.cdsConsume, {{{u"F_ID"_s, u"C7"_s}, {u"F_GOODSID"_s, u"G1"_s}}});
    fillRows(cds.cdsWorkerQueued, {{{u"F_ID"_s, u"1"_s}, {u"F_NAME"_s, u"甲"_s}, {u"F_HEADSHIPID"_s, u"01"_s}},
                               {{u"F_ID"_s, u"2"_s}, {u"F_NAME"_s, u"乙"_s}, {u"F_HEADSHIPID"_s, u"02"_s}}});
    // Three commissions of one rule: 10 元 plain, 30 % when named and 50 元 for an added clock, with
    // a money factor of 1.2. A line finds the rule by F_AUTOID through its F_GOODSDEDUCTAUTOID.
    fillRows(cds.cdsVGoodsDeductDetailIsSaleTmp,
         {{{u"F_AUTOID"_s, 5}, {u"F_DEDUCT"_s, Currency::fromDouble(10)}, {u"F_DEDUCTTYPE"_s, u"元"_s},
           {u"F_NAMEDEDUCT"_s, Currency::fromDouble(30)}, {u"F_NAMEDEDUCTTYPE"_s, u"%"_s},
           {u"F_ADDDEDUCT"_s, Currency::fromDouble(50)}, {u"F_ADDDEDUCTTYPE"_s, u"元"_s},
           {u"F_MONEYFACTOR"_s, Currency::fromDouble(1.2)}}});
    TClientDataSet& line = *cds.cdsConsumeWorker;
    fillRows(&line, {});
    // New lines take their number from this counter, which then goes up by one: the first gets
    // -10000, the second -9999. Negative numbers keep them apart from lines the server has
    // numbered.
    cds.ConsumeWorkerAutoID = -10000;
    line.Append();
    EXPECT_EQ(line.FieldByName(u"F_ID")->AsString(), u"-10000"_s);
    // The new line belongs to the current row of cdsConsume, which must therefore stand on the
    // right line before Append().
    EXPECT_EQ(line.FieldByName(u"F_CONSUMEID")->AsString(), u"C7"_s);
    EXPECT_EQ(line.FieldByName(u"F_DEDUCTTYPE")->AsString(), u"%"_s);
    line.FieldByName(u"F_HEADSHIPID")->SetAsString(u"02"_s);
    line.FieldByName(u"F_ISADDCLOCK")->SetAsInteger(1);
    // No commission rule: the line keeps what it has.
    line.FieldByName(u"F_ISNAMED")->SetAsInteger(1);
    EXPECT_EQ(line.FieldByName(u"F_DEDUCTFACTOR")->AsCurrency(), Currency());
    // 30 % × 1.2 = 36 < 50 元: the added clock's commission wins.
    line.FieldByName(u"F_GOODSDEDUCTAUTOID")->SetAsInteger(5);
    // Sets the named mark anew, now with a rule in place; while there was none, the same change
    // had left the factor at zero.
    line.FieldByName(u"F_ISNAMED")->SetAsInteger(0);
    line.FieldByName(u"F_ISNAMED")->SetAsInteger(1);
    EXPECT_EQ(line.FieldByName(u"F_DEDUCTFACTOR")->AsCurrency(), Currency::fromDouble(50));
    EXPECT_EQ(line.FieldByName(u"F_DEDUCTTYPE")->AsString(), u"元"_s);
    line.Post();
    line.Append();
    EXPECT_EQ(line.FieldByName(u"F_ID")->AsString(), u"-9999"_s);
    // Drops the second line, so the posted one with headship "02" is the one First() goes to.
    line.Cancel();

    // The queue shows the technicians of the current line's headship.
    line.First();
    // Moving to a line sets a filter on the queue, and RecordCount() counts the rows that pass it:
    // one of the two technicians.
    EXPECT_TRUE(cds.cdsWorkerQueued->Filtered());
    EXPECT_EQ(cds.cdsWorkerQueued->RecordCount(), 1);
    EXPECT_EQ(cds.cdsWorkerQueued->FieldByName(u"F_NAME")->AsString(), u"乙"_s);
}

TEST_F(SharedDataModulesTest, DeletedLinesOnlyListRowsTheServerHas)
{
    // A negative ID was given out locally and the server has no such row, so it is not listed for
    // deletion. The flag chooses the list: false for consumption lines, true for worker lines.
    cds.NoteDeletedBusinessLine(false, u"-10001"_s);
    cds.NoteDeletedBusinessLine(false, u"C1"_s);
    cds.NoteDeletedBusinessLine(false, u"00017"_s);
    cds.NoteDeletedBusinessLine(true, u"-9999"_s);
    cds.NoteDeletedBusinessLine(true, u"W5"_s);
    // IDs are kept as text and joined with commas, so the leading zeros of "00017" survive.
    EXPECT_EQ(cds.DelBusinessDataConsumeIDs, u"C1,00017"_s);
    EXPECT_EQ(cds.DelBusinessDataConsumeWorkerIDs, u"W5"_s);
}

TEST(SharedDataModules, RegisterAndWithdrawRightNamesAndTheSaveLayout)
{
    QString message;
    {
        QTemporaryDir dir;
        TSharedDataModules modules(dir.path());
        fillRows(modules.Cds().cdsPopedom, {{{u"F_ID"_s, 1}, {u"F_NAME"_s, u"结帐"_s}, {u"F_VALUE"_s, 3}},
                                        {{u"F_ID"_s, 2}, {u"F_NAME"_s, u"退单"_s}, {u"F_VALUE"_s, 7}}});
        // Right 7 is found by F_VALUE, not by F_ID, and its name goes into the message. The cursor
        // of cdsPopedom stays on row 1.
        EXPECT_FALSE(CheckRightWithMessage(u"555"_s, 7, message));
        EXPECT_EQ(message, u"对不起，您没有〖退单〗权限，无法进行操作！"_s);
        EXPECT_EQ(modules.Cds().cdsPopedom->RecNo(), 1);
        // The save layout is available as a packet while the modules live, without a server call
        // being set up here.
        EXPECT_TRUE(TGetSaveAllRule::GetSaveStructure().isPacket());
    }
    // The modules are gone at this point, and the global pointers must be null so that later code
    // does not reach destroyed objects.
    EXPECT_EQ(CdsDSSM, nullptr);
    EXPECT_EQ(BaseDSSM, nullptr);
    EXPECT_FALSE(CheckRightWithMessage(u"555"_s, 7, message));
    // Without the modules no name can be looked up; the refusal stays, with a general text.
    EXPECT_EQ(message, u"对不起，您没有该权限！"_s);
}

TEST(SharedDataModulesJournal, TheJournalWritesIntoTheSharedJournalDataSetWhileTheModulesLive)
{
    QTemporaryDir dir;
    {
        TSharedDataModules modules{dir.path()};
        EXPECT_EQ(gLogDataSet, modules.Cds().cdsDataUpLoadLog);
    }
    // The journal's target goes back to null together with the dataset it pointed to.
    EXPECT_EQ(gLogDataSet, nullptr);
}

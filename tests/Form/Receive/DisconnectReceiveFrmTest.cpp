/*
 * Tests splitting lines off open bills onto a new bill, through the form and through its logic
 * object. A lookup fills cdsReceive with the source bills and cdsConsumeTemp with their lines,
 * SetChosen ticks lines there, and DoDisconnectReceive stores the move through the server rules.
 * bbtnDisconnectClick wraps that call in a question and a result message, so tests that click must
 * queue an answer in box first. Results are checked twice where it matters: in the form's datasets
 * and, by SQL, in the tables.
 */
#include "ReceiveSplitFixture.h"

#include "Receive/DisconnectReceiveFrm.h"
#include "Screenshot.h"

#include "Exception.h"
#include "FormRegistry.h"
#include "dataset/ClientDataSet.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

// Reads from the current record, so the caller has to position the dataset first.
QString drtText(TClientDataSet& ds, const QString& field)
{
    return ds.FieldByName(field)->AsString();
}

// Values come in the dataset's own order. The walk leaves the cursor past the last record, so a
// caller that then reads single fields must Locate again.
QStringList drtColumn(TClientDataSet& ds, const QString& field)
{
    QStringList values;
    for (ds.First(); !ds.Eof(); ds.Next())
        values << ds.FieldByName(field)->AsString();
    return values;
}

// Bill R1 in room 101 on hand tag 001 with lines L1 (technician T1), L2 (in a prior
// checkout) and L3 (an add-on of L1); bill R2 in room 102 on hand tag 002 with line L4;
// R1 and R2 form group G1.
class DisconnectReceiveFrmTest : public ReceiveSplitFixture
{
protected:
    // The base set-up runs first because the seeding helpers used below come from that fixture. R2
    // is given no operator, while R1 has "clerk", which a later test expects to find on the new
    // bill.
    void SetUp() override
    {
        ReceiveSplitFixture::SetUp();
        bill(u"R1"_s, u"0010001"_s, u"00100001"_s, u"G1"_s, u"clerk"_s);
        bill(u"R2"_s, u"0010002"_s, u"00100002"_s, u"G1"_s);
        line(u"L1"_s, u"R1"_s);
        technician(u"T1"_s, u"L1"_s, u"R1"_s);
        // The third argument puts L2 in a prior checkout. L3 passes 0 there only to reach the
        // fourth argument, which names its parent line.
        line(u"L2"_s, u"R1"_s, 1);
        line(u"L3"_s, u"R1"_s, 0, u"L1"_s);
        line(u"L4"_s, u"R2"_s);
    }
    // Asks the table, not the form's datasets, so it shows which bill a line is stored under after
    // a save or a failed save.
    QString receiveOf(const QString& line)
    {
        return scalar(u"SELECT F_RECEIVEID FROM T_CONSUME WHERE F_ID = ?"_s, {line});
    }
};

TEST_F(DisconnectReceiveFrmTest, FetchingListsEachBillOnceWithItsLinesUnchosen)
{
    TDisconnectReceiveForm form;
    TDisconnectReceiveLogic& logic = form.Logic();
    // By id, card number and show number: the same tag three times.
    for (const QString& value : {u"00100001"_s, u"C1"_s, u"001"_s})
        EXPECT_EQ(logic.AddSourceBills(TDisconnectLookup::HandBrand, value), QString());
    // The second and third lookups find R1 again and must not add it again; an empty return value
    // means the lookup had nothing to complain about.
    EXPECT_EQ(drtColumn(logic.cdsReceive, u"F_ID"_s), QStringList{u"R1"_s});
    EXPECT_EQ(logic.AddSourceBills(TDisconnectLookup::Room, u"102"_s), QString());
    EXPECT_EQ(drtColumn(logic.cdsReceive, u"F_ID"_s), (QStringList{u"R1"_s, u"R2"_s}));
    EXPECT_EQ(drtColumn(logic.cdsConsumeTemp, u"F_ID"_s).size(), 4);
    // Four lines are L1 to L3 of R1 plus L4 of R2. The prior line L2 is listed too, although it
    // can't be moved.
    EXPECT_EQ(drtColumn(logic.cdsConsumeTemp, u"F_FLAG"_s).join(u','), u"0,0,0,0"_s);
    // drtColumn left the cursor at the end, so the record has to be found again. The pick list
    // carries the short numbers 102 and 002, not the stored ids 0010002 and 00100002.
    logic.cdsConsumeTemp.Locate(u"F_ID"_s, OleVariant(u"L4"_s));
    EXPECT_EQ(drtText(logic.cdsConsumeTemp, u"F_RoomID"_s), u"102"_s);
    EXPECT_EQ(drtText(logic.cdsConsumeTemp, u"F_HandBrandID"_s), u"002"_s);
}

TEST_F(DisconnectReceiveFrmTest, LookUpsThatFindNothingSayWhy)
{
    struct Case
    {
        TDisconnectLookup lookup;
        QString value;
        QString message;
    };
    // An unknown bill id gives no message, unlike an unknown tag or room, so an empty return does
    // not prove that a bill was found.
    const std::vector<Case> cases = {
        {TDisconnectLookup::HandBrand, u"099"_s, u"【手牌:099】不存在请检查！"_s},
        {TDisconnectLookup::Room, u"909"_s, u"【房间:909】不存在请检查！"_s},
        {TDisconnectLookup::ReceiveID, u"R9"_s, QString()},
    };
    TDisconnectReceiveForm form;
    for (const Case& c : cases) {
        EXPECT_EQ(form.Logic().AddSourceBills(c.lookup, c.value), c.message) << c.value.toStdString();
        EXPECT_TRUE(form.Logic().cdsReceive.IsEmpty());
    }
}

TEST_F(DisconnectReceiveFrmTest, AGroupNumberListsEveryBillOfTheGroup)
{
    TDisconnectReceiveForm form;
    // The kind is set before the value because the value is looked up according to it; 4 reads the
    // text as a group number, 2 as a room number.
    form.SetLookupKind(4);
    form.SetHandBrandAndRoomId(u"G1"_s);
    EXPECT_EQ(drtColumn(form.Logic().cdsReceive, u"F_ID"_s), (QStringList{u"R1"_s, u"R2"_s}));
    // Two bills: the new one takes no room of either.
    EXPECT_EQ(drtText(form.cdsNewReceive(), u"F_ROOMID"_s), QString());
}

TEST_F(DisconnectReceiveFrmTest, ASingleBillGivesTheNewBillItsTimeOperatorShopAndRoom)
{
    TDisconnectReceiveForm form;
    form.SetLookupKind(2);
    form.SetHandBrandAndRoomId(u"101"_s);
    TClientDataSet& fresh = form.cdsNewReceive();
    // The new bill carries this placeholder as its id until it is stored; after a split the real
    // id is a generated one.
    EXPECT_EQ(drtText(fresh, u"F_ID"_s), u"新增"_s);
    EXPECT_EQ(drtText(fresh, u"F_USERID"_s), u"clerk"_s);
    EXPECT_EQ(drtText(fresh, u"F_SHOPID"_s), u"001"_s);
    EXPECT_EQ(drtText(fresh, u"F_ROOMID"_s), u"0010001"_s);
    // The room is taken over from the source bill but the tag is not: R1 stays open on its tag,
    // and the server refuses a tag that is on another open bill.
    EXPECT_EQ(drtText(fresh, u"F_HANDBRANDID"_s), QString());
    EXPECT_EQ(fresh.FieldByName(u"F_AMOUNT"_s)->AsInteger(), 1);
    EXPECT_EQ(fresh.FieldByName(u"F_DATETIME"_s)->AsDateTime(),
              form.Logic().cdsReceive.FieldByName(u"F_DATETIME"_s)->AsDateTime());
}

// Two setters keep men within persons and persons at one or more; women are the remainder. With 4
// persons and 1 man, FemaleAmount gives 3. With 3 persons and 1 man, typing 0 persons yields 1
// person, 1 man and 0 women.
TEST_F(DisconnectReceiveFrmTest, PersonsMenAndWomenFollowEachOther)
{
    struct Case
    {
        int persons, men;
        bool typeMen;
        int typed;
        int wantPersons, wantMen, wantWomen;
    };
    const std::vector<Case> cases = {
        {3, 0, true, 5, 5, 5, 0},  // more men than persons raise the persons
        {5, 5, false, 2, 2, 2, 0}, // fewer persons than men lower the men
        {3, 1, false, 0, 1, 1, 0}, // no persons is one person
        {4, 1, false, 4, 4, 1, 3},
    };
    TDisconnectReceiveForm form;
    TDisconnectReceiveLogic& logic = form.Logic();
    for (const Case& c : cases) {
        // The form is shared by the cases, so both counts are set anew. Persons go first: the
        // starting men never exceed them, so setting the men then leaves the persons alone.
        logic.SetAmount(c.persons);
        logic.SetMaleAmount(c.men);
        if (c.typeMen)
            logic.SetMaleAmount(c.typed);
        else
            logic.SetAmount(c.typed);
        EXPECT_EQ(logic.cdsNewReceive.FieldByName(u"F_AMOUNT"_s)->AsInteger(), c.wantPersons);
        EXPECT_EQ(logic.cdsNewReceive.FieldByName(u"F_MALEAMOUNT"_s)->AsInteger(), c.wantMen);
        EXPECT_EQ(logic.FemaleAmount(), c.wantWomen);
    }
}

TEST_F(DisconnectReceiveFrmTest, ChoosingOnlyAPriorLineMovesNothing)
{
    TDisconnectReceiveForm form;
    // No lookup kind is set here, and the text is then taken as a hand tag number.
    form.SetHandBrandAndRoomId(u"001"_s);
    form.Logic().SetChosen(u"L2"_s, true);
    const TDisconnectResult result = form.Logic().DoDisconnectReceive();
    EXPECT_EQ(result.outcome, TDisconnectResult::NothingChosen);
    EXPECT_EQ(result.message, u"请选则拆单的项目！"_s);
    // Still only R1 and R2: a refused split must not leave an empty new bill behind.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE"_s), 2);
}

TEST_F(DisconnectReceiveFrmTest, ASplitMovesTheFamilyWithItsTechniciansAndLogsEachLine)
{
    // Turned on before the split because the last expectation looks for its entry in the upload
    // log.
    gSystemParameter.IsDataUpLoad = true;
    TDisconnectReceiveForm form;
    form.SetHandBrandAndRoomId(u"001"_s);
    form.SetNewReceiveTarget(u"0010003"_s, u"00100003"_s);
    // The add-on brings its parent; the prior line stays where it is.
    form.Logic().SetChosen(u"L3"_s, true);
    form.Logic().SetChosen(u"L2"_s, true);
    // The answer is queued before the click, since the question is asked while the click is being
    // handled.
    box.answerNext(IDYES);
    form.bbtnDisconnectClick();
    EXPECT_EQ(box.lastText(), u"拆单操作成功!"_s);
    const QString fresh = receiveOf(u"L1"_s);
    // The id is generated, so only its start is checked; the value read from L1 then serves as the
    // key for the remaining checks.
    EXPECT_TRUE(fresh.startsWith(u"001-"_s) || fresh.startsWith(u"Z001-"_s)) << fresh.toStdString();
    EXPECT_EQ(receiveOf(u"L3"_s), fresh);
    EXPECT_EQ(receiveOf(u"L2"_s), u"R1"_s);
    EXPECT_EQ(scalar(u"SELECT F_RECEIVEID FROM T_CONSUMEWORKER WHERE F_ID = 'T1'"_s), fresh);
    EXPECT_EQ(scalar(u"SELECT F_ROOMID || '/' || F_HANDBRANDID FROM T_RECEIVE WHERE F_ID = ?"_s,
                     {fresh}),
              u"0010003/00100003"_s);
    // Two rows, one for L1 and one for L3. L2 was ticked as well but did not move, so it must not
    // be logged.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUMECHANGELOG WHERE F_TYPE = '拆单' AND "
                    u"F_OLDRECEIVEID = 'R1' AND F_NEWRECEIVEID = ? AND F_ID IS NOT NULL"_s,
                    {fresh}),
              2);
    EXPECT_GT(count(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_OPERATION LIKE "
                    u"'%【拆单操作】%'"_s),
              0);
}

// L4 is the only line of R2, so moving it empties the bill; the bill's row must survive with no
// lines.
TEST_F(DisconnectReceiveFrmTest, ASourceLeftWithoutLinesStays)
{
    TDisconnectReceiveForm form;
    form.SetHandBrandAndRoomId(u"002"_s);
    form.Logic().SetChosen(u"L4"_s, true);
    EXPECT_EQ(form.Logic().DoDisconnectReceive().outcome, TDisconnectResult::Done);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = 'R2'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = 'R2'"_s), 0);
}

// A save that fails brings the lines back to their bills, so the retry moves only what is
// ticked then; once stored, a failing step afterwards neither undoes nor repeats the split.
TEST_F(DisconnectReceiveFrmTest, AFailedSaveBringsTheLinesBack)
{
    TDisconnectReceiveForm form;
    form.SetHandBrandAndRoomId(u"002"_s);
    form.Logic().SetChosen(u"L4"_s, true);
    server.replace(u"TConsumeRule.Save"_s, [](RpcSession&, const RpcParams&, RpcParams&) {
        throw EDatabaseError(u"连接中断"_s);
    });
    // A failed save leaves DoDisconnectReceive as an exception, not as an outcome, so callers have
    // to catch it.
    EXPECT_THROW(form.Logic().DoDisconnectReceive(), std::exception);
    // No pending change may remain in cdsConsume; otherwise the next save would send L4's move
    // again even if it were no longer ticked.
    EXPECT_EQ(form.Logic().cdsConsume.ChangeCount(), 0);
    ASSERT_TRUE(form.Logic().cdsConsume.Locate(u"F_ID"_s, OleVariant(u"L4"_s)));
    EXPECT_EQ(drtText(form.Logic().cdsConsume, u"F_RECEIVEID"_s), u"R2"_s);
    EXPECT_EQ(receiveOf(u"L4"_s), u"R2"_s);
}

TEST_F(DisconnectReceiveFrmTest, AStoredSplitStaysDoneWhenItsChangeLogFails)
{
    TDisconnectReceiveForm form;
    form.SetHandBrandAndRoomId(u"002"_s);
    form.Logic().SetChosen(u"L4"_s, true);
    // Only the change log call fails here; the save of the split itself goes through.
    server.replace(u"TConsumeRule.SaveConsumeChangeLog"_s,
                   [](RpcSession&, const RpcParams&, RpcParams&) {
                       throw EDatabaseError(u"连接中断"_s);
                   });
    const TDisconnectResult done = form.Logic().DoDisconnectReceive();
    EXPECT_EQ(done.outcome, TDisconnectResult::Done);
    // The log failure travels in logMessage beside the outcome Done, so a caller can report it
    // without treating the split as failed.
    EXPECT_TRUE(done.logMessage.startsWith(u"拆单明细记录保存失败:"_s)) << done.logMessage.toStdString();
    EXPECT_EQ(receiveOf(u"L4"_s), done.newReceiveID);
    EXPECT_EQ(form.cdsNewReceive().ChangeCount(), 0);
    EXPECT_EQ(form.Logic().cdsConsume.ChangeCount(), 0);
    // R1, R2 and the one new bill. A fourth would mean the split had been stored twice.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE"_s), 3);
}

TEST_F(DisconnectReceiveFrmTest, TheChecksRefuseInTheirOrder)
{
    struct Case
    {
        const char* name;
        std::function<void(TDisconnectReceiveForm&)> setup;
        QString message;
    };
    // An empty message marks the case that is judged by the cleared tag instead of by the text
    // shown.
    const std::vector<Case> cases = {
        {"noBill", [](TDisconnectReceiveForm&) {}, u"没有接待信息"_s},
        {"noLines",
         [this](TDisconnectReceiveForm& f) {
             // R5 is open on tag 004 but has no lines, so the lookup succeeds and the split has
             // nothing to work on.
             bill(u"R5"_s, u"0010003"_s, u"00100004"_s);
             f.SetHandBrandAndRoomId(u"004"_s);
         },
         u"没有需要转消费项目！"_s},
        {"tagTaken",
         [](TDisconnectReceiveForm& f) {
             f.SetHandBrandAndRoomId(u"001"_s);
             // Tag 00100002 is already on R2, which is still open.
             f.SetNewReceiveTarget(QString(), u"00100002"_s);
         },
         QString()},
    };
    for (const Case& c : cases) {
        TDisconnectReceiveForm form;
        c.setup(form);
        // Emptying the box makes index 0 this case's question and index 1 its refusal. The
        // question comes before the checks, so even the case without a bill needs a yes.
        box.clear();
        box.answerNext(IDYES);
        form.bbtnDisconnectClick();
        // Stops here when no refusal was shown, because the checks below index the second message.
        ASSERT_GE(box.shown().size(), 2) << c.name;
        EXPECT_EQ(box.shown()[0].text, u"确定要拆单操作吗？"_s) << c.name;
        if (!c.message.isEmpty())
            EXPECT_EQ(box.shown()[1].text, c.message) << c.name;
        else // the server's refusal of a tag on another open bill; the tag is cleared
            EXPECT_EQ(form.cdsNewReceive().FieldByName(u"F_HANDBRANDID"_s)->AsString(),
                      QString())
                << c.name;
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUMECHANGELOG"_s), 0);
}

TEST_F(DisconnectReceiveFrmTest, AnsweringNoToTheQuestionDoesNothing)
{
    TDisconnectReceiveForm form;
    form.SetHandBrandAndRoomId(u"001"_s);
    form.Logic().SetChosen(u"L1"_s, true);
    box.answerNext(IDNO);
    form.bbtnDisconnectClick();
    // The question is the only box: answering no ends the click without a result message.
    EXPECT_EQ(box.shown().size(), 1);
    EXPECT_EQ(receiveOf(u"L1"_s), u"R1"_s);
}

TEST_F(DisconnectReceiveFrmTest, RemovingABillTakesItsLinesOffThePickList)
{
    TDisconnectReceiveForm form;
    form.Logic().AddSourceBills(TDisconnectLookup::HandBrand, u"001"_s);
    form.Logic().AddSourceBills(TDisconnectLookup::HandBrand, u"002"_s);
    // RemoveCurrentReceive works on the current record, so R1 has to be made current first.
    ASSERT_TRUE(form.Logic().cdsReceive.Locate(u"F_ID"_s, OleVariant(u"R1"_s)));
    form.Logic().RemoveCurrentReceive();
    EXPECT_EQ(drtColumn(form.Logic().cdsReceive, u"F_ID"_s), QStringList{u"R2"_s});
    EXPECT_EQ(drtColumn(form.Logic().cdsConsumeTemp, u"F_ID"_s), QStringList{u"L4"_s});
}

TEST_F(DisconnectReceiveFrmTest, TheVoucherPrintsTheLinesThroughOurTemplate)
{
    QDir(dir.path()).mkpath(u"Report"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR "/DisconnectReceive.frf"),
                            dir.filePath(u"Report/DisconnectReceive.frf"_s)));
    TDisconnectReceiveForm form;
    form.SetHandBrandAndRoomId(u"001"_s);
    // Output goes to a PDF file, so the result can be examined without a printer.
    form.PrintOptions.outputFileName = dir.filePath(u"voucher.pdf"_s);
    EXPECT_TRUE(form.PrintDisconnectReceive(false));
    // The size of a missing file is 0 as well, so this catches both no output and an empty file.
    EXPECT_GT(QFileInfo(form.PrintOptions.outputFileName).size(), 0);
    // A missing template is the printer message, not a failure of the split.
    QFile::remove(dir.filePath(u"Report/DisconnectReceive.frf"_s));
    EXPECT_FALSE(form.PrintDisconnectReceive(false));
    EXPECT_EQ(box.lastText(), u"打印转单票据出错，请检查打印机是否正确！"_s);
}

TEST_F(DisconnectReceiveFrmTest, TheBoardOpensItByClassNameWithItsPresets)
{
    // The registration is kept in a variable so that it is still in force when Create looks the
    // name up.
    auto registration = TScopedFormRegistration::Of<TDisconnectReceiveForm>(
        u"TDisconnectReceiveForm"_s);
    std::unique_ptr<QWidget> w(TFormRegistry::Create(u"TDisconnectReceiveForm"_s, nullptr));
    ASSERT_TRUE(w);
    // The presets are set by name through the meta-object, as a caller that knows only QWidget
    // must do. The kind again comes before the value, so 101 is looked up as a room.
    w->setProperty("LookupKind", 2);
    w->setProperty("HandBrandAndRoomId", u"101"_s);
    // The argument types must match the method's signature exactly, since the call is resolved by
    // name at run time.
    QMetaObject::invokeMethod(w.get(), "SetNewReceiveTarget", Q_ARG(QString, QString()),
                              Q_ARG(QString, u"00100004"_s));
    auto* form = qobject_cast<TDisconnectReceiveForm*>(w.get());
    ASSERT_TRUE(form);
    EXPECT_EQ(drtColumn(form->Logic().cdsReceive, u"F_ID"_s), QStringList{u"R1"_s});
    EXPECT_EQ(drtText(form->cdsNewReceive(), u"F_HANDBRANDID"_s), u"00100004"_s);
    // The dataset holds the tag's id 00100004, while the combo box shows its short number.
    EXPECT_EQ(form->findChild<QComboBox*>(u"dbeHandBrand"_s)->currentText(), u"004"_s);
    form->Logic().SetChosen(u"L1"_s, true);
    form->show();
    saveScreenshot(*form, u"DisconnectReceiveForm"_s);
}

} // namespace

/*
 * Tests how a running clock passes from one technician to another, on three levels: the pick of a
 * replacement by the logic, the dialog around it, and the function that opens the dialog for the
 * boards. The tests put technicians on the clock with clockOn, type or pick a replacement, and
 * confirm with bbtnOKClick. They then check the message boxes, the rows in the server's store, the
 * announcements and, in some cases, the journal and the number of redraws.
 */
#include "TechnicianShopFixture.h"

#include "RoomState/ChangeWorkerFrm.h"
#include "RoomState/ChangeWorkerLogic.h"

#include "FormRegistry.h"
#include "RadioGroup.h"
#include "Screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Adds to the shop fixture what the logic and the dialog need as input, and a readable form of the
// selection they leave behind.
class ChangeWorkerFormTest : public TechnicianShopTest
{
protected:
    // The result points at the fixture's own data sets instead of copying them, so a pick works on
    // the live board and leaves its choice in cdsSelectWorker, where selected() reads it.
    TChangeWorkerSources sources()
    {
        TChangeWorkerSources s;
        s.Lines = &logic.cdsVConsumeStateTmp;
        s.NotFinished = &logic.cdsWQSTATISTICSNOTFINISHED;
        s.DynamicQueue = &logic.cdsWorkerQueueByDynamic;
        s.FixedQueue = &logic.cdsVWorkerQueueClone;
        s.IsDynamicQueue = true;
        s.Select = &logic.cdsSelectWorker;
        s.ShopId = kShop;
        // The list is read at the time of the call, so a test may fill barred before or after it
        // asks for the sources. The first argument plays no part here.
        s.DontWorker = [this](const QString&, const QString& a) { return barred.contains(a); };
        return s;
    }
    // Gives one text per chosen technician, such as "X935|93|-1|1": archive number, headship,
    // clock row and the automatic mark. The walk uses a cloned cursor, so the current row of the
    // selection itself does not move.
    QStringList selected()
    {
        QStringList out;
        TClientDataSet walk;
        walk.CloneCursor(&logic.cdsSelectWorker, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            out << walk.FieldByName(u"F_WORKERID")->AsString() + u'|' +
                       walk.FieldByName(u"F_HEADSHIPID")->AsString() + u'|' +
                       walk.FieldByName(u"F_CONSUMEWORKERID")->AsString() + u'|' +
                       walk.FieldByName(u"F_ISAUTO")->AsString();
        return out;
    }
    std::unique_ptr<TChangeWorkerForm> form(const QString& aReturn)
    {
        auto f = std::make_unique<TChangeWorkerForm>();
        // The board link is set before Prepare, so that it is in place when the dialog is filled.
        f->Board = [this] { return link(); };
        f->Prepare(aReturn, kHead);
        return f;
    }

    QStringList barred;
};

} // namespace

TEST_F(ChangeWorkerFormTest, APickTakesTheFirstFittingWaitingTechnicianOfTheSex)
{
    clockOn(u"C1"_s, u"R1"_s, u"X931"_s, u"933->931"_s);
    struct Case
    {
        const char* name;
        QString sex;
        // These are archive numbers such as X932, as DontWorker receives them, while the
        // replacement is the shown number, 932.
        QStringList barred;
        QString replacement;
    };
    // 931 is on the clock; 933 returned it before (the record), so women go to 935.
    const QList<Case> cases = {
        {"a woman, the one in the record skipped", u"女"_s, {}, u"935"_s},
        {"any sex: the first waiting", u"随意"_s, {}, u"932"_s},
        {"a man", u"男"_s, {}, u"932"_s},
        {"a man barred from the bill", u"男"_s, {u"X932"_s}, u"934"_s},
        {"nobody fits", u"女"_s, {u"X935"_s}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        barred = c.barred;
        const TReplacementPick pick =
            TChangeWorkerLogic::PickReplacementWorker(sources(), u"931"_s, kHead, c.sex);
        // Finding nobody is not an error: the message stays empty and only the replacement is
        // missing.
        EXPECT_EQ(pick.Message, QString());
        EXPECT_EQ(pick.Record, u"933->931"_s);
        EXPECT_EQ(pick.Replacement, c.replacement);
        // The selection is not emptied between the cases, so this also shows that a pick does not
        // add to the one before: after 934 was chosen, the last case must leave no row at all.
        EXPECT_EQ(selected(), c.replacement.isEmpty()
                                  ? QStringList()
                                  : QStringList{u"X"_s + c.replacement + u"|93|-1|1"_s});
    }
}

TEST_F(ChangeWorkerFormTest, NoOrTwoRunningClocksAreRefusedByTheDialog)
{
    clockOn(u"C1"_s, u"R1"_s, u"X931"_s);
    // A second clock for 931 on another bill makes it unclear which one is to be handed over, so
    // the dialog leaves the choice to the user.
    clockOn(u"C2"_s, u"R2"_s, u"X931"_s);
    auto f = form(u"931"_s);
    EXPECT_EQ(f->HeadShipID(), kHead);
    EXPECT_EQ(f->rgHeadShipByChangeWorker->Items(), (QStringList{u"沐足"_s, u"按摩"_s}));
    f->rgWorkerByChangeWorker->SetItemIndex(0);
    f->rgWorkerByChangeWorkerClick();
    EXPECT_EQ(boxes.lastText(), u"请您输入的退钟技师存在同时多项目上钟, 请手工处理！"_s);
    EXPECT_EQ(f->edtReplaceWorkerID->currentText(), QString());
    f->SetReturnWorkerID(u"932"_s);
    f->rgWorkerByChangeWorkerClick();
    EXPECT_EQ(boxes.lastText(), u"技师【932】未上钟，请您输入正确退钟技师！"_s);
    // A refused pick must not redraw the board.
    EXPECT_EQ(draws, 0);
}

// The placeholder "男" goes to the server without an archive number; it gives the clock to the
// first waiting man. The returned technician is announced, and the replacement's announcement
// and notices follow; the journal has the change.
TEST_F(ChangeWorkerFormTest, APlaceholderReachesTheServerWithoutAnArchiveNumber)
{
    clockOn(u"C1"_s, u"R1"_s, u"X931"_s);
    gSystemParameter.IsDataUpLoad = true;
    auto f = form(u"931"_s);
    f->edtReplaceWorkerID->setCurrentText(u"男"_s);
    // The answer has to be queued before the click, because the question comes up while
    // bbtnOKClick runs.
    boxes.answerNext(IDYES);
    f->bbtnOKClick();
    ASSERT_EQ(f->result(), QDialog::Accepted) << boxes.lastText().toStdString();
    EXPECT_EQ(boxes.shown().first().text, u"您是否确认退钟员工为[931]上钟员工为[男]?"_s);
    // The server chose 932, the same man that the first waiting place gives in the pick test
    // above.
    EXPECT_EQ(value(u"SELECT F_WORKERID FROM T_CONSUMEWORKER WHERE F_ID = 'WC1'"_s), u"X932"_s);
    EXPECT_EQ(announcements(), (QStringList{u"931|8801|退技师"_s}))
        << "a placeholder is not announced";
    // The journal keeps the placeholder as it was typed and not the technician the server found.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_OPERATION = '换技师' AND "
                    u"F_REMARK LIKE '%【房态换技师】931 → 男%'"_s),
              u"1"_s);
}

TEST_F(ChangeWorkerFormTest, NamedIsAPointClockAndPriorAPriorClockWithThePenaltyCounted)
{
    clockOn(u"C1"_s, u"R1"_s, u"X931"_s);
    clockOn(u"C2"_s, u"R2"_s, u"X934"_s);
    // 935 holds a prior clock of the headship.
    exec(u"UPDATE T_WORKERQUEUE SET F_QUEUESTATE = 1 WHERE F_WORKERID = 'X935'"_s);
    // The queue row was changed behind the board's back, so the board is read again before a
    // dialog uses it.
    loadBoard();
    {
        auto f = form(u"931"_s);
        f->edtReplaceWorkerID->setCurrentText(u"933"_s);
        f->cbReplaceWorkerIsNamed->setChecked(true);
        f->cbPunish->setChecked(true);
        boxes.answerNext(IDYES);
        f->bbtnOKClick();
        ASSERT_EQ(f->result(), QDialog::Accepted) << boxes.lastText().toStdString();
    }
    EXPECT_EQ(value(u"SELECT F_ISNAMED FROM T_CONSUMEWORKER WHERE F_ID = 'WC1'"_s), u"1"_s);
    // The returned clock with the penalty ticked counts as one turn for 931. The second change
    // leaves the box unticked, so 934 must end with fewer turns.
    EXPECT_EQ(queueValue(u"X931"_s, u"F_TRUNTIMES"_s), u"1"_s) << "the penalty clock";
    {
        auto f = form(u"934"_s);
        f->edtReplaceWorkerID->setCurrentText(u"935"_s);
        boxes.answerNext(IDYES);
        f->bbtnOKClick();
        ASSERT_EQ(f->result(), QDialog::Accepted) << boxes.lastText().toStdString();
    }
    EXPECT_LT(queueValue(u"X934"_s, u"F_TRUNTIMES"_s).toInt(),
              queueValue(u"X931"_s, u"F_TRUNTIMES"_s).toInt())
        << "no penalty asked";
    // Within each change the returned technician is announced before the replacement. The last
    // part tells the kind of clock: 点钟 for the named 933 and 优钟 for 935, who held the prior clock.
    EXPECT_EQ(announcements(), (QStringList{u"931|8801|退技师"_s, u"933|8801|点钟"_s,
                                            u"934|8801|退技师"_s, u"935|8801|优钟"_s}));
}

// A refusal of the server is shown with its text; nothing is journalled or announced and the
// dialog stays open.
TEST_F(ChangeWorkerFormTest, ARefusedChangeShowsTheServersMessageAndSendsNothing)
{
    clockOn(u"C1"_s, u"R1"_s, u"X931"_s);
    clockOn(u"C2"_s, u"R2"_s, u"X934"_s);
    // The journal and the satisfaction card are switched on, so that the empty queue checked below
    // does not come merely from a setting.
    gSystemParameter.IsDataUpLoad = true;
    gShopWorkerQueueParameter.IsUseSatisfyCard = 1;
    auto f = form(u"931"_s);
    f->edtReplaceWorkerID->setCurrentText(u"934"_s);
    boxes.answerNext(IDYES);
    f->bbtnOKClick();
    EXPECT_NE(f->result(), QDialog::Accepted);
    EXPECT_EQ(boxes.lastText(), u"员工【934】正在上钟"_s);
    // The flags also carry the buttons; the mask leaves just the icon to compare.
    EXPECT_EQ(boxes.shown().last().flags & MB::ICONMASK, MB::ICONERROR);
    EXPECT_TRUE(client->queuedLines().isEmpty());
    EXPECT_EQ(value(u"SELECT F_WORKERID FROM T_CONSUMEWORKER WHERE F_ID = 'WC1'"_s), u"X931"_s);
    // Empty inputs are asked for first.
    f->edtReplaceWorkerID->setCurrentText(QString());
    // No answer is queued here, since a missing input is refused before the question is asked.
    f->bbtnOKClick();
    EXPECT_EQ(boxes.lastText(), u"请您输入上钟员工！"_s);
    // Blanks alone count as empty. Both inputs are missing now and the message names the returned
    // technician, so that one is checked first.
    f->SetReturnWorkerID(u"  "_s);
    f->bbtnOKClick();
    EXPECT_EQ(boxes.lastText(), u"请您输入退钟员工！"_s);
}

// The boards' one opener: refused without headships, else modal with the refresh paused and
// resumed; the dialog comes from the registry.
TEST_F(ChangeWorkerFormTest, TheOpenerPausesTheRefreshAndShowsTheDialogModally)
{
    // The registration lasts as long as this object, so it must stay alive while the opener asks
    // the registry for the dialog.
    TScopedFormRegistration window = TScopedFormRegistration::Of<TChangeWorkerForm>(
        u"TChangeWorkerForm"_s);
    clockOn(u"C1"_s, u"R1"_s, u"X931"_s);
    QStringList pauses;
    const auto pause = [&pauses](bool p) { pauses << (p ? u"stop"_s : u"start"_s); };
    TDispatchBoardLink none;
    EXPECT_FALSE(OpenChangeWorkerForm(nullptr, none, u"931"_s, kHead, pause));
    EXPECT_EQ(boxes.lastText(), u"您没有设置基础信息[职务]，请检查！"_s);
    // The refusal comes before the refresh is paused, so there is nothing to resume.
    EXPECT_TRUE(pauses.isEmpty());
    bool modal = false;
    // The last argument takes the place of the modal loop: it gets the finished dialog, works it
    // like a user and returns its result, so the test does not block.
    const bool changed = OpenChangeWorkerForm(
        nullptr, link(), u"931"_s, kHead, pause, [&](QDialog& d) {
            // The cast holds because the name was registered above for this very class.
            auto& f = static_cast<TChangeWorkerForm&>(d);
            modal = true;
            EXPECT_EQ(f.ReturnWorkerID(), u"931"_s);
            EXPECT_EQ(f.lblChangeWorkerList->text(), u"退钟记录 "_s);
            f.resize(480, 300);
            f.show();
            f.rgWorkerByChangeWorker->SetItemIndex(2);
            f.rgWorkerByChangeWorkerClick();
            EXPECT_EQ(f.edtReplaceWorkerID->currentText(), u"932"_s);
            saveScreenshot(f, u"ChangeWorkerForm"_s);
            boxes.answerNext(IDYES);
            f.bbtnOKClick();
            return f.result();
        });
    EXPECT_TRUE(modal);
    EXPECT_TRUE(changed);
    // The refresh is paused once and resumed once, in that order; a missing "start" would leave
    // the board standing still after the dialog closes.
    EXPECT_EQ(pauses, (QStringList{u"stop"_s, u"start"_s}));
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(value(u"SELECT F_WORKERID FROM T_CONSUMEWORKER WHERE F_ID = 'WC1'"_s), u"X932"_s);
}

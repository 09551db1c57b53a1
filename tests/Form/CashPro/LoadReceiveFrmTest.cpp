/*
 * Tests the dialog that gathers open receives to be settled together with the current checkout.
 * Each search, by card or tag, room, group, receive or worker, adds its hits to one list, and
 * btnAdd hands back the ids of the checked rows. SetPayID() comes before the searches, because the
 * payment of the checkout decides which paid receives belong to someone else: those are left
 * unchecked, greyed and dropped on adding. The rows come from T_RECEIVE on the loopback server,
 * the shown numbers from the shared look-up datasets.
 */
#include "CashPro/LoadReceiveFrm.h"
#include "CashPro/LoadReceiveLogic.h"
#include "CashProTestRows.h"

#include "Screenshot.h"
#include "journal/InProcessServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "RadioGroup.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Open bills on the loopback server: R1 in room 101 on tag 001 (card C1), alone; R2 and R3
// of group J7 in rooms 102 and 103; R4 on tag 002, paid under the other payment P-OTHER;
// R5 of this checkout's payment P-OWN.
class LoadReceiveFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gShopID = u"001"_s;
        services->programFolder = [this] { return dir.path(); };
        // For i = 1 this gives room id 001001 shown as 101; the tags below become 00100001 shown
        // as 001 with card C1, and likewise for 2.
        for (int i = 1; i <= 3; ++i)
            appendCashProTestRow(*modules.Cds().cdsRoom, {{u"F_ID", u"00100%1"_s.arg(i)},
                                                          {u"F_SHOWID", u"10%1"_s.arg(i)}});
        for (int i = 1; i <= 2; ++i)
            appendCashProTestRow(*modules.Cds().cdsHandBrand, {{u"F_ID", u"0010000%1"_s.arg(i)},
                                                               {u"F_SHOWID", u"00%1"_s.arg(i)},
                                                               {u"F_CARDID", u"C%1"_s.arg(i)}});
        // A known worker without any receive, for a search that finds the person but no bill.
        appendCashProTestRow(*modules.Cds().cdsWorkerAllNatural,
                             {{u"F_ID", u"08"}, {u"F_ARCHIVESID", u"A08"}});
        receive(u"R1"_s, u"001001"_s, u"00100001"_s, QString(), QString());
        receive(u"R2"_s, u"001002"_s, QString(), u"J7"_s, QString());
        receive(u"R3"_s, u"001003"_s, QString(), u"J7"_s, QString());
        receive(u"R4"_s, QString(), u"00100002"_s, QString(), u"P-OTHER"_s);
        receive(u"R5"_s, QString(), QString(), QString(), u"P-OWN"_s);
    }
    void TearDown() override { gShopID.clear(); }
    // Puts one open bill into T_RECEIVE. Empty arguments are stored as NULL, so R5 for example has
    // neither room, tag nor group, just its payment.
    void receive(const QString& id, const QString& room, const QString& tag, const QString& group,
                 const QString& pay)
    {
        auto orNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        server.store().exec(
            u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_HANDBRANDID, F_JOINID, F_PAYID, "
            u"F_DATETIME, F_AMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD) "
            u"VALUES (?, '001', ?, ?, ?, ?, ?, 1, ?, 'admin', 0)"_s,
            {id, orNull(room), orNull(tag), orNull(group), orNull(pay), Clock::currentDateTime(),
             server.store().driver().moneyValue(Currency())});
    }
    // Collects the ids in list order and leaves the dataset at its end, so a test has to Locate a
    // row before it reads fields.
    static QStringList listed(TLoadReceiveForm& form)
    {
        QStringList ids;
        TClientDataSet& list = form.cdsReceive();
        for (list.First(); !list.Eof(); list.Next())
            ids << list.FieldByName(u"F_ID")->AsString();
        return ids;
    }
    // Goes through the same controls as a user: pick the kind of search, type the text, press
    // Return.
    void search(TLoadReceiveForm& form, int kind, const QString& text)
    {
        form.findChild<TRadioGroup*>(u"rgOption"_s)->SetItemIndex(kind);
        auto* edit = form.findChild<QLineEdit*>(u"edtValue"_s);
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    InProcessServer server;
    // Declared before modules, which is built with its path; members are destroyed in reverse
    // order, so the folder outlasts the modules.
    QTemporaryDir dir;
    TScopedWindowServices services;
    TSharedDataModules modules{dir.path()};
    RecordingMessageBox box;
};

} // namespace

TEST_F(LoadReceiveFrmTest, SearchesCollectReceivesOnceAndFollowTheirGroup)
{
    TLoadReceiveForm form;
    form.SetPayID(u"P-OWN"_s);
    auto* add = form.findChild<QPushButton*>(u"btnAdd"_s);
    EXPECT_EQ(form.windowTitle(), u"并单"_s);
    // Nothing to add while the list is empty; the first hit enables the button.
    EXPECT_FALSE(add->isEnabled());

    search(form, TLoadReceiveLogic::HandBrand, u"C1"_s); // the card in tag 001
    EXPECT_EQ(listed(form), QStringList{u"R1"_s});
    EXPECT_TRUE(add->isEnabled());
    EXPECT_TRUE(form.findChild<QLineEdit*>(u"edtValue"_s)->text().isEmpty());
    // R1 is already listed, so this second search must not add it again.
    search(form, TLoadReceiveLogic::Receive, u"R1"_s);
    // Room 102 leads to R2, and its group J7 brings in R3 of room 103 as well. The later search
    // for J7 itself therefore adds nothing.
    search(form, TLoadReceiveLogic::Room, u"102"_s); // R2 brings its group
    EXPECT_EQ(listed(form), (QStringList{u"R1"_s, u"R2"_s, u"R3"_s}));
    search(form, TLoadReceiveLogic::Join, u"J7"_s);
    // This time the tag is found by its shown number, not by its card, and brings R4.
    search(form, TLoadReceiveLogic::HandBrand, u"002"_s);
    EXPECT_EQ(listed(form), (QStringList{u"R1"_s, u"R2"_s, u"R3"_s, u"R4"_s}));
    EXPECT_TRUE(box.shown().isEmpty());

    TClientDataSet& list = form.cdsReceive();
    ASSERT_TRUE(list.Locate(u"F_ID"_s, OleVariant(u"R1"_s)));
    // The list shows room 101 and tag 001 although T_RECEIVE holds the ids 001001 and 00100001.
    EXPECT_EQ(list.FieldByName(u"F_ROOMSHOWID")->AsString(), u"101"_s);
    EXPECT_EQ(list.FieldByName(u"F_HANDBRANDSHOWID")->AsString(), u"001"_s);
    EXPECT_TRUE(list.FieldByName(u"F_CHECKED")->AsBoolean());
    ASSERT_TRUE(list.Locate(u"F_ID"_s, OleVariant(u"R4"_s)));
    // R4 is paid under P-OTHER, so it enters the list unchecked, while R1 without a payment came
    // in checked.
    EXPECT_FALSE(list.FieldByName(u"F_CHECKED")->AsBoolean());
    EXPECT_TRUE(list.FieldByName(u"F_HASPAY")->AsBoolean());
    // The receive of the other payment is greyed.
    TDataSetModel* model = form.findChild<TDataSetGrid*>(u"cxGrid1"_s)->model();
    // Row 3 is R4 and row 0 is R1, following the order checked above; just the first of them has a
    // background colour.
    EXPECT_TRUE(model->data(model->index(3, 0), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model->data(model->index(0, 0), Qt::BackgroundRole).isValid());
    form.show();
    saveScreenshot(form, u"LoadReceiveForm"_s);

    // What cannot be searched is told, and the list stays.
    const std::tuple<int, QString, QString> refusals[] = {
        {TLoadReceiveLogic::HandBrand, u"099"_s, u"未找到对应手牌"_s},
        {TLoadReceiveLogic::Room, u"999"_s, u"无效的房间号"_s},
        {TLoadReceiveLogic::Worker, u"77"_s, u"未找到员工:77"_s},
    };
    for (const auto& [kind, text, message] : refusals) {
        // Cleared before each search, so that lastText() cannot be the message of the previous
        // one.
        box.clear();
        search(form, kind, text);
        EXPECT_EQ(box.lastText(), message);
    }
    box.clear();
    // A known worker without bills and a text of blanks are not errors: no message appears and the
    // four rows stay.
    search(form, TLoadReceiveLogic::Worker, u"08"_s); // a worker with no open bill
    search(form, TLoadReceiveLogic::Join, u"   "_s);
    EXPECT_TRUE(box.shown().isEmpty());
    EXPECT_EQ(listed(form).size(), 4);
}

TEST_F(LoadReceiveFrmTest, AddHandsBackTheCheckedReceivesWithoutThoseOfAnotherPayment)
{
    TLoadReceiveForm form;
    form.SetPayID(u"P-OWN"_s);
    int closed = 0;
    // The callback gets a null list; the chosen ids are read from the form through FReceiveIds()
    // instead.
    form.SetCallBack([&closed](const QStringList* aList) {
        EXPECT_EQ(aList, nullptr);
        ++closed;
    });
    search(form, TLoadReceiveLogic::Receive, u"R1"_s);
    search(form, TLoadReceiveLogic::HandBrand, u"002"_s);
    search(form, TLoadReceiveLogic::Receive, u"R5"_s);
    TClientDataSet& list = form.cdsReceive();
    // Unchecks R1, R4 and R5, each with its own Edit and Post, so that the first click on btnAdd
    // finds nothing selected. The form then has to stay open with result 0 and its three rows.
    for (list.First(); !list.Eof(); list.Next()) {
        list.Edit();
        list.FieldByName(u"F_CHECKED")->SetAsBoolean(false);
        list.Post();
    }
    auto* add = form.findChild<QPushButton*>(u"btnAdd"_s);
    add->click();
    EXPECT_EQ(box.lastText(), u"未选择接待单"_s);
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(list.RecordCount(), 3);

    // Also checks R4, which the search had left unchecked. A paid receive of another checkout can
    // thus be ticked by hand, and has to be sorted out when adding.
    for (list.First(); !list.Eof(); list.Next()) {
        list.Edit();
        list.FieldByName(u"F_CHECKED")->SetAsBoolean(true);
        list.Post();
    }
    add->click();
    // Of R1, R4 and R5 three are checked and one, R4, is paid under P-OTHER, hence the counts 3
    // and 1. The notice does not stop the dialog, which closes with result 1.
    EXPECT_EQ(box.lastText(), u"注意: \r\n您共选择了3张接待单\r\n其中1张接待单已有支付记录, 将忽略这些接待单!"_s);
    EXPECT_EQ(form.result(), 1);
    // R5 belongs to this checkout's own payment: not ignored.
    EXPECT_EQ(form.FReceiveIds(), (QStringList{u"R1"_s, u"R5"_s}));
    // Called once, for the successful click; the earlier one without a selection did not reach the
    // callback.
    EXPECT_EQ(closed, 1);

    const TLoadReceiveLogic::AddResult none = TLoadReceiveLogic::CollectChecked(list, QString());
    EXPECT_EQ(none.ignored, 2); // without a payment yet, every paid receive is another's
    EXPECT_EQ(none.ids, QStringList{u"R1"_s});
}

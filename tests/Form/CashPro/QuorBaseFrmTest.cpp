#include "CashPro/MsgCommitFrm.h"
#include "CashPro/NotStartIsFreeEditProFrm.h"
#include "CashPro/QuorBaseFrm.h"

#include "Screenshot.h"

#include "AppInfo.h"
#include "Kiv.Exception.Define.h"
#include "Kiv.Message.Alert.h"
#include "MessageBox.h"
#include "grid/DataSetGrid.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Shows a confirmation and acts on it once it is on screen; the answer it gave.
int qbAnswerModal(const std::function<int()>& aShow, const std::function<void(QWidget*)>& aAct)
{
    QTimer::singleShot(0, [aAct] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        aAct(modal);
    });
    return aShow();
}

QPushButton* qbButton(QWidget* aForm, const QString& aName)
{
    return aForm->findChild<QPushButton*>(aName);
}

} // namespace

TEST(QuorBaseForm, AlertsTakeTheirKindsCaptionAndShowThreeAtATimeAtTheRight)
{
    const std::pair<int, QString> captions[] = {{0, u"错误"_s}, {1, u"提示"_s}, {2, u"警告"_s},
                                                {3, u"信息"_s}, {4, u"成功"_s}, {7, QString()}};
    for (const auto& [kind, caption] : captions)
        EXPECT_EQ(TQuorBaseLogic::AlertCaption(kind, QString()), caption) << kind;
    EXPECT_EQ(TQuorBaseLogic::AlertCaption(4, u"收款"_s), u"收款"_s);

    TQuorBaseForm form;
    form.ShowAlert(qakSuccess, u"付款成功"_s);
    QList<TAlertWindow*> open = GetAlertManager()->openWindows();
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open.first()->findChild<QLabel*>(u"lblCaption"_s)->text(), u"成功"_s);
    EXPECT_EQ(open.first()->displayInterval(), 3000);
    EXPECT_EQ(open.first()->width(), 400);
    EXPECT_GE(open.first()->height(), 50);
    // Down the right edge of the screen, each below the last.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(open.first()->y(), screen.top() + TAlertWindow::Margin);
    EXPECT_EQ(TAlertWindow::placeTopRight(QRect(0, 0, 1366, 768), 400, 70, 60),
              QRect(962, 74, 400, 60));
    saveScreenshot(*open.first(), u"QuorAlert"_s);

    for (int i = 0; i < 3; ++i)
        form.ShowAlert(qakWarning, u"第%1条"_s.arg(i));
    open = GetAlertManager()->openWindows();
    ASSERT_EQ(open.size(), 3);
    EXPECT_EQ(GetAlertManager()->waitingCount(), 1);
    EXPECT_GT(open[1]->y(), open[0]->y() + open[0]->height() - 1);
    // One place comes free: the waiting notice shows.
    delete open.first();
    QCoreApplication::processEvents();
    EXPECT_EQ(GetAlertManager()->waitingCount(), 0);
    EXPECT_EQ(GetAlertManager()->openWindows().size(), 3);
    FreeAlertManager();
}

TEST(QuorBaseForm, CallbacksRunWhileSetAndGoWhenTheWindowCloses)
{
    gShopID = u"007"_s;
    TQuorBaseForm form;
    gShopID.clear();
    EXPECT_EQ(form.CurShopId(), u"007"_s);
    QStringList got;
    int calls = 0;
    form.SetCallBack([&](const QStringList* aList) {
        ++calls;
        got = aList ? *aList : QStringList{u"none"_s};
    });
    OleVariant after;
    form.SetOnAfter([&](const OleVariant& aValue) { after = aValue; });
    const QStringList ids{u"R1"_s, u"R2"_s};
    form.DoCallBack(&ids);
    form.DoOnAfter(OleVariant(5));
    EXPECT_EQ(got, ids);
    EXPECT_EQ(after, OleVariant(5));
    form.reject();
    EXPECT_EQ(form.result(), 2);
    EXPECT_FALSE(form.HasCallBack());
    EXPECT_FALSE(form.HasOnAfter());
    form.DoCallBack(nullptr);
    EXPECT_EQ(calls, 1);

    RecordingMessageBox box;
    EXPECT_EQ(form.ShowInfo(u"请选择"_s), IDOK);
    EXPECT_EQ(box.shown().first().flags & MB::ICONMASK, MB::ICONINFORMATION);
    try {
        form.RaiseError(u"会员卡余额不足"_s);
        FAIL();
    } catch (const EKivException& e) {
        EXPECT_EQ(e.message(), u"会员卡余额不足"_s);
    }
}

TEST(MsgCommitForm, TwoTextsAnswerLeftAndRightAndEnterPressesTheRightOne)
{
    const QStringList texts{u"确定"_s, u"取消"_s};
    auto show = [&] { return ShowMsgCommit(u"确定要结账吗?"_s, texts); };
    EXPECT_EQ(qbAnswerModal(show, [](QWidget* m) { qbButton(m, u"cxButton1"_s)->click(); }), 101);
    EXPECT_EQ(qbAnswerModal(show, [](QWidget* m) { qbButton(m, u"cxButton2"_s)->click(); }), 102);
    EXPECT_EQ(qbAnswerModal(show,
                          [](QWidget* m) {
                              EXPECT_FALSE(qbButton(m, u"cxButton3"_s)->isVisible());
                              EXPECT_LT(qbButton(m, u"cxButton1"_s)->x(),
                                        qbButton(m, u"cxButton2"_s)->x());
                              QTest::keyClick(m, Qt::Key_Return);
                          }),
              102);
    // The close box is no yes.
    EXPECT_EQ(qbAnswerModal(show, [](QWidget* m) { m->close(); }), 2);
}

TEST(MsgCommitForm, ThreeTextsStandThirdFirstSecondAndWarningsHaveNoDefault)
{
    const QStringList texts{u"a"_s, u"b"_s, u"c"_s};
    QList<std::pair<int, QString>> order;
    const int pressed = qbAnswerModal(
        [&] { return ShowMsgCommitPlain(u"选择"_s, texts); },
        [&](QWidget* m) {
            QList<QPushButton*> buttons = m->findChildren<QPushButton*>();
            std::sort(buttons.begin(), buttons.end(),
                      [](QPushButton* l, QPushButton* r) { return l->x() < r->x(); });
            const auto* box = qobject_cast<TMsgCommitForm*>(m);
            EXPECT_NE(box, nullptr);
            for (QPushButton* b : buttons)
                order.append({box ? box->ButtonTag(b) : 0, b->text()});
            QTest::keyClick(m, Qt::Key_Return); // no default: nothing happens
            EXPECT_TRUE(m->isVisible());
            buttons.first()->click();
        });
    EXPECT_EQ(pressed, 103);
    EXPECT_EQ(order, (QList<std::pair<int, QString>>{{103, u"c"_s}, {101, u"a"_s}, {102, u"b"_s}}));

    TMsgCommitForm form;
    form.SetMsg(u"余额不足"_s);
    form.SetMsgRed(true);
    form.SetCaptions({u"继续操作"_s, u"充值"_s, u"转卡"_s});
    form.SetDefaultTag(2);
    form.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(qbButton(&form, u"cxButton2"_s)->isDefault());
    EXPECT_EQ(form.focusWidget(), qbButton(&form, u"cxButton2"_s));
    saveScreenshot(form, u"MsgCommitForm"_s);
    form.SetCaptions({});
    EXPECT_TRUE(qbButton(&form, u"cxButton3"_s)->isVisible());

    TRecordingMsgCommit answers;
    answers.answerNext(103);
    EXPECT_EQ(ShowMsgCommitWarn(u"警告"_s, texts), 103);
    EXPECT_EQ(ShowMsgCommit(u"再问"_s, texts, true), 2);
    ASSERT_EQ(answers.asked().size(), 2);
    EXPECT_EQ(answers.asked()[0].defaultTag, 0);
    EXPECT_TRUE(answers.asked()[0].red);
    EXPECT_EQ(answers.asked()[1].defaultTag, 2);
}

TEST(NotStartIsFreeEditProForm, UntickedItemsAreHandedBackToBeFreedAndCancelFreesNone)
{
    TNotStartIsFreeEditProForm form;
    EXPECT_EQ(form.windowTitle(), u"未做项目处理"_s);
    form.AppendItem(u"C3"_s, u"G1"_s, u"足浴"_s, u"接待单:R1 房间:101 手牌:001"_s);
    form.AppendItem(u"C1"_s, u"G2"_s, u"按摩"_s, u"接待单:R1 房间:101 手牌:001"_s);
    form.AppendItem(u"C2"_s, u"G3"_s, u"修脚"_s, u"接待单:R2 房间:102 手牌:002"_s);
    auto* grid = form.findChild<TDataSetGrid*>(u"cxGrid1"_s);
    ASSERT_NE(grid, nullptr);
    TDataSetModel* model = grid->model();
    const int check = model->columnOf(u"F_FLAG"_s);
    EXPECT_EQ(model->footerText(model->columnOf(u"F_REMARK"_s)), u"合计:3"_s);
    EXPECT_FALSE(model->flags(model->index(0, model->columnOf(u"F_GOODSNAME"_s))) &
                 Qt::ItemIsEditable);
    // The cashier ticks the first two to keep charging them.
    for (int row : {0, 1})
        ASSERT_TRUE(model->setData(model->index(row, check), Qt::Checked, Qt::CheckStateRole));
    form.show();
    saveScreenshot(form, u"NotStartIsFreeEditProForm"_s);
    form.findChild<QPushButton*>(u"btnOK"_s)->click();
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(form.FreeConsumeIds().DelimitedText(), u"C2"_s);

    TNotStartIsFreeEditProForm cancelled;
    cancelled.AppendItem(u"C9"_s, u"G1"_s, u"足浴"_s, QString());
    cancelled.findChild<QPushButton*>(u"btnCancel"_s)->click();
    EXPECT_EQ(cancelled.result(), 2);
    EXPECT_TRUE(cancelled.FreeConsumeIds().IsEmpty());

    // Every unticked item goes, in id order.
    TClientDataSet items;
    TNotStartIsFreeLogic::CreateConsume(items);
    for (const char16_t* id : {u"C5", u"C4"})
        items.AppendRecord({OleVariant(0), OleVariant(QString::fromUtf16(id)), OleVariant(),
                            OleVariant(), OleVariant()});
    TSortedStrings ids;
    ids.SetStrictDelimiter(true);
    TNotStartIsFreeLogic::CollectFreeConsumeIds(items, ids);
    EXPECT_EQ(ids.DelimitedText(), u"C4,C5"_s);
}

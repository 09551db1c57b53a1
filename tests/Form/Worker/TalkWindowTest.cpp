#include "Worker/TalkFrm.h"

#include "Screenshot.h"
#include "WorkerWindowFixture.h"

#include "ParameterRecord.h"
#include "grid/DataSetGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace talk_window_test {

// Talks on 1 May 2024 at 10:00: the talk type 试用期谈话 (K1) has a template of two lines,
// one day ahead held by 1002 (001-0002) and seven days ahead held by nobody in particular.
class TalkWindowTest : public WorkerWindowFixture
{
protected:
    void SetUp() override
    {
        WorkerWindowFixture::SetUp();
        clock.reset();
        clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
        savedShop = gShopWorkerQueueParameter;
        gShopWorkerQueueParameter.RizivWorkerTalk = 3;
        store().exec(u"INSERT INTO T_TALKTYPE (F_ID, F_NAME) VALUES ('K1', '试用期谈话')"_s);
        store().exec(u"INSERT INTO T_TALKTEMPLATEDETAIL (F_AUTOID, F_TALKTYPEID, F_NAME, F_DETAIL, "
                     u"F_DAY, F_WORKERID) VALUES (101, 'K1', '入职一天', '了解适应情况', 1, "
                     u"'001-0002'), (102, 'K1', '入职一周', '考核', 7, NULL)"_s);
    }
    void TearDown() override
    {
        gShopWorkerQueueParameter = savedShop;
        WorkerWindowFixture::TearDown();
    }
    TShopWorkerQueueParameter savedShop;
};

// A template applied for 1001 adds one talk per line, due its days ahead, its text the line's
// two texts; saved, the talks keep the archive numbers, and the reminder list shows the one
// due within the shop's three days. A worker's talks are those he holds.
TEST_F(TalkWindowTest, ATemplateAddsItsTalksDueTheirDaysAhead)
{
    {
        TTalkEdiTForm form;
        form.SetAutoID(-1);
        form.edtWorkerID->setText(u"1001"_s);
        ASSERT_TRUE(form.WorkerExit());
        form.ApplyTemplate(u"K1"_s);
        ASSERT_EQ(form.Talks().RecordCount(), 2);
        form.resize(1366, 768);
        form.show();
        QApplication::processEvents();
        form.grid->view()->selectRow(0);
        saveScreenshot(form, u"TalkEdiTForm"_s);
        ASSERT_TRUE(form.SaveClick()) << boxes.lastText().toStdString();
    }
    QSqlQuery q = store().exec(u"SELECT F_WORKERID, F_INTERVIEWEE, F_TALKDATE, F_REMARK, "
                               u"F_TALKTYPEID, F_ISCOMMIT, F_AUTOID FROM T_TALK ORDER BY "
                               u"F_TALKDATE"_s);
    struct Expected
    {
        QString holder;
        QDate due;
        QString remark;
    };
    const Expected expected[] = {
        {u"001-0002"_s, QDate(2024, 5, 2), u"入职一天\n\r了解适应情况"_s},
        {QString(), QDate(2024, 5, 8), u"入职一周\n\r考核"_s},
    };
    for (const Expected& e : expected) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), e.holder);
        EXPECT_EQ(q.value(1).toString(), u"001-0001"_s);
        // The due day: the server keeps a date.
        EXPECT_EQ(q.value(2).toDate(), e.due);
        EXPECT_EQ(q.value(3).toString(), e.remark);
        EXPECT_EQ(q.value(4).toString() + q.value(5).toString(), u"K10"_s);
        EXPECT_GT(q.value(6).toInt(), 0) << "the server's key, not the temporary one";
    }
    EXPECT_FALSE(q.next());

    TTalkBrowseForm list;
    EXPECT_EQ(list.Rows().RecordCount(), 2);
    list.SetAwoke(true);
    ASSERT_EQ(list.Rows().RecordCount(), 1);
    EXPECT_EQ(list.Rows().FieldByName(u"F_WORKERID")->AsString(), u"001-0002"_s);
    list.resize(1366, 768);
    list.show();
    QApplication::processEvents();
    saveScreenshot(list, u"TalkBrowseForm"_s);

    // The talks 1002 holds, and only the open ones.
    {
        TTalkEdiTForm held;
        held.SetWorkerID(u"001-0002"_s);
        EXPECT_EQ(held.Talks().RecordCount(), 1);
    }
    store().exec(u"UPDATE T_TALK SET F_ISCOMMIT = 1 WHERE F_WORKERID = '001-0002'"_s);
    TTalkEdiTForm open;
    open.chkUnfinished->setChecked(true);
    open.SetWorkerID(u"001-0002"_s);
    EXPECT_EQ(open.Talks().RecordCount(), 0);
}

// The templates of a second talk type stay apart from K1's; a line is added with its holder,
// another deleted, and the save stores exactly what the window shows. The talk editor's
// "设置模板" needs right 11.
TEST_F(TalkWindowTest, TheTemplateWindowKeepsEachTypesLines)
{
    store().exec(u"INSERT INTO T_TALKTYPE (F_ID, F_NAME) VALUES ('K2', '转正谈话')"_s);
    TTalkTemplateEdiTForm form;
    ASSERT_EQ(form.lstTypes->count(), 2);
    form.ShowType(0);
    EXPECT_EQ(form.Lines().RecordCount(), 2);
    form.ShowType(1);
    EXPECT_EQ(form.Lines().RecordCount(), 0);
    form.AddClick();
    ASSERT_EQ(form.Lines().RecordCount(), 1);
    form.Lines().Edit();
    form.Lines().FieldByName(u"F_NAME")->SetAsString(u"转正前一周"_s);
    form.Lines().Post();
    form.cbbHolder->setCurrentIndex(form.cbbHolder->findData(u"001-0003"_s));
    emit form.cbbHolder->activated(form.cbbHolder->currentIndex());
    EXPECT_EQ(form.Lines().FieldByName(u"F_WORKERID")->AsString(), u"001-0003"_s)
        << form.cbbHolder->currentIndex() << " " << form.grid->view()->currentIndex().row();
    form.ShowType(0);
    form.grid->view()->selectRow(1);
    form.DeleteClick();
    EXPECT_EQ(form.Lines().RecordCount(), 1);
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"TalkTemplateEdiTForm"_s);
    ASSERT_TRUE(form.SaveClick()) << boxes.lastText().toStdString();
    QSqlQuery q = store().exec(u"SELECT F_TALKTYPEID || '|' || F_NAME || '|' || F_DAY || '|' || "
                               u"COALESCE(F_WORKERID, '') FROM T_TALKTEMPLATEDETAIL ORDER BY "
                               u"F_TALKTYPEID, F_AUTOID"_s);
    QStringList stored;
    while (q.next())
        stored << q.value(0).toString();
    EXPECT_EQ(stored, (QStringList{u"K1|入职一天|1|001-0002"_s, u"K2|转正前一周|1|001-0003"_s}));
    EXPECT_FALSE(form.SaveClick());
    EXPECT_EQ(boxes.lastText(), u"没有需要保存的数据!"_s);

    TTalkEdiTForm editor;
    gPopedomValue[10] = u'0';
    editor.btnSetTemplate->click();
    EXPECT_TRUE(boxes.lastText().startsWith(u"对不起，您没有"_s)) << boxes.lastText().toStdString();
}

} // namespace talk_window_test

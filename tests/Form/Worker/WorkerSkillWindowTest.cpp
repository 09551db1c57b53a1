#include "Worker/WorkerSkillFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "proxies/WorkerRuleClient.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace worker_skill_window_test {

// The skills of the demo shop 001's technicians (1001 is 001-0001); 1003 is taken out of
// the queue.
class WorkerSkillWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        store().exec(u"DELETE FROM T_WORKERQUEUE WHERE F_WORKERID = '001-0003'"_s);
        CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
    }
    void TearDown() override
    {
        windowServices().programFolder = {};
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    QStringList stored(const QString& archives)
    {
        QStringList out;
        QSqlQuery q = store().exec(u"SELECT F_ID, F_unGOODSID FROM T_WORKERSKILL WHERE "
                                   u"F_WORKERID = ? ORDER BY F_unGOODSID"_s,
                                   {archives});
        while (q.next()) {
            EXPECT_FALSE(q.value(0).toString().startsWith(u'-')) << "a temporary key was stored";
            out << q.value(1).toString();
        }
        return out;
    }
    static QStringList goods(TClientDataSet& aList)
    {
        QStringList out;
        for (aList.First(); !aList.Eof(); aList.Next())
            out << aList.FieldByName(u"F_GoodsID")->AsString();
        out.sort();
        return out;
    }
    std::unique_ptr<TWorkerSkillForm> open(const QString& aWorkerID)
    {
        auto form = std::make_unique<TWorkerSkillForm>();
        form->SetWorkerID(aWorkerID);
        form->resize(1366, 768);
        form->show();
        QApplication::processEvents();
        return form;
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
};

// A manager marks items a technician cannot do, saves, and finds them again; a move there
// and back leaves nothing to save, and "<<" undoes every mark.
TEST_F(WorkerSkillWindowTest, MarksMoveSaveAndReloadAsTheyWereLeft)
{
    auto form = open(u"1001"_s);
    TWorkerSkillLogic& l = form->Logic();
    EXPECT_EQ(form->cxLookupComboBoxWorker->currentData().toString(), u"001-0001"_s);
    EXPECT_TRUE(form->edtSearch->hasFocus());
    const QStringList all = goods(l.cdsCanGoods);
    ASSERT_GE(all.size(), 2);
    EXPECT_TRUE(l.cdsCannotGoods.IsEmpty());
    saveScreenshot(*form, u"WorkerSkillForm"_s);

    // One there and back: no skill row is left to send, and saving shows nothing.
    form->AddClick(false);
    EXPECT_EQ(l.cdsCannotGoods.RecordCount(), 1);
    EXPECT_TRUE(l.HasChanges());
    form->DeleteClick(false);
    EXPECT_FALSE(l.HasChanges());
    EXPECT_EQ(goods(l.cdsCanGoods), all);
    form->SaveData();
    EXPECT_TRUE(boxes.shown().isEmpty());

    // ">>" twice: every item once in the cannot list, one row each.
    form->AddClick(true);
    form->AddClick(true);
    EXPECT_TRUE(l.cdsCanGoods.IsEmpty());
    EXPECT_EQ(goods(l.cdsCannotGoods), all);
    EXPECT_EQ(l.cdsWorkerSkill.RecordCount(), all.size());
    form->SaveData();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(stored(u"001-0001"_s), all);
    EXPECT_FALSE(l.HasChanges());

    auto again = open(u"1001"_s);
    EXPECT_EQ(goods(again->Logic().cdsCannotGoods), all);
    EXPECT_TRUE(again->Logic().cdsCanGoods.IsEmpty());
    // Another technician keeps every item.
    EXPECT_TRUE(stored(u"001-0002"_s).isEmpty());

    again->DeleteClick(true);
    EXPECT_EQ(goods(again->Logic().cdsCanGoods), all);
    again->SaveData();
    EXPECT_TRUE(stored(u"001-0001"_s).isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
}

// The search box: a number nobody has, and a worker outside the queue.
TEST_F(WorkerSkillWindowTest, TheSearchBoxNamesUnknownAndUnqueuedWorkers)
{
    auto form = open(u"1001"_s);
    struct Case
    {
        QString typed;
        QString message;
    };
    const Case cases[] = {
        {u"9999"_s, u"输入的工号不存在!"_s},
        {u"1003"_s, u"员工[1003]未加入排钟队列,无法获取技能数据!"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        boxes.clear();
        form->edtSearch->setText(c.typed);
        form->FindWorker();
        EXPECT_EQ(boxes.lastText(), c.message);
        EXPECT_TRUE(form->edtSearch->text().isEmpty());
    }
    // The unqueued worker leaves nothing of the one before to edit.
    EXPECT_EQ(form->cxLookupComboBoxWorker->currentIndex(), -1);
    EXPECT_TRUE(form->Logic().cdsCanGoods.IsEmpty());
    form->AddClick(true);
    EXPECT_FALSE(form->Logic().HasChanges());

    // Opened on him, the window says so at once.
    boxes.clear();
    auto direct = open(u"1003"_s);
    EXPECT_EQ(boxes.lastText(), u"员工[1003]未加入排钟队列,无法获取技能数据!"_s);
    // A queued number typed in takes the chooser to him.
    form->edtSearch->setText(u"1002"_s);
    form->FindWorker();
    EXPECT_EQ(form->cxLookupComboBoxWorker->currentData().toString(), u"001-0002"_s);
    EXPECT_FALSE(form->Logic().cdsCanGoods.IsEmpty());
}

} // namespace worker_skill_window_test

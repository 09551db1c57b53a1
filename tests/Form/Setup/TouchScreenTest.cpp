#include "Setup/TouchScreenFrm.h"
#include "TouchScreenLogic.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "InputBox.h"
#include "grid/DataSetGrid.h"
#include "store/Store.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace TouchScreen;

namespace touch_screen_test {

TEST(TouchScreenDesigner, EnableStringsCodesAndRenames)
{
    EXPECT_EQ(CardEnableOf({0, 23}), u"1"_s + QString(22, u'0') + u"1"_s);
    EXPECT_EQ(CardEnableOf({1}), QString(22, u'0') + u"10"_s);
    EXPECT_EQ(CardEnableOf({}), QString(24, u'0'));
    EXPECT_EQ(CodeMenuText(4), u"4-进入排钟界面"_s);
    EXPECT_EQ(CodeRemark(4), u"排钟界面"_s);
    EXPECT_EQ(CodeRemark(9), u"预约"_s);
    EXPECT_EQ(CodeRemark(57), u"自定义"_s);

    TCardDesigner d;
    d.CategoryID = u"C1"_s;
    d.PutInfo(5, {u"B5"_s, u"茶水"_s, 1, 5, u"C1"_s, pfLoaded, u"进入茶水界面"_s});
    d.Rename(5, u"喝茶"_s);
    EXPECT_EQ(d.GetInfo(5).Code, 1);
    EXPECT_EQ(d.GetInfo(5).Flag, int(pfChanged));
    EXPECT_EQ(d.GetInfo(5).Remark, u"进入茶水界面"_s);
    // A deleted button named again reuses its row.
    d.MarkDeleted(5);
    EXPECT_FALSE(d.Used(5));
    d.MarkAdded(5);
    EXPECT_EQ(d.GetInfo(5).Flag, int(pfChanged));
    EXPECT_EQ(d.GetInfo(5).Code, 0);
    d.MarkAdded(6);
    EXPECT_EQ(d.GetInfo(6).Flag, int(pfAdded));
    d.SetCode(6, 3);
    EXPECT_EQ(d.GetInfo(6).Flag, int(pfAdded));
    EXPECT_EQ(d.GetInfo(6).Remark, u"进入加钟界面"_s);
}

class TouchScreenTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        // The defaults a new shop copies: rows of the empty shop.
        store().exec(u"INSERT INTO T_TS_CARDCATEGORY (F_ID, F_CATEGORYNAME, F_INDEX, F_SHOPID) "
                     u"VALUES ('D1', '金卡', 0, ''), ('D2', '银卡', 1, '')"_s);
        store().exec(u"INSERT INTO T_TS_CARDDETAIL (F_ID, F_CATEGORYID, F_NAME, F_POSITION, "
                     u"F_CODE, F_REMARK, F_SHOPID) VALUES "
                     u"('E1', 'D1', '茶水', 0, 1, '进入茶水界面', ''), "
                     u"('E2', 'D1', '预约', 23, 9, '预约', ''), "
                     u"('E3', 'D2', '加钟', 2, 3, '进入加钟界面', '')"_s);
        store().exec(u"INSERT INTO T_TS_CUSTOMCODE (F_ID, F_CODE, F_REMARK, F_SHOPID) VALUES "
                     u"('F1', 57, '会员中心', '')"_s);
    }
    QStringList rows(const QString& sql)
    {
        QStringList out;
        QSqlQuery q = store().exec(sql);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    static void showAt1366(QWidget& w)
    {
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
        QTest::qWait(20);
        QApplication::processEvents();
    }
};

TEST_F(TouchScreenTest, AShopWithoutCardDataGetsTheDefaultsOnFirstOpening)
{
    TTouchCardSettingForm w;
    EXPECT_EQ(rows(u"SELECT F_CATEGORYNAME, F_INDEX, F_CARDENABLE FROM T_TS_CARDCATEGORY "
                   u"WHERE F_SHOPID = '001' ORDER BY F_INDEX"_s),
              (QStringList{u"金卡|0|1"_s + QString(22, u'0') + u"1"_s,
                           u"银卡|1|"_s + QString(21, u'0') + u"100"_s}));
    EXPECT_EQ(rows(u"SELECT d.F_NAME, d.F_POSITION, d.F_CODE, d.F_REMARK FROM T_TS_CARDDETAIL d "
                   u"JOIN T_TS_CARDCATEGORY c ON c.F_ID = d.F_CATEGORYID WHERE d.F_SHOPID = "
                   u"'001' ORDER BY c.F_INDEX, d.F_POSITION"_s),
              (QStringList{u"茶水|0|1|进入茶水界面"_s, u"预约|23|9|预约"_s,
                           u"加钟|2|3|进入加钟界面"_s}));
    EXPECT_EQ(rows(u"SELECT F_CODE, F_REMARK FROM T_TS_CUSTOMCODE WHERE F_SHOPID = '001'"_s),
              QStringList{u"57|会员中心"_s});
    // The first category is drawn.
    EXPECT_EQ(w.TSCardNodeFrame1->sbtn[0]->text(), u"茶水"_s);
    EXPECT_EQ(w.TSCardNodeFrame1->sbtn[23]->toolTip(), u"预约"_s);
    EXPECT_TRUE(w.TSCardNodeFrame1->sbtn[1]->text().isEmpty());
    showAt1366(w);
    saveScreenshot(w, u"TouchCardSettingForm"_s);

    // Opening again makes no second set.
    TTouchCardSettingForm again;
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_TS_CARDCATEGORY WHERE F_SHOPID = '001'"_s),
              QStringList{u"2"_s});
}

TEST_F(TouchScreenTest, DesignedButtonsAreSavedAndRenamesKeepTheirCode)
{
    TTouchCardSettingForm w;
    showAt1366(w);
    TTSCardNodeFrame& f = *w.TSCardNodeFrame1;
    // An empty place: asked, added, named.
    boxes.answerNext(IDYES);
    f.ButtonClick(5);
    EXPECT_EQ(boxes.lastText(), u"该位置尚未定义，是否添加?"_s);
    ASSERT_TRUE(f.Edit1->isVisible());
    f.Edit1->setText(u"  药水  "_s);
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_FALSE(f.Edit1->isVisible());
    f.ChooseCode(5, 2);
    // The tea button renamed keeps its code.
    f.ButtonClick(0);
    f.Edit1->setText(u"好茶"_s);
    f.FinishEdit();
    // The booking button emptied: No keeps the edit open, then Yes deletes it.
    f.ButtonClick(23);
    f.Edit1->clear();
    boxes.answerNext(IDNO);
    f.FinishEdit();
    EXPECT_TRUE(f.Edit1->isVisible());
    boxes.answerNext(IDYES);
    f.FinishEdit();
    EXPECT_FALSE(f.Edit1->isVisible());
    w.SaveClick();
    EXPECT_EQ(rows(u"SELECT d.F_NAME, d.F_POSITION, d.F_CODE, d.F_REMARK FROM T_TS_CARDDETAIL d "
                   u"JOIN T_TS_CARDCATEGORY c ON c.F_ID = d.F_CATEGORYID WHERE c.F_INDEX = 0 "
                   u"AND d.F_SHOPID = '001' ORDER BY d.F_POSITION"_s),
              (QStringList{u"好茶|0|1|进入茶水界面"_s, u"药水|5|2|进入药水界面"_s}));
    EXPECT_EQ(rows(u"SELECT F_CARDENABLE FROM T_TS_CARDCATEGORY WHERE F_SHOPID = '001' AND "
                   u"F_INDEX = 0"_s),
              QStringList{QString(18, u'0') + u"100001"_s});

    // A name already there adds nothing; the save still runs. A new one comes last.
    RecordingInputBox inputs;
    inputs.answerNext(u"金卡"_s);
    w.AddCategoryClick();
    inputs.answerNext(u"钻石卡"_s);
    w.AddCategoryClick();
    EXPECT_EQ(inputs.asked().value(0).caption, u"岚朔软件提示"_s);
    EXPECT_EQ(rows(u"SELECT F_CATEGORYNAME, F_INDEX FROM T_TS_CARDCATEGORY WHERE F_SHOPID = "
                   u"'001' ORDER BY F_INDEX"_s),
              (QStringList{u"金卡|0"_s, u"银卡|1"_s, u"钻石卡|2"_s}));

    // Deleting the first renumbers the others.
    w.Data.Categories.First();
    boxes.answerNext(IDYES);
    w.DeleteCategoryClick();
    EXPECT_EQ(boxes.lastText(), u"确认删除卡类[金卡]?"_s);
    w.SaveClick();
    EXPECT_EQ(rows(u"SELECT F_CATEGORYNAME, F_INDEX FROM T_TS_CARDCATEGORY WHERE F_SHOPID = "
                   u"'001' ORDER BY F_INDEX"_s),
              (QStringList{u"银卡|0"_s, u"钻石卡|1"_s}));
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_TS_CARDDETAIL WHERE F_SHOPID = '001'"_s),
              QStringList{u"1"_s});

    // The remote side gets the shop's screens and gives them back.
    w.UploadClick();
    EXPECT_EQ(boxes.lastText(), u"上传成功"_s);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM KIV_TSREMOTE_T_TS_CARDCATEGORY WHERE F_SHOPID = "
                   u"'001'"_s),
              QStringList{u"2"_s});
    store().exec(u"DELETE FROM T_TS_CARDDETAIL WHERE F_SHOPID = '001'"_s);
    w.DownloadClick();
    EXPECT_EQ(boxes.lastText(), u"下载成功"_s);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_TS_CARDDETAIL WHERE F_SHOPID = '001'"_s),
              QStringList{u"1"_s});
}

TEST_F(TouchScreenTest, CustomCodesAreAddedEditedAndDeleted)
{
    TTouchCustomCodeForm w;
    w.AppendDefaultData();
    w.AppendDefaultData(); // only an empty set takes the defaults
    EXPECT_EQ(rows(u"SELECT F_CODE, F_REMARK FROM T_TS_CUSTOMCODE WHERE F_SHOPID = '001'"_s),
              QStringList{u"57|会员中心"_s});
    w.AddClick();
    w.seCode->setValue(60);
    w.edtRemark->setText(u"点歌"_s);
    w.SaveClick();
    EXPECT_EQ(boxes.lastText(), u"保存成功!"_s);
    EXPECT_EQ(rows(u"SELECT F_CODE, F_REMARK FROM T_TS_CUSTOMCODE WHERE F_SHOPID = '001' "
                   u"ORDER BY F_CODE"_s),
              (QStringList{u"57|会员中心"_s, u"60|点歌"_s}));
    w.cdsCustomCode.Locate(u"F_CODE"_s, OleVariant(57));
    w.DeleteClick();
    w.SaveClick();
    EXPECT_EQ(rows(u"SELECT F_CODE FROM T_TS_CUSTOMCODE WHERE F_SHOPID = '001'"_s),
              QStringList{u"60"_s});
    showAt1366(w);
    saveScreenshot(w, u"TouchCustomCodeForm"_s);
}

} // namespace touch_screen_test

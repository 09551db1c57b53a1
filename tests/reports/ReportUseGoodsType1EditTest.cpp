#include "ReportUseGoodsType1EditFrm.h"
#include "ReportUseGoodsType1Logic.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/GoodsType1RuleClient.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace report_use_goods_type1_edit_test {

// The demo shop's sub-classes as the shared list holds them.
class ReportUseGoodsType1EditTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        reloadTypes();
    }
    void reloadTypes()
    {
        CdsDSSM->cdsGoodsType1->SetData(TGoodsType1RuleClient().GetAll(true, true));
        CdsDSSM->cdsGoodsType1->Open();
    }
    int stored(const QString& aWhere = u"1 = 1"_s)
    {
        QSqlQuery q = store().exec(
            u"SELECT COUNT(*) FROM T_ReportUseGoodsType1 WHERE F_SHOPID = '001' AND "_s + aWhere);
        return q.next() ? q.value(0).toInt() : -1;
    }
    int types()
    {
        QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM T_GOODSTYPE1"_s);
        return q.next() ? q.value(0).toInt() : -1;
    }
    static int shownRows(TReportUseGoodsType1EditForm& f)
    {
        return f.grdReportUseGoodsType1->model()->rowCount();
    }
};

// The list is completed with every sub-class (not shown) and saved on the next save; a
// removed sub-class goes from the list and from the server; tick all shows every row.
TEST_F(ReportUseGoodsType1EditTest, TheListFollowsTheClassificationAndSavesWhatIsPending)
{
    const int all = types();
    ASSERT_GT(all, 2);
    TReportUseGoodsType1EditForm f;
    f.resize(1366, 768);
    TClientDataSet& list = f.Logic().cdsReportUseGoodsType1;
    EXPECT_EQ(list.RecordCount(), all);
    EXPECT_EQ(list.ChangeCount(), all);
    for (list.First(); !list.Eof(); list.Next()) {
        EXPECT_EQ(list.FieldByName(u"F_IsReportView")->AsInteger(), 0);
        EXPECT_EQ(list.FieldByName(u"F_SHOPID")->AsString(), u"001"_s);
        EXPECT_TRUE(list.FieldByName(u"F_ID")->AsString().startsWith(u"001"_s));
    }
    // The sub-class column shows the name.
    list.First();
    const QString firstType = list.FieldByName(u"F_GOODSTYPE1")->AsString();
    EXPECT_EQ(list.FieldByName(u"F_GOODSTYPE1")->DisplayText(), f.Logic().TypeName(firstType));
    EXPECT_FALSE(f.Logic().TypeName(firstType).isEmpty());
    f.btnSave->click();
    EXPECT_EQ(boxes.lastText(), u"保存成功"_s);
    EXPECT_EQ(stored(), all);
    EXPECT_EQ(list.ChangeCount(), 0);
    // Nothing pending: a save shows nothing; tick all saves the ticks.
    boxes.clear();
    f.btnSave->click();
    EXPECT_EQ(boxes.lastText(), QString());
    f.btnSetAll->click();
    EXPECT_EQ(boxes.lastText(), u"保存成功"_s);
    EXPECT_EQ(stored(u"F_IsReportView = 1"_s), all);
    // Again: nothing to change.
    f.btnSetAll->click();
    EXPECT_EQ(boxes.lastText(), u"数据未修改"_s);

    // A sub-class removed from the classification: gone from the list, deleted by the save.
    QSqlQuery last = store().exec(u"SELECT MAX(F_ID) FROM T_GOODSTYPE1"_s);
    ASSERT_TRUE(last.next());
    const QString removed = last.value(0).toString();
    last.finish();
    store().exec(u"DELETE FROM T_GOODSTYPE1 WHERE F_ID = ?"_s, {removed});
    reloadTypes();
    f.btnRefurbish->click();
    EXPECT_EQ(list.RecordCount(), all - 1);
    EXPECT_FALSE(list.Locate(u"F_GOODSTYPE1"_s, OleVariant(removed)));
    f.btnSave->click();
    EXPECT_EQ(stored(), all - 1);
    EXPECT_EQ(stored(u"F_GOODSTYPE1 = '"_s + removed + u'\''), 0);
    saveScreenshot(f, u"ReportUseGoodsType1EditForm"_s);
}

// Tick used: the used sub-classes shown, the others keep their flag; with all used ones
// shown and nothing pending, "数据未修改".
TEST_F(ReportUseGoodsType1EditTest, TickUsedShowsTheUsedSubClassesOnly)
{
    // A sub-class without items is not in use.
    store().exec(u"INSERT INTO T_GOODSTYPE1 (F_ID, F_NAME) VALUES ('Q9', '空小类')"_s);
    reloadTypes();
    TReportUseGoodsType1EditForm f;
    f.btnSave->click();
    QSqlQuery q = store().exec(u"SELECT COUNT(DISTINCT F_GOODSTYPE1ID) FROM T_GOODS"_s);
    ASSERT_TRUE(q.next());
    const int inUse = q.value(0).toInt();
    q.finish();
    ASSERT_GT(inUse, 0);
    boxes.clear();
    f.btnSetDefault->click();
    EXPECT_EQ(boxes.lastText(), u"保存成功"_s);
    EXPECT_EQ(stored(u"F_IsReportView = 1"_s), inUse);
    EXPECT_EQ(stored(u"F_IsReportView = 1 AND F_GOODSTYPE1 = 'Q9'"_s), 0);
    EXPECT_EQ(f.Logic().cdsGoodsType1Used.RecordCount(), inUse);
    // Every used one shown already and nothing else pending.
    f.btnSetDefault->click();
    EXPECT_EQ(boxes.lastText(), u"数据未修改"_s);
}

// The filter matches names as typed ("%", "_" and quotes as themselves); a text no name
// contains keeps the rows filtered as before; an empty text shows all.
TEST_F(ReportUseGoodsType1EditTest, TheFilterMatchesTypedTextAsText)
{
    store().exec(u"INSERT INTO T_GOODSTYPE1 (F_ID, F_NAME) VALUES ('Q1', 'Joe''s 100%'), "
                 u"('Q2', 'A_B'), ('Q3', 'AxB')"_s);
    reloadTypes();
    TReportUseGoodsType1EditForm f;
    const int all = shownRows(f);
    const struct
    {
        QString typed;
        int rows;
    } cases[] = {{u"Joe's"_s, 1},        {u"100%"_s, 1}, {u"A_B"_s, 1},
                 {u"no such name"_s, 1}, {u"axb"_s, 1},  {QString(), all}};
    for (const auto& c : cases) {
        f.edtMask->setText(c.typed);
        EXPECT_EQ(shownRows(f), c.rows) << c.typed.toStdString();
    }
    EXPECT_EQ(TReportUseGoodsType1Logic::InFilter({u"a'b"_s, u"c"_s}),
              u"F_GOODSTYPE1 in('a''b','c')"_s);
}

} // namespace report_use_goods_type1_edit_test

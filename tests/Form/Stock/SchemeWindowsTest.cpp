/*
 * Drives the scheme editor, the batch maker, the scheme list and the validity window like a user,
 * then compares what they show with what SQL finds in the store. Input goes from the widgets
 * through a save into T_GOODSSCHEME, T_GOODSSCHEMEDETAIL and T_GOODSSCHEMEDATETIME, which the
 * fixture's helpers read back as text. Message boxes are recorded in `boxes`, so an answer has to
 * be queued before the click that raises the question. Steps within a test build on one another:
 * later counts and keys depend on the saves, previews and deletes before them.
 */
#include "Stock/GoodsSchemeEditFrm.h"
#include "Stock/GoodsSchemeFrm.h"
#include "Stock/GoodsSchemeMultiAddFrm.h"
#include "Stock/GoodsSchemeTimeSettingFrm.h"
#include "Stock/StockForms.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "FormRegistry.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/ShopRuleClient.h"
#include "store/Store.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace scheme_windows_test {

// The combination scheme windows over the demo chain: station shop 001, the admin with every
// right; items 0001 "足疗", 0002 and 0003 on sale.
class SchemeWindowsTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the next line already needs CdsDSSM and a rule client
        // that can answer. The tests then expect shop 001 in the windows' shop boxes.
        DemoShopWindowTest::SetUp();
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(false));
    }
    // Turns each record into one string, its cells joined by '|', so a whole result compares with
    // a QStringList: "001-03|单点|127|001" is one record of four columns. A NULL reads as an empty
    // cell. Add ORDER BY where several rows are compared and their order matters.
    QStringList rows(const QString& sql, const QVariantList& binds = {})
    {
        QStringList out;
        QSqlQuery q = store().exec(sql, binds);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // Meant for single-number queries: value(0) of an empty result is an empty string, which toInt
    // turns into 0. A 0 therefore also stands for "no row" or for text that is no number.
    int count(const QString& sql) { return rows(sql).value(0).toInt(); }
    template <class W> void show(W& aWindow)
    {
        aWindow.resize(1366, 768);
        aWindow.show();
        // Runs the pending show and layout events now, so that focus, clicks and screenshots meet
        // a window that is really laid out.
        QApplication::processEvents();
    }
    static void pickRow(QTableWidget* aTable, const QString& aGoodsID)
    {
        // The goods ID sits in the UserRole data of column 0, not in the visible text, so each row
        // needs an item there. Making the row current is what the add buttons act on.
        for (int r = 0; r < aTable->rowCount(); ++r)
            if (aTable->item(r, 0)->data(Qt::UserRole).toString() == aGoodsID) {
                aTable->setCurrentCell(r, 0);
                return;
            }
        // Not fatal: the test is marked failed but goes on with whichever row was current before.
        ADD_FAILURE() << "no row of " << aGoodsID.toStdString();
    }
    static QStringList pickIDs(const TGoodsSchemeEditLogic& aLogic)
    {
        QStringList ids;
        // Reads the logic's own list rather than the grid, so a check on it holds whatever the
        // grid shows.
        for (const GoodsScheme::TItem& i : aLogic.Pick)
            ids << i.id;
        return ids;
    }
    // Two schemes named "午市" (0001 and 0002) and one "单点" (0003), stored as the editor
    // stores them.
    void storeThree()
    {
        // Converts the amount to the form the driver keeps decimals in; a plain number bound here
        // might not read back as the same Currency.
        const auto money = [this](qint64 aValue) {
            return storeValue(store().driver(), OleVariant(Currency(aValue)),
                              CatalogueFieldType::Decimal);
        };
        store().exec(u"INSERT INTO T_GOODSSCHEME (F_ID, F_SHOPID, F_NAME, F_VALUE, F_PRIORITY) "
                     u"VALUES ('001-01', '001', '午市', ?, 1), ('001-02', '001', '午市', ?, 1), "
                     u"('001-03', '001', '单点', ?, 0)"_s,
                     {money(10), money(10), money(5)});
        // One item per scheme, so deleting a scheme must also take exactly one detail row with it.
        store().exec(u"INSERT INTO T_GOODSSCHEMEDETAIL (F_AUTOID, F_SCHEMEID, F_GOODSID, "
                     u"F_SHOPID) VALUES (1, '001-01', '0001', '001'), (2, '001-02', '0002', "
                     u"'001'), (3, '001-03', '0003', '001')"_s);
    }
};

} // namespace scheme_windows_test

using namespace scheme_windows_test;

// A new scheme shows "新方案", benefit 100, the list's priority, the station's shop and the
// time; an item added twice stands once, the pick list leaves chosen items out. The save keys
// the scheme and its items; "查看组合" shows the saved scheme again, and a removed item is
// removed on the next save.
TEST_F(SchemeWindowsTest, TheEditorKeepsOneSchemeAndItsItems)
{
    TGoodsSchemeEditForm w;
    // Set before the load, because the new scheme takes its priority from here; the box then shows
    // 3.
    w.SetPriority(3);
    w.LoadDataSource(QString());
    show(w);
    EXPECT_EQ(w.windowTitle(), u"项目组合编辑"_s);
    EXPECT_EQ(w.edtName->text(), u"新方案"_s);
    EXPECT_EQ(w.edtValue->text(), u"100.00"_s);
    EXPECT_EQ(w.edtPriority->text(), u"3"_s);
    EXPECT_EQ(w.cbShop->currentData().toString(), u"001"_s);
    // Only the date is compared, as the time of day moves on between the load and this check.
    EXPECT_TRUE(w.lblTime->text().startsWith(QDate::currentDate().toString(u"yyyy-MM-dd"_s)));
    EXPECT_EQ(QApplication::focusWidget(), w.edtName);

    pickRow(w.grdPick, u"0001"_s);
    // Calls the handler directly, while the second item goes through a real click, so both ways in
    // are covered.
    w.btnAddClick();
    EXPECT_FALSE(w.Logic().AddItem(u"0001"_s)) << "an item stands once";
    pickRow(w.grdPick, u"0002"_s);
    QTest::mouseClick(w.btnAdd, Qt::LeftButton);
    EXPECT_EQ(w.Logic().Chosen(), (QStringList{u"0001"_s, u"0002"_s}));
    EXPECT_FALSE(pickIDs(w.Logic()).contains(u"0001"_s));
    EXPECT_EQ(w.grdChosen->rowCount(), 2);
    w.edtName->setText(u"双人足疗"_s);
    // The refused save must leave nothing behind: the single stored scheme asserted further down
    // would otherwise be two.
    w.edtValue->setText(u"abc"_s);
    EXPECT_FALSE(w.btnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"优惠必须是数字！"_s);
    w.edtValue->setText(u"30"_s);
    // Chosen before the save, as it decides what the editor does afterwards: it stays on the saved
    // scheme, which the SchemeId check and the removal below rely on.
    w.rbShow->click();
    saveScreenshot(w, u"GoodsSchemeEditForm"_s);
    ASSERT_TRUE(w.btnSaveClick()) << boxes.lastText().toStdString();
    const QStringList stored =
        rows(u"SELECT F_ID, F_NAME, F_PRIORITY, F_SHOPID FROM T_GOODSSCHEME"_s);
    ASSERT_EQ(stored.size(), 1);
    const QString id = stored.first().section(u'|', 0, 0);
    // A leading minus marks a key counted down before the save; the stored scheme must carry a
    // final one.
    EXPECT_FALSE(id.startsWith(u'-'));
    EXPECT_EQ(stored.first().section(u'|', 1), u"双人足疗|3|001"_s);
    // F_VALUE is read through storeRead and not rows(), because its raw text depends on the
    // driver's decimal format.
    QSqlQuery value = store().exec(u"SELECT F_VALUE FROM T_GOODSSCHEME"_s);
    ASSERT_TRUE(value.next());
    EXPECT_EQ(storeRead(store().driver(), value.value(0), CatalogueFieldType::Decimal).toCurrency(),
              Currency(30));
    // Ends the open SELECT so that it holds no result while the editor writes to the same table
    // again below.
    value.finish();
    // Filtering by the final scheme id and by positive F_AUTOID shows that the items moved to the
    // new scheme key and got final keys themselves.
    EXPECT_EQ(rows(u"SELECT F_GOODSID, F_SHOPID FROM T_GOODSSCHEMEDETAIL WHERE F_SCHEMEID = ? "
                   u"AND F_AUTOID > 0 ORDER BY F_GOODSID"_s,
                   {id}),
              (QStringList{u"0001|001"_s, u"0002|001"_s}));
    EXPECT_EQ(w.SchemeId(), id) << "查看组合: the saved scheme is shown";
    EXPECT_EQ(w.edtName->text(), u"双人足疗"_s);

    // Row 0 is 0001, the first item added. The query after the save has no scheme filter, so it
    // would also reveal a second scheme stored by mistake.
    w.grdChosen->setCurrentCell(0, 0);
    QTest::mouseClick(w.btnRemove, Qt::LeftButton);
    ASSERT_TRUE(w.btnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(rows(u"SELECT F_GOODSID FROM T_GOODSSCHEMEDETAIL"_s), QStringList{u"0002"_s});
}

// A = {0001, 0002}, B = {0003}, C = {0001, 0002}: four schemes of three items each, all
// named "批量方案", saved in one call; a second preview replaces the first and its keys keep
// counting down; no preview, no save; an empty A or B is refused.
TEST_F(SchemeWindowsTest, TheBatchMakesEveryCombinationOnce)
{
    TGoodsSchemeMultiAddForm w;
    show(w);
    EXPECT_EQ(w.windowTitle(), u"组合方案批量生成"_s);
    EXPECT_EQ(w.edtName->text(), u"批量方案"_s);
    EXPECT_EQ(w.edtValue->text(), u"100"_s);
    EXPECT_EQ(w.edtPriority->text(), u"0"_s);
    EXPECT_EQ(w.cbShop->currentText(), u"001"_s);
    EXPECT_FALSE(w.btnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"请先预览再保存"_s);
    // A and B are both empty here; A is the one reported, so the sequences are checked in that
    // order.
    EXPECT_FALSE(w.btnPreviewClick());
    EXPECT_EQ(boxes.lastText(), u"序列A不包含任何项目!"_s);

    // Index 0, 1 and 2 stand for the sequences A, B and C. Unlike in the editor, an item stays in
    // the pick list after it is added: 0002 is found again for the second add and later for C.
    const auto to = [&](int aSequence, const QString& aGoods) {
        pickRow(w.grdPick, aGoods);
        QTest::mouseClick(w.btnTo[aSequence], Qt::LeftButton);
    };
    to(0, u"0001"_s);
    to(0, u"0002"_s);
    // The repeat is dropped, which the count of 2 in lstSequence[0] confirms later.
    to(0, u"0002"_s);
    EXPECT_FALSE(w.btnPreviewClick());
    EXPECT_EQ(boxes.lastText(), u"序列B不包含任何项目!"_s);
    to(1, u"0003"_s);
    ASSERT_TRUE(w.btnPreviewClick());
    // An empty C is left out of the product instead of making it zero: 2 × 1 = 2 schemes.
    EXPECT_EQ(w.Logic().cdsScheme.RecordCount(), 2) << "C empty: A × B";
    to(2, u"0001"_s);
    to(2, u"0002"_s);
    EXPECT_EQ(w.lstSequence[0]->count(), 2);
    ASSERT_TRUE(w.btnPreviewClick());
    // 2 × 1 × 2 = 4 schemes with one item from each sequence, hence 4 × 3 = 12 detail rows.
    EXPECT_EQ(w.Logic().cdsScheme.RecordCount(), 4);
    EXPECT_EQ(w.Logic().cdsDetail.RecordCount(), 12);
    // The first preview used -1 and -2, the second -3 to -6, so -7 comes next. Starting again at
    // -1 would fail here.
    EXPECT_EQ(w.Logic().Keys().nextScheme, -7) << "the keys keep counting across previews";
    EXPECT_EQ(w.lblCount->text(), u"数量:4"_s);
    w.tvPreview->expandAll();
    saveScreenshot(w, u"GoodsSchemeMultiAddForm"_s);

    // Must be set before the save: it makes the window empty its sequences and preview for the
    // next batch, checked at the end.
    w.rbContinue->click();
    ASSERT_TRUE(w.btnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(rows(u"SELECT F_NAME, COUNT(*) FROM T_GOODSSCHEME GROUP BY F_NAME"_s),
              QStringList{u"批量方案|4"_s});
    // The join counts only details whose F_SCHEMEID is a stored scheme, so four groups of 3 prove
    // that the temporary keys were replaced alike in both tables.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_GOODSSCHEMEDETAIL d JOIN T_GOODSSCHEME s ON s.F_ID = "
                   u"d.F_SCHEMEID GROUP BY d.F_SCHEMEID"_s),
              (QStringList{u"3"_s, u"3"_s, u"3"_s, u"3"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSSCHEME WHERE F_ID LIKE '-%'"_s), 0);
    // Read in threes: (0001, 0003, 0001), (0001, 0003, 0002), (0002, 0003, 0001), (0002, 0003,
    // 0002). The first and last show that one item may stand twice in a batch scheme when A and C
    // share it.
    EXPECT_EQ(rows(u"SELECT d.F_GOODSID FROM T_GOODSSCHEMEDETAIL d ORDER BY d.F_AUTOID"_s),
              (QStringList{u"0001"_s, u"0003"_s, u"0001"_s, u"0001"_s, u"0003"_s, u"0002"_s,
                           u"0002"_s, u"0003"_s, u"0001"_s, u"0002"_s, u"0003"_s, u"0002"_s}))
        << "A outermost, then B and C, in the sequences' order";
    EXPECT_TRUE(w.Logic().A.isEmpty() && w.Logic().cdsScheme.IsEmpty()) << "继续新增";
    EXPECT_EQ(w.edtName->text(), u"批量方案"_s) << "the boxes keep their contents";
}

// The list shows the schemes with their items; "删除方案" deletes without a question;
// "批量删除" of a name held once deletes nothing, of a name held twice every scheme of it
// after the question. The editor opens from "修改方案" with the scheme's priority.
TEST_F(SchemeWindowsTest, TheListDeletesOneOrEverySchemeOfAName)
{
    // Stored before the window loads, since the list is read from the store at that point.
    storeThree();
    RegisterStockForms();
    // The factory finds the form by name, so registration has to come first. `made` owns the
    // widget; `w` is just a typed view of it.
    std::unique_ptr<QWidget> made(TFormRegistry::Create(u"TGoodsSchemeForm"_s, nullptr));
    auto* w = qobject_cast<TGoodsSchemeForm*>(made.get());
    ASSERT_TRUE(w);
    // Calls by name through Qt's meta-object, so LoadDataSource must stay a slot or invokable. A
    // renamed method gives no compile error; it would show up as a wrong row count below.
    QMetaObject::invokeMethod(w, "LoadDataSource");
    show(*w);
    EXPECT_EQ(w->windowTitle(), u"项目组合方案"_s);
    ASSERT_EQ(w->tvScheme->topLevelItemCount(), 3);
    EXPECT_EQ(w->lblCount->text(), u"数量:3"_s);
    EXPECT_EQ(w->tvScheme->topLevelItem(0)->childCount(), 1);
    EXPECT_TRUE(w->tvScheme->topLevelItem(0)->child(0)->text(0).contains(u"足疗"_s));
    w->tvScheme->expandAll();
    saveScreenshot(*w, u"GoodsSchemeForm"_s);

    // -1 is no priority of the three schemes, so it tells "the hook never ran" from a real value.
    int priority = -1;
    // Takes the place of showing the editor and runs inside the click, so `priority` is filled by
    // the time it is checked.
    w->ShowEdit = [&](TGoodsSchemeEditForm& aEditor) {
        priority = aEditor.Logic().Priority;
        EXPECT_EQ(aEditor.edtName->text(), u"午市"_s);
        EXPECT_FALSE(pickIDs(aEditor.Logic()).contains(u"0001"_s)) << "FilterData";
    };
    GoodsSchemeTree::SelectID(w->tvScheme, u"001-01"_s);
    QTest::mouseClick(w->btnEdit, Qt::LeftButton);
    EXPECT_EQ(priority, 1);

    TMemberGateway rebate;
    int rebates = 0;
    rebate.ConsumptiveGift = [&](QWidget*) { ++rebates; };
    {
        // The gateway is moved in, leaving `rebates` as the way to see the call; the block ends
        // the scoped object's life right after the click.
        const TScopedMemberGateway scoped(std::move(rebate));
        QTest::mouseClick(w->btnRebate, Qt::LeftButton);
    }
    EXPECT_EQ(rebates, 1) << "设置返优惠活动";

    GoodsSchemeTree::SelectID(w->tvScheme, u"001-03"_s);
    boxes.answerNext(IDYES);
    QTest::mouseClick(w->btnMultiDel, Qt::LeftButton);
    // first() is the question and lastText() the outcome. This holds only while no earlier step of
    // the test has raised a box.
    EXPECT_EQ(boxes.shown().first().text, u"是否要删除所有名称为[单点]的组合方案?"_s);
    EXPECT_EQ(boxes.shown().first().caption, u"警告"_s);
    EXPECT_EQ(boxes.lastText(), u"选择的名称只存在一条记录!"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSSCHEME"_s), 3);

    // Forgets the boxes of the refused attempt, so the texts below belong to this deletion.
    boxes.clear();
    // The second of the two schemes is selected this time; 001-01 goes with it because the name
    // decides, not the id.
    GoodsSchemeTree::SelectID(w->tvScheme, u"001-02"_s);
    boxes.answerNext(IDYES);
    QTest::mouseClick(w->btnMultiDel, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), u"已删除2条数据"_s);
    EXPECT_EQ(rows(u"SELECT F_ID FROM T_GOODSSCHEME"_s), QStringList{u"001-03"_s});
    EXPECT_EQ(w->tvScheme->topLevelItemCount(), 1);

    boxes.clear();
    GoodsSchemeTree::SelectID(w->tvScheme, u"001-03"_s);
    QTest::mouseClick(w->btnDelete, Qt::LeftButton);
    // No answer was queued: the one box recorded is the result message itself.
    ASSERT_EQ(boxes.shown().size(), 1) << "no question before";
    EXPECT_TRUE(boxes.lastText().startsWith(u"删除成功! "_s)) << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSSCHEME"_s), 0);
    // An empty detail table shows that both the batch and the single delete took the items along.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSSCHEMEDETAIL"_s), 0);
}

// A scheme without a validity shows now to one month later, every day; "设置" creates its
// row; "批量设置" gives every scheme of the name the same validity; "取消时间" removes it.
TEST_F(SchemeWindowsTest, TheTimeWindowSetsOneOrEverySchemeOfAName)
{
    storeThree();
    TGoodsSchemeTimeSettingForm w;
    w.LoadDataSource();
    w.SelectScheme(u"001-03"_s);
    show(w);
    EXPECT_EQ(w.windowTitle(), u"组合方案时间设置"_s);
    EXPECT_EQ(w.CurName(), u"单点"_s);
    EXPECT_EQ(w.lblID->text(), u"001-03"_s);
    const QDateTime start = w.dtpStart->dateTime();
    // Five seconds of tolerance, either way, for the time between filling the box and this check.
    EXPECT_LE(std::abs(start.secsTo(QDateTime::currentDateTime())), 5);
    // addMonths falls back to the last day of a shorter month, so 31 January gives 28 or 29
    // February; the window must count the same way.
    EXPECT_EQ(w.dtpEnd->dateTime().date(), start.date().addMonths(1));
    for (QCheckBox* day : w.chkWeek)
        EXPECT_TRUE(day->isChecked());
    ASSERT_TRUE(w.btnSetClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(boxes.lastText(), u"设置成功"_s);
    // F_WEEK holds one bit per day box: seven ticked give 1+2+4+8+16+32+64 = 127. The query has no
    // filter, so the single row also shows that the other schemes were left alone.
    EXPECT_EQ(rows(u"SELECT F_SCHEMEID, F_NAME, F_WEEK, F_SHOPID FROM T_GOODSSCHEMEDATETIME"_s),
              QStringList{u"001-03|单点|127|001"_s});

    w.SelectScheme(u"001-01"_s);
    EXPECT_EQ(w.CurName(), u"午市"_s);
    w.dtpStart->setDateTime(QDateTime(QDate(2027, 1, 4), QTime(11, 0)));
    w.dtpEnd->setDateTime(QDateTime(QDate(2027, 3, 31), QTime(14, 0)));
    // Clearing boxes 5 and 6 drops the bits 32 and 64, so the mask stored below is 127 - 96 = 31.
    w.chkWeek[5]->setChecked(false);
    w.chkWeek[6]->setChecked(false);
    ASSERT_TRUE(w.btnBatchSetClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(rows(u"SELECT F_SCHEMEID, F_WEEK FROM T_GOODSSCHEMEDATETIME WHERE F_NAME = '午市' "
                   u"ORDER BY F_SCHEMEID"_s),
              (QStringList{u"001-01|31"_s, u"001-02|31"_s}));
    // One distinct start over both rows: the batch writes the same moment to each scheme of the
    // name.
    EXPECT_EQ(count(u"SELECT COUNT(DISTINCT F_STARTDATETIME) FROM T_GOODSSCHEMEDATETIME WHERE "
                    u"F_NAME = '午市'"_s),
              1);
    // Shown again as stored.
    w.tvScheme->expandAll();
    // 001-02 was never selected while the values were typed, so what appears now can only come
    // from its own stored row.
    w.SelectScheme(u"001-02"_s);
    EXPECT_EQ(w.dtpStart->dateTime(), QDateTime(QDate(2027, 1, 4), QTime(11, 0)));
    EXPECT_FALSE(w.chkWeek[6]->isChecked());
    saveScreenshot(w, u"GoodsSchemeTimeSettingForm"_s);

    // Acts on the selected scheme, 001-02.
    ASSERT_TRUE(w.pmiCancelTimeClick());
    EXPECT_EQ(boxes.lastText(), u"删除成功"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSSCHEMEDATETIME WHERE F_SCHEMEID = '001-02'"_s),
              0);
}

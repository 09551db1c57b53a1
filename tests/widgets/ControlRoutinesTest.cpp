/*
 * Checks the routines that fill check combos and period lists from datasets, count ticked items
 * and copy a grid's filter to its dataset, along with the check combo's own mouse and key
 * handling. Each test builds a small in-memory dataset, calls the routine and then examines both
 * sides: the items in the control and the cursor, control state or filter left on the dataset. The
 * shop test also depends on global shop and rights values, which it sets first and clears at the
 * end.
 */
#include "ControlRoutines.h"
#include "CheckComboBox.h"
#include "Exception.h"
#include "Screenshot.h"
#include "AppInfo.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "datamodules/SharedDataModules.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds three rows in memory and hands ownership to the caller. Another nameField gives a dataset
// without F_NAME, which the failure test needs.
std::unique_ptr<TClientDataSet> headships(const QString& nameField = u"F_NAME"_s)
{
    auto cds = std::make_unique<TClientDataSet>(u"cdsHeadShip"_s);
    cds->AddFieldDef(u"F_ID"_s, ftString, 10);
    cds->AddFieldDef(nameField, ftWideString, 20);
    cds->CreateDataSet();
    for (const auto& [id, name] :
         {std::pair{u"01"_s, u"技师"_s}, {u"02"_s, u"经理"_s}, {u"03"_s, u"收银"_s}})
        cds->AppendRecord({id, name});
    // Puts the cursor on the second row, so a fill that began at the current record would miss 技师.
    cds->SetRecNo(2);
    return cds;
}

} // namespace

TEST(ControlRoutines, FillCheckComboFromCdsAndCountCheckedItems)
{
    TCheckComboBox box;
    // An old, ticked item: the fill has to remove it, giving three items and not four, with none
    // ticked.
    box.AddItem(u"旧"_s, u"x"_s, true);
    const auto cds = headships();
    EXPECT_TRUE(FillCheckComboFromCds(&box, cds.get()));
    ASSERT_EQ(box.ItemCount(), 3);
    EXPECT_EQ(box.Description(0), u"技师"_s);
    EXPECT_EQ(box.Description(2), u"收银"_s);
    EXPECT_EQ(box.ShortDescription(1), QString());
    EXPECT_EQ(CountCheckedItems(&box), 0);
    // The fill leaves the cursor at the end and does not return to row two. Callers that need
    // their position must save it themselves.
    EXPECT_TRUE(cds->Eof());
    EXPECT_FALSE(cds->ControlsDisabled());

    box.SetChecked(0, true);
    box.SetChecked(2, true);
    EXPECT_EQ(CountCheckedItems(&box), 2);
    EXPECT_EQ(box.DisplayText(), u"技师;收银"_s);
    // A widget of another kind and a null pointer both count as zero, so callers need not check
    // first.
    QLineEdit edit;
    EXPECT_EQ(CountCheckedItems(&edit), 0);
    EXPECT_EQ(CountCheckedItems(nullptr), 0);
    EXPECT_FALSE(FillCheckComboFromCds(nullptr, cds.get()));
}

TEST(ControlRoutines, FillWithoutANameFieldRaisesAndReenablesTheControls)
{
    TCheckComboBox box;
    const auto cds = headships(u"F_CAPTION"_s);
    EXPECT_THROW(FillCheckComboFromCds(&box, cds.get()), EDatabaseError);
    // The controls must be enabled again on the error path too, or views bound to the dataset
    // would stop updating.
    EXPECT_FALSE(cds->ControlsDisabled());
    EXPECT_EQ(box.ItemCount(), 0);
}

TEST(CheckComboBox, ClicksToggleItemsAndKeepTheListOpen)
{
    TCheckComboBox box;
    box.SetEmptyText(u"未选择职务"_s);
    box.resize(200, 26);
    for (const QString& name : {u"技师"_s, u"经理"_s})
        box.AddItem(name, u"id-"_s + name);
    EXPECT_EQ(box.DisplayText(), u"未选择职务"_s);
    int changes = 0;
    QObject::connect(&box, &TCheckComboBox::checkedChanged, [&] { ++changes; });
    box.show();
    box.showPopup();
    QAbstractItemView* list = box.view();
    // The row's rectangle is dependable only once the popup is laid out on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QRect second = list->visualRect(list->model()->index(1, 0));
    // The click goes to the viewport because visualRect() is given in its coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_TRUE(box.Checked(1));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box.DisplayText(), u"经理"_s);
    EXPECT_EQ(box.ShortDescription(1), u"id-经理"_s);
    saveScreenshot(box, u"CheckComboBox"_s);
}

// The shop selector and the day-lock periods, filled from the shared modules.
TEST(ControlRoutines, ShopSelectorAndDayLockPeriods)
{
    QTemporaryDir dir;
    TSharedDataModules modules(dir.path());
    TClientDataSet* shops = modules.Cds().cdsShop;
    shops->Close();
    shops->CreateDataSet();
    shops->Append();
    shops->FieldByName(u"F_ID")->SetAsString(u"001"_s);
    shops->FieldByName(u"F_NAME")->SetAsString(u"总店"_s);
    // The first row has no Post of its own; the second Append stores it, as the count of two items
    // shows.
    shops->Append();
    shops->FieldByName(u"F_ID")->SetAsString(u"002"_s);
    shops->FieldByName(u"F_NAME")->SetAsString(u"分店"_s);
    shops->Post();
    // Twenty-two characters come first, so the 6 stands at position 23.
    gPopedomValue = QString(22, u'5') + u'6'; // right 23
    // This shop is the one ticked after the fill. The user's shop is set to a different id, so the
    // checks can tell which of the two decides.
    gShopID = u"002"_s;
    gUserShopID = u"001"_s;

    TCheckComboBox box;
    box.AddItem(u"旧"_s);
    FillShopCheckCombo(&box);
    ASSERT_EQ(box.ItemCount(), 2);
    EXPECT_EQ(box.Description(1), u"002 分店"_s);
    EXPECT_EQ(box.ShortDescription(1), u"002"_s);
    EXPECT_FALSE(box.Checked(0));
    EXPECT_TRUE(box.Checked(1));
    EXPECT_TRUE(box.isEnabled());
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(CountCheckedItems(&box), 0);
    FillShopCheckCombo(&box); // filled again: still one filter, Delete still clears
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(CountCheckedItems(&box), 0);

    QComboBox plain;
    plain.addItem(u"x"_s);
    FillShopCheckCombo(&plain); // not a check combo: left as it is
    EXPECT_EQ(plain.count(), 1);

    TClientDataSet* used = modules.Cds().cdsDayLockUsedTimes;
    used->Close();
    used->AddFieldDef(u"F_DAYSTARTDATETIME"_s, ftDateTime);
    used->AddFieldDef(u"F_DAYENDDATETIME"_s, ftDateTime);
    used->CreateDataSet();
    used->Append();
    // Only the start is given. The missing end leaves the item text finishing with the arrow and
    // nothing after it.
    used->FieldByName(u"F_DAYSTARTDATETIME")->SetValue(OleVariant(TDateTime(46000.25)));
    used->Post();
    QComboBox periods;
    periods.addItem(u"旧"_s);
    FillDayLockUsedTimes(&periods);
    ASSERT_EQ(periods.count(), 1);
    EXPECT_TRUE(periods.itemText(0).endsWith(u" -> "_s));
    EXPECT_EQ(periods.currentIndex(), 0);
    // These globals outlive the test and would affect later ones.
    gPopedomValue.clear();
    gShopID.clear();
    gUserShopID.clear();
}

TEST(ControlRoutines, ApplyGridFilterToCdsPutsTheGridsFilterOnItsDataSet)
{
    const auto cds = headships();
    TDataSetGrid grid(cds.get());
    grid.model()->setFilterText(u"F_ID <> '02'"_s);
    ASSERT_EQ(grid.model()->rowCount(), 2);
    // The grid's filter hides rows in its model only, so the dataset still counts three until the
    // filter is applied to it.
    EXPECT_EQ(cds->RecordCount(), 3);
    ApplyGridFilterToCds(&grid);
    EXPECT_TRUE(cds->Filtered());
    EXPECT_EQ(cds->Filter(), u"F_ID <> '02'"_s);
    EXPECT_EQ(cds->RecordCount(), 2);
    // A grid without a filter lifts the dataset's.
    grid.model()->setFilterText(QString());
    ApplyGridFilterToCds(&grid);
    EXPECT_EQ(cds->RecordCount(), 3);
    // A null grid is accepted and ignored.
    ApplyGridFilterToCds(nullptr);
}

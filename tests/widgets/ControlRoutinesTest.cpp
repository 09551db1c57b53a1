#include "ControlRoutines.h"
#include "CheckComboBox.h"
#include "Exception.h"
#include "Screenshot.h"
#include "dataset/ClientDataSet.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<TClientDataSet> headships(const QString& nameField = u"F_NAME"_s)
{
    auto cds = std::make_unique<TClientDataSet>(u"cdsHeadShip"_s);
    cds->AddFieldDef(u"F_ID"_s, ftString, 10);
    cds->AddFieldDef(nameField, ftWideString, 20);
    cds->CreateDataSet();
    for (const auto& [id, name] :
         {std::pair{u"01"_s, u"技师"_s}, {u"02"_s, u"经理"_s}, {u"03"_s, u"收银"_s}})
        cds->AppendRecord({id, name});
    cds->SetRecNo(2);
    return cds;
}

} // namespace

TEST(ControlRoutines, FillCheckComboFromCdsAndCountCheckedItems)
{
    TCheckComboBox box;
    box.AddItem(u"旧"_s, u"x"_s, true);
    const auto cds = headships();
    EXPECT_TRUE(FillCheckComboFromCds(&box, cds.get()));
    ASSERT_EQ(box.ItemCount(), 3);
    EXPECT_EQ(box.Description(0), u"技师"_s);
    EXPECT_EQ(box.Description(2), u"收银"_s);
    EXPECT_EQ(box.ShortDescription(1), QString());
    EXPECT_EQ(CountCheckedItems(&box), 0);
    EXPECT_TRUE(cds->Eof());
    EXPECT_FALSE(cds->ControlsDisabled());

    box.SetChecked(0, true);
    box.SetChecked(2, true);
    EXPECT_EQ(CountCheckedItems(&box), 2);
    EXPECT_EQ(box.DisplayText(), u"技师;收银"_s);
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_TRUE(box.Checked(1));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box.DisplayText(), u"经理"_s);
    EXPECT_EQ(box.ShortDescription(1), u"id-经理"_s);
    saveScreenshot(box, u"CheckComboBox"_s);
}

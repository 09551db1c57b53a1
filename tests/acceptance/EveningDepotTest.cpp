#include "EveningDesk.h"

#include "FormRegistry.h"
#include "MainCommandDispatcher.h"
#include "Stock/DepotFrm.h"
#include "Stock/SupplierEditFrm.h"
#include "Stock/SupplierFrm.h"
#include "grid/DataSetGrid.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningDepotSteps {

class EveningDepot : public EveningDesk
{
protected:
    // Chinese is typed through the input method: the text arrives whole.
    static void type(QLineEdit* aEdit, const QString& aText)
    {
        aEdit->setText(aText);
        emit aEdit->textEdited(aText);
    }
};

} // namespace EveningDepotSteps

using EveningDepotSteps::EveningDepot;

// The manager opens "仓库管理" from its menu row and adds depot "02" after the demo's "01":
// the window offers the code, he names it and saves ("保存成功！"); the depot is stored for the
// station's shop, last in order and in use.
TEST_F(EveningDepot, AManagerAddsADepotFromTheMenu)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    answer({u"DepoTForm"_s, u"95-DepoTForm"_s, [this](QWidget& aWindow) {
                auto* w = qobject_cast<TDepoTForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->windowTitle(), u"仓库管理"_s);
                QTest::mouseClick(w->bbtnAdd, Qt::LeftButton);
                EXPECT_EQ(w->dbeID->text(), u"02"_s);
                type(w->dbeName, u"二号仓"_s);
                shot(*w, u"95-DepoTForm"_s);
                QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
                EXPECT_EQ(boxes.lastText(), u"保存成功！"_s);
                QTest::mouseClick(w->bbtnReturn, Qt::LeftButton);
            }});
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    menu.Run(u"mmiDepotClick"_s, u"仓库管理"_s);
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT F_NAME || '|' || F_SHOPID || '|' || F_ORDERINDEX || '|' || "
                   u"F_AVAILABLE FROM T_DEPOT WHERE F_ID = '02'"_s),
              u"二号仓|001|999|1"_s)
        << boxes.lastText().toStdString();
}

// The manager opens "供应商浏览" from the menu (a second click brings the same window), adds
// a supplier through "供应商编辑" and then stops him: the supplier is stored for the
// station's shop, in use, and then stopped; the list keeps him.
TEST_F(EveningDepot, AManagerAddsAndStopsASupplier)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    menu.Run(u"N9Click"_s, u"供应商管理"_s);
    auto* list = qobject_cast<TSupplierForm*>(TFormRegistry::Form(u"TSupplierForm"_s));
    ASSERT_NE(list, nullptr);
    menu.Run(u"N9Click"_s, u"供应商管理"_s);
    EXPECT_EQ(TFormRegistry::Form(u"TSupplierForm"_s), list) << "one window at a time";
    list->resize(1366, 768);
    QApplication::processEvents();
    const int before = list->Logic().Rows().RecordCount();

    answer({u"SupplierEdiTForm"_s, u"96-SupplierEdiTForm"_s, [this](QWidget& aWindow) {
                auto* w = qobject_cast<TSupplierEdiTForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                type(w->dbeName, u"城南酒水行"_s);
                type(w->dbeLinkMan, u"赵"_s);
                type(w->dbeMoveTel, u"13900000002"_s);
                shot(*w, u"96-SupplierEdiTForm"_s);
                QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
                QTest::mouseClick(w->bbtnReturn, Qt::LeftButton);
            }});
    QTest::mouseClick(list->bbtnAdd, Qt::LeftButton);
    EXPECT_TRUE(answered());
    const QString key = text(u"SELECT F_AUTOID FROM T_SUPPLIER WHERE F_NAME = '城南酒水行'"_s);
    ASSERT_FALSE(key.isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_LINKMAN || '|' || F_MOVETEL || '|' || F_SHOPID || '|' || F_ISSTOP "
                   u"FROM T_SUPPLIER WHERE F_AUTOID = ?"_s,
                   {key}),
              u"赵|13900000002|001|0"_s);
    ASSERT_EQ(list->Logic().Rows().RecordCount(), before + 1);

    ASSERT_TRUE(list->Logic().Locate(OleVariant(key.toInt())));
    list->cxgdMain->view()->selectRow(list->Logic().Rows().RecNo() - 1);
    answer({u"SupplierEdiTForm"_s, u"97-SupplierEdiTForm-stop"_s, [](QWidget& aWindow) {
                auto* w = qobject_cast<TSupplierEdiTForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->dbeName->text(), u"城南酒水行"_s);
                QTest::mouseClick(w->dbchIsStop, Qt::LeftButton);
                QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
                QTest::mouseClick(w->bbtnReturn, Qt::LeftButton);
            }});
    QTest::mouseClick(list->bbtnEdit, Qt::LeftButton);
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT F_ISSTOP FROM T_SUPPLIER WHERE F_AUTOID = ?"_s, {key}), u"1"_s);
    EXPECT_EQ(list->Logic().Rows().RecordCount(), before + 1) << "a stopped supplier stays";
    shot(*list, u"98-SupplierForm"_s);
    list->close();
}

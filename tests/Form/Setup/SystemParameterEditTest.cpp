#include "Setup/SystemParameterEditFrm.h"

#include "FakeKivPayService.h"
#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "IniFile.h"
#include "KivPay.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/GoodsType1RuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "store/Store.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace system_parameter_edit_test {

// The editor over the demo chain: station shop 001, the admin with every right, the shared
// shop list, a few parameter rows of its own beside the demo's, and the station's folder.
class SystemParameterEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopID = u"001"_s;
        gShopList = u"'001','002'"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(false));
        // The demo's subcategories C01, C02, ...
        CdsDSSM->cdsGoodsType1->SetData(TGoodsType1RuleClient().GetAll(true, false));
        system(u"ZZAbcKey"_s, u"1"_s, u"收银"_s, u"一个参数"_s);
        system(u"ZZOther"_s, u"2"_s, u"收银"_s, u"说明里有 aBC"_s);
        system(u"ZZInternalAbc"_s, u"3"_s, u"system"_s, u"内部"_s);
        gShopWorkerQueueParameter.IsUseRoomStateWithFilter = true;
        gShopWorkerQueueParameter.EnableNewCheckout = false;
    }
    void TearDown() override
    {
        windowServices().programFolder = {};
        gShopID.clear();
        gShopList.clear();
        gUserName.clear();
        gPopedomValue.clear();
        gShopWorkerQueueParameter = {};
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    QString text(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    void system(const QString& aID, const QString& aValue, const QString& aType,
                const QString& aRemark)
    {
        store().exec(u"INSERT INTO T_SYSTEMPARAMETERS (F_ID, F_VALUE, F_REMARK, F_TYPE) VALUES "
                     u"(?, ?, ?, ?)"_s,
                     {aID, aValue, aRemark, aType});
    }
    void shopValue(const QString& aID, const QString& aValue, const QString& aShop = u"001"_s)
    {
        store().exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = ? WHERE F_ID = ? AND "
                     u"F_SHOPID = ?"_s,
                     {aValue, aID, aShop});
    }
    QString shopStored(const QString& aID, const QString& aShop = u"001"_s)
    {
        return text(u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_ID = ? AND F_SHOPID = ?"_s,
                    {aID, aShop});
    }
    static QStringList shownIDs(TClientDataSet& aRows)
    {
        QStringList ids;
        for (aRows.First(); !aRows.Eof(); aRows.Next())
            ids << aRows.FieldValue(u"F_ID").toString();
        return ids;
    }
    static void releaseKey(QWidget* aWidget, Qt::Key aKey)
    {
        QKeyEvent release(QEvent::KeyRelease, aKey, Qt::NoModifier);
        QApplication::sendEvent(aWidget, &release);
    }
    template <class W> static W* child(QWidget& aWindow, const QString& aName)
    {
        W* w = aWindow.findChild<W*>(aName);
        EXPECT_NE(w, nullptr) << aName.toStdString();
        return w;
    }
    QString folder() const { return dir.path() + u'/'; }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
};

} // namespace system_parameter_edit_test

using namespace system_parameter_edit_test;

// "系统设置": a key of abc finds ABC and aBc in names and descriptions but no internal row;
// F12 shows only the internal rows; "显示全部" reads the rows again with the normal view.
TEST_F(SystemParameterEditTest, TheSystemGridSearchesIgnoringCaseAndF12ShowsTheInternalRows)
{
    TSystemParameterEdiTForm form;
    form.edtMainKey->setText(u"abc"_s);
    EXPECT_EQ(shownIDs(form.cdsSystem), (QStringList{u"ZZAbcKey"_s, u"ZZOther"_s}));
    releaseKey(form.cxGrid1->view(), Qt::Key_F12);
    EXPECT_EQ(shownIDs(form.cdsSystem), QStringList{u"ZZInternalAbc"_s});
    store().exec(u"UPDATE T_SYSTEMPARAMETERS SET F_VALUE = '9' WHERE F_ID = 'ZZOther'"_s);
    form.ShowAllSystem();
    const QStringList all = shownIDs(form.cdsSystem);
    EXPECT_TRUE(all.contains(u"ZZOther"_s));
    EXPECT_FALSE(all.contains(u"ZZInternalAbc"_s));
    ASSERT_TRUE(form.cdsSystem.Locate(u"F_ID"_s, OleVariant(u"ZZOther"_s)));
    EXPECT_EQ(form.cdsSystem.FieldValue(u"F_VALUE").toString(), u"9"_s) << "read again";
    // A category button shows its own rows.
    form.SystemCategoryClick(u"收银"_s);
    EXPECT_EQ(shownIDs(form.cdsSystem), (QStringList{u"ZZAbcKey"_s, u"ZZOther"_s}));

    // Saving: an unchanged grid says nothing; a changed value is stored and reloaded.
    form.SaveSystemParameterRows();
    EXPECT_TRUE(boxes.shown().isEmpty());
    ASSERT_TRUE(form.cdsSystem.Locate(u"F_ID"_s, OleVariant(u"ZZAbcKey"_s)));
    form.cdsSystem.Edit();
    form.cdsSystem.SetFieldValue(u"F_VALUE", OleVariant(u"7"_s));
    form.cdsSystem.Post();
    form.SaveSystemParameterRows();
    EXPECT_EQ(boxes.lastText(), u"保存成功！"_s);
    EXPECT_EQ(text(u"SELECT F_VALUE FROM T_SYSTEMPARAMETERS WHERE F_ID = 'ZZAbcKey'"_s), u"7"_s);
}

// "店内设置": an unchanged save names the shop; a changed value reaches the server and this
// station's record at once.
TEST_F(SystemParameterEditTest, AShopSaveTakesEffectOnThisStationAtOnce)
{
    TSystemParameterEdiTForm form;
    form.SaveShopParameterRows();
    EXPECT_EQ(boxes.lastText(), u"【店号:001】参数未改变。"_s);
    ASSERT_TRUE(form.cdsWorkerQueueParameter.Locate(u"F_ID"_s, OleVariant(u"DefaultColWidth"_s)));
    form.cdsWorkerQueueParameter.Edit();
    form.cdsWorkerQueueParameter.SetFieldValue(u"F_VALUE", OleVariant(u"95"_s));
    form.cdsWorkerQueueParameter.Post();
    form.SaveShopParameterRows();
    EXPECT_EQ(boxes.lastText(), u"保存成功！"_s);
    EXPECT_EQ(shopStored(u"DefaultColWidth"_s), u"95"_s);
    EXPECT_EQ(gShopWorkerQueueParameter.DefaultColWidth, 95);
    EXPECT_TRUE(form.btnSaveForShop->isEnabled());
    // F12 twice: the hidden rows, then the normal view.
    releaseKey(form.cxGrid2->view(), Qt::Key_F12);
    EXPECT_FALSE(form.Flag());
    EXPECT_TRUE(shownIDs(form.cdsWorkerQueueParameter).isEmpty()) << "the demo hides no row";
    releaseKey(form.cxGrid2->view(), Qt::Key_F12);
    EXPECT_TRUE(form.Flag());
    EXPECT_TRUE(shownIDs(form.cdsWorkerQueueParameter).contains(u"DefaultColWidth"_s));
}

// The copy panel refuses the same shop before asking; a copy answered Yes writes the
// server's account to 参数复制001-002.txt.
TEST_F(SystemParameterEditTest, ACopyBetweenShopsKeepsTheServersAccountInAFile)
{
    TSystemParameterEdiTForm form;
    form.show();
    releaseKey(form.cxGrid2->view(), Qt::Key_F11);
    EXPECT_TRUE(form.pnlBottom->isVisible());
    EXPECT_EQ(form.cbbToShop->currentData().toString(), u"001"_s);
    form.cbbFromShop->setCurrentIndex(form.cbbFromShop->findData(u"001"_s));
    form.CopyBetweenShops();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.lastText(), u"复制的店号和目标的店号不能相同！"_s);

    shopValue(u"DefaultColWidth"_s, u"88"_s);
    form.cbbToShop->setCurrentIndex(form.cbbToShop->findData(u"002"_s));
    boxes.answerNext(IDNO);
    form.CopyBetweenShops();
    EXPECT_NE(shopStored(u"DefaultColWidth"_s, u"002"_s), u"88"_s) << "No stops";
    boxes.answerNext(IDYES);
    form.CopyBetweenShops();
    EXPECT_EQ(shopStored(u"DefaultColWidth"_s, u"002"_s), u"88"_s);
    const QString file = folder() + u"参数复制001-002.txt"_s;
    EXPECT_TRUE(boxes.lastText().startsWith(u"操作成功!处理记录在:"_s));
    EXPECT_TRUE(boxes.lastText().endsWith(u"参数复制001-002.txt"_s));
    QFile record(file);
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(record.readAll());
    EXPECT_TRUE(written.startsWith(u"参数从【店号:001】复制到【店号:002】"_s))
        << written.toStdString();
    EXPECT_TRUE(written.contains(u"DefaultColWidth=88"_s));
    releaseKey(form.cxGrid2->view(), Qt::Key_F11);
    QTest::mouseClick(child<QPushButton>(form, u"btnCopyCancel"_s), Qt::LeftButton);
    EXPECT_FALSE(form.pnlBottom->isVisible());
}

// An exported file read back: the known row's value is saved, the grid shows it, and the row
// the shop lacks waits in the grid for the next save. A malformed file changes nothing.
TEST_F(SystemParameterEditTest, AnImportSavesKnownValuesAndKeepsUnknownRowsPending)
{
    TSystemParameterEdiTForm form;
    QString exported;
    form.ChooseExportFile = [&](const QString& aProposed) {
        EXPECT_EQ(aProposed, folder() + u"XML/店号001"_s);
        exported = aProposed;
        return aProposed;
    };
    form.ExportShopParameters();
    EXPECT_EQ(boxes.lastText(), u"导出保存成功！"_s);
    const QString file = exported + u".XML"_s;
    ASSERT_TRUE(QFile::exists(file));

    // The file: DefaultColWidth changed, and a row no shop has.
    TClientDataSet rows;
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        rows.SetXMLData(f.readAll());
    }
    ASSERT_TRUE(rows.Locate(u"F_ID"_s, OleVariant(u"DefaultColWidth"_s)));
    rows.Edit();
    rows.SetFieldValue(u"F_VALUE", OleVariant(u"77"_s));
    rows.Post();
    rows.Append();
    rows.SetFieldValue(u"F_ID", OleVariant(u"ZZNewOne"_s));
    rows.SetFieldValue(u"F_VALUE", OleVariant(u"5"_s));
    rows.SetFieldValue(u"F_ISHIDE", OleVariant(0));
    rows.Post();
    rows.MergeChangeLog();
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(rows.XMLData());
    }
    form.ChooseImportFile = [&](const QString&) { return file; };
    boxes.answerNext(IDYES);
    form.ImportShopParameters();
    EXPECT_EQ(boxes.lastText(), u"参数已导入到【店号:001】"_s);
    EXPECT_EQ(shopStored(u"DefaultColWidth"_s), u"77"_s);
    EXPECT_TRUE(shopStored(u"ZZNewOne"_s).isEmpty()) << "not part of that save";
    TClientDataSet& grid = form.cdsWorkerQueueParameter;
    ASSERT_TRUE(grid.Locate(u"F_ID"_s, OleVariant(u"DefaultColWidth"_s)));
    EXPECT_EQ(grid.FieldValue(u"F_VALUE").toString(), u"77"_s) << "the grid was read again";
    ASSERT_TRUE(grid.Locate(u"F_ID"_s, OleVariant(u"ZZNewOne"_s)));
    EXPECT_EQ(grid.FieldValue(u"F_SHOPID").toString(), u"001"_s);
    EXPECT_EQ(grid.ChangeCount(), 1);
    form.SaveShopParameterRows();
    EXPECT_EQ(shopStored(u"ZZNewOne"_s), u"5"_s);

    // The same file again: nothing to change.
    boxes.answerNext(IDYES);
    form.ImportShopParameters();
    EXPECT_EQ(boxes.lastText(), u"【店号:001】参数未修改。"_s);

    QFile bad(folder() + u"bad.XML"_s);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<DATAPACKET><ROWDATA><ROW F_ID=");
    bad.close();
    form.ChooseImportFile = [&](const QString&) { return bad.fileName(); };
    boxes.clear();
    form.ImportShopParameters();
    ASSERT_EQ(boxes.shown().size(), 1) << "no question";
    EXPECT_TRUE(boxes.lastText().startsWith(u"导入失败:"_s));
    EXPECT_EQ(shopStored(u"DefaultColWidth"_s), u"77"_s);
}

// "浴场设置": the stored list C01,C03 checks those subcategories; checking C03 and C01 (in
// that order) writes C01,C03; the list's index is written as its number.
TEST_F(SystemParameterEditTest, TheBathhouseTabWritesItsControlsIntoTheShopRows)
{
    shopValue(u"HandBrandLeastGoodsIDs"_s, u"C01,C03"_s);
    shopValue(u"HandBrandIsLeast"_s, u"0"_s);
    TSystemParameterEdiTForm form;
    QListWidget* types = form.cbbRoomisLeastGoodsType1;
    ASSERT_GE(types->count(), 3);
    EXPECT_TRUE(types->item(0)->text().startsWith(u"C01 "_s));
    EXPECT_EQ(types->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(types->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(types->item(2)->checkState(), Qt::Checked);
    form.CheckGoodsTypeItems(QString());
    types->item(2)->setCheckState(Qt::Checked);
    types->item(0)->setCheckState(Qt::Checked);
    child<QComboBox>(form, u"cbbRoomisleast"_s)->setCurrentIndex(2);
    form.SaveBathhouseSetting();
    EXPECT_EQ(boxes.lastText(), u"保存成功！"_s);
    EXPECT_EQ(shopStored(u"HandBrandLeastGoodsIDs"_s), u"C01,C03"_s);
    EXPECT_EQ(shopStored(u"HandBrandIsLeast"_s), u"2"_s);
    EXPECT_EQ(gShopWorkerQueueParameter.HandBrandIsLeast, 2);
    form.CheckGoodsTypeItems(QString());
    EXPECT_EQ(form.GetCheckedGoodsTypeIDs(), QString());
    form.SaveBathhouseSetting();
    EXPECT_EQ(shopStored(u"HandBrandLeastGoodsIDs"_s), QString());
    // Saved untouched: nothing changed.
    form.SaveBathhouseSetting();
    EXPECT_EQ(boxes.lastText(), u"【店号:001】参数未改变。"_s);
}

// A bath-house value that is no number stops the tab's filling with the reason, and the
// window still opens.
TEST_F(SystemParameterEditTest, AnUnreadableBathhouseValueDoesNotStopTheWindow)
{
    shopValue(u"OnlySmallGoodsIsPaid"_s, u"x"_s);
    TSystemParameterEdiTForm form;
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.lastText().contains(u"OnlySmallGoodsIsPaid"_s));
    EXPECT_TRUE(form.cdsWorkerQueueParameter.Active());
}

// "本地配置": a lock time that is no whole number is told and writes no key; a good save
// writes both station tabs and the pay settings, the activation code never in clear.
TEST_F(SystemParameterEditTest, TheLocalSaveChecksEveryValueFirst)
{
    TSystemParameterEdiTForm form;
    EXPECT_EQ(form.edtLockSec->text(), u"30"_s);
    EXPECT_FALSE(form.edtRoomArea->text().isEmpty()) << "the computer's name";
    EXPECT_TRUE(form.chkMonitorFrmDefault->isChecked());
    form.chkIsLockSoft->setChecked(true);
    form.edtLockSec->setText(u"abc"_s);
    form.SaveLocalSetting();
    EXPECT_EQ(boxes.lastText(), ParameterEdit::kLockSecRefusal.toString());
    EXPECT_FALSE(QFile::exists(folder() + u"System.ini"_s));

    form.edtLockSec->setText(u"60"_s);
    form.chkRoomcallPopWindow->setChecked(true);
    form.chkKivPay->setChecked(true);
    form.edtKivPayTerminalSN->setText(u"T-01"_s);
    form.KivPayTerminalKey->setText(u"ACT-SECRET-9"_s);
    EXPECT_EQ(form.KivPayTerminalKey->echoMode(), QLineEdit::Password);
    child<QPushButton>(form, u"btnOtherSave"_s)->click();
    EXPECT_EQ(boxes.lastText(), u"保存成功!"_s);
    const TIniFile ini(folder() + u"System.ini"_s);
    EXPECT_EQ(ini.ReadString(u"SoftSet"_s, u"LockSec"_s, {}), u"60"_s);
    EXPECT_EQ(ini.ReadString(u"Option"_s, u"IsRoomCallHint"_s, {}), u"1"_s);
    EXPECT_EQ(TKivPayRule::KivPayTerminalKey(folder()), u"ACT-SECRET-9"_s);
    QFile raw(folder() + u"System.ini"_s);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains("ACT-SECRET-9")) << "stored enciphered";
}

// "重新激活" against the pay service: the key and time it returns are stored; the screen
// shows the key masked.
TEST_F(SystemParameterEditTest, ReactivationStoresTheKeyAndShowsItMasked)
{
    FakeKivPayService pay(u"TERMINAL-KEY-1"_s);
    gShopWorkerQueueParameter.KivPayBaseURI = pay.base();
    TSystemParameterEdiTForm form;
    form.chkKivPay->setChecked(true);
    form.edtKivPayTerminalSN->setText(u"T-01"_s);
    form.KivPayTerminalKey->setText(pay.key);
    form.ResetKivPay();
    EXPECT_EQ(boxes.lastText(), u"岚朔支付终端签到成功"_s);
    EXPECT_EQ(TKivPayRule::KivPayPayKey(folder()), pay.checkinKey);
    EXPECT_EQ(TKivPayRule::KivPayKeyTime(folder()), u"2027-12-31 23:59:59"_s);
    EXPECT_TRUE(form.lblpayKey->text().startsWith(u"当前激活号："_s));
    EXPECT_FALSE(form.lblpayKey->text().contains(pay.checkinKey));
    EXPECT_TRUE(form.lblKeyTime->text().endsWith(u"2027-12-31 23:59:59"_s));
    QFile raw(folder() + u"System.ini"_s);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains(pay.checkinKey.toUtf8()));
}

// The restart order: a shop the server does not know answers nothing, "命令发送失败!" and the
// station's own value stays; a real one is stored as this station's.
TEST_F(SystemParameterEditTest, ARestartOrderTheServerDoesNotTakeLeavesTheStationsValue)
{
    TSystemParameterEdiTForm form;
    TAppInfo(folder()).setRebootValue(u"OLD"_s);
    gShopID = u"nowhere"_s;
    form.RebootShopStations();
    EXPECT_EQ(boxes.lastText(), u"命令发送失败!"_s);
    EXPECT_EQ(TAppInfo(folder()).RebootValue(), u"OLD"_s);
    gShopID = u"001"_s;
    form.RebootShopStations();
    EXPECT_EQ(boxes.lastText(), u"命令发送成功!"_s);
    EXPECT_EQ(TAppInfo(folder()).RebootValue(),
              text(u"SELECT F_REBOOTVALUE FROM KIV_QUEUESHOP WHERE F_SHOPID = '001'"_s));
}

// "房态设置" without its file shows the defaults; saving creates it with Floor -1.
TEST_F(SystemParameterEditTest, TheRoomBoardTabCreatesItsFileWithTheDefaults)
{
    TSystemParameterEdiTForm form;
    EXPECT_TRUE(form.pcMain->isTabVisible(form.pcMain->indexOf(form.tsRoomState)));
    form.SaveRoomStateSetting();
    EXPECT_EQ(boxes.lastText(), u"保存房态设置成功"_s);
    const TIniFile ini(folder() + u"RoomStateWithFilter.ini"_s);
    EXPECT_EQ(ini.ReadInteger(u"Option"_s, u"Floor"_s, 9), -1);
    for (const QString& section :
         {u"RoomAmount"_s, u"RoomType"_s, u"Floor"_s, u"Headship"_s, u"WorkerRoom"_s})
        EXPECT_EQ(ini.ReadInteger(section, u"TabWidth"_s, 0), 100) << section.toStdString();
    EXPECT_EQ(ini.ReadString(u"RoomAmount"_s, u"Suffix"_s, {}), u"座"_s);
}

// "后台服务配置": the switches go to the store the background window reads; the monthly SMS
// fee stays disabled until "还 原(&R)" on a shop that allows it.
TEST_F(SystemParameterEditTest, BackgroundSwitchesAreStoredByControlName)
{
    gShopWorkerQueueParameter.IsAutoSMSMonthFee = true;
    TSystemParameterEdiTForm form;
    EXPECT_FALSE(form.chkOpenAutoSMSFee->isEnabled());
    child<QCheckBox>(form, u"cbAutoRemind"_s)->setChecked(true);
    child<QPushButton>(form, u"btnBackgroundSave"_s)->click();
    EXPECT_EQ(boxes.lastText(), u"保存配置成功！"_s);
    EXPECT_TRUE(TIniFile(folder() + u"BackgroundGridini/BackGroundService.Ini"_s)
                    .ReadBool(u"cbAutoRemind"_s, u"Checked"_s, false));
    child<QPushButton>(form, u"btnBackgroundRestore"_s)->click();
    EXPECT_TRUE(form.chkOpenAutoSMSFee->isEnabled());
}

// The background window's "重新配置" opens on "后台服务配置"; a user without right 23 keeps
// the station's shop and has no copy panel.
TEST_F(SystemParameterEditTest, TheEntryPointsChooseTheirTab)
{
    {
        TSystemParameterEdiTForm form;
        form.setProperty("FBackgroundSetup", true);
        form.show();
        EXPECT_EQ(form.pcMain->currentWidget(), form.tsBackground);
    }
    gPopedomValue[22] = u'5';
    TSystemParameterEdiTForm form;
    form.show();
    EXPECT_EQ(form.pcMain->currentWidget(), form.tsShopParameter);
    EXPECT_FALSE(form.cxlcbShopId->isEnabled());
    EXPECT_EQ(form.cxlcbShopId->currentText(), u"001"_s);
    releaseKey(form.cxGrid2->view(), Qt::Key_F11);
    EXPECT_FALSE(form.pnlBottom->isVisible());
}

// Every tab at 1366x768, for a reviewer's eye.
TEST_F(SystemParameterEditTest, Screenshots)
{
    TSystemParameterEdiTForm form;
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    const QList<std::pair<QWidget*, QString>> tabs{
        {form.tsSystem, u"System"_s},       {form.tsShopParameter, u"Shop"_s},
        {form.tsBathhouse, u"Bathhouse"_s}, {form.tsStation, u"Local"_s},
        {form.tsOther, u"Other"_s},         {form.tsBackground, u"Background"_s},
        {form.tsRoomState, u"RoomState"_s}};
    for (const auto& [page, name] : tabs) {
        form.pcMain->setCurrentWidget(page);
        QApplication::processEvents();
        saveScreenshot(form, u"SystemParameterEdiTForm-"_s + name);
    }
}

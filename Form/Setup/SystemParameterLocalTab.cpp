// "本地配置" and "其它配置": the station's keys of System.ini and its pay-service settings
// (one save writes both tabs), and the three station commands.
#include "SystemParameterEditFrm.h"
#include "SystemParameterEditParts.h"

#include "AppInfo.h"
#include "KivPay.h"
#include "KivSystem.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "RecordFormLogic.h"
#include "StationSetupGateway.h"
#include "report/ReportPrint.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSysInfo>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace ParameterEdit;
using namespace parameter_edit_parts;

namespace local_tab {

// Editable so that a stored printer name shows even when that printer is not in the list:
// setCurrentText on an editable box writes the text, while on a fixed list it would ignore an
// unknown name. Read it back with currentText, since the index need not match the text.
QComboBox* printerBox(QWidget* aParent, const QString& aName)
{
    auto* box = new QComboBox(aParent);
    box->setObjectName(aName);
    box->setEditable(true);
    box->setMinimumWidth(220);
    return box;
}

// A pay key shown only by its last two characters.
QString masked(const QString& aKey)
{
    // No key gives an empty text, so the label does not show stars for a key that is not there.
    if (aKey.isEmpty())
        return {};
    // At least four stars, so a short key does not show its length: a 10-character key gives 8
    // stars and its last 2 characters, a 3-character key gives max(1, 4) = 4 stars and 2
    // characters. The template argument is spelled out because size() is a qsizetype and 4 an int,
    // which std::max would not deduce together.
    return QString(std::max<qsizetype>(aKey.size() - 2, 4), u'*') + aKey.right(2);
}

} // namespace local_tab

using namespace local_tab;

// Creates the controls and sets no stored values; LoadLocalSetting does that. Load and save touch
// the controls of this tab and of buildOtherTab, so both builders must have run before either is
// called. The page has no parent until the caller adopts it.
QWidget* TSystemParameterEdiTForm::buildStationTab()
{
    auto* page = new QWidget;
    page->setObjectName(u"tsStation"_s);
    auto* outer = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    outer->addLayout(grid, 1);

    auto* lock = new QGroupBox(u"程序锁定"_s, page);
    auto* lf = new QFormLayout(lock);
    chkIsLockSoft = check(lock, u"chkIsLockSoft"_s, u"是否启用软件锁定"_s);
    edtLockSec = edit(lock, u"edtLockSec"_s);
    lf->addRow(chkIsLockSoft);
    lf->addRow(u"电脑未使用多少秒锁定"_s, edtLockSec);
    grid->addWidget(lock, 0, 0);

    auto* run = new QGroupBox(u"自动运行"_s, page);
    auto* rf = new QGridLayout(run);
    // The pointer parameters are references to the class members, so the lambda sets the member
    // itself; passed by value, the members would stay null and LoadLocalSetting would use a null
    // pointer. It captures locals by reference and so may be called only inside this function.
    auto pair = [&](int aRow, QCheckBox*& oCheck, const QString& aCheckName,
                    const QString& aCaption, QLineEdit*& oEdit, const QString& aEditName,
                    const QString& aLabel) {
        oCheck = check(run, aCheckName, aCaption);
        oEdit = edit(run, aEditName);
        rf->addWidget(oCheck, aRow, 0);
        rf->addWidget(new QLabel(aLabel, run), aRow, 1);
        rf->addWidget(oEdit, aRow, 2);
    };
    pair(0, chkTTSAutoRun, u"chkTTSAutoRun"_s, u"自动运行小岚辅助"_s, edtTTSFileName,
         u"edtTTSFileName"_s, u"小岚辅助文件名"_s);
    pair(1, chkZOLVAttAutoRun, u"chkZOLVAttAutoRun"_s, u"自动运行考勤机"_s, edtZOLVAttFileName,
         u"edtZOLVAttFileName"_s, u"考勤机文件名"_s);
    pair(2, chkZOLVSmartAutoRu, u"chkZOLVSmartAutoRu"_s, u"自动运行澜穹盒/小岚2号"_s,
         edtZOLVSmartFileName, u"edtZOLVSmartFileName"_s, u"澜穹盒文件名"_s);
    pair(3, chkRestServiceAutoRun, u"chkRestServiceAutoRun"_s, u"自动运行移动平台"_s,
         edtRestServiceFileName, u"edtRestServiceFileName"_s, u"移动平台文件名"_s);
    pair(4, chkAutoRunCallSmart, u"chkAutoRunCallSmart"_s, u"自动呼叫铃"_s, edtCallSmartFileName,
         u"edtCallSmartFileName"_s, u"呼叫铃文件名"_s);
    grid->addWidget(run, 1, 0, 2, 1);

    auto* db = new QGroupBox(u"数据库设置"_s, page);
    auto* df = new QFormLayout(db);
    cbbConntionType = new QComboBox(db);
    cbbConntionType->setObjectName(u"cbbConntionType"_s);
    // A fixed list: setCurrentText selects only an exact match, so a stored value other than these
    // two leaves the selection as it was.
    cbbConntionType->addItems({u"ds"_s, u"fb"_s});
    cbbConntionType->setEnabled(false);
    edtDataBaseAddr = edit(db, u"edtDataBaseAddr"_s);
    edtDataBaseAddr->setEnabled(false);
    df->addRow(u"连接方式"_s, cbbConntionType);
    df->addRow(u"地    址"_s, edtDataBaseAddr);
    grid->addWidget(db, 3, 0);

    auto* upd = new QGroupBox(u"升级,备份和提醒"_s, page);
    auto* uf = new QHBoxLayout(upd);
    chkAutoUpdate = check(upd, u"chkAutoUpdate"_s, u"是否自动升级"_s);
    chkAutoAwoke = check(upd, u"chkAutoAwoke"_s, u"是否自动提醒"_s);
    chkAutoBack = check(upd, u"chkAutoBack"_s, u"是否自动备份"_s);
    uf->addWidget(chkAutoUpdate);
    uf->addWidget(chkAutoAwoke);
    uf->addWidget(chkAutoBack);
    grid->addWidget(upd, 0, 1);

    auto* relay = new QGroupBox(u"小岚辅助服务器"_s, page);
    auto* yf = new QFormLayout(relay);
    edtIP = edit(relay, u"edtIP"_s);
    edtPort = edit(relay, u"edtPort"_s);
    yf->addRow(u"IP地址"_s, edtIP);
    yf->addRow(u"端口号"_s, edtPort);
    grid->addWidget(relay, 1, 1);

    auto* printers = new QGroupBox(u"打印机"_s, page);
    auto* pf = new QFormLayout(printers);
    cbCheckOut = printerBox(printers, u"cbCheckOut"_s);
    cbSupplement = printerBox(printers, u"cbSupplement"_s);
    cbViewCard = printerBox(printers, u"cbViewCard"_s);
    pf->addRow(u"结帐单"_s, cbCheckOut);
    pf->addRow(u"充值单"_s, cbSupplement);
    pf->addRow(u"可视卡"_s, cbViewCard);
    grid->addWidget(printers, 2, 1);

    auto* depot = new QGroupBox(u"默认仓库"_s, page);
    auto* of = new QHBoxLayout(depot);
    cxlcbDepot = new QComboBox(depot);
    cxlcbDepot->setObjectName(u"cxlcbDepot"_s);
    cxlcbDepot->setMinimumWidth(220);
    of->addWidget(cxlcbDepot);
    of->addStretch(1);
    auto* station = new QGroupBox(u"工作站点"_s, page);
    auto* sf = new QHBoxLayout(station);
    edtRoomArea = edit(station, u"edtRoomArea"_s);
    sf->addWidget(edtRoomArea);
    auto* pair2 = new QHBoxLayout;
    pair2->addWidget(depot);
    pair2->addWidget(station);
    grid->addLayout(pair2, 3, 1);

    auto* bar = new QHBoxLayout;
    outer->addLayout(bar);
    bar->addStretch(1);
    auto* restore = new QPushButton(u"还 原(&R)"_s, page);
    restore->setObjectName(u"btnLocalRestore"_s);
    auto* save = new QPushButton(u"保 存(&S)"_s, page);
    save->setObjectName(u"btnLocalSave"_s);
    auto* back = new QPushButton(u"返回(&R)"_s, page);
    back->setObjectName(u"btnLocalReturn"_s);
    bar->addWidget(restore);
    bar->addWidget(save);
    bar->addWidget(back);
    // Reads the stored settings again, which drops unsaved edits on the other-options tab as well.
    connect(restore, &QPushButton::clicked, this, [this] { LoadLocalSetting(); });
    // The result can be dropped here: SaveLocalSetting has already told the user about a refusal.
    // ResetKivPay is the caller that needs it.
    connect(save, &QPushButton::clicked, this, [this] { SaveLocalSetting(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

// Second half of the settings that LoadLocalSetting and SaveLocalSetting handle; its restore and
// save buttons do the same as those of the station tab. It also holds the three commands, which
// run as soon as they are clicked.
QWidget* TSystemParameterEdiTForm::buildOtherTab()
{
    auto* page = new QWidget;
    page->setObjectName(u"tsOtherOption"_s);
    auto* outer = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    outer->addLayout(grid, 1);

    auto* call = new QGroupBox(u"房间呼叫和技师加钟提醒"_s, page);
    auto* cf = new QFormLayout(call);
    chkRoomcallPopWindow =
        check(call, u"chkRoomcallPopWindow"_s, u"是否启用房间呼叫和技师加钟提醒弹窗"_s);
    edtRoomCallHintSec = edit(call, u"edtRoomCallHintSec"_s);
    cf->addRow(chkRoomcallPopWindow);
    cf->addRow(u"提醒检查周期(秒)"_s, edtRoomCallHintSec);
    grid->addWidget(call, 0, 0);

    auto* speak = new QGroupBox(u"扩展屏显示语音报钟内容"_s, page);
    auto* kf = new QHBoxLayout(speak);
    // Radio buttons with the same parent exclude one another, so the group box alone keeps a
    // single choice; no QButtonGroup is needed.
    chkMonitorFrmDefault = new QRadioButton(u"默认屏"_s, speak);
    chkMonitorFrmDefault->setObjectName(u"chkMonitorFrmDefault"_s);
    chkMonitorFrm1 = new QRadioButton(u"扩展屏1"_s, speak);
    chkMonitorFrm1->setObjectName(u"chkMonitorFrm1"_s);
    chkMonitorFrm2 = new QRadioButton(u"扩展屏2"_s, speak);
    chkMonitorFrm2->setObjectName(u"chkMonitorFrm2"_s);
    kf->addWidget(chkMonitorFrmDefault);
    kf->addWidget(chkMonitorFrm1);
    kf->addWidget(chkMonitorFrm2);
    grid->addWidget(speak, 1, 0);

    auto* sqb = new QGroupBox(u"收钱吧WebApi设置"_s, page);
    auto* qf = new QHBoxLayout(sqb);
    chkIsCheckoutComputer = check(sqb, u"chkIsCheckoutComputer"_s, u"本机是收银电脑"_s);
    qf->addWidget(chkIsCheckoutComputer);
    grid->addWidget(sqb, 2, 0);

    auto* pay = new QGroupBox(u"岚朔支付平台设置"_s, page);
    auto* yf = new QFormLayout(pay);
    chkKivPay = check(pay, u"chkKivPay"_s, u"启用岚朔支付平台"_s);
    edtKivPayTerminalSN = edit(pay, u"edtKivPayTerminalSN"_s);
    KivPayTerminalKey = edit(pay, u"KivPayTerminalKey"_s);
    // The activation code is a secret: typed and shown as dots only.
    KivPayTerminalKey->setEchoMode(QLineEdit::Password);
    edtKivPayBaseURI = edit(pay, u"edtKivPayBaseURI"_s);
    // The address comes from the shared shop parameters, not from this station's settings, so it
    // can be seen but not edited here.
    edtKivPayBaseURI->setEnabled(false);
    lblpayKey = new QLabel(pay);
    lblpayKey->setObjectName(u"lblpayKey"_s);
    lblKeyTime = new QLabel(pay);
    lblKeyTime->setObjectName(u"lblKeyTime"_s);
    yf->addRow(chkKivPay);
    yf->addRow(u"终端编号"_s, edtKivPayTerminalSN);
    yf->addRow(u"激 活 号"_s, KivPayTerminalKey);
    yf->addRow(u"支付网址"_s, edtKivPayBaseURI);
    yf->addRow(lblpayKey);
    yf->addRow(lblKeyTime);
    btnResetKivPay = new QPushButton(u"重新激活"_s, pay);
    btnResetKivPay->setObjectName(u"btnResetKivPay"_s);
    yf->addRow(btnResetKivPay);
    grid->addWidget(pay, 0, 1, 3, 1);

    auto* commands = new QGroupBox(u"命令"_s, page);
    auto* mf = new QHBoxLayout(commands);
    btnReboot = new QPushButton(u"重启店内所有客户端程序(不包括本机)"_s, commands);
    btnReboot->setObjectName(u"btnReboot"_s);
    btnResetLocalTerminalID = new QPushButton(u"重置本机微支付参数"_s, commands);
    btnResetLocalTerminalID->setObjectName(u"btnResetLocalTerminalID"_s);
    mf->addWidget(btnReboot);
    mf->addWidget(btnResetLocalTerminalID);
    mf->addStretch(1);
    grid->addWidget(commands, 3, 0, 1, 2);

    auto* bar = new QHBoxLayout;
    outer->addLayout(bar);
    bar->addStretch(1);
    auto* restore = new QPushButton(u"还 原(&R)"_s, page);
    restore->setObjectName(u"btnOtherRestore"_s);
    auto* save = new QPushButton(u"保 存(&S)"_s, page);
    save->setObjectName(u"btnOtherSave"_s);
    auto* back = new QPushButton(u"返回(&R)"_s, page);
    back->setObjectName(u"btnOtherReturn"_s);
    bar->addWidget(restore);
    bar->addWidget(save);
    bar->addWidget(back);
    connect(restore, &QPushButton::clicked, this, [this] { LoadLocalSetting(); });
    connect(save, &QPushButton::clicked, this, [this] { SaveLocalSetting(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnReboot, &QPushButton::clicked, this, [this] { RebootShopStations(); });
    connect(btnResetLocalTerminalID, &QPushButton::clicked, this, [this] { ResetLocalTerminal(); });
    connect(btnResetKivPay, &QPushButton::clicked, this, [this] { ResetKivPay(); });
    return page;
}

// Rebuilds the choices and so loses the current selections. LoadLocalSetting has to follow to put
// the stored values back.
void TSystemParameterEdiTForm::LoadPrintersAndDepots()
{
    const QStringList printers = ReportPrinterNames();
    for (QComboBox* box : {cbCheckOut, cbSupplement, cbViewCard}) {
        box->clear();
        // Qt makes the first item current when an empty box is filled, so until LoadLocalSetting
        // runs the box shows the first printer and not the stored one.
        box->addItems(printers);
    }
    cxlcbDepot->clear();
    // Item 0 is blank with an empty id and stands for no depot; LoadLocalSetting falls back to it.
    cxlcbDepot->addItem(QString(), QString());
    const QString shop = RecordFrame::StationShop();
    cdsDepot.SetData(Server::ShopDepots(shop));
    for (cdsDepot.First(); !cdsDepot.Eof(); cdsDepot.Next())
        cxlcbDepot->addItem(cdsDepot.FieldValue(u"F_NAME").toString(),
                            cdsDepot.FieldValue(u"F_ID").toString());
}

// Reads everything afresh from the program folder and overwrites the controls of both tabs, edits
// included. Called by both restore buttons and at the end of ResetKivPay.
void TSystemParameterEdiTForm::LoadLocalSetting()
{
    const QString folder = ProgramFolder();
    const TLocalSettings s = TLocalSettings::Load(folder, QHostInfo::localHostName());
    chkIsLockSoft->setChecked(s.isLock);
    edtLockSec->setText(s.lockSec);
    chkTTSAutoRun->setChecked(s.ttsAutoRun);
    edtTTSFileName->setText(s.ttsFileName);
    chkZOLVAttAutoRun->setChecked(s.attAutoRun);
    edtZOLVAttFileName->setText(s.attFileName);
    chkZOLVSmartAutoRu->setChecked(s.smartAutoRun);
    edtZOLVSmartFileName->setText(s.smartFileName);
    chkRestServiceAutoRun->setChecked(s.restAutoRun);
    edtRestServiceFileName->setText(s.restFileName);
    chkAutoRunCallSmart->setChecked(s.callAutoRun);
    edtCallSmartFileName->setText(s.callFileName);
    cbbConntionType->setCurrentText(s.connectionType);
    edtDataBaseAddr->setText(s.databaseAddress);
    chkAutoUpdate->setChecked(s.autoUpdate);
    chkAutoAwoke->setChecked(s.autoAwoke);
    chkAutoBack->setChecked(s.autoBackup);
    edtIP->setText(s.relayAddr);
    edtPort->setText(s.relayPort);
    cbCheckOut->setCurrentText(s.checkoutPrinter);
    cbSupplement->setCurrentText(s.supplementPrinter);
    cbViewCard->setCurrentText(s.viewCardPrinter);
    // findData returns -1 for an id that is not in the list, and max(0, -1) = 0 selects the blank
    // item. If the user then saves, the id handed to Save is empty.
    cxlcbDepot->setCurrentIndex(std::max(0, cxlcbDepot->findData(s.depotID)));
    edtRoomArea->setText(s.workstationName);
    chkRoomcallPopWindow->setChecked(s.roomCallHint);
    edtRoomCallHintSec->setText(s.roomCallHintSec);
    (s.speakMonitor == 1   ? chkMonitorFrm1
     : s.speakMonitor == 2 ? chkMonitorFrm2
                           : chkMonitorFrmDefault)
        ->setChecked(true);
    chkIsCheckoutComputer->setChecked(s.checkoutComputer);

    chkKivPay->setChecked(TKivPayRule::KivPayCheckIsUse(folder));
    edtKivPayTerminalSN->setText(TKivPayRule::KivPayTerminalSn(folder));
    // Must be filled although it shows dots only, because a save writes back what the box holds:
    // left blank, the next save would pass an empty key.
    KivPayTerminalKey->setText(TKivPayRule::KivPayTerminalKey(folder));
    // The same expression as in ResetKivPay, so the box shows the address the check-in is given.
    edtKivPayBaseURI->setText(TKivPayRule::Decry(gShopWorkerQueueParameter.KivPayBaseURI, folder));
    lblpayKey->setText(u"当前激活号："_s + masked(TKivPayRule::KivPayPayKey(folder)));
    lblKeyTime->setText(u"当前激活过期时间："_s + TKivPayRule::KivPayKeyTime(folder));
}

// Gathers both tabs into a fresh settings object, checks it and only then writes it. The pay
// settings are not part of that object and go through TKivPayRule, after the same check has
// passed.
bool TSystemParameterEdiTForm::SaveLocalSetting()
{
    TLocalSettings s;
    s.isLock = chkIsLockSoft->isChecked();
    s.lockSec = edtLockSec->text();
    s.ttsAutoRun = chkTTSAutoRun->isChecked();
    s.ttsFileName = edtTTSFileName->text();
    s.attAutoRun = chkZOLVAttAutoRun->isChecked();
    s.attFileName = edtZOLVAttFileName->text();
    s.smartAutoRun = chkZOLVSmartAutoRu->isChecked();
    s.smartFileName = edtZOLVSmartFileName->text();
    s.restAutoRun = chkRestServiceAutoRun->isChecked();
    s.restFileName = edtRestServiceFileName->text();
    s.callAutoRun = chkAutoRunCallSmart->isChecked();
    s.callFileName = edtCallSmartFileName->text();
    s.autoUpdate = chkAutoUpdate->isChecked();
    s.autoAwoke = chkAutoAwoke->isChecked();
    s.autoBackup = chkAutoBack->isChecked();
    s.relayAddr = edtIP->text();
    s.relayPort = edtPort->text();
    s.checkoutPrinter = cbCheckOut->currentText();
    s.supplementPrinter = cbSupplement->currentText();
    s.viewCardPrinter = cbViewCard->currentText();
    // The id from the item data, not the name on screen. The blank item, or no item at all, gives
    // an empty string.
    s.depotID = cxlcbDepot->currentData().toString();
    s.workstationName = edtRoomArea->text();
    s.roomCallHint = chkRoomcallPopWindow->isChecked();
    s.roomCallHintSec = edtRoomCallHintSec->text();
    // With the second extension screen checked the first test fails and the next gives 2, which
    // LoadLocalSetting turns back into chkMonitorFrm2. There, a number other than 1 or 2 selects
    // the default screen, so it is saved as 0 next time.
    s.speakMonitor = chkMonitorFrm1->isChecked() ? 1 : chkMonitorFrm2->isChecked() ? 2 : 0;
    s.checkoutComputer = chkIsCheckoutComputer->isChecked();
    // Every value is checked before the first key is written.
    const QString refusal = s.Check();
    if (!refusal.isEmpty()) {
        MsgBox(refusal, msgBoxCaption(), MB::ICONINFORMATION);
        edtLockSec->setFocus();
        edtLockSec->selectAll();
        return false;
    }
    const QString folder = ProgramFolder();
    s.Save(folder);
    // Updates the running program too, so code that reads the global sees the new name at once. An
    // empty box leaves the name in use as it is.
    if (!s.workstationName.isEmpty())
        gWorkstationName = s.workstationName;
    TKivPayRule::SaveKivPaySettings(folder, chkKivPay->isChecked(), edtKivPayTerminalSN->text(),
                                    KivPayTerminalKey->text());
    MsgBox(u"保存成功!"_s, msgBoxCaption(), MB::ICONINFORMATION);
    return true;
}

// The value returned by the server call serves twice: empty, it means the command failed and
// nothing is stored here; otherwise it goes into this station's own settings.
void TSystemParameterEdiTForm::RebootShopStations()
{
    const QString value = Server::SaveRebootValue(RecordFrame::StationShop());
    if (value.isEmpty()) {
        MsgBox(u"命令发送失败!"_s, msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    // This station counts as restarted already.
    TAppInfo(ProgramFolder()).setRebootValue(value);
    MsgBox(u"命令发送成功!"_s, msgBoxCaption(), MB::ICONINFORMATION);
}

// Identifies the terminal by shop and by the serial number got from the program folder. Only the
// outcome is shown; nothing on the tab changes, so no reload follows.
void TSystemParameterEdiTForm::ResetLocalTerminal()
{
    const bool done = TStationSetupGateway::ResetPayTerminal(
        RecordFrame::StationShop(), TKivSystem::GetSerialNumber(ProgramFolder()));
    MsgBox(done ? u"重置成功"_s : u"重置失败!"_s, msgBoxCaption(), MB::ICONINFORMATION);
}

// Saves first, then checks in, then reloads. Because SaveLocalSetting reports its own result, the
// user sees a message for the save and, if that passed, another for the check-in.
void TSystemParameterEdiTForm::ResetKivPay()
{
    if (!SaveLocalSetting())
        return;
    const QString folder = ProgramFolder();
    const QString base = TKivPayRule::Decry(gShopWorkerQueueParameter.KivPayBaseURI, folder);
    QString message;
    bool done = false;
    if (gShopWorkerQueueParameter.EnableNewCheckout) {
        // This route gets no number or key from the boxes, only the folder that the save above has
        // just written to.
        TKivPayPro pro(QString(), folder, base);
        done = pro.TerminalCheckin(QSysInfo::prettyProductName(), message);
    } else {
        // This route takes the number and key from the boxes, the number without outer spaces: "
        // 1001 " is passed as "1001". The folder is not a constructor argument here, so it is set
        // before the check-in.
        TKivPayRule rule(edtKivPayTerminalSN->text().trimmed(), KivPayTerminalKey->text(), base);
        rule.SetSettingsFolder(folder);
        done = rule.TerminalCheckin(QSysInfo::prettyProductName(), message);
    }
    if (!done)
        MsgBox(u"岚朔支付终端签到失败: "_s + message, msgBoxCaption(), MB::ICONINFORMATION);
    else
        MsgBox(u"岚朔支付终端签到成功"_s, msgBoxCaption(), MB::ICONINFORMATION);
    // Runs after success and failure alike, so the masked key and expiry labels show what is
    // stored once the check-in is over.
    LoadLocalSetting();
}

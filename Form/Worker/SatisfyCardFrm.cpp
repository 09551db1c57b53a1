/*
 * Runs the QR scanner's settings window and the window that lists satisfaction commissions. Bytes
 * from the scanner go to the scan logic, whose result lines are passed on to the commission window
 * if one is open. The two windows meet through openCommissions(), a pointer shared within this
 * file. The scanner window keeps its settings in an INI file and reads them back before the port
 * is first opened. The commission window loads its lines for a period and set of shops, and beside
 * them today's scan log, to which new results are added live.
 */
#include "SatisfyCardFrm.h"

#include "SatisfyCardLogic.h"
#include "SatisfyScannerPort.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The commission window on screen, which shows each scan's line as it comes.
QPointer<TShowSatisfyCardForm>& openCommissions()
{
    // QPointer turns null by itself when the window is destroyed, so a scan arriving later finds
    // no window instead of a dangling pointer. A second window takes the place of the first.
    static QPointer<TShowSatisfyCardForm> open;
    return open;
}

// The factory is consulted once, in the TI2DCodeForm constructor, so a replacement has to be set
// before the window is made.
TI2DCodeForm::ScannerFactory& scannerFactory()
{
    static TI2DCodeForm::ScannerFactory factory;
    return factory;
}

// The result ends with a slash whichever source it comes from, so callers can append a relative
// path directly.
QString programFolder()
{
    QString f = windowServices().programFolder ? windowServices().programFolder()
                                               : QCoreApplication::applicationDirPath();
    if (!f.endsWith(u'/'))
        f += u'/';
    return f;
}

// An initial value missing from the items is shown as typed text in an editable list; a fixed list
// then stays on its first item. The baud rate relies on this: 9600 is not among its items but is
// still the starting value.
QComboBox* list(QWidget* aOwner, const QString& aName, const QStringList& aItems,
                const QString& aInitial, bool aTyped = false)
{
    auto* c = new QComboBox(aOwner);
    c->setObjectName(aName);
    c->addItems(aItems);
    c->setEditable(aTyped);
    const int at = c->findText(aInitial);
    if (at >= 0)
        c->setCurrentIndex(at);
    else if (aTyped)
        c->setEditText(aInitial);
    return c;
}

constexpr QStringView kSection = u"I2DCodeForm";

} // namespace

TI2DCodeForm::TI2DCodeForm(QWidget* aOwner) : QDialog(aOwner), m_logic(programFolder())
{
    setObjectName(u"I2DCodeForm"_s);
    setWindowTitle(u"二维码扫描枪设置"_s);
    cbbPort =
        list(this, u"cbbPort"_s,
             {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s}, u"1"_s);
    cbbBaudRate = list(this, u"cbbBaudRate"_s, {u"115200"_s, u"288000"_s}, u"9600"_s, true);
    cbbParity = list(this, u"cbbParity"_s,
                     {u"无"_s, u"奇校验"_s, u"偶校验"_s, u"标记"_s, u"空格"_s}, u"无"_s);
    cbbStopBits = list(this, u"cbbStopBits"_s, {u"1"_s, u"1.5"_s, u"2"_s}, u"1"_s);
    cbbDataBits = list(this, u"cbbDataBits"_s, {u"5"_s, u"6"_s, u"7"_s, u"8"_s}, u"8"_s);
    btnPort = new QPushButton(u"打开端口"_s, this);
    btnPort->setObjectName(u"btnPort"_s);
    btnSave = new QPushButton(u"保存配置"_s, this);
    btnSave->setObjectName(u"btnSave"_s);

    auto* form = new QFormLayout;
    form->addRow(u"端   口"_s, cbbPort);
    form->addRow(u"波特率"_s, cbbBaudRate);
    form->addRow(u"校验位"_s, cbbParity);
    form->addRow(u"停止位"_s, cbbStopBits);
    form->addRow(u"数据位"_s, cbbDataBits);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnPort);
    buttons->addWidget(btnSave);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(buttons);
    resize(320, 240);

    // Without a factory the window gets the real serial port scanner.
    m_scanner = scannerFactory() ? scannerFactory()(SettingsFile())
                                 : std::make_unique<TSatisfyScannerPort>(
                                       TSatisfyScannerPort::StationDevices(SettingsFile()));
    m_scanner->SetReceiver([this](const QByteArray& aBytes) { m_logic.Receive(aBytes); });
    m_logic.SetItemAdder(&AddSatisfyItemOnOwnCashier);
    // The window is looked up for each line, so a commission window opened or closed after this
    // point is still handled correctly.
    m_logic.SetLogged([](const QString& aTime, const QString& aText) {
        if (TShowSatisfyCardForm* shown = openCommissions())
            shown->AppendLog(aTime, aText);
    });
    connect(btnPort, &QPushButton::clicked, this,
            [this] { runGuarded(u"TI2DCodeForm.Port"_s, [this] { PortClick(); }); });
    connect(btnSave, &QPushButton::clicked, this,
            [this] { runGuarded(u"TI2DCodeForm.Save"_s, [this] { SaveClick(); }); });
    // Stored settings override the initial values given above, and keys that are absent leave
    // those values in place.
    restoreSettings();
    showPortState();
}

TI2DCodeForm::~TI2DCodeForm()
{
    runGuarded(u"TI2DCodeForm.Destroy"_s, [this] { storeSettings(); });
    // The receiver captures this window and feeds m_logic. Members are destroyed in reverse order,
    // m_logic before m_scanner, so the link is cut first and no bytes can reach logic that is
    // already gone.
    m_scanner->SetReceiver({});
    m_scanner->Close();
}

void TI2DCodeForm::SetScannerFactory(ScannerFactory aFactory)
{
    scannerFactory() = std::move(aFactory);
}

QString TI2DCodeForm::SettingsFile()
{
    return programFolder() + u"BackgroundGridIni/I2DCodeForm.INI"_s;
}

// Gives the values the port needs, which differ from the stored ones. Port and data bits are the
// numbers shown, parity is the list position, and stop bits and baud rate stay text. With "8"
// chosen, DataBits is 8 here but 3 in the INI file.
TSatisfyScannerSettings TI2DCodeForm::Settings() const
{
    TSatisfyScannerSettings s;
    s.Port = cbbPort->currentText().toInt();
    s.BaudRate = cbbBaudRate->currentText().trimmed();
    // A list with no selection reports -1, which becomes 0, the first entry.
    s.Parity = std::max(0, cbbParity->currentIndex());
    s.StopBits = cbbStopBits->currentText();
    s.DataBits = cbbDataBits->currentText().toInt();
    return s;
}

void TI2DCodeForm::StartDevice()
{
    // PortClick toggles, so without this check a second start would close a port that is already
    // open.
    if (!m_scanner->IsOpen())
        PortClick();
}

void TI2DCodeForm::PortClick()
{
    if (m_scanner->IsOpen()) {
        m_scanner->Close();
    } else {
        // A port that cannot be opened leaves the window as it was; the log says why.
        QString error;
        if (!m_scanner->Open(Settings(), error))
            LogError(u"二维码扫描枪端口打开失败: "_s + error);
    }
    // Asks the scanner for its real state, so after a failed open the button still offers to open.
    showPortState();
}

void TI2DCodeForm::showPortState()
{
    const bool open = m_scanner->IsOpen();
    btnPort->setText(open ? u"关闭端口"_s : u"打开端口"_s);
    // Settings are read when the port opens, so the lists are locked until it closes; a change
    // made meanwhile would show values the port is not using.
    for (QComboBox* c : {cbbPort, cbbBaudRate, cbbParity, cbbStopBits, cbbDataBits})
        c->setEnabled(!open);
}

void TI2DCodeForm::SaveClick()
{
    storeSettings();
    MsgBox(u"保存本次配置结果成功！"_s, MB::ICONINFORMATION);
}

void TI2DCodeForm::restoreSettings()
{
    const TIniFile ini(SettingsFile());
    const QString section = kSection.toString();
    // These four are stored as zero-based positions. The default of -1 and the range check keep
    // the current choice when a key is missing or does not fit the list: DataBits=3 selects "8",
    // while DataBits=9 is ignored.
    for (auto [c, key] : {std::pair{cbbPort, u"Port"_s},
                          {cbbParity, u"Parity"_s},
                          {cbbStopBits, u"StopBits"_s},
                          {cbbDataBits, u"DataBits"_s}}) {
        const int at = ini.ReadInteger(section, key, -1);
        if (at >= 0 && at < c->count())
            c->setCurrentIndex(at);
    }
    // Stored as text because a typed rate may have no position in the list.
    const QString baud = ini.ReadString(section, u"BaudRate"_s, QString()).trimmed();
    if (!baud.isEmpty())
        cbbBaudRate->setEditText(baud);
}

// Runs on the save button and again when the window is destroyed, so changes made without saving
// are kept too. The folder is created first, as it may not exist yet.
void TI2DCodeForm::storeSettings() const
{
    QDir().mkpath(QFileInfo(SettingsFile()).absolutePath());
    const TIniFile ini(SettingsFile());
    const QString section = kSection.toString();
    ini.WriteInteger(section, u"Port"_s, cbbPort->currentIndex());
    ini.WriteString(section, u"BaudRate"_s, cbbBaudRate->currentText().trimmed());
    ini.WriteInteger(section, u"Parity"_s, cbbParity->currentIndex());
    ini.WriteInteger(section, u"StopBits"_s, cbbStopBits->currentIndex());
    ini.WriteInteger(section, u"DataBits"_s, cbbDataBits->currentIndex());
}

void TI2DCodeForm::closeEvent(QCloseEvent* aEvent)
{
    // The window lives for the whole run: closing hides it, the port stays as it is.
    aEvent->ignore();
    hide();
    // For a modal run, done() also sets the result, so exec() returns Accepted.
    if (isModal())
        done(QDialog::Accepted);
}

TShowSatisfyCardForm::TShowSatisfyCardForm(QWidget* aOwner) : TBaseForm(aOwner)
{
    setObjectName(u"ShowSatisfyCardForm"_s);
    // Registered here so that scan results reach this window from now on.
    openCommissions() = this;
    setWindowTitle(u"满意卡提成浏览"_s);
    dtpStart = WorkerQueueQueryWidgets::NewDateTimeEdit(u"dtpStart"_s, this);
    dtpEnd = WorkerQueueQueryWidgets::NewDateTimeEdit(u"dtpEnd"_s, this);
    cbbShop = new TCheckComboBox(this);
    cbbShop->setObjectName(u"cbbShop"_s);
    cbbShop->setMinimumWidth(160);
    btnRefresh = new QPushButton(u"刷新(&S)"_s, this);
    btnRefresh->setObjectName(u"btnRefresh"_s);
    auto* btnClose = new QPushButton(u"返回(&R)"_s, this);
    grid = new TDataSetGrid(&m_lines, this);
    grid->model()->setColumns({{u"F_DATETIME"_s, u"日期"_s},
                               {u"F_CHECKOUTID"_s, u"结账单号"_s},
                               {u"F_RECEIVEID"_s, u"接待单号"_s},
                               {u"F_ROOMID"_s, u"房号"_s},
                               {u"F_GOODSNAME"_s, u"项目名称"_s},
                               {u"F_NAME"_s, u"姓名"_s},
                               {u"F_SATISFIEDMONEY"_s, u"满意提成"_s},
                               {u"F_SHOPID"_s, u"店号"_s},
                               {u"F_SHOWWORKERID"_s, u"员工工号"_s},
                               {u"F_HEADSHIPNAME"_s, u"职务"_s},
                               {u"F_GOODSID"_s, u"项目编号"_s},
                               {u"F_CONSUMEWORKERID"_s, u"员工提成编号"_s}});
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvLog = new QTreeWidget(this);
    lvLog->setObjectName(u"lvLog"_s);
    lvLog->setHeaderLabels({u"时间"_s, u"信息"_s});
    lvLog->setRootIsDecorated(false);
    lvLog->header()->resizeSection(0, 90);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"开始时间"_s, this));
    top->addWidget(dtpStart);
    top->addWidget(new QLabel(u"结束时间"_s, this));
    top->addWidget(dtpEnd);
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cbbShop);
    top->addWidget(btnRefresh);
    top->addStretch(1);
    top->addWidget(btnClose);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(grid);
    split->addWidget(lvLog);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(split, 1);
    resize(1100, 640);

    // The right, the period and the shop list must all be in place before the first RefreshClick
    // at the end of the constructor, because LoadConsumeWorkers reads each of them.
    IsCanSeeAllUserReport = HasRightChar(gPopedomValue, 18);
    const TSatisfyPeriod period =
        SatisfyCommissionPeriod(Clock::currentDateTime(), gSystemParameter.BusinessStartTime,
                                gSystemParameter.BusinessEndTime);
    dtpStart->setDateTime(period.Start);
    dtpEnd->setDateTime(period.End);
    FillShopCheckCombo(cbbShop);
    connect(btnRefresh, &QPushButton::clicked, this,
            [this] { runGuarded(u"TShowSatisfyCardForm.Refresh"_s, [this] { RefreshClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    // The first load goes through runGuarded like the button's, under its own name.
    runGuarded(u"TShowSatisfyCardForm.Create"_s, [this] { RefreshClick(); });
}

void TShowSatisfyCardForm::RefreshClick()
{
    LoadConsumeWorkers();
    LoadSatisfyLog();
}

// Asks for the lines between the two times in the checked shops, then narrows them locally to
// those with a commission. Lines with a zero commission stay in the data set but are hidden by the
// filter.
void TShowSatisfyCardForm::LoadConsumeWorkers()
{
    // The filter of the previous load is off while the data is replaced and is set again on the
    // new rows.
    m_lines.SetFiltered(false);
    m_lines.SetData(SatisfiedLines(dtpStart->dateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s),
                                   dtpEnd->dateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s),
                                   WorkerQueueQueryWidgets::CheckedShops(cbbShop),
                                   IsCanSeeAllUserReport));
    m_lines.SetFilter(u"F_SATISFIEDMONEY <> 0"_s);
    m_lines.SetFiltered(true);
    // The room as the desk knows it, its show number; the commission as money.
    if (TField* room = m_lines.FindField(u"F_ROOMID"_s))
        room->OnGetText = [](TField& aSender, QString& aText, bool) {
            if (const QString shown = GetRoomShowIDByID(aSender.AsString()); !shown.isEmpty())
                aText = shown;
        };
    if (TField* money = m_lines.FindField(u"F_SATISFIEDMONEY"_s))
        money->SetDisplayFormat(u"#,##0.00"_s);
    grid->model()->refresh();
}

// Shows the log of the current date whatever period is chosen above. Clearing first keeps lines
// that AppendLog added from appearing twice.
void TShowSatisfyCardForm::LoadSatisfyLog()
{
    lvLog->clear();
    const TSatisfyDayLog log(programFolder());
    // Constructing the item with the tree as parent both inserts it and hands its ownership to the
    // tree.
    for (const QStringList& row : log.Load(Clock::currentDate()))
        new QTreeWidgetItem(lvLog, row);
}

// Adds the line to the list on screen without writing to the log, and scrolls so the newest scan
// is visible.
void TShowSatisfyCardForm::AppendLog(const QString& aTime, const QString& aText)
{
    new QTreeWidgetItem(lvLog, {aTime, aText});
    lvLog->scrollToBottom();
}

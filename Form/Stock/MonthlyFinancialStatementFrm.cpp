/*
 * Takes a target month, checks and confirms it, hands the closing calls to a background task, and
 * turns what the task posts back into messages, a progress bar and a memo. The constructor fills
 * the shop and year boxes, the picker slots write into edtNextMonth, and Start fixes the choices
 * in m_next, m_batch and m_task. The worker uses only copies and posts one map per shop. The
 * message handler reports each shop; the terminated handler clears m_task and finishes a batch.
 * m_task doubles as the running flag: while it is set, Start refuses and the picker stays closed.
 */
#include "MonthlyFinancialStatementFrm.h"

#include "AppInfo.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "datamodules/CdsDSSMUnt.h"
#include "stock/StockQueryLogic.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace monthly_financial_statement {

// The id under which the worker posts a shop's result; the handler drops messages with another id.
constexpr int kShopDone = 1;
const QString kTaskName = u"MonthFinished"_s;

// Serves both as a complete memo line in a batch and as the first half of the force question in
// Start.
QString closedText(const QString& aShop)
{
    return u"店号"_s + aShop + u":已经月结过！"_s;
}

} // namespace monthly_financial_statement

using namespace monthly_financial_statement;

// The boxes are filled before their signals are connected, so filling them runs no slot. The
// starting shop is chosen after the connections, and its month is then loaded explicitly, so it
// does not depend on the box's text having changed.
TMonthlyFinancialStatemenTForm::TMonthlyFinancialStatemenTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"MonthlyFinancialStatemenTForm"_s);
    setWindowTitle(u"月结(注:请勿在正常营业时间内进行此操作)"_s);
    SetOriginCaption(windowTitle());
    dblcehShop = new QComboBox(this);
    dblcehShop->setObjectName(u"dblcehShop"_s);
    dblcehShop->setEditable(true);
    // The blank entry lets the user clear the shop, which Start takes as "every shop" when gShopID
    // is set.
    dblcehShop->addItem(QString());
    // An entry shows id and name but carries the bare id as its data, such as "01 East" with data
    // "01". ShopChanged and Start prefer the data and fall back to the text.
    if (CdsDSSM && CdsDSSM->cdsShop->Active())
        for (CdsDSSM->cdsShop->First(); !CdsDSSM->cdsShop->Eof(); CdsDSSM->cdsShop->Next())
            dblcehShop->addItem(CdsDSSM->cdsShop->FieldByName(u"F_ID")->AsString().trimmed() +
                                    u' ' +
                                    CdsDSSM->cdsShop->FieldByName(u"F_NAME")->AsString().trimmed(),
                                CdsDSSM->cdsShop->FieldByName(u"F_ID")->AsString().trimmed());
    edtCurMonth = new QLineEdit(this);
    edtCurMonth->setObjectName(u"edtCurMonth"_s);
    edtCurMonth->setReadOnly(true);
    edtNextMonth = new QLineEdit(this);
    edtNextMonth->setObjectName(u"edtNextMonth"_s);
    // The picker opens from this field's focus event, which eventFilter watches.
    edtNextMonth->installEventFilter(this);
    bbtnMonthlyFinancialStatement = new QPushButton(u"开始月结(&S)"_s, this);
    bbtnMonthlyFinancialStatement->setObjectName(u"bbtnMonthlyFinancialStatement"_s);
    bbtnMonthlyFinancialStatement->setAutoDefault(false);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    bbtnReturn->setObjectName(u"bbtnReturn"_s);
    bbtnReturn->setAutoDefault(false);
    lblInfo = new QLabel(u"请输入下个月份，并按开始月结，如果退出请按返回！"_s, this);
    lblInfo->setObjectName(u"lblInfo"_s);
    lblInfo->setWordWrap(true);
    pbMain = new QProgressBar(this);
    pbMain->setObjectName(u"pbMain"_s);
    pbMain->setRange(0, 100);
    pbMain->setValue(0);
    tmrProgress = new QTimer(this);
    tmrProgress->setInterval(200);
    mmInfo = new QPlainTextEdit(this);
    mmInfo->setObjectName(u"mmInfo"_s);
    mmInfo->setReadOnly(true);
    mmInfo->hide();

    pnlPicker = new QWidget(this);
    pnlPicker->setObjectName(u"pnlPicker"_s);
    cb1 = new QComboBox(pnlPicker);
    cb1->setObjectName(u"cb1"_s);
    cb2 = new QComboBox(pnlPicker);
    cb2->setObjectName(u"cb2"_s);
    auto* pickOK = new QPushButton(u"确定"_s, pnlPicker);
    pickOK->setObjectName(u"btnPickOK"_s);
    auto* pickCancel = new QPushButton(u"取消"_s, pnlPicker);
    pickCancel->setObjectName(u"btnPickCancel"_s);
    auto* pickNow = new QPushButton(u"当前月"_s, pnlPicker);
    pickNow->setObjectName(u"btnPickNow"_s);
    auto* picker = new QHBoxLayout(pnlPicker);
    picker->setContentsMargins(0, 0, 0, 0);
    picker->addWidget(new QLabel(u"年:"_s, pnlPicker));
    picker->addWidget(cb1);
    picker->addWidget(new QLabel(u"月:"_s, pnlPicker));
    picker->addWidget(cb2);
    picker->addWidget(pickOK);
    picker->addWidget(pickCancel);
    picker->addWidget(pickNow);
    pnlPicker->hide();
    cb1->addItems(StockQuery::PickerYears(QDate::currentDate()));
    // Filling an empty box selects its first entry; -1 undoes that, so PickerOK does nothing until
    // a year has been picked.
    cb1->setCurrentIndex(-1);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(u"店    号"_s, this), 0, 0);
    fields->addWidget(dblcehShop, 0, 1);
    fields->addWidget(new QLabel(u"当前月份"_s, this), 1, 0);
    fields->addWidget(edtCurMonth, 1, 1);
    fields->addWidget(new QLabel(u"下个月份"_s, this), 2, 0);
    fields->addWidget(edtNextMonth, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbtnMonthlyFinancialStatement);
    buttons->addWidget(bbtnReturn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(pnlPicker);
    layout->addWidget(lblInfo);
    layout->addWidget(pbMain);
    layout->addWidget(mmInfo, 1);
    layout->addLayout(buttons);
    setFixedSize(460, 360);

    guardedConnect(bbtnMonthlyFinancialStatement, &QPushButton::clicked, this, [this] { Start(); });
    connect(bbtnReturn, &QPushButton::clicked, this, &QDialog::reject);
    guardedConnect(dblcehShop, &QComboBox::currentTextChanged, this, [this] { ShopChanged(); });
    // activated fires for the user's own choice only, so the reset to -1 in PickerCancel does not
    // run YearChosen.
    guardedConnect(cb1, &QComboBox::activated, this, [this] { YearChosen(); });
    guardedConnect(pickOK, &QPushButton::clicked, this, [this] { PickerOK(); });
    guardedConnect(pickCancel, &QPushButton::clicked, this, [this] { PickerCancel(); });
    guardedConnect(pickNow, &QPushButton::clicked, this, [this] { PickerCurrentMonth(); });
    // The bar shows activity, not measured progress: it counts 0 to 99 at 200 ms a step, about 20
    // seconds a sweep, and starts again. 100 is left to stopProgress, so a full bar means the run
    // has ended.
    connect(tmrProgress, &QTimer::timeout, this,
            [this] { pbMain->setValue(pbMain->value() >= 99 ? 0 : pbMain->value() + 1); });

    // Without a gShopID the shop box stays blank and locked, and the month is asked for with an
    // empty id. Otherwise the entry with that id is selected, or the id itself is put in as text
    // when the list lacks it.
    if (gShopID.isEmpty()) {
        dblcehShop->setEnabled(false);
        loadCurrentMonth({});
    } else {
        const int at = dblcehShop->findData(gShopID);
        if (at >= 0)
            dblcehShop->setCurrentIndex(at);
        else
            dblcehShop->setCurrentText(gShopID);
        loadCurrentMonth(gShopID);
    }
    edtNextMonth->setFocus();
}

// Waits for the worker before the window goes. The worker looks at the cancel flag only between
// shops, so the wait can last as long as the close of the current shop.
TMonthlyFinancialStatemenTForm::~TMonthlyFinancialStatemenTForm()
{
    if (!m_task.isNull()) {
        m_task.cancel();
        m_task.wait();
    }
}

// Only adds the opening of the picker; the event still goes on to the base class, so the edit
// receives its focus as usual.
bool TMonthlyFinancialStatemenTForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == edtNextMonth && aEvent->type() == QEvent::FocusIn && !Running())
        pnlPicker->show();
    return TBaseForm::eventFilter(aWatched, aEvent);
}

void TMonthlyFinancialStatemenTForm::loadCurrentMonth(const QString& aShopID)
{
    edtCurMonth->setText(StockQuery::CurrentMonthOf(aShopID));
}

// A blank box leaves the month on display as it was, since a run over every shop has no single
// current month.
void TMonthlyFinancialStatemenTForm::ShopChanged()
{
    const QString shop = dblcehShop->currentData().toString().isEmpty()
                             ? dblcehShop->currentText().trimmed()
                             : dblcehShop->currentData().toString();
    if (!shop.isEmpty())
        loadCurrentMonth(shop);
}

// The months offered depend on the year, so the old list is dropped first; with no year it stays
// empty, which blocks PickerOK.
void TMonthlyFinancialStatemenTForm::YearChosen()
{
    cb2->clear();
    if (cb1->currentText().isEmpty())
        return;
    cb2->addItems(StockQuery::PickerMonths(cb1->currentText().toInt(), QDate::currentDate()));
}

// Joins the two texts as they stand, year first: "2024" and "05" give "202405". With either box
// empty the picker stays open and the field is unchanged.
void TMonthlyFinancialStatemenTForm::PickerOK()
{
    if (cb1->currentText().isEmpty() || cb2->currentText().isEmpty())
        return;
    edtNextMonth->setText(cb1->currentText() + cb2->currentText());
    PickerCancel();
}

// Resets and hides the picker without touching edtNextMonth, which is why the two accepting slots
// can end with it after writing their month.
void TMonthlyFinancialStatemenTForm::PickerCancel()
{
    cb1->setCurrentIndex(-1);
    cb2->clear();
    pnlPicker->hide();
}

// Bypasses the year and month boxes; a day in May 2024 gives "202405".
void TMonthlyFinancialStatemenTForm::PickerCurrentMonth()
{
    edtNextMonth->setText(QDate::currentDate().toString(u"yyyyMM"_s));
    PickerCancel();
}

// The timer has to stop as well: a further tick would find 100 at or above 99 and put the bar back
// to 0.
void TMonthlyFinancialStatemenTForm::stopProgress(int aValue)
{
    tmrProgress->stop();
    pbMain->setValue(aValue);
}

// Both the month check and the confirmation come before any control is locked, so a refusal or a
// "no" leaves the form ready for another try.
bool TMonthlyFinancialStatemenTForm::Start()
{
    if (Running())
        return false;
    const QString current = edtCurMonth->text().trimmed();
    const QString refusal = StockQuery::NextMonthRefusal(current, edtNextMonth->text());
    if (!refusal.isEmpty()) {
        edtNextMonth->setFocus();
        MsgBox(refusal, MB::ICONINFORMATION);
        return false;
    }
    if (MsgBox(u"您真的要开始月结吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    pnlPicker->hide();
    // Kept in a member because the result arrives later, when the handler copies it to gCurMonth.
    m_next = StockQuery::MonthInFormOf(edtNextMonth->text(), current);
    QStringList shops;
    const QString chosen = dblcehShop->currentData().toString().isEmpty()
                               ? dblcehShop->currentText().trimmed()
                               : dblcehShop->currentData().toString();
    // A blank box means every shop only when gShopID is set; without it the box is always blank
    // and one close runs with an empty id.
    m_batch = !gShopID.isEmpty() && chosen.isEmpty();
    bool force = false;
    if (m_batch) {
        // With no active shop list the batch is empty: the task then posts nothing and ends
        // through the terminated handler.
        if (CdsDSSM && CdsDSSM->cdsShop->Active())
            for (CdsDSSM->cdsShop->First(); !CdsDSSM->cdsShop->Eof(); CdsDSSM->cdsShop->Next())
                shops << CdsDSSM->cdsShop->FieldByName(u"F_ID")->AsString().trimmed();
        mmInfo->clear();
        mmInfo->show();
    } else {
        // The list holds exactly one entry here, even if that is an empty id, so first() below is
        // valid.
        shops << (gShopID.isEmpty() ? QString() : chosen);
        // The question comes before the call: the server then answers for a month it has
        // closed already.
        if (StockQuery::ShopAtOrPast(shops.first(), m_next)) {
            if (MsgBox(closedText(shops.first()) + u"强制月结吗?"_s,
                       MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES) {
                edtNextMonth->setFocus();
                return false;
            }
            // Set only after the user agreed for this one shop. A batch keeps it false and reports
            // closed shops in the memo instead.
            force = true;
        }
    }
    bbtnMonthlyFinancialStatement->setEnabled(false);
    edtNextMonth->setEnabled(false);
    dblcehShop->setEnabled(false);
    lblInfo->setText(u"正在计算当前库存，请稍等！"_s);
    pbMain->setValue(0);
    tmrProgress->start();
    const QString next = m_next;
    // The captures are copies, because the lambda runs on the background task and must not read
    // the form's members or widgets.
    m_task = OmniEventMonitor()->run(kTaskName, {}, [shops, next, force](TTaskContext& ctx) {
        for (const QString& shop : shops) {
            QVariantMap done{{u"shop"_s, shop}};
            try {
                const StockQuery::TCloseAnswer a = StockQuery::CloseMonthForShop(shop, next, force);
                done.insert(u"saved"_s, a.saved);
                done.insert(u"closed"_s, a.closedAlready);
                done.insert(u"message"_s, a.message);
            } catch (const Exception& e) {
                // A failure is recorded for its own shop and the loop goes on with the next. The
                // map then has no "closed" entry, which the handler reads as false.
                done.insert(u"saved"_s, false);
                done.insert(u"message"_s, e.message());
            }
            ctx.post(kShopDone, done);
            // Checked after the post, so a shop that was already processed still has its result
            // posted.
            if (ctx.isCancelled())
                return;
        }
    });
    return true;
}

// Results of other tasks are passed to the base class and otherwise ignored. A batch only gathers
// memo lines here, since more shops may follow; a single close is settled at once.
void TMonthlyFinancialStatemenTForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask,
                                                                 int aId, const QVariant& aValue)
{
    TBaseForm::OmniEventMonitorTaskMessage(aTask, aId, aValue);
    if (aTask != m_task || aId != kShopDone)
        return;
    const QVariantMap done = aValue.toMap();
    const QString shop = done.value(u"shop"_s).toString();
    const bool saved = done.value(u"saved"_s).toBool();
    const QString message = done.value(u"message"_s).toString();
    if (m_batch) {
        // Tested before "saved", so an already closed shop gets its own line whatever the saved
        // flag says.
        if (done.value(u"closed"_s).toBool())
            mmInfo->appendPlainText(closedText(shop));
        else if (saved)
            mmInfo->appendPlainText(u"店号"_s + shop + u":月结成功"_s);
        else
            mmInfo->appendPlainText(u"店号"_s + shop + u":保存信息时有错误产生，请检查"_s +
                                    (message.isEmpty() ? QString() : u" "_s + message));
        return;
    }
    if (!saved) {
        stopProgress(0);
        lblInfo->clear();
        LastMessage = u"保存信息时有错误产生，请检查！"_s + message;
        MsgBox(LastMessage, MB::ICONERROR);
        return;
    }
    stopProgress(100);
    // Changed only after a confirmed save, so a failed close leaves the program's current month
    // alone.
    gCurMonth = m_next;
    LastMessage = u"恭喜，月结成功，为了保证数据的正确性，请退出本系统重新登陆！"_s;
    MsgBox(LastMessage, MB::ICONINFORMATION);
    accept();
}

void TMonthlyFinancialStatemenTForm::OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask)
{
    if (aTask == m_task) {
        // Makes Running() false again, so Start no longer turns a new run away.
        m_task = {};
        // Only here is it known that no further shop will report, so the batch ends its bar and
        // memo now; LastMessage takes the whole memo, closing line included.
        if (m_batch) {
            stopProgress(100);
            lblInfo->clear();
            mmInfo->appendPlainText(u"为了保证数据的正确性，请退出本系统重新登陆！"_s);
            LastMessage = mmInfo->toPlainText();
        }
    }
    TBaseForm::OmniEventMonitorTaskTerminated(aTask);
}

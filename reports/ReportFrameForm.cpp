/*
 * Builds the window that report screens derive from and runs their loads for the period and shops
 * of the top panel. A derived constructor adds its controls and grids, then calls InitFrame, which
 * restores layouts, sets the period, applies rights and may start LoadData. LoadDirect fetches on
 * the calling thread; LoadInBackground runs a task whose posted messages come back through
 * OmniEventMonitorTaskMessage, and rows loaded into a target pass through rowsArrived to
 * AfterLoad. m_settingPeriod marks the frame's own changes of the editors, and m_loadTask decides
 * whose messages count. The destructor writes kept settings and layouts back.
 */
#include "ReportFrameForm.h"

#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "Kiv.Logger.h"
#include "KivDeskRoutines.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "SoftAssert.h"
#include "WorkerQueueQueryWidgets.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "report/Report.h"
#include "report/ReportPreviewFrm.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace report_frame_form {

QPushButton* button(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    b->setAutoDefault(false);
    return b;
}

QLabel* caption(QWidget* aParent, const QString& aText)
{
    auto* l = new QLabel(aText, aParent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace report_frame_form

TReportFrameForm::TReportFrameForm(QWidget* parent) : TBaseForm(parent)
{
    using report_frame_form::button;
    using report_frame_form::caption;
    resize(1366, 768);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    pnlTop = new QWidget(this);
    pnlTop->setObjectName(u"pnlTop"_s);
    m_topRow = new QHBoxLayout(pnlTop);
    m_topRow->setContentsMargins(0, 0, 0, 0);
    cxccbShop = new TCheckComboBox(pnlTop);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(180);
    dbdtehStart = new TReportDateEdit(pnlTop);
    dbdtehStart->setObjectName(u"dbdtehStart"_s);
    dbdtehEnd = new TReportDateEdit(pnlTop);
    dbdtehEnd->setObjectName(u"dbdtehEnd"_s);
    cbYestDateTime = new QComboBox(pnlTop);
    cbYestDateTime->setObjectName(u"cbYestDateTime"_s);
    cbYestDateTime->setMinimumWidth(70);
    bbtnSearch = button(pnlTop, u"bbtnSearch"_s, u"刷新(&F)"_s);
    bbtnPrintGrid = button(pnlTop, u"bbtnPrintGrid"_s, u"打印表格"_s);
    bbtnReturn = button(pnlTop, u"bbtnReturn"_s, u"返回(&R)"_s);
    m_topRow->addWidget(caption(pnlTop, u"店号"_s));
    m_topRow->addWidget(cxccbShop);
    m_topRow->addWidget(caption(pnlTop, u"日期"_s));
    m_topRow->addWidget(dbdtehStart);
    m_topRow->addWidget(caption(pnlTop, u"-->"_s));
    m_topRow->addWidget(dbdtehEnd);
    m_topRow->addWidget(cbYestDateTime);
    m_topRow->addStretch(1);
    m_topRow->addWidget(bbtnSearch);
    m_topRow->addWidget(bbtnPrintGrid);
    m_topRow->addWidget(bbtnReturn);
    layout->addWidget(pnlTop);

    pnlTemplate = new QWidget(this);
    pnlTemplate->setObjectName(u"pnlTemplate"_s);
    auto* templates = new QHBoxLayout(pnlTemplate);
    templates->setContentsMargins(0, 0, 0, 0);
    cbReportFile = new QComboBox(pnlTemplate);
    cbReportFile->setObjectName(u"cbReportFile"_s);
    cbReportFile->setMinimumWidth(260);
    bbtnDesign = button(pnlTemplate, u"bbtnDesign"_s, u"设计报表"_s);
    bbtnPrint = button(pnlTemplate, u"bbtnPrint"_s, u"打印报表"_s);
    templates->addWidget(caption(pnlTemplate, u"报表样式"_s));
    templates->addWidget(cbReportFile);
    templates->addWidget(bbtnDesign);
    templates->addWidget(bbtnPrint);
    templates->addStretch(1);
    pnlTemplate->hide();
    layout->addWidget(pnlTemplate);

    auto* body = new QWidget(this);
    body->setObjectName(u"pnlBody"_s);
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(body, 1);

    // The hint lies over the whole body, whatever the window put into it.
    pnlHint = new QLabel(u"点击\"刷新\"按钮加载报表"_s, body);
    pnlHint->setObjectName(u"pnlHint"_s);
    pnlHint->setAlignment(Qt::AlignCenter);
    pnlHint->setAutoFillBackground(true);
    QFont hintFont = pnlHint->font();
    hintFont.setPixelSize(24);
    pnlHint->setFont(hintFont);
    pnlHint->hide();
    m_bodyWidget = body;
    // The hint belongs to no layout, so eventFilter makes it follow the body's size.
    body->installEventFilter(this);

    pnlSetup = new QFrame(this);
    pnlSetup->setObjectName(u"pnlSetup"_s);
    static_cast<QFrame*>(pnlSetup)->setFrameShape(QFrame::StyledPanel);
    pnlSetup->setAutoFillBackground(true);
    auto* setup = new QVBoxLayout(pnlSetup);
    setup->addWidget(new QLabel(u"请选择要查看/打印的列"_s, pnlSetup));
    clbSetup = new QListWidget(pnlSetup);
    clbSetup->setObjectName(u"clbSetup"_s);
    setup->addWidget(clbSetup, 1);
    auto* setupButtons = new QHBoxLayout();
    bbtnSetupOK = button(pnlSetup, u"bbtnSetupOK"_s, u"确定"_s);
    bbtnSetupCancel = button(pnlSetup, u"bbtnSetupCancel"_s, u"取消"_s);
    setupButtons->addStretch(1);
    setupButtons->addWidget(bbtnSetupOK);
    setupButtons->addWidget(bbtnSetupCancel);
    setup->addLayout(setupButtons);
    pnlSetup->hide();

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(u"lblStatus"_s);
    lblStatus->setWordWrap(true);
    QPalette failure = lblStatus->palette();
    failure.setColor(QPalette::WindowText, Qt::darkRed);
    lblStatus->setPalette(failure);
    lblStatus->hide();
    layout->addWidget(lblStatus);

    guardedConnect(bbtnSearch, &QPushButton::clicked, this, &TReportFrameForm::Refresh);
    guardedConnect(bbtnReturn, &QPushButton::clicked, this, [this] { close(); });
    guardedConnect(bbtnPrintGrid, &QPushButton::clicked, this, [this] { PrintGrid(); });
    guardedConnect(bbtnDesign, &QPushButton::clicked, this, &TReportFrameForm::DesignTemplate);
    guardedConnect(bbtnPrint, &QPushButton::clicked, this, [this] { PrintTemplate(); });
    guardedConnect(bbtnSetupOK, &QPushButton::clicked, this, &TReportFrameForm::ApplyColumnChooser);
    guardedConnect(bbtnSetupCancel, &QPushButton::clicked, this, [this] { pnlSetup->hide(); });
    // activated comes only from the user's choice, so the setCurrentIndex call in applyRights
    // starts no load. Picking the entry already shown fires it too, and the period is worked out
    // again from the current time.
    guardedConnect(cbYestDateTime, &QComboBox::activated, this, [this](int aIndex) {
        applyQuickPick(aIndex);
        Refresh();
    });
    guardedConnect(dbdtehStart, &QDateTimeEdit::dateTimeChanged, this,
                   [this] { limitPeriod(true); });
    guardedConnect(dbdtehEnd, &QDateTimeEdit::dateTimeChanged, this,
                   [this] { limitPeriod(false); });
}

// Runs while the controls, being children of the window, still exist. Layouts are stored only
// while m_saveLayouts is set; ResetLayout clears it so that the files it deleted are not written
// again.
TReportFrameForm::~TReportFrameForm()
{
    for (const TKeptSettings& kept : std::as_const(m_kept))
        storeSettings(kept);
    if (m_saveLayouts)
        for (const TFrameGrid& g : std::as_const(m_grids))
            storeLayout(g);
}

// ---- the values of the top panel

QString TReportFrameForm::StartDate() const
{
    // The empty flag goes along with the moment because an editor without a date still returns its
    // lowest moment, which must not be sent as a real one. The last argument tells start from end.
    return TReportFrameLogic::PeriodText(dbdtehStart->dateTime(), dbdtehStart->IsEmpty(),
                                         dbdtehStart->displayFormat(), true);
}

QString TReportFrameForm::EndDate() const
{
    return TReportFrameLogic::PeriodText(dbdtehEnd->dateTime(), dbdtehEnd->IsEmpty(),
                                         dbdtehEnd->displayFormat(), false);
}

QString TReportFrameForm::ShopID() const
{
    return WorkerQueueQueryWidgets::CheckedShops(cxccbShop);
}

// Reads the editors and the shop chooser into plain values on the window's thread, so a background
// task can carry them without touching a control.
QVariantMap TReportFrameForm::PeriodParams() const
{
    return {{u"StartDate"_s, StartDate()}, {u"EndDate"_s, EndDate()}, {u"ShopID"_s, ShopID()}};
}

QString TReportFrameForm::WorkerArchivesID(const QString& aWorkerID)
{
    return aWorkerID.trimmed().isEmpty() ? QString() : GetArchivesIDByWorkerID(aWorkerID.trimmed());
}

bool TReportFrameForm::IsLoading() const
{
    return !BaseTask().isNull();
}

// ---- set-up

void TReportFrameForm::AddTopControl(QWidget* aControl, const QString& aCaption)
{
    // Before the stretch that keeps the buttons at the right.
    int at = m_topRow->count() - 4;
    // The last four items are the stretch and three buttons. With the constructor's 11 items at is
    // 7, the stretch's index: a caption goes to 7, the control to 8, and the stretch moves to 9.
    // The next call counts 13 and starts at 9, so controls stand in the order they were added.
    if (!aCaption.isEmpty())
        m_topRow->insertWidget(at++, report_frame_form::caption(pnlTop, aCaption));
    aControl->setParent(pnlTop);
    m_topRow->insertWidget(at, aControl);
}

void TReportFrameForm::SetDateOnly(bool aDateOnly)
{
    dbdtehStart->SetDateOnly(aDateOnly);
    dbdtehEnd->SetDateOnly(aDateOnly);
}

QString TReportFrameForm::dayStart() const
{
    return m_period == TReportPeriod::QueueDay ? WorkerQueueStartTime() : BusinessStartTime();
}

QString TReportFrameForm::dayEnd() const
{
    return m_period == TReportPeriod::QueueDay ? WorkerQueueEndTime() : BusinessEndTime();
}

// LoadData is pure virtual here, so this must be called from the derived constructor, once the
// members that LoadData and AfterLoad use exist; the frame's own constructor could not reach the
// override. Layouts are restored before the first load because rowsArrived widens columns from the
// widths already in place.
void TReportFrameForm::InitFrame()
{
    for (const TFrameGrid& g : std::as_const(m_grids))
        restoreLayout(g);
    FillShopCheckCombo(cxccbShop);
    {
        // SetText on the first editor would otherwise run limitPeriod with the new start and the
        // old end, and could move one of them before the second is set. The guard clears the flag
        // even when something throws.
        m_settingPeriod = true;
        const auto done = qScopeGuard([this] { m_settingPeriod = false; });
        const TReportPeriodTexts period = TReportFrameLogic::DefaultPeriod(
            m_period, dayStart(), dayEnd(), Clock::currentDateTime());
        dbdtehStart->SetText(period.Start);
        dbdtehEnd->SetText(period.End);
    }
    applyRights();
    // The manager starts with the period, or with "刷新" when the period is not his to change.
    if (dbdtehStart->isEnabled())
        dbdtehStart->setFocus();
    else
        bbtnSearch->setFocus();
    if (m_loadsAtCreation) {
        // The window shows its rows as it opens; a failure of the first load is shown, and
        // the window still opens.
        runGuarded(QString::fromLatin1(metaObject()->className()), [this] { LoadData(); });
    } else {
        pnlHint->setGeometry(m_bodyWidget->rect());
        pnlHint->show();
        pnlHint->raise();
    }
}

void TReportFrameForm::applyRights()
{
    const QStringList picks = TReportFrameLogic::QuickPicks(HasRight(109), HasRight(222));
    cbYestDateTime->clear();
    cbYestDateTime->addItems(picks);
    cbYestDateTime->setEnabled(!picks.isEmpty());
    if (!picks.isEmpty())
        cbYestDateTime->setCurrentIndex(0);
    // A period right of 0 is not looked up and leaves the editors free. The quick picks are not
    // tied to it, so a user with locked editors can still change the period through them when the
    // list has entries.
    const bool free = m_periodRight == 0 || HasRight(m_periodRight);
    dbdtehStart->setEnabled(free);
    dbdtehEnd->setEnabled(free);
}

void TReportFrameForm::applyQuickPick(int aIndex)
{
    if (aIndex < 0)
        return;
    // Both editors change as one step, without limitPeriod between or after them, so a pick is not
    // cut to ReportLimitDay.
    m_settingPeriod = true;
    const auto done = qScopeGuard([this] { m_settingPeriod = false; });
    const TReportPeriodTexts period =
        TReportFrameLogic::QuickPick(aIndex, dayStart(), dayEnd(), Clock::currentDateTime());
    dbdtehStart->SetText(period.Start);
    dbdtehEnd->SetText(period.End);
}

void TReportFrameForm::limitPeriod(bool aStartChanged)
{
    if (!m_limitDays || m_settingPeriod || dbdtehStart->IsEmpty() || dbdtehEnd->IsEmpty())
        return;
    const std::optional<TDateRangeLimit> limit =
        LimitDateRange(TDateTime::fromDateTime(dbdtehStart->dateTime()),
                       TDateTime::fromDateTime(dbdtehEnd->dateTime()),
                       gShopWorkerQueueParameter.ReportLimitDay, aStartChanged);
    if (!limit)
        return;
    // The editors keep no limits of their own (their lowest moment means "no date"): the
    // moment that leaves the allowed range is brought back into it.
    m_settingPeriod = true;
    const auto done = qScopeGuard([this] { m_settingPeriod = false; });
    QDateTime start = limit->start.toDateTime();
    QDateTime end = limit->end.toDateTime();
    // The end of the period that the user did not touch is the one pulled back. Example: the start
    // is moved and maxEnd comes back as 10 March; an end of 20 March becomes 10 March, an end of 8
    // March stays.
    if (aStartChanged && end > limit->maxEnd.toDateTime())
        end = limit->maxEnd.toDateTime();
    if (!aStartChanged && start < limit->minStart.toDateTime())
        start = limit->minStart.toDateTime();
    // Each setDateTime emits dateTimeChanged when the value differs, which calls limitPeriod
    // again; m_settingPeriod makes that call return at once.
    dbdtehStart->setDateTime(start);
    dbdtehEnd->setDateTime(end);
}

// ---- loading

void TReportFrameForm::Refresh()
{
    // ShowReport sets this while the panel's report is being prepared. A load now would replace
    // rows that the report may be reading.
    if (m_preparing) {
        MsgBox(u"报表生成中,请稍候..."_s, MB::ICONINFORMATION);
        return;
    }
    LoadData();
}

namespace report_frame_form {

// Money and ratios show two decimals in a report unless the window gave a field its own format.
void moneyFormats(TClientDataSet& aData)
{
    for (int i = 0; i < aData.FieldCount(); ++i) {
        TField* f = aData.Field(i);
        const TFieldType t = f->DataType();
        // Only an empty format is filled, so a window's own format survives and repeated calls
        // change nothing. With the default, 12.5 reads 12.50; integer and text fields are left
        // alone.
        if ((t == ftCurrency || t == ftFMTBcd || t == ftFloat) && f->DisplayFormat().isEmpty())
            f->SetDisplayFormat(u"0.00"_s);
    }
}

} // namespace report_frame_form

void TReportFrameForm::FillDataSet(TClientDataSet& aTarget, const OleVariant& aPacket)
{
    aTarget.Close();
    aTarget.DisableControls();
    // The guard comes right after DisableControls, so a packet that fails to load still leaves the
    // controls enabled. SetData may already have opened the dataset, hence the test before Open.
    const auto resume = qScopeGuard([&aTarget] { aTarget.EnableControls(); });
    aTarget.SetData(aPacket);
    if (!aTarget.Active())
        aTarget.Open();
    report_frame_form::moneyFormats(aTarget);
}

void TReportFrameForm::LoadDirect(TClientDataSet& aTarget,
                                  const std::function<OleVariant()>& aFetch)
{
    // The target is closed before aFetch runs, so a fetch that throws leaves it without rows. The
    // background path differs: FillDataSet closes it only once the packet is there.
    aTarget.Close();
    aTarget.DisableControls();
    {
        // The inner block resumes the controls before rowsArrived widens the columns, so the grids
        // are no longer suspended when their contents are measured.
        const auto resume = qScopeGuard([&aTarget] { aTarget.EnableControls(); });
        const OleVariant packet = aFetch();
        aTarget.SetData(packet);
        if (!aTarget.Active())
            aTarget.Open();
        report_frame_form::moneyFormats(aTarget);
    }
    lblStatus->hide();
    rowsArrived(aTarget);
}

void TReportFrameForm::RowsLoaded(TClientDataSet& aTarget)
{
    report_frame_form::moneyFormats(aTarget);
    rowsArrived(aTarget);
}

void TReportFrameForm::rowsArrived(TClientDataSet& aTarget)
{
    // Dates and ids are read whole; a column wide enough keeps its width.
    for (const TFrameGrid& g : std::as_const(m_grids)) {
        if (!g.Grid || g.Grid->model()->DataSet() != &aTarget)
            continue;
        // The grid shows its own cursor's fields.
        report_frame_form::moneyFormats(g.Grid->model()->cursor());
        WorkerQueueQueryWidgets::WidenColumnsToContents(*g.Grid);
    }
    // The first result takes the hint's place.
    HideHint();
    AfterLoad(aTarget);
}

void TReportFrameForm::LoadInBackground(TReportLoad aLoad)
{
    KIV_ASSERT(aLoad.Method && (aLoad.Fetch || aLoad.Body), return );
    // Built here with an empty message because metaObject belongs to the window; the worker only
    // appends the exception's text to its copy.
    const QString failurePrefix = TReportFrameLogic::TaskErrorText(
        QString::fromLatin1(metaObject()->className()), *aLoad.Method, QString());
    m_loadTarget = aLoad.Target;
    // The button stays disabled until loadFinished. A quick pick can still start another load,
    // which is why an older one may be running below.
    bbtnSearch->setEnabled(false);
    ++m_loadGeneration;
    auto fetch = std::move(aLoad.Fetch);
    auto body = std::move(aLoad.Body);
    // A load of another name is not stopped by the monitor: the frame stops it.
    if (!m_loadTask.isNull())
        m_loadTask.cancel();
    // The body runs on a worker thread: it reaches the window only through its messages.
    m_loadTask = RunBaseTask(
        aLoad.Name.isEmpty() ? TReportFrameLogic::LoadTaskName : aLoad.Name, aLoad.Params,
        [fetch, body, failurePrefix](TTaskContext& c) {
            // Messages go out in the order Start, the data or the body's own messages, Failure if
            // an exception was caught, then Finish. Finish stands after the catch so that a failed
            // load enables the button again too.
            c.post(TReportFrameLogic::Start, u"START"_s);
            try {
                if (fetch)
                    c.post(TReportFrameLogic::Data, QVariant::fromValue(fetch(c)));
                else
                    body(c);
            } catch (const std::exception& e) {
                c.post(TReportFrameLogic::Failure, QString(failurePrefix + exceptionMessage(e)));
            }
            c.post(TReportFrameLogic::Finish, u"FINISH"_s);
        },
        false);
}

void TReportFrameForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                                   const QVariant& aValue)
{
    TBaseForm::OmniEventMonitorTaskMessage(aTask, aId, aValue);
    // Only the last load speaks: an older one's answer is dropped.
    if (m_loadTask.isNull() || !(aTask == m_loadTask))
        return;
    // Example: load B starts while A runs. A's late Finish is dropped above, so the button stays
    // disabled until B's own Finish arrives.
    switch (aId) {
    case TReportFrameLogic::Start:
        lblStatus->hide();
        break;
    case TReportFrameLogic::Data:
        // A packet for a target is handled by the frame; without a target, or with a value that
        // holds no packet, the message goes to the window.
        if (m_loadTarget && aValue.canConvert<OleVariant>()) {
            FillDataSet(*m_loadTarget, aValue.value<OleVariant>());
            rowsArrived(*m_loadTarget);
        } else {
            LoadMessage(aId, aValue);
        }
        break;
    case TReportFrameLogic::Failure:
        showFailure(aValue.toString());
        break;
    case TReportFrameLogic::Finish:
        loadFinished();
        break;
    default:
        LoadMessage(aId, aValue);
        break;
    }
}

void TReportFrameForm::showFailure(const QString& aText)
{
    // The rows of the last good load stay; the user reads why nothing new came.
    TKivLogger::Log(SynLogLevel::sllError, aText);
    lblStatus->setText(aText);
    lblStatus->show();
}

// The frame itself disables only the search button. pnlTop is enabled as well, so a window that
// locks the whole panel for its load gets it back here.
void TReportFrameForm::loadFinished()
{
    bbtnSearch->setEnabled(true);
    pnlTop->setEnabled(true);
}

void TReportFrameForm::HideHint()
{
    pnlHint->hide();
}

bool TReportFrameForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == m_bodyWidget && aEvent->type() == QEvent::Resize)
        pnlHint->setGeometry(m_bodyWidget->rect());
    return TBaseForm::eventFilter(aWatched, aEvent);
}

#include "ClearHistoryFrm.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "Rights.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace ClearHistory;

namespace {

constexpr std::uint64_t kClearHistoryAsk = MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2;
constexpr int kClearHistoryShopRight = 23;
constexpr int kClearHistoryPointsRight = 236;

QPushButton* clearHistoryButton(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    b->setAutoDefault(false);
    return b;
}

// Two pickers joined by "-->", today's start and end, unticked.
QHBoxLayout* clearHistoryPeriod(QWidget* aParent, TClearHistoryPeriod& aPeriod)
{
    const QDate today = Clock::currentDate();
    const auto picker = [aParent](const QString& aName, const QDateTime& aAt) {
        auto* e = new QDateTimeEdit(aAt, aParent);
        e->setObjectName(aName);
        e->setDisplayFormat(u"yyyy-MM-dd HH:mm:ss"_s);
        e->setCalendarPopup(true);
        e->setMinimumWidth(190);
        e->setEnabled(false);
        return e;
    };
    aPeriod.cbStart = new QCheckBox(aParent);
    aPeriod.cbStart->setObjectName(u"cbStart"_s);
    aPeriod.dtpStart = picker(u"dtpStart"_s, QDateTime(today, QTime(0, 0)));
    aPeriod.cbEnd = new QCheckBox(aParent);
    aPeriod.cbEnd->setObjectName(u"cbEnd"_s);
    aPeriod.dtpEnd = picker(u"dtpEnd"_s, QDateTime(today, QTime(23, 59, 59)));
    QObject::connect(aPeriod.cbStart, &QCheckBox::toggled, aPeriod.dtpStart, &QWidget::setEnabled);
    QObject::connect(aPeriod.cbEnd, &QCheckBox::toggled, aPeriod.dtpEnd, &QWidget::setEnabled);
    auto* row = new QHBoxLayout;
    row->addWidget(aPeriod.cbStart);
    row->addWidget(aPeriod.dtpStart);
    row->addWidget(new QLabel(u"-->"_s, aParent));
    row->addWidget(aPeriod.cbEnd);
    row->addWidget(aPeriod.dtpEnd);
    row->addStretch(1);
    return row;
}

// The shops, the user's own shown; fixed for a user without the right or without a shop.
void clearHistoryShops(QComboBox* aBox)
{
    TClientDataSet shops;
    shops.SetData(LoadShops());
    for (shops.First(); !shops.Eof(); shops.Next()) {
        const QString id = shops.FieldByName(u"F_ID")->AsString();
        const TField* name = shops.FindField(u"F_NAME");
        aBox->addItem(name ? u"%1 %2"_s.arg(id, name->AsString()) : id, id);
    }
    aBox->setCurrentIndex(std::max(0, aBox->findData(gShopID)));
    aBox->setEnabled(!gShopID.isEmpty() && HasRightChar(gPopedomValue, kClearHistoryShopRight));
}

QFrame* clearHistoryTip(QWidget* aParent, const QString& aText)
{
    auto* tip = new QFrame(aParent);
    tip->setObjectName(u"pnlTip"_s);
    auto* l = new QHBoxLayout(tip);
    l->addWidget(new QLabel(aText, tip));
    tip->hide();
    return tip;
}

} // namespace

std::optional<QDateTime> TClearHistoryPeriod::Start() const
{
    return cbStart->isChecked() ? std::optional(dtpStart->dateTime()) : std::nullopt;
}

std::optional<QDateTime> TClearHistoryPeriod::End() const
{
    return cbEnd->isChecked() ? std::optional(dtpEnd->dateTime()) : std::nullopt;
}

// ---- the clearing ----

TClearHistoryDataForm::TClearHistoryDataForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ClearHistoryDataForm"_s);
    setWindowTitle(u"清空历史数据"_s);
    auto* note =
        new QLabel(u"请选择要清空数据的时间段，并按清除数据。在清空数据前请确保您的数据已备份！"
                   u"清除后将不能进行恢复！"_s,
                   this);
    note->setWordWrap(true);
    cbShop = new QComboBox(this);
    cbShop->setObjectName(u"cbShop"_s);
    edtMember = new QLineEdit(this);
    edtMember->setObjectName(u"edtMember"_s);
    edtMember->setMaxLength(30);
    cbHistory = new QCheckBox(u"清空历史数据"_s, this);
    cbHistory->setObjectName(u"cbHistory"_s);
    cbAll = new QCheckBox(u"清空所有数据"_s, this);
    cbAll->setObjectName(u"cbAll"_s);
    for (int k = 0; k < KindCount; ++k) {
        cbKind[k] = new QCheckBox(QString::fromUtf16(KindInfo(k).box), this);
        cbKind[k]->setObjectName(u"cbKind%1"_s.arg(k));
    }
    cbKind[kStopCard]->setEnabled(false);
    rbGatheringAll = new QRadioButton(u"全部"_s, this);
    rbGatheringGuest = new QRadioButton(u"非会员"_s, this);
    rbGatheringGuest->setChecked(true);
    btnClear = clearHistoryButton(this, u"btnClear"_s, u"清除数据(&C)"_s);
    btnReturn = clearHistoryButton(this, u"btnReturn"_s, u"返回(&R)"_s);
    pnlTip = clearHistoryTip(this, u"恭喜,清除成功"_s);

    auto* who = new QHBoxLayout;
    who->addWidget(new QLabel(u"店号"_s, this));
    who->addWidget(cbShop, 1);
    who->addWidget(new QLabel(u"会员卡号"_s, this));
    who->addWidget(edtMember, 1);
    auto* kinds = new QGroupBox(u"清空内容"_s, this);
    auto* grid = new QGridLayout(kinds);
    const QList<QWidget*> order = {cbHistory,           cbAll,
                                   cbKind[kDestine],    cbKind[kSupplement],
                                   cbKind[kAttendance], cbKind[kIntegralChange],
                                   cbKind[kMemberCost], cbKind[kSupplementAmount],
                                   cbKind[kStockIn],    cbKind[kTakeOut],
                                   cbKind[kAdjust],     cbKind[kConsumeByTime],
                                   cbKind[kAttemper],   cbKind[kCardChange],
                                   cbKind[kArrearage],  cbKind[kIntegral],
                                   cbKind[kStopCard]};
    for (int i = 0; i < order.size(); ++i)
        grid->addWidget(order[i], i / 3, i % 3);
    auto* gathering = new QHBoxLayout;
    gathering->addWidget(cbKind[kGathering]);
    gathering->addWidget(rbGatheringAll);
    gathering->addWidget(rbGatheringGuest);
    gathering->addStretch(1);
    grid->addLayout(gathering, int(order.size()) / 3 + 1, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlTip);
    buttons->addStretch(1);
    buttons->addWidget(btnClear);
    buttons->addWidget(btnReturn);
    auto* root = new QVBoxLayout(this);
    root->addWidget(note);
    root->addLayout(clearHistoryPeriod(this, Period));
    root->addLayout(who);
    root->addWidget(kinds);
    root->addStretch(1);
    root->addLayout(buttons);
    setFixedSize(620, 470);

    runGuarded(u"TClearHistoryDataForm.FormCreate"_s, [this] { clearHistoryShops(cbShop); });
    cbKind[kIntegral]->setEnabled(HasRightChar(gPopedomValue, kClearHistoryPointsRight));
    connect(btnReturn, &QPushButton::clicked, this, &QWidget::close);
    guardedConnect(btnClear, &QPushButton::clicked, this, &TClearHistoryDataForm::ClearClick);
    guardedConnect(cbHistory, &QCheckBox::clicked, this, &TClearHistoryDataForm::HistoryClicked);
    guardedConnect(cbAll, &QCheckBox::clicked, this, &TClearHistoryDataForm::AllClicked);
    guardedConnect(edtMember, &QLineEdit::editingFinished, this, [this] { CheckMember(); });
    QTimer::singleShot(0, this, [this] { Period.cbStart->setFocus(); });
}

void TClearHistoryDataForm::HistoryClicked(bool aChecked)
{
    if (aChecked &&
        MsgBox(u"您真的要清空历史数据吗？清空以后会员的消费历程将无法查询，请小心操作！"_s,
               msgBoxCaption(), kClearHistoryAsk) != IDYES)
        aChecked = false;
    cbHistory->setChecked(aChecked);
    cbKind[kStopCard]->setEnabled(aChecked);
    if (!aChecked)
        cbKind[kStopCard]->setChecked(false);
}

void TClearHistoryDataForm::AllClicked(bool aChecked)
{
    for (int k : KindsOfAll())
        cbKind[k]->setChecked(aChecked);
}

bool TClearHistoryDataForm::CheckMember()
{
    const QString card = edtMember->text().trimmed();
    if (card.isEmpty() || !MemberOfCard(card).isEmpty())
        return true;
    MsgBox(u"会员不存在！"_s, MB::ICONINFORMATION);
    QTimer::singleShot(0, edtMember, [e = edtMember] { e->setFocus(); });
    return false;
}

TChoice TClearHistoryDataForm::Choice() const
{
    TChoice c;
    for (int k = 0; k < KindCount; ++k)
        c.Kinds[size_t(k)] = cbKind[k]->isChecked() && cbKind[k]->isEnabled();
    c.History = cbHistory->isChecked();
    c.All = cbAll->isChecked();
    c.GatheringAll = rbGatheringAll->isChecked();
    c.Member = edtMember->text().trimmed();
    return c;
}

void TClearHistoryDataForm::ClearClick()
{
    TChoice choice = Choice();
    if (std::none_of(choice.Kinds.begin(), choice.Kinds.end(), [](bool k) { return k; }))
        return;
    const QString content = ContentText(choice);
    if (content.contains(u"\\所有"_s) &&
        MsgBox(u"您真的要清空所有收银数据吗？清空以后所有会员消费记录将被清空！"_s, msgBoxCaption(),
               kClearHistoryAsk) != IDYES)
        return;
    if (!choice.Member.isEmpty() && MsgBox(u"您真的要清空会员["_s + choice.Member +
                                               u"]的数据吗？清空以后将不能进行恢复，请小心操作！"_s,
                                           msgBoxCaption(), kClearHistoryAsk) != IDYES)
        return;
    if (MsgBox(u"您真的要清空数据吗？清空以后将不能进行恢复，请小心操作！"_s, msgBoxCaption(),
               kClearHistoryAsk) != IDYES)
        return;
    btnClear->setEnabled(false);
    btnReturn->setEnabled(false);
    const auto enable = qScopeGuard([this] {
        btnClear->setEnabled(true);
        btnReturn->setEnabled(true);
    });
    QString member;
    if (!choice.Member.isEmpty()) {
        member = MemberOfCard(choice.Member);
        if (member.isEmpty()) {
            MsgBox(u"会员不存在！"_s, MB::ICONINFORMATION);
            return;
        }
        UntickShopKinds(choice);
        for (int k = 0; k < KindCount; ++k)
            if (!KindInfo(k).perMember)
                cbKind[k]->setChecked(false);
    }
    const QString shop = cbShop->currentData().toString();
    const TRun run = RunClearing(choice, ServerCalls(choice, StartText(Period.Start()),
                                                     EndText(Period.End()), shop, member));
    // The journal holds every run, a broken one with the kind that failed.
    QString logMessage;
    const bool logged =
        run.Done.isEmpty() && !run.Ok()
            ? true
            : WriteLog({RunNote(choice, run), Period.Start(), Period.End(), shop}, logMessage);
    if (!run.Ok()) {
        MsgBox(run.Message, MB::ICONINFORMATION);
    } else {
        FlashSavedTip(pnlTip, Qt::red, 1000);
        if (logged)
            MsgBox(u"清除成功!"_s, MB::ICONINFORMATION);
    }
    if (!logged)
        MsgBox(logMessage, MB::ICONINFORMATION);
}

// ---- the restore ----

TResumeHistoryDataForm::TResumeHistoryDataForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ResumeHistoryDataForm"_s);
    setWindowTitle(u"恢复历史数据"_s);
    cbShop = new QComboBox(this);
    cbShop->setObjectName(u"cbShop"_s);
    edtMember = new QLineEdit(this);
    edtMember->setObjectName(u"edtMember"_s);
    edtMember->setMaxLength(30);
    cbAll = new QCheckBox(u"恢复所有数据"_s, this);
    cbAll->setObjectName(u"cbAll"_s);
    cbSupplement = new QCheckBox(u"恢复充值数据"_s, this);
    cbSupplement->setObjectName(u"cbSupplement"_s);
    cbGathering = new QCheckBox(u"恢复收银数据"_s, this);
    cbGathering->setObjectName(u"cbGathering"_s);
    btnResume = clearHistoryButton(this, u"btnResume"_s, u"恢复数据(&R)"_s);
    btnReturn = clearHistoryButton(this, u"btnReturn"_s, u"返回(&R)"_s);
    pnlTip = clearHistoryTip(this, u"恭喜,恢复成功"_s);

    auto* who = new QHBoxLayout;
    who->addWidget(new QLabel(u"店号"_s, this));
    who->addWidget(cbShop, 1);
    who->addWidget(new QLabel(u"会员卡号"_s, this));
    who->addWidget(edtMember, 1);
    auto* boxes = new QHBoxLayout;
    for (QCheckBox* b : {cbAll, cbSupplement, cbGathering})
        boxes->addWidget(b);
    boxes->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlTip);
    buttons->addStretch(1);
    buttons->addWidget(btnResume);
    buttons->addWidget(btnReturn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(clearHistoryPeriod(this, Period));
    root->addLayout(who);
    root->addLayout(boxes);
    root->addStretch(1);
    root->addLayout(buttons);
    setFixedSize(560, 220);

    runGuarded(u"TResumeHistoryDataForm.FormCreate"_s, [this] {
        clearHistoryShops(cbShop);
        cbShop->setEnabled(!gShopID.isEmpty());
    });
    connect(btnReturn, &QPushButton::clicked, this, &QWidget::close);
    guardedConnect(btnResume, &QPushButton::clicked, this, &TResumeHistoryDataForm::ResumeClick);
    QTimer::singleShot(0, this, [this] { Period.cbStart->setFocus(); });
}

void TResumeHistoryDataForm::ResumeClick()
{
    // The program's date-and-time display: the time of day left out at midnight.
    const auto shown = [](const std::optional<QDateTime>& aAt, const QString& aNone) {
        if (!aAt)
            return aNone;
        return aAt->time() == QTime(0, 0) ? aAt->toString(u"yyyy-MM-dd"_s)
                                          : aAt->toString(u"yyyy-MM-dd HH:mm:ss"_s);
    };
    btnResume->setEnabled(false);
    btnReturn->setEnabled(false);
    const auto enable = qScopeGuard([this] {
        btnResume->setEnabled(true);
        btnReturn->setEnabled(true);
    });
    if (cbAll->isChecked()) {
        cbSupplement->setChecked(true);
        cbGathering->setChecked(true);
    }
    const TResumeChoice choice{cbSupplement->isChecked(), cbGathering->isChecked()};
    const QString member = edtMember->text().trimmed();
    QString memberID;
    if (!member.isEmpty()) {
        memberID = MemberOfCard(member);
        if (memberID.isEmpty()) {
            MsgBox(u"会员不存在！"_s, MB::ICONINFORMATION);
            return;
        }
    }
    const QString shop = cbShop->currentData().toString();
    const TRun run = RunResume(choice, shown(Period.Start(), u"1900-01-01"_s),
                               shown(Period.End(), u"3000-01-01"_s), shop, memberID);
    // A restore changes money history as a clearing does: the journal keeps it.
    QString logMessage;
    const bool logged =
        run.Done.isEmpty()
            ? true
            : WriteLog({ResumeNote(choice, run, member), Period.Start(), Period.End(), shop},
                       logMessage);
    if (!run.Ok())
        MsgBox(run.Message, MB::ICONINFORMATION);
    else
        FlashSavedTip(pnlTip, Qt::red, 1000);
    if (!logged)
        MsgBox(logMessage, MB::ICONINFORMATION);
}

// ---- the journal ----

std::function<void(TResumeHistoryDataForm&)>& TClearHistoryBrowseForm::ShowResume()
{
    static std::function<void(TResumeHistoryDataForm&)> show;
    return show;
}

TClearHistoryBrowseForm::TClearHistoryBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ClearHistoryBrowseForm"_s);
    setWindowTitle(u"数据清空记录查询"_s);
    grdLog = new TDataSetGrid(&cdsLog, this);
    grdLog->setObjectName(u"grdLog"_s);
    grdLog->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLog->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLog->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    btnRefresh = clearHistoryButton(this, u"btnRefresh"_s, u"刷新(&F)"_s);
    btnReturn = clearHistoryButton(this, u"btnReturn"_s, u"返回(&R)"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnRefresh);
    buttons->addWidget(btnReturn);
    auto* root = new QVBoxLayout(this);
    root->addWidget(grdLog, 1);
    root->addLayout(buttons);
    resize(1000, 600);

    connect(btnReturn, &QPushButton::clicked, this, &QWidget::close);
    guardedConnect(btnRefresh, &QPushButton::clicked, this, &TClearHistoryBrowseForm::LoadLog);
    // The restore is the window's own key, not one taken from the whole desktop.
    auto* resume = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12), this);
    resume->setContext(Qt::WindowShortcut);
    guardedConnect(resume, &QShortcut::activated, this, &TClearHistoryBrowseForm::OpenResume);
    runGuarded(u"TClearHistoryBrowseForm.FormCreate"_s, [this] { LoadLog(); });
    QTimer::singleShot(0, this, [this] { grdLog->view()->setFocus(); });
}

void TClearHistoryBrowseForm::LoadLog()
{
    cdsLog.Close();
    cdsLog.SetData(ClearHistory::LoadLog());
    grdLog->model()->setColumns({{u"F_AUTOID"_s, u"序号"_s},
                                 {u"F_DATETIME"_s, u"清空时间"_s},
                                 {u"F_STARTDATETIME"_s, u"开始时间"_s},
                                 {u"F_ENDDATETIME"_s, u"结束时间"_s},
                                 {u"F_NOTE"_s, u"内容"_s},
                                 {u"F_SHOPID"_s, u"分店"_s},
                                 {u"F_REMARK"_s, u"备注"_s},
                                 {u"F_USERNAME"_s, u"操作员"_s}});
    grdLog->view()->resizeColumnsToContents();
    grdLog->view()->setColumnWidth(4, 520);
}

void TClearHistoryBrowseForm::OpenResume()
{
    TResumeHistoryDataForm resume(this);
    if (ShowResume())
        ShowResume()(resume);
    else
        resume.exec();
    LoadLog();
}

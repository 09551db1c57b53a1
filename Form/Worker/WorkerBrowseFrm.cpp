#include "WorkerBrowseFrm.h"
#include "AddWorkerByReadxlsFrm.h"
#include "WorkerCommemorateFrm.h"
#include "WorkerDimissionFrm.h"
#include "WorkerEditFrm.h"
#include "WorkerFormParts.h"
#include "WorkerReports.h"
#include "WorkerSelectAllFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ColumnPanel.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "Kiv.Logger.h"
#include "KivDeskRoutines.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SearchFrm.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace worker_browse_form {

const QString kLayoutFile = u"GridIni/WorkerBrowseForm.ini"_s;
const QString kSettingsFile = u"GridIni/WorkerBrowse.ini"_s;

void wbfText(TClientDataSet& ds, const char16_t* aName,
             std::function<void(TField&, QString&, bool)> aText)
{
    if (TField* f = ds.FindField(aName))
        f->OnGetText = std::move(aText);
}

// The list's own display texts: marks, yes/no, one decimal, coefficients with their unit.
void wbfDisplayTexts(TClientDataSet& ds)
{
    for (const char16_t* f : {u"F_ISCONTRACT", u"F_ISARCHIVES", u"F_ISRECOMMEND"})
        wbfText(ds, f, [](TField& aField, QString& aText, bool) {
            aText = !aField.IsNull() && aField.AsInteger() == 1 ? u"√"_s : QString();
        });
    for (const char16_t* f : {u"F_ISDEDUCTENABLE", u"F_ISYEAR"})
        wbfText(ds, f, [](TField& aField, QString& aText, bool) {
            aText = !aField.IsNull() && aField.AsInteger() == 1 ? u"是"_s : u"否"_s;
        });
    for (const char16_t* f : {u"F_LEAVEDAYCOUNT", u"F_WORKERDAYSBYLEAVE"})
        wbfText(ds, f, [](TField& aField, QString& aText, bool) {
            aText = aField.IsNull() ? QString() : aField.AsCurrency().toString(1);
        });
    const auto withUnit = [&ds](const char16_t* aValue, const char16_t* aUnit) {
        const QString unit = QString::fromUtf16(aUnit);
        wbfText(ds, aValue, [&ds, unit](TField& aField, QString& aText, bool) {
            const TField* u = ds.FindField(unit);
            aText =
                aField.IsNull() ? QString() : aField.AsString() + (u ? u->AsString() : QString());
        });
    };
    withUnit(u"F_DEDUCTQUOTIETY", u"F_DEDUCTQUOTIETYTYPE");
    withUnit(u"F_NAMEDEDUCTQUOTIETY", u"F_NAMEDEDUCTQUOTIETYTYPE");
    // The queue headship by its name, as the headship beside it, not by its number.
    wbfText(ds, u"F_HEADSHIPFLAG", [](TField& aField, QString& aText, bool) {
        aText = aField.AsString();
        TClientDataSet* headships = BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr;
        if (aText.isEmpty() || !headships || !headships->Active())
            return;
        const OleVariant name = headships->Lookup(u"F_ID"_s, {OleVariant(aText)}, u"F_NAME"_s);
        if (!name.isNull() && !name.toString().isEmpty())
            aText = name.toString();
    });
}

bool wbfReadHideDeparted()
{
    TIniFile ini(WorkerQueueQueryWidgets::ProgramFile(kSettingsFile));
    return ini.ReadBool(u"WorkerBrowse"_s, u"NotShowDimission"_s, true);
}

void wbfWriteHideDeparted(bool aValue)
{
    try {
        TIniFile ini(WorkerQueueQueryWidgets::ProgramFile(kSettingsFile));
        ini.WriteBool(u"WorkerBrowse"_s, u"NotShowDimission"_s, aValue);
    } catch (const std::exception& e) {
        // A settings file that cannot be written must not keep the window.
        LogError(u"WorkerBrowse.ini: "_s + exceptionMessage(e));
    }
}

} // namespace worker_browse_form

namespace WBF = worker_browse_form;
namespace WQ = WorkerQueueQueryWidgets;

TWorkerBrowseForm::TWorkerBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"WorkerBrowseForm"_s);
    setWindowTitle(u"职员管理"_s);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(180);
    chkNotShowDimission = new QCheckBox(u"不显示离职人员"_s, this);
    chkNotShowDimission->setObjectName(u"chkNotShowDimission"_s);
    chkNotShowDimission->setChecked(WBF::wbfReadHideDeparted());
    cbOnlyBirthday = new QCheckBox(u"只显示生日在"_s, this);
    cbOnlyBirthday->setObjectName(u"cbOnlyBirthday"_s);
    dtpStartDate = WorkerFormParts::DateEdit(this);
    dtpStartDate->setObjectName(u"dtpStartDate"_s);
    dtpEndDate = WorkerFormParts::DateEdit(this);
    dtpEndDate->setObjectName(u"dtpEndDate"_s);
    chkWorkerYear = new QCheckBox(u"过滤工龄周年"_s, this);
    chkWorkerYear->setObjectName(u"chkWorkerYear"_s);
    SearchFrame1 = new TSearchFrame(this);
    SearchFrame1->setObjectName(u"SearchFrame1"_s);

    grid = new TDataSetGrid(&m_logic.cdsWorker, this);
    grid->setObjectName(u"grdWorker"_s);
    QList<TGridColumn> columns = {{u"F_ID"_s, u"工号"_s},
                                  {u"F_NAME"_s, u"姓名"_s},
                                  {u"F_TRUENAME"_s, u"真实姓名"_s},
                                  {u"F_SEX"_s, u"性别"_s},
                                  {u"F_HEADSHIPNAME"_s, u"职务"_s},
                                  {u"F_TEAMNAME"_s, u"队名"_s},
                                  {u"F_SHOPID"_s, u"店号"_s},
                                  {u"F_STATE"_s, u"状态"_s},
                                  {u"F_WORKSTATE"_s, u"工作状态"_s},
                                  {u"F_CARDID"_s, u"卡号"_s},
                                  {u"F_TELEPHONE"_s, u"联系电话"_s},
                                  {u"F_BORNDATE"_s, u"出生日期"_s},
                                  {u"F_LUNARYBORNDATE"_s, u"农历生日"_s},
                                  {u"F_JOINDATE"_s, u"加盟日期"_s},
                                  {u"F_STARTWORKINGDATE"_s, u"上岗日期"_s},
                                  {u"F_WORKINGYEAR"_s, u"工龄(年)"_s},
                                  {u"F_WORKERDAYS"_s, u"在职天数"_s},
                                  {u"F_LEAVEDAYCOUNT"_s, u"请假天数"_s},
                                  {u"F_WORKERDAYSBYLEAVE"_s, u"实际在职天数"_s},
                                  {u"F_ISYEAR"_s, u"是否周年"_s},
                                  {u"F_SALARY"_s, u"基本工资"_s},
                                  {u"F_DEDUCTQUOTIETY"_s, u"提成系数"_s},
                                  {u"F_NAMEDEDUCTQUOTIETY"_s, u"指定系数"_s},
                                  {u"F_ISDEDUCTENABLE"_s, u"固定提成有效"_s},
                                  {u"F_ISRECOMMEND"_s, u"是否推荐"_s},
                                  {u"F_ISCONTRACT"_s, u"已签合同"_s},
                                  {u"F_ISARCHIVES"_s, u"已有档案"_s},
                                  {u"F_DIMISSIONDATE"_s, u"离职日期"_s},
                                  {u"F_DISPOSEOPTIONNAME"_s, u"自动排班模板"_s},
                                  {u"F_WORKERROOMNAME"_s, u"技师房"_s},
                                  {u"F_ARCHIVESID"_s, u"档案号"_s},
                                  {u"F_DOCUMENT"_s, u"手工档案号"_s},
                                  {u"F_ISREGFINGER"_s, u"指纹"_s}};
    if (gShopWorkerQueueParameter.IsUseWorkerQueue)
        columns.insert(5, {u"F_HEADSHIPFLAG"_s, u"排钟职务"_s});
    if (gShopWorkerQueueParameter.IsUseATT)
        columns.insert(10, {u"F_ATTID"_s, u"考勤号"_s});
    grid->model()->setColumns(columns);
    grid->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});
    grid->updateStrips();
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);

    bbtnAdd = new QPushButton(u"新增(&A)"_s, this);
    bbtnEdit = new QPushButton(u"修改(&E)"_s, this);
    bbtnDelete = new QPushButton(u"删除(&D)"_s, this);
    bbtnSearch = new QPushButton(u"刷新(&F)"_s, this);
    bbtnPrint = new QPushButton(u"打印(&P)"_s, this);
    bbtnSMS = new QPushButton(u"短信(&S)"_s, this);
    bbtnRegFinger = new QPushButton(u"指纹录取"_s, this);
    // No fingerprint enrolment on this station's devices layer yet: the item stays off.
    bbtnRegFinger->setEnabled(false);
    btnExcel = new QPushButton(u"Excel导入职员"_s, this);
    btnWorekrAlert = new QPushButton(u"重要提醒"_s, this);
    auto* bbtnClose = new QPushButton(u"返回(&R)"_s, this);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(u"店号"_s, this));
    filters->addWidget(cxccbShop);
    filters->addWidget(chkNotShowDimission);
    filters->addWidget(cbOnlyBirthday);
    filters->addWidget(dtpStartDate);
    filters->addWidget(new QLabel(u"到"_s, this));
    filters->addWidget(dtpEndDate);
    filters->addWidget(new QLabel(u"之间"_s, this));
    filters->addWidget(chkWorkerYear);
    filters->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnEdit, bbtnDelete, bbtnSearch, bbtnPrint, bbtnSMS,
                           bbtnRegFinger, btnExcel, btnWorekrAlert})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(bbtnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(filters);
    root->addWidget(SearchFrame1);
    root->addWidget(grid, 1);
    root->addLayout(buttons);

    pmWorker = new QMenu(this);
    actDimission = pmWorker->addAction(u"离职"_s);
    actRecommend = pmWorker->addAction(u"推荐"_s);
    actCancelRecommend = pmWorker->addAction(u"取消推荐"_s);
    pmWorker->addSeparator();
    QAction* actExport = pmWorker->addAction(u"导出Excel"_s);
    QAction* actPrintGrid = pmWorker->addAction(u"打印表格"_s);
    QAction* actSelectAll = pmWorker->addAction(u"全选"_s);
    QAction* actCopy = pmWorker->addAction(u"复制"_s);
    QAction* actCopyPhones = pmWorker->addAction(u"复制手机"_s);
    QAction* actSetup = pmWorker->addAction(u"设置"_s);
    QAction* actRestore = pmWorker->addAction(u"还原表格"_s);
    QAction* actRegFinger = pmWorker->addAction(u"指纹录取"_s);
    actRegFinger->setEnabled(false);
    QAction* actHistory = pmWorker->addAction(u"综合历程"_s);
    grid->setPopupMenu(pmWorker);
    // The column panel floats over the list, so that opening it moves nothing.
    pnlSetup = new TColumnPanel(*grid, 3, this);
    pnlSetup->setAutoFillBackground(true);
    guardedConnect(actSetup, &QAction::triggered, this, [this] { SetupClick(); });
    connect(pmWorker, &QMenu::aboutToShow, this, [this] { updateRecommendEntries(); });

    // Created: the layout, the birthday range of the shop's reminder, the shops, the lists.
    WQ::RestoreGridLayout(*grid, WBF::kLayoutFile);
    const QDate today = Clock::currentDate();
    dtpStartDate->setDate(today);
    dtpEndDate->setDate(today.addDays(gShopWorkerQueueParameter.RizivWorkerBirthdayDay - 1));
    FillShopCheckCombo(cxccbShop);
    cxccbShop->setEnabled(HasRight(23));
    QString refused;
    if (!CheckRightWithMessage(gPopedomValue, 254, refused)) {
        const int salary = grid->model()->columnOf(u"F_SALARY"_s);
        if (salary >= 0)
            grid->view()->setColumnHidden(salary, true);
    }

    OpenHistory = [](QWidget* aOwner, const QString& aArchivesID) {
        TWorkerSelectAllForm form(aOwner);
        if (!aArchivesID.isEmpty())
            form.PresetArchive(aArchivesID);
        form.exec();
    };

    guardedConnect(bbtnAdd, &QPushButton::clicked, this, [this] { AddClick(); });
    guardedConnect(bbtnEdit, &QPushButton::clicked, this, [this] { EditClick(); });
    guardedConnect(grid->view(), &QTableView::doubleClicked, this, [this] {
        if (bbtnEdit->isEnabled())
            EditClick();
    });
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    guardedConnect(bbtnSearch, &QPushButton::clicked, this, [this] { LoadData(); });
    // "Report/Worker.frf" over the rows shown; the grid while the template is missing.
    guardedConnect(bbtnPrint, &QPushButton::clicked, this, [this] {
        TWorkerReports::Print(this, u"Report/Worker.frf"_s, u"cdsWorker"_s, m_logic.cdsWorker,
                              grid);
    });
    guardedConnect(actPrintGrid, &QAction::triggered, this, [this] {
        if (const auto& preview = windowServices().printPreview)
            preview(*grid);
    });
    guardedConnect(bbtnSMS, &QPushButton::clicked, this, [this] { SmsClick(); });
    guardedConnect(btnExcel, &QPushButton::clicked, this, [this] {
        {
            TAddWorkerByReadxlsForm form(this);
            form.exec();
        }
        LoadData();
    });
    guardedConnect(btnWorekrAlert, &QPushButton::clicked, this, [this] {
        TWorkerCommemorateAlerTForm form(this);
        form.exec();
    });
    connect(bbtnClose, &QPushButton::clicked, this, [this] { close(); });
    guardedConnect(actDimission, &QAction::triggered, this, [this] { DimissionClick(); });
    guardedConnect(actRecommend, &QAction::triggered, this, [this] { RecommendClick(true); });
    guardedConnect(actCancelRecommend, &QAction::triggered, this,
                   [this] { RecommendClick(false); });
    guardedConnect(actExport, &QAction::triggered, this,
                   [this] { WQ::ExportGridToExcel(*grid, u"职员.xlsx"_s, {}, this); });
    guardedConnect(actSelectAll, &QAction::triggered, this, [this] { SelectAllClick(); });
    guardedConnect(actCopy, &QAction::triggered, this, [this] {
        QApplication::clipboard()->setText(
            grid->model()->rowsText(grid->selectedRows(), grid->visibleColumns()));
        MsgBox(u"复制数据成功,请打开 Excel 或 记事本 进行[粘贴]"_s, MB::ICONINFORMATION);
    });
    guardedConnect(actCopyPhones, &QAction::triggered, this, [this] { CopyPhonesClick(); });
    guardedConnect(actRestore, &QAction::triggered, this, [this] { RestoreGridClick(); });
    guardedConnect(actHistory, &QAction::triggered, this, [this] {
        const QString archive =
            currentRow() ? m_logic.cdsWorker.FieldByName(u"F_ARCHIVESID")->AsString() : QString();
        if (OpenHistory)
            OpenHistory(this, archive);
    });
    guardedConnect(chkNotShowDimission, &QCheckBox::toggled, this, [this](bool aOn) {
        WBF::wbfWriteHideDeparted(aOn);
        takeFilterBoxes();
        m_logic.ApplyFilter();
        refreshGrid();
    });
    guardedConnect(cbOnlyBirthday, &QCheckBox::toggled, this, [this] {
        // The birthday range may have changed: the list is read again.
        if (m_shown)
            LoadData();
        else
            takeFilterBoxes();
    });
    guardedConnect(chkWorkerYear, &QCheckBox::toggled, this, [this] {
        takeFilterBoxes();
        m_logic.ApplyFilter();
        refreshGrid();
    });
    for (QDateEdit* d : {dtpStartDate, dtpEndDate})
        guardedConnect(d, &QDateEdit::dateChanged, this, [this] {
            if (!cbOnlyBirthday->isChecked())
                return;
            takeFilterBoxes();
            m_logic.ApplyFilter();
            refreshGrid();
        });
    // A worker's card that a hand tag carries too is marked: one of the two must go.
    grid->model()->setCellColor(
        [this](TClientDataSet& aRow, int aColumn, int aRole) -> std::optional<QColor> {
            if (aRole != Qt::BackgroundRole || m_tagCards.isEmpty() ||
                aColumn != grid->model()->columnOf(u"F_CARDID"_s))
                return std::nullopt;
            const TField* card = aRow.FindField(u"F_CARDID");
            if (card && !card->IsNull() && m_tagCards.contains(card->AsString()))
                return QColor(232, 171, 203);
            return std::nullopt;
        });
    SetEnterMovesFocus(true);
    resize(1366, 768);
}

void TWorkerBrowseForm::takeTagCards()
{
    m_tagCards.clear();
    TClientDataSet* tags = CdsDataSet(&TCdsDSSM::cdsHandBrand);
    if (!tags || !tags->Active())
        return;
    TClientDataSet copy;
    copy.CloneCursor(tags, false);
    const TField* card = copy.FindField(u"F_CARDID");
    for (copy.First(); card && !copy.Eof(); copy.Next())
        if (!card->AsString().isEmpty())
            m_tagCards.insert(card->AsString());
}

TWorkerBrowseForm::~TWorkerBrowseForm()
{
    m_load.cancel();
    try {
        // The shared worker lists follow what was changed here.
        TSharedMemoryDataRule::PushWorkerToMemoryData();
    } catch (const std::exception& e) {
        LogError(u"TWorkerBrowseForm.PushWorkerToMemoryData: "_s + exceptionMessage(e));
    }
    if (IsSaveGridIni)
        WQ::SaveGridLayout(*grid, WBF::kLayoutFile);
}

void TWorkerBrowseForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    if (m_shown)
        return;
    m_shown = true;
    if (const TClientDataSet* conditions = CdsDataSet(&TCdsDSSM::cdsSearchCondition);
        conditions && conditions->Active())
        SearchFrame1->SetTable(u"T_WORKER"_s, &m_logic.cdsWorker, *conditions);
    IsSaveGridIni = true;
    LoadData();
    grid->setFocus();
}

void TWorkerBrowseForm::takeFilterBoxes()
{
    m_logic.HideDeparted = chkNotShowDimission->isChecked();
    m_logic.OnlyBirthday = cbOnlyBirthday->isChecked();
    m_logic.OnlyAnniversary = chkWorkerYear->isChecked();
    m_logic.Birthdays = TWorkerBirthdayRange::Of(dtpStartDate->date(), dtpEndDate->date());
}

void TWorkerBrowseForm::refreshGrid()
{
    grid->model()->refresh();
    if (grid->model()->rowCount() > 0 && !grid->view()->currentIndex().isValid())
        grid->view()->setCurrentIndex(grid->model()->index(0, 0));
}

bool TWorkerBrowseForm::IsLoading() const
{
    return !bbtnSearch->isEnabled();
}

void TWorkerBrowseForm::LoadData()
{
    takeFilterBoxes();
    if (IsLoading())
        return;
    bbtnSearch->setEnabled(false);
    m_load = RunBaseTask(u"LoadDataSource"_s,
                         TWorkerBrowseLogic::LoadParams(WQ::CheckedShops(cxccbShop)),
                         &TWorkerBrowseLogic::LoadDataSource);
}

void TWorkerBrowseForm::InitBirthdayDate()
{
    takeFilterBoxes();
    m_logic.LoadNow(WQ::CheckedShops(cxccbShop), Clock::currentDate());
    refreshGrid();
}

void TWorkerBrowseForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                                    const QVariant& aValue)
{
    TBaseForm::OmniEventMonitorTaskMessage(aTask, aId, aValue);
    if (aTask != m_load)
        return;
    switch (aId) {
    case WorkerBrowseMsg::Data: {
        const QString keep = currentRow() ? currentNumber() : QString();
        takeFilterBoxes();
        // The names of the rostering templates of the shops shown, and of the worker rooms.
        try {
            m_options.SetData(TWorkerBrowseLogic::DisposeOptionsOf(WQ::CheckedShops(cxccbShop)));
            m_logic.DisposeOptions = &m_options;
        } catch (const std::exception& e) {
            // Only the template column stays empty.
            TKivLogger::LogException(e, u"TWorkerBrowseForm.DisposeOptions"_s);
            m_logic.DisposeOptions = nullptr;
        }
        m_logic.WorkerRooms = CdsDataSet(&TCdsDSSM::cdsWorkerRoom);
        m_logic.TakeWorkers(
            aValue.value<OleVariant>(), Clock::currentDate(), CdsDataSet(&TCdsDSSM::cdsVLeave),
            BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr, BaseDSSM ? BaseDSSM->cdsT_TEAM : nullptr);
        WBF::wbfDisplayTexts(m_logic.cdsWorker);
        takeTagCards();
        refreshGrid();
        WQ::WidenColumnsToContents(*grid, 200);
        selectNumber(keep);
        break;
    }
    case WorkerBrowseMsg::Failure:
        LogError(u"异步线程:LoadDataSource 异常:"_s + aValue.toString());
        break;
    case WorkerBrowseMsg::Finish:
        bbtnSearch->setEnabled(true);
        DataLoadHide();
        takeFilterBoxes();
        m_logic.ApplyFilter();
        refreshGrid();
        break;
    default:
        break;
    }
}

bool TWorkerBrowseForm::currentRow()
{
    return m_logic.cdsWorker.Active() && grid->gotoCurrentRow() && !m_logic.cdsWorker.IsEmpty();
}

QString TWorkerBrowseForm::currentNumber()
{
    return m_logic.cdsWorker.FieldByName(u"F_ID")->AsString();
}

void TWorkerBrowseForm::updateRecommendEntries()
{
    const bool row = currentRow();
    const TField* f = row ? m_logic.cdsWorker.FindField(u"F_ISRECOMMEND") : nullptr;
    const bool on = f && !f->IsNull() && f->AsInteger() == 1;
    actRecommend->setEnabled(row && !on);
    actCancelRecommend->setEnabled(row && on);
    actDimission->setEnabled(row);
}

void TWorkerBrowseForm::AddClick()
{
    if (!CheckRightShowMessage(297))
        return;
    {
        TWorkerEdiTForm form(this);
        form.SetID(QString());
        form.exec();
    }
    LoadData();
}

void TWorkerBrowseForm::EditClick()
{
    if (CheckConnection(true, u"编辑员工"_s))
        return;
    if (!HasRight(298) && !HasRight(299)) {
        MsgBox(u"对不起，您没有[职员编辑]和[修改职员卡号]任意一项权限!"_s, MB::ICONINFORMATION);
        return;
    }
    if (!currentRow())
        return;
    const QString archive = m_logic.cdsWorker.FieldByName(u"F_ARCHIVESID")->AsString();
    {
        TWorkerEdiTForm form(this);
        form.FCanChangeID = true;
        form.SetID(archive);
        form.exec();
    }
    LoadData();
}

void TWorkerBrowseForm::DeleteClick()
{
    if (!currentRow())
        return;
    if (MsgBox(u"您真的要删除该记录吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    QString message;
    switch (m_logic.DeleteCurrent(gSystemParameter.IsDataUpLoad, message)) {
    case TWorkerBrowseLogic::DeleteOutcome::HasQueueItems:
        MsgBox(message, MB::ICONINFORMATION);
        break;
    case TWorkerBrowseLogic::DeleteOutcome::Failed:
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        break;
    case TWorkerBrowseLogic::DeleteOutcome::Deleted:
    case TWorkerBrowseLogic::DeleteOutcome::Journalled:
        break;
    }
    const QString keep = m_logic.cdsWorker.IsEmpty() ? QString() : currentNumber();
    refreshGrid();
    selectNumber(keep);
}

void TWorkerBrowseForm::DimissionClick()
{
    if (!currentRow())
        return;
    const QString shop = m_logic.cdsWorker.FieldByName(u"F_SHOPID")->AsString();
    if (shop != gShopID && !HasRight(290)) {
        MsgBox(u"您没有对其他店员工进行离职操作的权限"_s, MB::ICONINFORMATION);
        return;
    }
    {
        TWorkerDimissionEdiTForm form(this);
        form.SetAutoID(-1);
        form.SetWorkerID(m_logic.cdsWorker.FieldByName(u"F_ARCHIVESID")->AsString());
        form.exec();
    }
    LoadData();
}

void TWorkerBrowseForm::RecommendClick(bool aRecommended)
{
    if (!currentRow())
        return;
    const QString number = currentNumber();
    if (!m_logic.SetRecommended(aRecommended))
        MsgBox(aRecommended ? u"推荐技师【"_s + number + u"】失败, 请您重新推荐"_s
                            : u"取消推荐技师【"_s + number + u"】失败, 请您重新取消推荐"_s,
               MB::ICONERROR);
    grid->model()->refresh();
    selectNumber(number);
}

void TWorkerBrowseForm::selectNumber(const QString& aNumber)
{
    if (aNumber.isEmpty())
        return;
    const int column = grid->model()->columnOf(u"F_ID"_s);
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->cellText(r, column) == aNumber) {
            grid->view()->setCurrentIndex(grid->model()->index(r, 0));
            return;
        }
}

void TWorkerBrowseForm::SelectAllClick()
{
    grid->view()->selectAll();
}

void TWorkerBrowseForm::SmsClick()
{
    const int column = grid->model()->columnOf(u"F_TELEPHONE"_s);
    QStringList numbers;
    for (int r = 0; column >= 0 && r < grid->model()->rowCount(); ++r)
        numbers << grid->model()->cellText(r, column);
    SendSmsByHelper(numbers.join(u';'), QString(), 2);
}

void TWorkerBrowseForm::CopyPhonesClick()
{
    const int column = grid->model()->columnOf(u"F_TELEPHONE"_s);
    if (grid->model()->rowCount() == 0 || column < 0)
        return;
    QStringList lines;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        const QString number = grid->model()->cellText(r, column).trimmed();
        if (!number.isEmpty())
            lines << number;
    }
    QApplication::clipboard()->setText(lines.join(u'\n'));
    MsgBox(u"复制成功,请打开 Excel 或 记事本 进行[粘贴]"_s, MB::ICONINFORMATION);
}

void TWorkerBrowseForm::RestoreGridClick()
{
    if (MsgBox(u"你真的要还原表格吗？\r还原后窗体会自动关闭!"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    QFile::remove(WQ::ProgramFile(WBF::kLayoutFile));
    IsSaveGridIni = false;
    close();
}

void TWorkerBrowseForm::SetupClick()
{
    pnlSetup->OpenOverGrid();
}

/*
 * Shows one worker's record with seven panels of history for a date range. A typed worker number
 * or a preset archive number goes to m_logic, which finds the worker; showWorker then fills the
 * edits, and loadPanels fetches the panels, reapplies the leave filter and attaches the texts
 * shown for coded values. The grids are bound to the datasets of m_logic, so a reload is followed
 * by a model refresh. Seniority is recomputed after each load and on refresh. The leave check box
 * and grid layouts are read in the constructor and written in the destructor.
 */
#include "WorkerSelectAllFrm.h"
#include "HortativeFrm.h"
#include "WorkerFormParts.h"
#include "WorkerLeaveFrm.h"
#include "WorkerRedeployFrm.h"
#include "WorkerStudyFrm.h"

#include "DateTime.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace worker_select_all_form {

const QString kSettingsFile = u"GridIni/WorkerSelectAllForm.Ini"_s;

struct WsaPanel
{
    const char16_t* file; // "GridIni\WorkerSelectAllForm<grid>.ini"
    QList<TGridColumn> columns;
};

// Sets how a field is turned into text; the stored value stays as it is. A dataset without the
// field is passed over, so callers need not check.
void wsaText(TClientDataSet& ds, const char16_t* aName,
             std::function<void(TField&, QString&, bool)> aText)
{
    if (TField* f = ds.FindField(aName))
        f->OnGetText = std::move(aText);
}

// A worker's name by archive number in the shared worker list.
QString wsaWorkerName(const QString& aArchivesID)
{
    TClientDataSet* workers = CdsDataSet(&TCdsDSSM::cdsWorker);
    // Falls back to the archive number itself whenever no name can be found, so the cell still
    // tells which worker is meant.
    if (!workers || !workers->Active() || aArchivesID.isEmpty())
        return aArchivesID;
    TClientDataSet copy;
    // Locating in a clone leaves the row position of the shared list alone for its other users.
    copy.CloneCursor(workers, false);
    return copy.Locate(u"F_ARCHIVESID"_s, OleVariant(aArchivesID))
               ? copy.FieldByName(u"F_NAME")->AsString()
               : aArchivesID;
}

// Null and 0 give aNo, any other number aYes: F_ISINCOME 1 shows 收入, 0 or null shows 支出.
void wsaYesNo(TClientDataSet& ds, const char16_t* aName, const QString& aYes, const QString& aNo)
{
    wsaText(ds, aName, [aYes, aNo](TField& f, QString& aText, bool) {
        aText = !f.IsNull() && f.AsInteger() != 0 ? aYes : aNo;
    });
}

void wsaNames(TClientDataSet& ds, const char16_t* aName)
{
    wsaText(ds, aName,
            [](TField& f, QString& aText, bool) { aText = wsaWorkerName(f.AsString()); });
}

// The object name is more than a label: wsaLayoutFile builds the layout file's name from it, so it
// must differ between the grids and stay the same from run to run.
TDataSetGrid* wsaGrid(TClientDataSet* aRows, const QString& aName, const QList<TGridColumn>& aCols,
                      QWidget* aParent)
{
    auto* g = new TDataSetGrid(aRows, aParent);
    g->setObjectName(aName);
    g->model()->setColumns(aCols);
    g->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

// The grid GrdWorkerLeave, for one, maps to GridIni/WorkerSelectAllFormGrdWorkerLeave.ini.
QString wsaLayoutFile(const TDataSetGrid* aGrid)
{
    return u"GridIni/WorkerSelectAllForm"_s + aGrid->objectName() + u".ini"_s;
}

} // namespace worker_select_all_form

namespace WSA = worker_select_all_form;
namespace WQ = WorkerQueueQueryWidgets;

TWorkerSelectAllForm::TWorkerSelectAllForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"WorkerSelectAllForm"_s);
    setWindowTitle(u"职员综合信息查询"_s);

    // The worker's record, read only but for the number.
    auto* record = new QGridLayout;
    const QList<std::pair<QString, QString>> fields = {
        {u"F_ARCHIVESID"_s, u"档 案 号"_s},
        {u"F_TRUENAME"_s, u"真实姓名"_s},
        {u"F_ID"_s, u"工    号"_s},
        {u"F_BORNDATE"_s, u"出生日期"_s},
        {u"F_NAME"_s, u"姓   名"_s},
        {u"F_LUNARYBORNDATE"_s, u"农历生日"_s},
        {u"F_IDCARD"_s, u"身份证号"_s},
        {u"F_DIPLOMA"_s, u"文化程度"_s},
        {u"F_STRONGSUIT"_s, u"个人特长"_s},
        {u"F_HEALTH"_s, u"健康状况"_s},
        {u"F_STATURE"_s, u"身    高"_s},
        {u"F_NATION"_s, u"民    族"_s},
        {u"F_SEX"_s, u"性    别"_s},
        {u"F_HEADSHIPNAME"_s, u"职    务"_s},
        {u"F_SHOPID"_s, u"店    号"_s},
        {u"F_JOINDATE"_s, u"加盟日期"_s},
        {u"F_STARTWORKINGDATE"_s, u"上岗日期"_s},
        {u"F_SALARY"_s, u"基本工资"_s},
        {u"F_TELEPHONE"_s, u"联系电话"_s},
        {u"F_DEDUCTQUOTIETY"_s, u"提成系数"_s},
        {u"F_NAMEDEDUCTQUOTIETY"_s, u"指定系数"_s},
        {u"F_ISDEDUCTENABLE"_s, u"固定提成使用系数"_s},
        {u"F_ADDRESS"_s, u"家庭地址"_s},
        {u"F_REMARK"_s, u"备    注"_s},
        {u"F_FAMILY"_s, u"家庭关系"_s},
        {u"F_EXPERIENCE"_s, u"工作履历"_s},
        {u"F_ISARCHIVES"_s, u"已有档案"_s},
        {u"F_ISCONTRACT"_s, u"已签合同"_s},
        {u"F_WORKERDAY"_s, u"工作天数"_s},
        {u"F_WORKSTATE"_s, u"工作状态"_s}};
    int at = 0;
    constexpr int kPerLine = 5;
    for (const auto& [field, caption] : fields) {
        auto* edit = new QLineEdit(this);
        edit->setReadOnly(true);
        // Drops the "F_" and puts "edt" in front, so F_SEX becomes edtSEX.
        edit->setObjectName(u"edt"_s + field.mid(2));
        record->addWidget(new QLabel(caption, this), at / kPerLine, (at % kPerLine) * 2);
        if (field == u"F_STATURE"_s) {
            // The height is in centimetres.
            auto* withUnit = new QHBoxLayout;
            withUnit->addWidget(edit, 1);
            withUnit->addWidget(new QLabel(u"厘米"_s, this));
            record->addLayout(withUnit, at / kPerLine, (at % kPerLine) * 2 + 1);
        } else {
            record->addWidget(edit, at / kPerLine, (at % kPerLine) * 2 + 1);
        }
        // showWorker walks this map and uses the key as the dataset field to show, so a new plain
        // field needs only an entry in the list above.
        m_fields.insert(field, edit);
        ++at;
    }
    // These are handles to edits made by the loop, hence after it. The archive number is disabled,
    // so it is filled from code only.
    edtArchivesID = m_fields.value(u"F_ARCHIVESID"_s);
    edtArchivesID->setEnabled(false);
    edtWorkerID = m_fields.value(u"F_ID"_s);
    edtWorkerID->setReadOnly(false);
    // Replaces the name edtID that the loop gave it.
    edtWorkerID->setObjectName(u"edtWorkerID"_s);
    m_headship = m_fields.value(u"F_HEADSHIPNAME"_s);
    m_workerDays = m_fields.value(u"F_WORKERDAY"_s);
    lblSeniority = new QLabel(u"0"_s, this);
    lblSeniority->setObjectName(u"lblSeniority"_s);
    record->addWidget(new QLabel(u"工龄(月)"_s, this), at / kPerLine, (at % kPerLine) * 2);
    record->addWidget(lblSeniority, at / kPerLine, (at % kPerLine) * 2 + 1);

    dtpStart = WorkerFormParts::DateEdit(this);
    dtpStart->setObjectName(u"dtpStart"_s);
    dtpEnd = WorkerFormParts::DateEdit(this);
    dtpEnd->setObjectName(u"dtpEnd"_s);
    const QDate today = Clock::currentDate();
    // The default range runs from twelve months ago to tomorrow. computeSeniority takes the end at
    // midnight, so tomorrow counts today in full.
    dtpStart->setDate(today.addMonths(-12));
    dtpEnd->setDate(today.addDays(1));
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbtnClose = new QPushButton(u"返回(&R)"_s, this);
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(u"日期从"_s, this));
    range->addWidget(dtpStart);
    range->addWidget(new QLabel(u"到"_s, this));
    range->addWidget(dtpEnd);
    range->addWidget(bbtnRefresh);
    range->addStretch(1);
    range->addWidget(bbtnClose);

    TWorkerSelectAllLogic& l = m_logic;
    // Each grid is bound once, here, to a dataset held by m_logic; later loads replace the rows
    // and keep the binding.
    grdWorkerLeave = WSA::wsaGrid(&l.cdsLeave, u"GrdWorkerLeave"_s,
                                  {{u"F_AUTOID"_s, u"序号"_s},
                                   {u"F_BEGINTIME"_s, u"请假开始时间"_s},
                                   {u"F_ENDTIME"_s, u"请假结束时间"_s},
                                   {u"F_ENDLEAVETIME"_s, u"销假时间"_s},
                                   {u"F_REASON"_s, u"原因"_s},
                                   {u"F_DAYCOUNT"_s, u"请假天数"_s},
                                   {u"F_ISLEAVE"_s, u"算入请假"_s},
                                   {u"F_REMARK"_s, u"备注"_s}},
                                  this);
    grdWorkerRedeploy = WSA::wsaGrid(&l.cdsRedeploy, u"grdWorkerRedeploy"_s,
                                     {{u"F_AUTOID"_s, u"序号"_s},
                                      {u"F_DATE"_s, u"日期"_s},
                                      {u"F_WORKERID"_s, u"原工号"_s},
                                      {u"F_SHOPID"_s, u"原店号"_s},
                                      {u"F_DEPT"_s, u"原部门"_s},
                                      {u"F_NEWSHOPID"_s, u"新店号"_s},
                                      {u"F_NEWDEPT"_s, u"新部门"_s},
                                      {u"F_NEWWORKERID"_s, u"新工号"_s},
                                      {u"F_DUTY"_s, u"职务"_s},
                                      {u"F_REMARK"_s, u"备注"_s}},
                                     this);
    grdWorkerStudy = WSA::wsaGrid(&l.cdsStudy, u"grdWorkerStudy"_s,
                                  {{u"F_AUTOID"_s, u"序号"_s},
                                   {u"F_DATE"_s, u"日期"_s},
                                   {u"F_CONTENT"_s, u"内容"_s},
                                   {u"F_REMARK"_s, u"备注"_s},
                                   {u"F_NAME"_s, u"姓名"_s},
                                   {u"F_TELEPHONE"_s, u"电话"_s},
                                   {u"F_HEADSHIPNAME"_s, u"职务"_s},
                                   {u"F_JOINDATE"_s, u"加盟日期"_s},
                                   {u"F_STATE"_s, u"状态"_s}},
                                  this);
    grdHortative = WSA::wsaGrid(&l.cdsHortative, u"grdHortative"_s,
                                {{u"F_AUTOID"_s, u"序号"_s},
                                 {u"F_DATETIME"_s, u"日期"_s},
                                 {u"F_REASON"_s, u"原因"_s},
                                 {u"F_MONEY"_s, u"金额"_s},
                                 {u"F_REMARK"_s, u"备注"_s},
                                 {u"F_USERID"_s, u"操作员"_s}},
                                this);
    grdConsume =
        WSA::wsaGrid(&l.cdsConsume, u"grdConsume"_s,
                     {{u"F_GOODSNAME"_s, u"消费项目"_s},  {u"F_PRICE"_s, u"单价"_s},
                      {u"F_GATHERINGSUM"_s, u"金额"_s},   {u"f_headshipName"_s, u"工作职务"_s},
                      {u"f_deduct"_s, u"提成"_s},         {u"f_money"_s, u"业绩"_s},
                      {u"F_USERID"_s, u"操作员"_s},       {u"F_HANDBRANDID"_s, u"手牌"_s},
                      {u"F_ROOMID"_s, u"房间"_s},         {u"F_DATETIME"_s, u"日期"_s},
                      {u"F_RECEIVEID"_s, u"接待单号"_s},  {u"F_OLDPRICE"_s, u"原价"_s},
                      {u"F_AMOUNT"_s, u"数量"_s},         {u"F_ISPRESENT"_s, u"赠送"_s},
                      {u"F_CLIENTID"_s, u"卡号"_s},       {u"F_ISTIME"_s, u"按次"_s},
                      {u"F_CHECKOUTID"_s, u"结帐单号"_s}, {u"F_SHOPID"_s, u"店号"_s},
                      {u"F_COST"_s, u"成本"_s},           {u"F_WORKERID"_s, u"职员编号"_s}},
                     this);
    grdExpenses = WSA::wsaGrid(&l.cdsExpenses, u"grdExpenses"_s,
                               {{u"F_AUTOID"_s, u"编号"_s},
                                {u"F_SHOPID"_s, u"店号"_s},
                                {u"F_WORKERID"_s, u"职员"_s},
                                {u"F_EXPENSESTYPEID"_s, u"费用类型"_s},
                                {u"F_DATE"_s, u"录入日期"_s},
                                {u"F_TRANSACTDATE"_s, u"处理日期"_s},
                                {u"F_ISINCOME"_s, u"收入或支出"_s},
                                {u"F_MONEY"_s, u"金额"_s},
                                {u"F_ISCOMPLETE"_s, u"是否完成"_s},
                                {u"F_REMARK"_s, u"原因"_s}},
                               this);
    grdTalk = WSA::wsaGrid(&l.cdsTalk, u"grdTalk"_s,
                           {{u"F_AUTOID"_s, u"编号"_s},
                            {u"F_SHOPID"_s, u"店号"_s},
                            {u"F_DATE"_s, u"日期"_s},
                            {u"F_INTERVIEWEE"_s, u"发起谈话"_s},
                            {u"F_WORKERID"_s, u"职员"_s},
                            {u"F_TALKDATE"_s, u"执行日期"_s},
                            {u"F_TALKTYPEID"_s, u"谈话类型"_s},
                            {u"F_ISCOMMIT"_s, u"是否完成"_s},
                            {u"F_REMARK"_s, u"谈话内容"_s},
                            {u"F_USERNAME"_s, u"操作人"_s}},
                           this);

    chkFilterLeave = new QCheckBox(u"过滤不计算请假的记录"_s, this);
    chkFilterLeave->setObjectName(u"chkFilterLeave"_s);
    {
        TIniFile ini(WQ::ProgramFile(WSA::kSettingsFile));
        // Set before the toggled signal is connected further down, so restoring the choice starts
        // no filtering; loadPanels applies it once there are rows.
        chkFilterLeave->setChecked(ini.ReadBool(u"WorkerSelectAll"_s, u"FilterLeave"_s, false));
    }
    btnMoreLeave = new QPushButton(u"更多"_s, this);
    auto* leavePage = new QWidget(this);
    auto* leaveLayout = new QVBoxLayout(leavePage);
    auto* leaveTop = new QHBoxLayout;
    leaveTop->addWidget(chkFilterLeave);
    leaveTop->addStretch(1);
    leaveTop->addWidget(btnMoreLeave);
    leaveLayout->addLayout(leaveTop);
    leaveLayout->addWidget(grdWorkerLeave, 1);
    // A panel with its "更多" above the grid, at the right.
    const auto morePage = [this](TDataSetGrid* aGrid, QPushButton*& oMore) {
        oMore = new QPushButton(u"更多"_s, this);
        auto* page = new QWidget(this);
        auto* layout = new QVBoxLayout(page);
        auto* top = new QHBoxLayout;
        top->addStretch(1);
        top->addWidget(oMore);
        layout->addLayout(top);
        layout->addWidget(aGrid, 1);
        return page;
    };

    pcHistory = new QTabWidget(this);
    pcHistory->addTab(leavePage, u"请假记录"_s);
    pcHistory->addTab(morePage(grdWorkerRedeploy, btnMoreRedeploy), u"工作调动情况"_s);
    pcHistory->addTab(morePage(grdWorkerStudy, btnMoreStudy), u"学习记录"_s);
    pcHistory->addTab(morePage(grdHortative, btnMoreHortative), u"奖惩记录"_s);
    pcHistory->addTab(grdConsume, u"业绩明细"_s);
    pcHistory->addTab(grdExpenses, u"费用明细"_s);
    pcHistory->addTab(grdTalk, u"谈话明细"_s);
    // Runs after wsaGrid has set columns and object names, as the stored layout is found by name.
    // The destructor saves the same six grids.
    for (TDataSetGrid* g :
         {grdWorkerLeave, grdHortative, grdConsume, grdWorkerStudy, grdExpenses, grdWorkerRedeploy})
        WQ::RestoreGridLayout(*g, WSA::wsaLayoutFile(g));

    auto* root = new QVBoxLayout(this);
    root->addLayout(record);
    root->addLayout(range);
    root->addWidget(pcHistory, 1);

    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, [this] { RefreshClick(); });
    connect(bbtnClose, &QPushButton::clicked, this, [this] { close(); });
    // editingFinished comes on Enter and on loss of focus. A blank number is no request, and a
    // move to 返回 must not start a look-up or raise its message just before closing.
    guardedConnect(edtWorkerID, &QLineEdit::editingFinished, this, [this] {
        if (!edtWorkerID->text().trimmed().isEmpty() && !leavingTowardsClose())
            WorkerNumberExit();
    });
    // Enter in the number goes on to the name, the look-up running as the focus leaves.
    connect(edtWorkerID, &QLineEdit::returnPressed, this,
            [this] { m_fields.value(u"F_TRUENAME"_s)->setFocus(); });
    guardedConnect(chkFilterLeave, &QCheckBox::toggled, this, [this](bool aOn) {
        // The filter acts on the rows already loaded, with no new query; the model is refreshed so
        // that the grid follows.
        m_logic.FilterLeave(aOn);
        grdWorkerLeave->model()->refresh();
    });
    // Opens the leave list without a worker chosen, owned by this window.
    guardedConnect(btnMoreLeave, &QPushButton::clicked, this,
                   [this] { openMore<TWorkerLeaveForm>(); });
    guardedConnect(btnMoreRedeploy, &QPushButton::clicked, this,
                   [this] { openMore<TWorkerRedeployForm>(); });
    guardedConnect(btnMoreStudy, &QPushButton::clicked, this,
                   [this] { openMore<TWorkerStudyBrowseForm>(); });
    guardedConnect(btnMoreHortative, &QPushButton::clicked, this,
                   [this] { openMore<THortativeBrowseForm>(); });
    resize(1366, 768);
    // The number is the record's one edit open to typing, so the cursor starts there.
    edtWorkerID->setFocus();
}

template <class TList> void TWorkerSelectAllForm::openMore()
{
    // The list lives on the stack and is gone when the modal run returns, so RunMore must not keep
    // a reference to it.
    TList list(this);
    if (RunMore)
        RunMore(list);
    else
        list.exec();
}

TWorkerSelectAllForm::~TWorkerSelectAllForm()
{
    // The focus leaves the number edit while the window goes: no look-up then.
    edtWorkerID->blockSignals(true);
    // A destructor that lets an exception out ends the program, so a failed write is swallowed
    // here.
    try {
        TIniFile ini(WQ::ProgramFile(WSA::kSettingsFile));
        ini.WriteBool(u"WorkerSelectAll"_s, u"FilterLeave"_s, chkFilterLeave->isChecked());
    } catch (...) {
        // A settings file that cannot be written must not keep the window.
    }
    // The grids still exist here: Qt deletes child widgets in the base class destructor, which
    // runs after this body.
    for (TDataSetGrid* g :
         {grdWorkerLeave, grdHortative, grdConsume, grdWorkerStudy, grdExpenses, grdWorkerRedeploy})
        WQ::SaveGridLayout(*g, WSA::wsaLayoutFile(g));
}

bool TWorkerSelectAllForm::leavingTowardsClose() const
{
    // On a focus change Qt has already switched focusWidget to the widget gaining the focus when
    // editingFinished arrives, so this tells where the user is going.
    return QApplication::focusWidget() == bbtnClose;
}

void TWorkerSelectAllForm::PresetArchive(const QString& aArchivesID)
{
    // setText emits no editingFinished, so the reaction is called directly.
    edtArchivesID->setText(aArchivesID);
    ArchiveExit();
}

void TWorkerSelectAllForm::WorkerNumberExit()
{
    if (!m_logic.FindByNumber(edtWorkerID->text())) {
        // Shown before the message: FindByNumber has dropped the former worker, so the old record
        // is cleared while the typed number stays for correction.
        showWorker();
        MsgBox(u"该工号不存在!"_s, MB::ICONINFORMATION);
        edtWorkerID->setFocus();
        return;
    }
    showWorker();
    loadPanels(true);
}

void TWorkerSelectAllForm::ArchiveExit()
{
    if (edtArchivesID->text().trimmed().isEmpty())
        return;
    if (!m_logic.FindByArchive(edtArchivesID->text())) {
        MsgBox(u"该档案不存在!"_s, MB::ICONINFORMATION);
        edtArchivesID->setFocus();
        return;
    }
    showWorker();
    // Passing false leaves out expenses and talks, which LoadPanels then closes.
    loadPanels(false);
}

void TWorkerSelectAllForm::RefreshClick()
{
    if (edtWorkerID->text().trimmed().isEmpty()) {
        MsgBox(u"请输入员工工号！"_s, MB::ICONINFORMATION);
        edtWorkerID->setFocus();
        // The end date may have changed, so the seniority is brought up to date even without a
        // number.
        computeSeniority();
        return;
    }
    // Reloads the panels for the worker already found; the number is not looked up again here.
    if (m_logic.HasWorker())
        loadPanels(true);
    else
        edtWorkerID->setFocus();
    computeSeniority();
}

void TWorkerSelectAllForm::showWorker()
{
    const bool have = m_logic.HasWorker();
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it) {
        // The typed number survives a failed search; the other edits are emptied.
        if (it.value() == edtWorkerID && !have)
            continue;
        const TField* f = have ? m_logic.cdsWorker.FindField(it.key()) : nullptr;
        // A field missing from the record gives an empty edit and no error.
        it.value()->setText(f ? f->DisplayText() : QString());
    }
    if (!have) {
        lblSeniority->setText(u"0"_s);
        return;
    }
    // This and the writes below must follow the loop: it has put the plain field text, or nothing,
    // into the same edits and would overwrite them.
    m_headship->setText(m_logic.HeadshipName());
    const TField* start = m_logic.cdsWorker.FindField(u"F_STARTWORKINGDATE");
    // Whole days from the start of work to today: a start ten days ago shows 10, a start today 0.
    // With no start date the edit is empty.
    m_workerDays->setText(
        start && !start->IsNull()
            ? QString::number(start->AsDateTime().date().daysTo(Clock::currentDate()))
            : QString());
    for (const char16_t* yesNo : {u"F_ISARCHIVES", u"F_ISCONTRACT", u"F_ISDEDUCTENABLE"}) {
        const TField* f = m_logic.cdsWorker.FindField(yesNo);
        // Only exactly 1 reads 是; null, 0 and a missing field read 否.
        m_fields.value(QString::fromUtf16(yesNo))
            ->setText(f && !f->IsNull() && f->AsInteger() == 1 ? u"是"_s : u"否"_s);
    }
    computeSeniority();
}

void TWorkerSelectAllForm::loadPanels(bool aAll)
{
    m_logic.LoadPanels(dtpStart->date(), dtpEnd->date(), aAll);
    // LoadPanels switches filtering off, so the check box state has to be applied again after
    // every load.
    m_logic.FilterLeave(chkFilterLeave->isChecked());
    TWorkerSelectAllLogic& l = m_logic;
    // Attached after the load, to the fields of the rows just fetched, and before refreshPanels,
    // so that the columns are widened to the final texts.
    WSA::wsaYesNo(l.cdsLeave, u"F_ISLEAVE", u"是"_s, u"否"_s);
    WSA::wsaYesNo(l.cdsExpenses, u"F_ISINCOME", u"收入"_s, u"支出"_s);
    WSA::wsaYesNo(l.cdsExpenses, u"F_ISCOMPLETE", u"完成"_s, u"未完成"_s);
    WSA::wsaYesNo(l.cdsTalk, u"F_ISCOMMIT", u"完成"_s, u"未完成"_s);
    WSA::wsaNames(l.cdsExpenses, u"F_WORKERID");
    WSA::wsaNames(l.cdsTalk, u"F_WORKERID");
    WSA::wsaNames(l.cdsTalk, u"F_INTERVIEWEE");
    // Cut to the minute: 14:05:33 shows as 14:05 after the date; null shows nothing.
    WSA::wsaText(l.cdsConsume, u"F_DATETIME", [](TField& f, QString& aText, bool) {
        aText =
            f.IsNull() ? QString() : f.AsDateTime().toDateTime().toString(u"yyyy-MM-dd hh:mm"_s);
    });
    refreshPanels();
    computeSeniority();
}

void TWorkerSelectAllForm::refreshPanels()
{
    for (TDataSetGrid* g : {grdWorkerLeave, grdWorkerRedeploy, grdWorkerStudy, grdHortative,
                            grdConsume, grdExpenses, grdTalk}) {
        // The order matters: widening must see the new rows, not those of the former worker.
        g->model()->refresh();
        WQ::WidenColumnsToContents(*g);
    }
}

void TWorkerSelectAllForm::computeSeniority()
{
    // The end is the midnight that opens the end date, so that day itself is not included. The
    // shared leave list is passed along; the logic decides whether its days count.
    m_seniority = m_logic.SeniorityMonths(QDateTime(dtpEnd->date(), QTime(0, 0)),
                                          CdsDataSet(&TCdsDSSM::cdsVLeave));
    lblSeniority->setText(QString::number(m_seniority));
}

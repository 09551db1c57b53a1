#include "FileEdiTFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SearchFrm.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QPushButton* fileEditButton(QWidget* aWindow, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aWindow);
    b->setObjectName(aName);
    b->setAutoDefault(false);
    return b;
}

const QString kFileEditNoRight = u"您没有此操作的权限!"_s;

} // namespace

TFileEdiTForm::TFileEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"FileEdiTForm"_s);
    setWindowTitle(u"电子文件柜"_s);
    chkStartDate = new QCheckBox(u"开始日期"_s, this);
    chkStartDate->setChecked(true);
    dtpStartDate = new QDateEdit(this);
    dtpStartDate->setObjectName(u"dtpStartDate"_s);
    dtpStartDate->setDisplayFormat(u"yyyy-MM-dd"_s);
    dtpStartDate->setCalendarPopup(true);
    chkEndDate = new QCheckBox(u"结束日期"_s, this);
    chkEndDate->setChecked(true);
    dtpEndDate = new QDateEdit(this);
    dtpEndDate->setObjectName(u"dtpEndDate"_s);
    dtpEndDate->setDisplayFormat(u"yyyy-MM-dd"_s);
    dtpEndDate->setCalendarPopup(true);
    connect(chkStartDate, &QCheckBox::toggled, dtpStartDate, &QWidget::setEnabled);
    connect(chkEndDate, &QCheckBox::toggled, dtpEndDate, &QWidget::setEnabled);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(180);
    SearchFrame1 = new TSearchFrame(this);
    SearchFrame1->setObjectName(u"SearchFrame1"_s);

    grdFile = new TDataSetGrid(&m_logic.cdsFile, this);
    grdFile->setObjectName(u"grdFile"_s);
    grdFile->view()->horizontalHeader()->setStretchLastSection(true);
    grdFile->model()->setColumns({{u"F_AUTOID"_s, u"编号"_s},
                                  {u"F_DATE"_s, u"创建时间"_s},
                                  {u"F_USERID"_s, u"创建人"_s},
                                  {u"F_FILENAME"_s, u"文件名"_s},
                                  {u"F_LASTCHANGEDATE"_s, u"最后修改时间"_s},
                                  {u"F_LASTCHANGEUSERID"_s, u"最后修改操作员"_s},
                                  {u"F_SHOPID"_s, u"店号"_s, QString(), false, true},
                                  {u"F_REMARK"_s, u"备注"_s, QString(), false, true}});
    popFile = new QMenu(this);
    popFile->setObjectName(u"popFile"_s);
    actFileImport = popFile->addAction(u"导入文件(&I)"_s);
    actFileExport = popFile->addAction(u"导出文件(&E)"_s);
    grdFile->setPopupMenu(popFile);

    bbtnAdd = fileEditButton(this, u"bbtnAdd"_s, u"新增文件(&A)"_s);
    bbtnDelete = fileEditButton(this, u"bbtnDelete"_s, u"删除文件(&D)"_s);
    bbtnSave = fileEditButton(this, u"bbtnSave"_s, u"保存文件(&S)"_s);
    bbtnImport = fileEditButton(this, u"bbtnImport"_s, u"导入文件(&I)"_s);
    bbtnExport = fileEditButton(this, u"bbtnExport"_s, u"导出文件(&E)"_s);
    bbtnCancel = fileEditButton(this, u"bbtnCancel"_s, u"取消保存(&C)"_s);
    bbtnRefresh = fileEditButton(this, u"bbtnRefresh"_s, u"刷新(&F)"_s);
    bbtnReturn = fileEditButton(this, u"bbtnReturn"_s, u"返回(&R)"_s);

    auto* period = new QHBoxLayout;
    period->addWidget(chkStartDate);
    period->addWidget(dtpStartDate);
    period->addWidget(chkEndDate);
    period->addWidget(dtpEndDate);
    period->addWidget(new QLabel(u"店号"_s, this));
    period->addWidget(cxccbShop);
    period->addWidget(bbtnRefresh);
    period->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnImport, bbtnExport, bbtnDelete, bbtnCancel, bbtnSave})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(period);
    root->addWidget(SearchFrame1);
    root->addWidget(grdFile, 1);
    root->addLayout(buttons);

    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, &TFileEdiTForm::bbtnRefreshClick);
    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TFileEdiTForm::actFileAddExecute);
    guardedConnect(bbtnImport, &QPushButton::clicked, this, &TFileEdiTForm::actFileImportExecute);
    guardedConnect(actFileImport, &QAction::triggered, this, &TFileEdiTForm::actFileImportExecute);
    guardedConnect(bbtnExport, &QPushButton::clicked, this, &TFileEdiTForm::actFileExportExecute);
    guardedConnect(actFileExport, &QAction::triggered, this, &TFileEdiTForm::actFileExportExecute);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, &TFileEdiTForm::actFileDelExecute);
    guardedConnect(bbtnCancel, &QPushButton::clicked, this, &TFileEdiTForm::actFileCancelExecute);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, &TFileEdiTForm::actFileSaveExecute);
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);

    const QDateTime now = Clock::currentDateTime();
    dtpStartDate->setDate(now.addSecs(-24 * 3600).date());
    dtpEndDate->setDate(now.date());
    FillShopCheckCombo(cxccbShop);
    m_logic.LoadShops();
    bbtnRefreshClick();
    for (const auto& [column, width] : {std::pair{0, 80}, {1, 150}, {3, 240}, {4, 150}, {5, 110}})
        grdFile->view()->setColumnWidth(column, width);
    if (const TClientDataSet* conditions = CdsDataSet(&TCdsDSSM::cdsSearchCondition);
        conditions && conditions->Active())
        SearchFrame1->SetTable(u"T_FILE"_s, &m_logic.cdsFile, *conditions);
    resize(1200, 700);
}

void TFileEdiTForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    setWindowState(windowState() | Qt::WindowMaximized);
}

bool TFileEdiTForm::noRight(int aRight)
{
    if (HasRight(aRight))
        return false;
    MsgBox(kFileEditNoRight, msgBoxCaption(), MB::ICONINFORMATION);
    return true;
}

QString TFileEdiTForm::checkedShops() const
{
    QStringList ids;
    for (int i = 0; i < cxccbShop->ItemCount(); ++i)
        if (cxccbShop->Checked(i))
            ids << cxccbShop->ShortDescription(i);
    return TAppInfo::GetShopID(ids);
}

void TFileEdiTForm::bbtnRefreshClick()
{
    const QDateTime now = Clock::currentDateTime();
    const QString start = TFileEditLogic::StartText(
        chkStartDate->isChecked() ? std::optional<QDate>(dtpStartDate->date()) : std::nullopt);
    const QString end = TFileEditLogic::EndText(
        chkEndDate->isChecked() ? std::optional<QDate>(dtpEndDate->date()) : std::nullopt, now);
    setEnabled(false);
    try {
        m_logic.Load(start, end, checkedShops());
    } catch (...) {
        setEnabled(true);
        throw;
    }
    setEnabled(true);
    // The grid's selection model is new with the rows: the permissions follow every move.
    if (QItemSelectionModel* s = grdFile->view()->selectionModel())
        connect(s, &QItemSelectionModel::currentRowChanged, this, &TFileEdiTForm::RowScrolled,
                Qt::UniqueConnection);
    RowScrolled();
}

void TFileEdiTForm::RowScrolled()
{
    grdFile->gotoCurrentRow();
    const bool editable = HasRight(178) || (HasRight(177) && m_logic.CurrentIsNew());
    grdFile->view()->setEditTriggers(editable ? QAbstractItemView::DoubleClicked |
                                                    QAbstractItemView::EditKeyPressed |
                                                    QAbstractItemView::AnyKeyPressed
                                              : QAbstractItemView::NoEditTriggers);
    actFileImport->setEnabled(editable);
    bbtnImport->setEnabled(editable);
}

void TFileEdiTForm::actFileAddExecute()
{
    if (noRight(177))
        return;
    m_logic.AddRow(Clock::currentDateTime(), gUserName, gShopID);
    actFileImportExecute();
    RowScrolled();
}

void TFileEdiTForm::actFileImportExecute()
{
    if (!HasRight(178) && !HasRight(177)) {
        MsgBox(kFileEditNoRight, msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    const QString path =
        ChooseOpenFile ? ChooseOpenFile()
                       : QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      u"EXCEL97-2003文件 (*.xls);;所有文件 (*)"_s);
    if (path.isEmpty())
        return;
    const QString refusal = m_logic.Import(path, gSystemParameter.FileManageSize);
    if (!refusal.isEmpty())
        MsgBox(refusal, msgBoxCaption(), MB::ICONINFORMATION);
}

void TFileEdiTForm::actFileDelExecute()
{
    if (noRight(179))
        return;
    grdFile->gotoCurrentRow();
    m_logic.DeleteCurrent();
    RowScrolled();
}

void TFileEdiTForm::actFileCancelExecute()
{
    if (m_logic.cdsFile.State() == dsEdit || m_logic.cdsFile.State() == dsInsert)
        m_logic.cdsFile.Cancel();
    RowScrolled();
}

void TFileEdiTForm::actFileSaveExecute()
{
    if (!m_logic.HasChanges()) {
        MsgBox(u"没有需要保存的内容!"_s, msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    const QString failure = m_logic.Save(Clock::currentDateTime(), gUserName);
    if (!failure.isEmpty()) {
        MsgBox(u"保存失败:"_s + failure, msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    MsgBox(u"保存成功!"_s, msgBoxCaption(), MB::ICONINFORMATION);
    RowScrolled();
}

void TFileEdiTForm::actFileExportExecute()
{
    if (!m_logic.cdsFile.Active() || m_logic.cdsFile.IsEmpty())
        return;
    grdFile->gotoCurrentRow();
    // The stored name is only a proposal: its folders, whatever they say, are dropped.
    const QString proposed =
        TFileEditLogic::ProposedName(m_logic.cdsFile.FieldByName(u"F_FILENAME"_s)->AsString());
    const QString path = ChooseSaveFile ? ChooseSaveFile(proposed)
                                        : QFileDialog::getSaveFileName(this, QString(), proposed);
    if (path.isEmpty())
        return;
    const QString failure = m_logic.Export(path);
    if (!failure.isEmpty()) {
        MsgBox(u"保存失败:"_s + failure, msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    if (MsgBox(u"文件已经保存,需要立刻启动EXCEL打开吗?"_s, msgBoxCaption(),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    // The desktop's handler for the file's type; no command line is built from the name.
    if (OpenFile)
        OpenFile(path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

#include "UpdateReportFileManageFrm.h"

#include "UpdateReportFileLogic.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "RecordForms.h"
#include "Rights.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QPushButton* urfButton(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    b->setAutoDefault(false);
    return b;
}

void urfOpen(TClientDataSet& aTarget, const OleVariant& aPacket)
{
    aTarget.Close();
    aTarget.SetData(aPacket);
    if (!aTarget.Active())
        aTarget.Open();
}

// The save and delete need the server's right: without it the buttons say so.
void urfNeedsPushRight(QPushButton* aButton)
{
    const bool may = HasRightChar(gPopedomValue, UpdateReportFile::kPushRight);
    aButton->setEnabled(may);
    if (!may)
        aButton->setToolTip(u"没有权限[%1]"_s.arg(UpdateReportFile::kPushRight));
}

} // namespace

TUpdateReportFileManageForm::TUpdateReportFileManageForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"UpdateReportFileManageForm"_s);
    setWindowTitle(u"报表升级管理"_s);
    auto* root = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    bbtnAdd = urfButton(this, u"bbtnAdd"_s, u"新增(&A)"_s);
    bbtnEdit = urfButton(this, u"bbtnEdit"_s, u"修改(&E)"_s);
    bbtnDelete = urfButton(this, u"bbtnDelete"_s, u"删除(&D)"_s);
    bbtnRefresh = urfButton(this, u"bbtnRefresh"_s, u"刷新(&F)"_s);
    bbtnReturn = urfButton(this, u"bbtnReturn"_s, u"返回(&R)"_s);
    for (QPushButton* b : {bbtnAdd, bbtnEdit, bbtnDelete, bbtnRefresh})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(bbtnReturn);
    root->addLayout(buttons);
    urfNeedsPushRight(bbtnDelete);
    grdFiles = new TDataSetGrid(&cdsUpdateFileList, this);
    grdFiles->setObjectName(u"grdFiles"_s);
    grdFiles->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                   {u"F_DATETIME"_s, u"日期"_s},
                                   {u"F_FILENAME"_s, u"报表名称"_s},
                                   {u"F_FILEPATH"_s, u"报表目录"_s},
                                   {u"F_USERID"_s, u"操作员"_s},
                                   {u"F_INDEX"_s, u"索引"_s}});
    grdComputes = new TDataSetGrid(&cdsUpdateFileComputeList, this);
    grdComputes->setObjectName(u"grdComputes"_s);
    grdComputes->model()->setColumns({{u"F_COMPUTENAME"_s, u"客户端"_s},
                                      {u"F_SHOPID"_s, u"店号"_s},
                                      {u"F_ISUPGRADED"_s, u"升级"_s, {}, true}});
    root->addWidget(grdFiles, 3);
    root->addWidget(new QLabel(u"升级客户端"_s, this));
    root->addWidget(grdComputes, 2);
    // Under each entry its terminals: the lower grid follows the current entry.
    cdsUpdateFileList.AfterScroll = [this](TClientDataSet&) { showComputesOfCurrent(); };
    guardedConnect(bbtnAdd, &QPushButton::clicked, this,
                   &TUpdateReportFileManageForm::bbtnAddClick);
    guardedConnect(bbtnEdit, &QPushButton::clicked, this,
                   &TUpdateReportFileManageForm::bbtnEditClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, [this] { bbtnDeleteClick(); });
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this,
                   &TUpdateReportFileManageForm::LoadData);
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
    resize(1366, 768);
    setWindowState(windowState() | Qt::WindowMaximized);
    LoadData();
    grdFiles->view()->setFocus();
}

void TUpdateReportFileManageForm::LoadData()
{
    const OleVariant files = UpdateReportFile::List();
    const OleVariant computes = UpdateReportFile::ComputeList();
    urfOpen(cdsUpdateFileComputeList, computes);
    urfOpen(cdsUpdateFileList, files);
    cdsUpdateFileList.First();
    showComputesOfCurrent();
}

void TUpdateReportFileManageForm::showComputesOfCurrent()
{
    if (!cdsUpdateFileComputeList.Active())
        return;
    const QString id = cdsUpdateFileList.Active() && !cdsUpdateFileList.IsEmpty()
                           ? cdsUpdateFileList.FieldByName(u"F_ID"_s)->AsString()
                           : QString();
    cdsUpdateFileComputeList.SetFilter(u"F_PID = "_s + u'\'' + QString(id).replace(u'\'', u"''"_s) +
                                       u'\'');
    cdsUpdateFileComputeList.SetFiltered(true);
}

void TUpdateReportFileManageForm::openEditor(const QString& aId)
{
    TUpdateReportFileManageEditForm editor(this);
    editor.SetID(aId);
    if (ShowEdit)
        ShowEdit(editor);
    else
        editor.exec();
    LoadData();
}

void TUpdateReportFileManageForm::bbtnAddClick()
{
    openEditor(QString());
}

void TUpdateReportFileManageForm::bbtnEditClick()
{
    if (cdsUpdateFileList.IsEmpty())
        return;
    openEditor(cdsUpdateFileList.FieldByName(u"F_ID"_s)->AsString());
}

bool TUpdateReportFileManageForm::bbtnDeleteClick()
{
    if (cdsUpdateFileList.IsEmpty())
        return false;
    if (MsgBox(u"您真的要删除吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    if (!UpdateReportFile::Delete(cdsUpdateFileList.FieldByName(u"F_ID"_s)->AsString())) {
        MsgBox(u"记录删除失败~！"_s, MB::ICONINFORMATION);
        return false;
    }
    cdsUpdateFileList.Delete();
    cdsUpdateFileList.MergeChangeLog();
    return true;
}

// ---- the editor

TUpdateReportFileManageEditForm::TUpdateReportFileManageEditForm(QWidget* parent)
    : TBaseForm(parent)
{
    setObjectName(u"UpdateReportFileManageEditForm"_s);
    setWindowTitle(u"报表升级编辑"_s);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* form = new QFormLayout;
    edtFileName = new QLineEdit(this);
    edtFileName->setObjectName(u"edtFileName"_s);
    edtDateTime = new QLineEdit(this);
    edtDateTime->setObjectName(u"edtDateTime"_s);
    edtDateTime->setReadOnly(true);
    edtFilePath = new QLineEdit(this);
    edtFilePath->setObjectName(u"edtFilePath"_s);
    edtUserId = new QLineEdit(this);
    edtUserId->setObjectName(u"edtUserId"_s);
    edtUserId->setReadOnly(true);
    form->addRow(u"报表名称"_s, edtFileName);
    form->addRow(u"日    期"_s, edtDateTime);
    form->addRow(u"报表目录"_s, edtFilePath);
    form->addRow(u"操 作 员"_s, edtUserId);
    top->addLayout(form, 1);
    btnChooseFile = urfButton(this, u"btnChooseFile"_s, u"选择文件"_s);
    top->addWidget(btnChooseFile, 0, Qt::AlignTop);
    root->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(u"客户端列表"_s, this));
    grdCompute = new TDataSetGrid(&cdsCompute, this);
    grdCompute->setObjectName(u"grdCompute"_s);
    grdCompute->model()->setColumns({{u"F_SHOPID"_s, u"店号"_s},
                                     {u"F_SHOPNAME"_s, u"店名"_s},
                                     {u"F_NAME"_s, u"客户端"_s},
                                     {u"F_LASTDATETIME"_s, u"最后时间"_s}});
    left->addWidget(grdCompute);
    middle->addLayout(left, 1);
    auto* moves = new QVBoxLayout;
    btnIn = urfButton(this, u"btnIn"_s, u">"_s);
    btnOut = urfButton(this, u"btnOut"_s, u"<"_s);
    btnAllIn = urfButton(this, u"btnAllIn"_s, u">>"_s);
    btnAllOut = urfButton(this, u"btnAllOut"_s, u"<<"_s);
    moves->addStretch();
    for (QPushButton* b : {btnIn, btnOut, btnAllIn, btnAllOut})
        moves->addWidget(b);
    moves->addStretch();
    middle->addLayout(moves);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(u"升级客户端列表"_s, this));
    grdReportFileCompute = new TDataSetGrid(&cdsReportFileCompute, this);
    grdReportFileCompute->setObjectName(u"grdReportFileCompute"_s);
    grdReportFileCompute->model()->setColumns({{u"F_SHOPID"_s, u"店号"_s},
                                               {u"F_COMPUTENAME"_s, u"客户端"_s},
                                               {u"F_ISUPGRADED"_s, u"升级成功"_s, {}, true}});
    right->addWidget(grdReportFileCompute);
    middle->addLayout(right, 1);
    root->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    pnlAWoke = RecordSavedTip(this);
    bottom->addWidget(pnlAWoke);
    bottom->addStretch();
    bbtnSave = urfButton(this, u"bbtnSave"_s, u"保存(&S)"_s);
    bbtnReturn = urfButton(this, u"bbtnReturn"_s, u"返回(&R)"_s);
    bottom->addWidget(bbtnSave);
    bottom->addWidget(bbtnReturn);
    root->addLayout(bottom);
    urfNeedsPushRight(bbtnSave);

    guardedConnect(btnChooseFile, &QPushButton::clicked, this, [this] {
        const QString file =
            AskFile ? AskFile()
                    : QFileDialog::getOpenFileName(this, u"选择文件"_s, stationFolder(),
                                                   u"报表文件 (*.fr*);;所有文件 (*.*)"_s);
        if (!file.isEmpty())
            ChooseFile(file);
    });
    guardedConnect(btnIn, &QPushButton::clicked, this, [this] { MoveIn(false); });
    guardedConnect(btnAllIn, &QPushButton::clicked, this, [this] { MoveIn(true); });
    guardedConnect(btnOut, &QPushButton::clicked, this, [this] { MoveOut(false); });
    guardedConnect(btnAllOut, &QPushButton::clicked, this, [this] { MoveOut(true); });
    guardedConnect(grdCompute->view(), &QTableView::doubleClicked, this,
                   [this](const QModelIndex&) { MoveIn(false); });
    guardedConnect(grdReportFileCompute->view(), &QTableView::doubleClicked, this,
                   [this](const QModelIndex&) { MoveOut(false); });
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { Save(); });
    guardedConnect(edtFileName, &QLineEdit::textEdited, this, [this](const QString& aText) {
        if (cdsReportFile.Active() &&
            (cdsReportFile.State() != dsBrowse || !cdsReportFile.IsEmpty())) {
            if (cdsReportFile.State() == dsBrowse)
                cdsReportFile.Edit();
            cdsReportFile.FieldByName(u"F_FILENAME"_s)->SetAsString(aText);
        }
    });
    guardedConnect(edtFilePath, &QLineEdit::textEdited, this, [this](const QString& aText) {
        if (cdsReportFile.Active() &&
            (cdsReportFile.State() != dsBrowse || !cdsReportFile.IsEmpty())) {
            if (cdsReportFile.State() == dsBrowse)
                cdsReportFile.Edit();
            cdsReportFile.FieldByName(u"F_FILEPATH"_s)->SetAsString(aText);
        }
    });
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);

    urfOpen(cdsComputeList, UpdateReportFile::Terminals(gSystemParameter.TenantId));
    FIncAutoId = -10000;
    resize(1000, 640);
}

void TUpdateReportFileManageEditForm::showFields()
{
    const bool has =
        cdsReportFile.Active() && (cdsReportFile.State() == dsInsert || !cdsReportFile.IsEmpty());
    edtFileName->setText(has ? cdsReportFile.FieldByName(u"F_FILENAME"_s)->AsString() : QString());
    edtFilePath->setText(has ? cdsReportFile.FieldByName(u"F_FILEPATH"_s)->AsString() : QString());
    edtUserId->setText(has ? cdsReportFile.FieldByName(u"F_USERID"_s)->AsString() : QString());
    edtDateTime->setText(has ? cdsReportFile.FieldByName(u"F_DATETIME"_s)
                                   ->AsDateTime()
                                   .toDateTime()
                                   .toString(u"yyyy-MM-dd HH:mm:ss"_s)
                             : QString());
}

void TUpdateReportFileManageEditForm::SetID(const QString& aId)
{
    FID = aId;
    cdsReportFileCompute.SetFiltered(false);
    // An empty id reads no entry: the two answers are the empty sets with their columns.
    urfOpen(cdsReportFile, UpdateReportFile::ById(aId));
    urfOpen(cdsReportFileCompute, UpdateReportFile::ComputeByPId(aId));
    UpdateReportFile::BuildTerminalLists(cdsComputeList, cdsComputeClone, cdsCompute,
                                         cdsReportFileCompute, stationFolder());
    if (aId.isEmpty()) {
        cdsReportFile.Append();
        cdsReportFile.FieldByName(u"F_ID"_s)->SetAsString(UpdateReportFile::NewFileId(gShopID));
        cdsReportFile.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
        cdsReportFile.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
        cdsReportFile.FieldByName(u"F_INDEX"_s)
            ->SetAsInteger(int(QDeadlineTimer::current().deadline() & 0x7fffffff));
        if (TField* shop = cdsReportFile.FindField(u"F_SHOPID"))
            shop->SetAsString(gShopID);
        cdsCompute.SetFiltered(false);
        cdsReportFileCompute.SetFiltered(false);
    }
    showFields();
}

bool TUpdateReportFileManageEditForm::ChooseFile(const QString& aFileName)
{
    QFile file(aFileName);
    if (!UpdateReportFile::FitsSize(file.size(), gSystemParameter.FileManageSize)) {
        MsgBox(u"文件超过设定大小,请重新选择!"_s, MB::ICONINFORMATION);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        MsgBox(u"文件读取失败: "_s + aFileName, MB::ICONINFORMATION);
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (cdsReportFile.State() != dsInsert && cdsReportFile.State() != dsEdit)
        cdsReportFile.Edit();
    cdsReportFile.FieldByName(u"F_FILE"_s)->SetValue(OleVariant(bytes));
    cdsReportFile.FieldByName(u"F_FILENAME"_s)->SetAsString(QFileInfo(aFileName).fileName());
    const QString folder = UpdateReportFile::RelativeFolder(stationFolder(), aFileName);
    if (!folder.isEmpty())
        cdsReportFile.FieldByName(u"F_FILEPATH"_s)->SetAsString(folder);
    showFields();
    return true;
}

void TUpdateReportFileManageEditForm::MoveIn(bool aAll)
{
    UpdateReportFile::MoveIn(cdsCompute, cdsReportFileCompute,
                             cdsReportFile.FieldByName(u"F_ID"_s)->AsString(), FIncAutoId, aAll);
}

void TUpdateReportFileManageEditForm::MoveOut(bool aAll)
{
    UpdateReportFile::MoveOut(cdsReportFileCompute, cdsComputeClone, cdsCompute, aAll);
}

bool TUpdateReportFileManageEditForm::Save()
{
    cdsReportFileCompute.SetFiltered(false);
    if (cdsReportFileCompute.IsEmpty()) {
        MsgBox(u"请选择需要升级的客户端再保存~！"_s, MB::ICONINFORMATION);
        return false;
    }
    if (cdsReportFile.State() == dsInsert || cdsReportFile.State() == dsEdit)
        cdsReportFile.Post();
    UpdateReportFile::FillComputeIds(cdsReportFileCompute, gShopID);
    const OleVariant delta = cdsReportFile.ChangeCount() > 0 ? cdsReportFile.Delta() : OleVariant();
    const OleVariant detail =
        cdsReportFileCompute.ChangeCount() > 0 ? cdsReportFileCompute.Delta() : OleVariant();
    if (delta.isNull() && detail.isNull())
        return false;
    int errors = 0;
    QString message;
    UpdateReportFile::Save(delta, detail, errors, message);
    if (errors > 0 || errors == -1) {
        MsgBox(u"有错误产生，请检查！"_s + message, MB::ICONINFORMATION);
        return false;
    }
    FlashSavedTip(pnlAWoke, QColor(Qt::red), 1000);
    if (FID.isEmpty()) {
        SetID(QString());
    } else {
        cdsReportFile.MergeChangeLog();
        cdsReportFileCompute.MergeChangeLog();
    }
    return true;
}

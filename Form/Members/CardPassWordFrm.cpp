#include "CardPassWordFrm.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "sheet/SheetReader.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The list shows the card type's name where its rows hold the id (the stored value is kept).
// Set again after each load: a load makes new fields.
void cpwShowCardTypeNames(TClientDataSet& aData)
{
    if (TField* f = aData.FindField(u"F_CARDTYPEID"))
        f->OnGetText = [](TField& aF, QString& aText, bool) {
            aText = GetCardTypeNameByID(aF.AsString().trimmed());
        };
}
} // namespace

TCardPassWordForm::TCardPassWordForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"CardPassWordForm"_s);
    setWindowTitle(u"卡密钥管理"_s);
    resize(900, 560);

    dblcShop = new QComboBox(this);
    dblcShop->setMinimumWidth(160);
    if (CdsDSSM && CdsDSSM->cdsShop && CdsDSSM->cdsShop->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(CdsDSSM->cdsShop, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            dblcShop->addItem(walk.FieldByName(u"F_ID"_s)->AsString() + u' ' +
                                  walk.FieldByName(u"F_NAME"_s)->AsString(),
                              walk.FieldByName(u"F_ID"_s)->AsString());
    }
    if (!gShopID.isEmpty()) {
        if (dblcShop->findData(gShopID) < 0)
            dblcShop->addItem(gShopID, gShopID);
        dblcShop->setCurrentIndex(dblcShop->findData(gShopID));
        dblcShop->setEnabled(HasRight(23));
    } else {
        dblcShop->setCurrentIndex(-1);
        dblcShop->setEnabled(false);
    }

    pcKeys = new QTabWidget(this);
    grdKeys = new TDataSetGrid(&cdsKeys, pcKeys);
    grdIssued = new TDataSetGrid(&cdsIssued, pcKeys);
    pcKeys->addTab(grdKeys, u"所有卡密钥"_s);
    pcKeys->addTab(grdIssued, u"已发卡密钥"_s);
    btnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    btnBatch = new QPushButton(u"Excel导入"_s, this);
    btnClose = new QPushButton(u"返回(&R)"_s, this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(dblcShop);
    top->addStretch();
    for (QPushButton* b : {btnRefresh, btnBatch, btnClose}) {
        b->setAutoDefault(false);
        top->addWidget(b);
    }
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top);
    whole->addWidget(pcKeys, 1);
    connect(btnRefresh, &QPushButton::clicked, this, [this] { btnRefreshClick(); });
    connect(btnBatch, &QPushButton::clicked, this, [this] { btnBatchClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    btnRefreshClick();
}

void TCardPassWordForm::btnRefreshClick()
{
    const QString shop = dblcShop->currentData().toString();
    TCardPassWordLogic::LoadKeys(shop, cdsKeys, cdsIssued);
    cpwShowCardTypeNames(cdsKeys);
    cpwShowCardTypeNames(cdsIssued);
    grdKeys->model()->setColumns({{u"F_CARDID"_s, u"卡号"_s},
                                  {u"F_PASSWORD"_s, u"密钥"_s},
                                  {u"F_CARDTYPEID"_s, u"卡类型"_s},
                                  {u"F_SHOPID"_s, u"店号"_s},
                                  {u"F_DATETIME"_s, u"日期"_s},
                                  {u"F_REMARK"_s, u"备注"_s}});
    grdKeys->model()->setFooters({{u"F_CARDID"_s, TGridFooter::Count, u"合计:0"_s}});
    grdIssued->model()->setColumns({{u"F_CARDID"_s, u"卡号"_s},
                                    {u"F_PASSWORD"_s, u"密钥"_s},
                                    {u"F_STATE"_s, u"状态"_s},
                                    {u"F_TYPE"_s, u"卡材质"_s},
                                    {u"F_CARDTYPEID"_s, u"卡类型"_s},
                                    {u"F_SHOPID"_s, u"店号"_s},
                                    {u"F_USERID"_s, u"操作员"_s},
                                    {u"F_DATETIME"_s, u"操作日期"_s},
                                    {u"F_REMARK"_s, u"备注"_s}});
    grdIssued->model()->setFooters({{u"F_CARDID"_s, TGridFooter::Count, u"合计:0"_s}});
    // The digests are read whole.
    grdKeys->view()->resizeColumnsToContents();
    grdIssued->view()->resizeColumnsToContents();
}

void TCardPassWordForm::btnBatchClick()
{
    if (!CheckRightShowMessage(263))
        return;
    TAddCardPassWordByReadxlsForm importer(this);
    importer.exec();
    btnRefreshClick();
}

TAddCardPassWordByReadxlsForm::TAddCardPassWordByReadxlsForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"AddCardPassWordByReadxlsForm"_s);
    setWindowTitle(u"从Excel导入卡密钥"_s);
    resize(860, 560);
    grdKeys = new TDataSetGrid(&m_logic.Grid(), this);
    // The key text is not shown: only the card's fields.
    grdKeys->model()->setColumns({{u"F_CARDID"_s, u"卡号"_s},
                                  {u"F_SHOPID"_s, u"店号"_s},
                                  {u"F_CARDTYPEID"_s, u"卡类型编号"_s},
                                  {u"F_REMARK"_s, u"备注"_s}});
    grdKeys->model()->setFooters({{u"F_CARDID"_s, TGridFooter::Count, u"合计:0"_s}});
    lbDone = new QListWidget(this);
    lbError = new QListWidget(this);
    lbError->setStyleSheet(u"color: #b00000"_s);
    pbRead = new QProgressBar(this);
    pbRead->hide();
    btnOpen = new QPushButton(u"打开"_s, this);
    btnSave = new QPushButton(u"导入"_s, this);
    btnDelete = new QPushButton(u"删除"_s, this);
    btnClose = new QPushButton(u"返回"_s, this);
    auto* lists = new QSplitter(Qt::Horizontal, this);
    lists->addWidget(lbDone);
    lists->addWidget(lbError);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(grdKeys);
    split->addWidget(lists);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pbRead, 1);
    buttons->addStretch();
    for (QPushButton* b : {btnOpen, btnSave, btnDelete, btnClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(split, 1);
    whole->addLayout(buttons);
    connect(btnOpen, &QPushButton::clicked, this, [this] { btnOpenClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    btnOpen->setFocus();
}

void TAddCardPassWordByReadxlsForm::btnOpenClick()
{
    const QString file = QFileDialog::getOpenFileName(
        this, QString(), QString(), u"Excel文件 (*.xls *.xlsx);;全部文件 (*.*)"_s);
    if (!file.isEmpty())
        OpenFile(file);
}

void TAddCardPassWordByReadxlsForm::OpenFile(const QString& aFileName)
{
    lbError->clear();
    try {
        m_logic.ReadSheet(SheetReader::readFirstSheet(aFileName));
    } catch (const ESheetError& e) {
        MsgBox(e.message(), MB::ICONERROR);
    }
    grdKeys->model()->refresh();
}

void TAddCardPassWordByReadxlsForm::btnSaveClick()
{
    lbDone->clear();
    lbError->clear();
    pbRead->setRange(0, qMax(m_logic.Grid().RecordCount(), 1));
    pbRead->show();
    TCardPassWordLogic::Outcome outcome;
    try {
        outcome = m_logic.Import([this](int aWalked) {
            pbRead->setValue(aWalked);
            QApplication::processEvents();
        });
    } catch (...) {
        pbRead->hide();
        grdKeys->model()->refresh();
        throw;
    }
    pbRead->hide();
    lbDone->addItems(outcome.done);
    lbError->addItems(outcome.failed);
    grdKeys->model()->refresh();
}

void TAddCardPassWordByReadxlsForm::btnDeleteClick()
{
    if (m_logic.Grid().RecordCount() > 0 && grdKeys->gotoCurrentRow()) {
        m_logic.Grid().Delete();
        grdKeys->model()->refresh();
    }
}

#include "CardMangerFrm.h"

#include "BatchCardMangerFrm.h"
#include "CardMangerLogic.h"
#include "ICardFrm.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "Rights.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace card_manger_frm {

const QString kDeletePending = u"有删除数据请先保存或取消！"_s;
const QString kWriteSave = u"写卡保存"_s;

// The shop look-up: one item per shop of the shared list, its id as the data.
void fillShops(QComboBox* aBox)
{
    aBox->clear();
    TClientDataSet* shops = CdsDSSM ? CdsDSSM->cdsShop : nullptr;
    if (!shops || !shops->Active())
        return;
    TClientDataSet walk;
    walk.CloneCursor(shops, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString id = walk.FieldByName(u"F_ID"_s)->AsString();
        aBox->addItem(id + u"  "_s + walk.FieldByName(u"F_NAME"_s)->AsString(), id);
    }
}

void selectShop(QComboBox* aBox, const QString& aId)
{
    const int at = aBox->findData(aId);
    if (at >= 0) {
        aBox->setCurrentIndex(at);
    } else if (!aId.isEmpty()) {
        aBox->addItem(aId, aId);
        aBox->setCurrentIndex(aBox->count() - 1);
    } else {
        aBox->setCurrentIndex(-1);
    }
}

QString shopOf(const QComboBox* aBox)
{
    return aBox->currentIndex() >= 0 ? aBox->currentData().toString() : QString();
}

} // namespace card_manger_frm

TCardMangerForm::TCardMangerForm(QWidget* parent) : TBaseForm(parent)
{
    using namespace card_manger_frm;
    setObjectName(u"CardMangerForm"_s);
    setWindowTitle(u"发卡管理"_s);
    SetEnterMovesFocus(true);
    auto* root = new QVBoxLayout(this);

    auto* edit = new QGridLayout;
    dbeCardId = new QLineEdit(this);
    dbeCardId->setObjectName(u"dbeCardId"_s);
    dbeCardId->setMaxLength(20);
    dbcbCardType = new QComboBox(this);
    dbcbCardType->setObjectName(u"dbcbCardType"_s);
    dbcbCardType->addItems({TCardMangerLogic::kIDCard.toString(),
                            TCardMangerLogic::kICCard.toString(),
                            TCardMangerLogic::kM1Card.toString()});
    Label6 = new QLabel(u"序列号"_s, this);
    dbeF_INTERNALCARDID = new QLineEdit(this);
    dbeF_INTERNALCARDID->setObjectName(u"dbeF_INTERNALCARDID"_s);
    dbeF_INTERNALCARDID->setMaxLength(30);
    dbcbState = new QComboBox(this);
    dbcbState->setObjectName(u"dbcbState"_s);
    dbcbState->setEditable(true);
    dblcehShop = new QComboBox(this);
    dblcehShop->setObjectName(u"dblcehShop"_s);
    dblcehFilterShop = new QComboBox(this);
    dblcehFilterShop->setObjectName(u"dblcehFilterShop"_s);
    chkShowNormalOnly = new QCheckBox(u"只显示正常"_s, this);
    edit->addWidget(new QLabel(u"卡  号"_s, this), 0, 0);
    edit->addWidget(dbeCardId, 0, 1);
    edit->addWidget(new QLabel(u"卡材质"_s, this), 0, 2);
    edit->addWidget(dbcbCardType, 0, 3);
    edit->addWidget(Label6, 0, 4);
    edit->addWidget(dbeF_INTERNALCARDID, 0, 5);
    edit->addWidget(new QLabel(u"状  态"_s, this), 1, 0);
    edit->addWidget(dbcbState, 1, 1);
    edit->addWidget(new QLabel(u"店  号"_s, this), 1, 2);
    edit->addWidget(dblcehShop, 1, 3);
    edit->addWidget(new QLabel(u"查询店号"_s, this), 1, 4);
    edit->addWidget(dblcehFilterShop, 1, 5);
    edit->addWidget(chkShowNormalOnly, 1, 6);
    edit->setColumnStretch(1, 1);
    edit->setColumnStretch(3, 1);
    edit->setColumnStretch(5, 1);
    root->addLayout(edit);

    auto* buttons = new QHBoxLayout;
    btnAdd = new QPushButton(u"新增(&A)"_s, this);
    btnDelete = new QPushButton(u"删除(&D)"_s, this);
    btnSave = new QPushButton(u"保存(&S)"_s, this);
    btnSave->setObjectName(u"bbtnSave"_s);
    btnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    btnCancel = new QPushButton(u"取消(&C)"_s, this);
    btnBatch = new QPushButton(u"批量新增"_s, this);
    btnClose = new QPushButton(u"返回(&R)"_s, this);
    for (QPushButton* b : {btnAdd, btnDelete, btnSave, btnRefresh, btnCancel, btnBatch, btnClose})
        buttons->addWidget(b);
    buttons->addStretch(1);
    pnlAWoke = new QFrame(this);
    pnlAWoke->setObjectName(u"pnlAWoke"_s);
    auto* tip = new QHBoxLayout(pnlAWoke);
    auto* tipText = new QLabel(u"恭喜,保存成功"_s, pnlAWoke);
    tipText->setAlignment(Qt::AlignCenter);
    tip->addWidget(tipText);
    pnlAWoke->hide();
    buttons->addWidget(pnlAWoke);
    root->addLayout(buttons);

    grdCard = new TDataSetGrid(&stock(), this);
    grdCard->model()->setColumns({{u"F_ID"_s, u"卡号"_s},
                                  {u"F_TYPE"_s, u"卡材质"_s},
                                  {u"F_SHOPID"_s, u"店号"_s},
                                  {u"F_STATE"_s, u"状态"_s},
                                  {u"F_INTERNALCARDID"_s, u"序列号"_s},
                                  {u"F_DATETIME"_s, u"操作日期"_s},
                                  {u"F_USERID"_s, u"操作员"_s}});
    grdCard->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});
    grdCard->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCard->view()->setFocusPolicy(Qt::NoFocus);
    grdCard->view()->setColumnWidth(0, 160);
    grdCard->view()->setColumnWidth(4, 200);
    grdCard->view()->setColumnWidth(5, 180);
    root->addWidget(grdCard, 1);
    resize(1000, 620);

    fillShops(dblcehShop);
    fillShops(dblcehFilterShop);
    const bool shops = HasRight(23);
    dblcehShop->setEnabled(shops);
    dblcehFilterShop->setEnabled(shops);
    if (!gShopID.isEmpty()) {
        selectShop(dblcehFilterShop, gShopID);
    } else {
        dblcehShop->setEnabled(false);
        dblcehFilterShop->setEnabled(false);
    }

    guardedConnect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    guardedConnect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    guardedConnect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    guardedConnect(btnRefresh, &QPushButton::clicked, this, [this] { LoadStock(); });
    guardedConnect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    guardedConnect(btnBatch, &QPushButton::clicked, this, [this] { btnBatchClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    guardedConnect(chkShowNormalOnly, &QCheckBox::clicked, this, [this] { ApplyStateFilter(); });
    guardedConnect(dbcbCardType, &QComboBox::currentIndexChanged, this, [this] {
        setField(u"F_TYPE"_s, dbcbCardType->currentText());
        kindView();
    });
    guardedConnect(dbeCardId, &QLineEdit::textEdited, this,
                   [this](const QString& t) { setField(u"F_ID"_s, t.trimmed()); });
    guardedConnect(dbeF_INTERNALCARDID, &QLineEdit::editingFinished, this,
                   [this] { SerialExit(); });
    guardedConnect(dbcbState, &QComboBox::currentTextChanged, this,
                   [this](const QString& t) { setField(u"F_STATE"_s, t); });
    guardedConnect(dblcehShop, &QComboBox::currentIndexChanged, this,
                   [this] { setField(u"F_SHOPID"_s, shopOf(dblcehShop)); });
    guardedConnect(grdCard->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex& aNow) {
                       if (!aNow.isValid() || m_showing)
                           return;
                       postEditors();
                       const QString id = grdCard->model()->cellText(aNow.row(), 0);
                       stock().Locate(u"F_ID"_s, OleVariant(id));
                       showRow();
                   });
    LoadStock();
    dbeCardId->setFocus();
}

TClientDataSet& TCardMangerForm::stock() const
{
    static TClientDataSet none;
    TClientDataSet* s = TCardMangerLogic::Stock();
    return s ? *s : none;
}

void TCardMangerForm::LoadStock()
{
    isDelete = false;
    TCardMangerLogic::Load(card_manger_frm::shopOf(dblcehFilterShop));
    ApplyStateFilter();
}

void TCardMangerForm::ApplyStateFilter()
{
    TClientDataSet& s = stock();
    s.SetFiltered(false);
    if (chkShowNormalOnly->isChecked()) {
        s.SetFilter(u"F_State = '正常'"_s);
        s.SetFiltered(true);
    } else {
        s.SetFilter(QString());
    }
    refreshGrid();
    if (s.Active())
        s.First();
    showRow();
}

void TCardMangerForm::refreshGrid()
{
    m_showing = true;
    grdCard->model()->refresh();
    m_showing = false;
}

void TCardMangerForm::showRow()
{
    using namespace card_manger_frm;
    TClientDataSet& s = stock();
    const bool has = s.Active() && !s.IsEmpty();
    const auto value = [&](const char16_t* aField) {
        return has ? s.FieldByName(QString::fromUtf16(aField))->AsString() : QString();
    };
    m_showing = true;
    dbeCardId->setText(value(u"F_ID"));
    dbcbCardType->setCurrentIndex(dbcbCardType->findText(value(u"F_TYPE")));
    dbeF_INTERNALCARDID->setText(value(u"F_INTERNALCARDID"));
    dbcbState->setEditText(value(u"F_STATE"));
    selectShop(dblcehShop, value(u"F_SHOPID"));
    m_showing = false;
    kindView();
}

void TCardMangerForm::setField(const QString& aField, const QString& aValue)
{
    TClientDataSet& s = stock();
    if (m_showing || !s.Active() || (s.IsEmpty() && s.State() != dsInsert))
        return;
    if (s.FieldByName(aField)->AsString() == aValue)
        return;
    if (s.State() == dsBrowse)
        s.Edit();
    s.FieldByName(aField)->SetAsString(aValue);
}

void TCardMangerForm::postEditors()
{
    setField(u"F_ID"_s, dbeCardId->text().trimmed());
    setField(u"F_INTERNALCARDID"_s, dbeF_INTERNALCARDID->text().trimmed());
    TClientDataSet& s = stock();
    if (s.State() == dsEdit || s.State() == dsInsert)
        s.Post();
    refreshGrid();
}

void TCardMangerForm::kindView()
{
    const bool id = dbcbCardType->currentText() == TCardMangerLogic::kIDCard;
    Label6->setVisible(id);
    dbeF_INTERNALCARDID->setVisible(id);
    btnSave->setText(id || dbcbCardType->currentIndex() < 0 ? u"保存(&S)"_s
                                                            : card_manger_frm::kWriteSave);
}

void TCardMangerForm::SerialExit()
{
    TClientDataSet& s = stock();
    const QString serial = dbeF_INTERNALCARDID->text().trimmed();
    const bool unchanged = s.Active() && !s.IsEmpty() && s.State() == dsBrowse &&
                           s.FieldByName(u"F_INTERNALCARDID"_s)->AsString().trimmed() == serial;
    if (unchanged || !dbeF_INTERNALCARDID->isVisible())
        return;
    setField(u"F_INTERNALCARDID"_s, serial);
    if (serial.isEmpty()) {
        MsgBox(u"序列号不能为空！"_s);
        return;
    }
    if (TCardMangerLogic::CheckInternalCardID(serial)) {
        MsgBox(u"序列号已存在！请检查"_s);
        dbeF_INTERNALCARDID->setFocus();
        dbeF_INTERNALCARDID->selectAll();
    }
}

void TCardMangerForm::appendRow(const QString& aKind)
{
    TClientDataSet& s = stock();
    if (s.State() == dsEdit || s.State() == dsInsert)
        s.Post();
    s.Append();
    if (!gShopID.isEmpty())
        s.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
    s.FieldByName(u"F_TYPE"_s)->SetAsString(aKind);
    s.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
    s.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
    s.FieldByName(u"F_STATE"_s)->SetAsString(TCardMangerLogic::kNormal.toString());
    showRow();
    dbeCardId->setFocus();
}

void TCardMangerForm::btnAddClick()
{
    if (isDelete) {
        MsgBox(card_manger_frm::kDeletePending);
        return;
    }
    postEditors();
    appendRow(TCardMangerLogic::kIDCard.toString());
}

void TCardMangerForm::btnDeleteClick()
{
    TClientDataSet& s = stock();
    if (!s.Active() || (s.IsEmpty() && s.State() != dsInsert))
        return;
    if (s.State() == dsInsert) {
        s.Cancel();
    } else {
        if (s.FieldByName(u"F_STATE"_s)->AsString().trimmed() == TCardMangerLogic::kInUse) {
            MsgBox(u"该卡已使用不允许删除！"_s);
            return;
        }
        if (s.State() == dsEdit)
            s.Cancel();
        s.Delete();
        isDelete = true;
    }
    refreshGrid();
    showRow();
}

void TCardMangerForm::btnCancelClick()
{
    TClientDataSet& s = stock();
    if (s.State() == dsEdit || s.State() == dsInsert)
        s.Cancel();
    if (s.Active())
        s.CancelUpdates();
    isDelete = false;
    refreshGrid();
    showRow();
}

void TCardMangerForm::btnSaveClick()
{
    btnSave->setEnabled(false);
    const auto enable = qScopeGuard([this] { btnSave->setEnabled(true); });
    TClientDataSet& s = stock();
    if (!s.Active())
        return;
    const bool hasRow = !s.IsEmpty() || s.State() == dsInsert;
    if (hasRow && dbeCardId->text().trimmed().isEmpty()) {
        MsgBox(u"卡号不能为空！"_s);
        return;
    }
    if (hasRow && dbcbCardType->currentText() == TCardMangerLogic::kIDCard &&
        dbeF_INTERNALCARDID->text().trimmed().isEmpty()) {
        MsgBox(u"序列号不能为空！"_s);
        return;
    }
    postEditors();
    if (s.ChangeCount() == 0)
        return;
    if (btnSave->text() != card_manger_frm::kWriteSave || isDelete) {
        if (saveStock(false))
            dbeCardId->setFocus();
        return;
    }
    writeAndSave();
}

bool TCardMangerForm::saveStock(bool aWritten)
{
    QString message;
    if (!TCardMangerLogic::Save(message)) {
        if (aWritten)
            message += u"\n此卡已写入卡号，请重新保存成功后再发出此卡！"_s;
        MsgBox(u"有错误产生，请检查！"_s + message, MB::ICONERROR);
        refreshGrid();
        return false;
    }
    isDelete = false;
    FlashSavedTip(pnlAWoke, QColor(Qt::red), 1000);
    refreshGrid();
    showRow();
    return true;
}

void TCardMangerForm::restartWith(const QString& aKind, const QString& aFound)
{
    MsgBox(aKind + u"内已存在卡号["_s + aFound + u"],请检查!"_s);
    TClientDataSet& s = stock();
    if (s.State() == dsEdit || s.State() == dsInsert)
        s.Cancel();
    s.CancelUpdates();
    isDelete = false;
    refreshGrid();
    appendRow(aKind);
    dbcbCardType->setCurrentIndex(dbcbCardType->findText(aKind));
}

void TCardMangerForm::writeAndSave()
{
    const QString kind = dbcbCardType->currentText();
    TICardOperation card;
    if (!card->CheckCard()) {
        MsgBox(u"未检测到"_s + kind + u"或IC卡设置不正确！"_s);
        return;
    }
    QString content;
    if (card->ReadAsciiData(content) && TCardMangerLogic::CheckInternalCardID(content)) {
        restartWith(kind, content);
        return;
    }
    QString member;
    if (card->ReadEncryptAsciiData(member, TCardMangerLogic::CardKey()) &&
        !member.trimmed().isEmpty() &&
        MsgBox(u"该卡内已有会员数据，要覆盖吗？"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    TClientDataSet& s = stock();
    if (kind == TCardMangerLogic::kM1Card) {
        const QString serial = card->ShowCardSNR();
        if (TCardMangerLogic::CheckInternalCardID(serial)) {
            restartWith(kind, serial);
            return;
        }
        s.Edit();
        s.FieldByName(u"F_INTERNALCARDID"_s)->SetAsString(serial);
        s.Post();
    }
    if (!card->WriteAsciiData(s.FieldByName(u"F_ID"_s)->AsString())) {
        MsgBox(u"写"_s + kind + u"出错,请检查"_s + kind + u"设备是否正常!是否继续？"_s,
               MB::YESNO | MB::ICONQUESTION);
        return;
    }
    if (saveStock(true)) {
        btnAdd->setEnabled(true);
        btnAdd->setFocus();
    }
}

void TCardMangerForm::btnBatchClick()
{
    if (isDelete) {
        MsgBox(card_manger_frm::kDeletePending);
        return;
    }
    postEditors();
    // The batch window loads the stock anew: a card entered here and not saved would be lost.
    if (stock().Active() && stock().ChangeCount() > 0) {
        MsgBox(u"有未保存的数据请先保存或取消！"_s);
        return;
    }
    TBatchCardMangerForm batch(this);
    if (dbcbCardType->currentIndex() >= 0)
        batch.cbType->setCurrentIndex(dbcbCardType->currentIndex());
    batch.exec();
    ApplyStateFilter();
}

/*
 * Edits one package and its coupon rows. The data sets belong to m_logic, which also loads and
 * saves; the window copies the record into its controls with showRecord and back with storeRecord.
 * The constructor loads only the lists to choose from, so SetID has to follow it before the window
 * is shown. The package type decides whether an item or a card type is bound, and only the binding
 * that fits the type is stored.
 */
#include "PackageTicketEditFrm.h"

#include "datamodules/CdsDSSMUnt.h"

#include "CardTypeWindowParts.h"
#include "ControlRoutines.h"
#include "MessageBox.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace package_ticket_edit_frm {

// A shared list's row by its name, by its code when it has none.
QString nameOrCode(const TClientDataSet& aRow)
{
    // F_NAME may be missing, F_ID is expected to exist. A row with a blank name and the code " 07
    // " is shown as "07".
    const TField* name = aRow.FindField(u"F_NAME");
    const QString shown = name ? name->AsString().trimmed() : QString();
    return shown.isEmpty() ? aRow.FieldByName(u"F_ID"_s)->AsString().trimmed() : shown;
}

} // namespace package_ticket_edit_frm

TPackageTicketEditForm::TPackageTicketEditForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"PackageTicketEditForm"_s);
    setWindowTitle(u"套票编辑"_s);
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    edtID = new QLineEdit(this);
    edtID->setMaxLength(9);
    cbbType = new QComboBox(this);
    cbbType->addItems({TPackageTicketLogic::KindCheckout, TPackageTicketLogic::KindRecharge});
    lblBinding = new QLabel(u"关联项目"_s, this);
    // Items for sale and card types, as the shared lists hold them.
    cbbGoods = CardTypeWindowParts::SharedChoices(CdsDSSM ? CdsDSSM->cdsVGoodsIsSale : nullptr,
                                                  &package_ticket_edit_frm::nameOrCode, this);
    // Without CdsDSSM a null list is passed, so that the pointer is not followed.
    cbbCardType = CardTypeWindowParts::SharedChoices(CdsDSSM ? CdsDSSM->cdsVCardType : nullptr,
                                                     &package_ticket_edit_frm::nameOrCode, this);
    edtValidityDay = new QLineEdit(this);
    // Takes at most five digits, so 0 to 99999 without a sign. An empty box passes as well, and
    // storeRecord then clears the field.
    edtValidityDay->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,5}"_s), edtValidityDay));
    chkStopped = new QCheckBox(u"停用套票"_s, this);
    g->addWidget(new QLabel(u"编号"_s, this), 0, 0);
    g->addWidget(edtID, 0, 1);
    g->addWidget(new QLabel(u"套票类型"_s, this), 0, 2);
    g->addWidget(cbbType, 0, 3);
    g->addWidget(lblBinding, 1, 0);
    g->addWidget(cbbGoods, 1, 1);
    // Shares the cell with cbbGoods; UpdateKind shows one and hides the other.
    g->addWidget(cbbCardType, 1, 1);
    g->addWidget(new QLabel(u"有效时长(天)"_s, this), 1, 2);
    g->addWidget(edtValidityDay, 1, 3);
    g->addWidget(chkStopped, 2, 1);
    root->addLayout(g);

    grdTickets = new TDataSetGrid(&m_logic.cdsPackageTicket, this);
    grdTickets->model()->setColumns({{u"F_TicketTypeID"_s, u"消费券类型"_s},
                                     {u"F_NAME"_s, u"名称"_s},
                                     {u"F_Amount"_s, u"数量"_s, {}, false, true}});
    root->addWidget(grdTickets, 1);
    auto* add = new QHBoxLayout;
    // The coupon types to add are picked from their list, as the item and card type are.
    m_logic.LoadTicketTypes();
    cbbNewTicketType = new QComboBox(this);
    // Reads cdsTicketType, so LoadTicketTypes has to run before it.
    CardTypeWindowParts::FillChoices(cbbNewTicketType, &m_logic.cdsTicketType,
                                     &CardTypeWindowParts::CouponTypeChoice, true);
    cbbNewTicketType->setMinimumContentsLength(24);
    auto* btnAdd = new QPushButton(u"添加券"_s, this);
    add->addWidget(new QLabel(u"消费券类型"_s, this));
    add->addWidget(cbbNewTicketType);
    add->addWidget(btnAdd);
    add->addStretch();
    root->addLayout(add);
    connect(btnAdd, &QPushButton::clicked, this, [this] {
        // Passes the entry's stored data, not its shown text, and starts each added coupon with
        // the amount 1.
        AddTicket(cbbNewTicketType->currentData().toString(), 1);
        cbbNewTicketType->setCurrentIndex(0);
    });

    const auto line = CardTypeWindowParts::AddSaveLine(this, root);
    pnlSaved = line.Saved;
    bbtnSave = line.Save;
    connect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    connect(cbbType, &QComboBox::currentIndexChanged, this, [this] { UpdateKind(); });
    resize(720, 520);
}

// An empty id is what the package list passes for a new package.
void TPackageTicketEditForm::SetID(const QString& aID)
{
    m_logic.Load(aID);
    showRecord();
    // The zero timer fires once the event loop runs, which is after exec has shown the window, so
    // the focus is set on a visible control.
    QTimer::singleShot(0, this, [this] { edtID->setFocus(); });
}

void TPackageTicketEditForm::UpdateKind()
{
    // The kind is recognised by the combo's text, which works because the entries are the same
    // constants. storeRecord makes the same test, and both must agree or a hidden choice would be
    // stored.
    const bool recharge = cbbType->currentText() == TPackageTicketLogic::KindRecharge;
    lblBinding->setText(recharge ? u"关联卡类型"_s : u"关联项目"_s);
    cbbCardType->setVisible(recharge);
    cbbGoods->setVisible(!recharge);
}

void TPackageTicketEditForm::showRecord()
{
    TClientDataSet& p = m_logic.cdsPackage;
    edtID->setText(p.FieldByName(u"F_ID")->AsString());
    const int kind = cbbType->findText(p.FieldByName(u"F_TYPE")->AsString());
    // A type that is not in the list gives -1 and falls back to index 0, KindCheckout; the next
    // storeRecord then writes that type into the record.
    cbbType->setCurrentIndex(kind < 0 ? 0 : kind);
    CardTypeWindowParts::SelectOrKeepCode(cbbGoods,
                                          p.FieldByName(u"F_GOODSID")->AsString().trimmed());
    CardTypeWindowParts::SelectOrKeepCode(cbbCardType,
                                          p.FieldByName(u"F_CARDTYPEID")->AsString().trimmed());
    edtValidityDay->setText(p.FieldByName(u"F_ValidityDay")->AsString());
    // A null F_AVAILABLE counts as in use; only a stored 0 ticks the box.
    chkStopped->setChecked(!p.FieldByName(u"F_AVAILABLE")->IsNull() &&
                           p.FieldByName(u"F_AVAILABLE")->AsInteger() == 0);
    // Setting the combo to the index it already has sends no signal, for example 0 on the first
    // load, so the label and the visible choice are brought up to date here.
    UpdateKind();
    grdTickets->model()->refresh();
}

// Writes only the fields that differ from the controls, so that fields left alone do not put the
// record into edit state.
void TPackageTicketEditForm::storeRecord()
{
    TClientDataSet& p = m_logic.cdsPackage;
    const bool recharge = cbbType->currentText() == TPackageTicketLogic::KindRecharge;
    const auto put = [&p](QStringView f, const QString& aText) {
        TField* field = p.FieldByName(f);
        // A null field counts as equal only to an empty text. Should null read as the same text as
        // the control holds, the value is still written.
        if (field->AsString() == aText && (!field->IsNull() || aText.isEmpty()))
            return;
        // Edit is called at the first differing field only; a record already being inserted or
        // edited keeps its state.
        if (p.State() != dsInsert && p.State() != dsEdit)
            p.Edit();
        // An empty text is stored as null, which also suits a field such as F_ValidityDay that
        // holds a number of days.
        if (aText.isEmpty())
            field->Clear();
        else
            field->SetAsString(aText);
    };
    put(u"F_ID", edtID->text().trimmed());
    put(u"F_TYPE", cbbType->currentText());
    // The binding of the other kind is cleared. A package with item G1 that is switched to
    // KindRecharge loses G1 from F_GOODSID and gets the chosen card type in F_CARDTYPEID.
    put(u"F_GOODSID", recharge ? QString() : cbbGoods->currentData().toString());
    put(u"F_CARDTYPEID", recharge ? cbbCardType->currentData().toString() : QString());
    put(u"F_ValidityDay", edtValidityDay->text().trimmed());
    // The box has the opposite sense to the field: ticked stores 0, unticked stores 1.
    put(u"F_AVAILABLE", chkStopped->isChecked() ? u"0"_s : u"1"_s);
}

// Returns the step so that a caller can tell the outcome without reading the messages. No outcome
// closes the window.
TPackageTicketLogic::SaveStep TPackageTicketEditForm::bbtnSaveClick()
{
    // Save works on the data sets and not on the controls, so what was typed has to be stored
    // first.
    storeRecord();
    QString message;
    const auto step = m_logic.Save(message);
    switch (step) {
    // For a missing entry the focus goes to the control that has to be filled in.
    case TPackageTicketLogic::SaveStep::NoCode:
        MsgBox(u"套票编号不能为空！"_s, MB::ICONERROR);
        edtID->setFocus();
        break;
    case TPackageTicketLogic::SaveStep::NoCardType:
        MsgBox(u"关联卡类型不能为空！"_s, MB::ICONERROR);
        cbbCardType->setFocus();
        break;
    case TPackageTicketLogic::SaveStep::NoGoods:
        MsgBox(u"关联项目不能为空！"_s, MB::ICONERROR);
        cbbGoods->setFocus();
        break;
    case TPackageTicketLogic::SaveStep::NoValidity:
        MsgBox(u"有效时长不能为空！"_s, MB::ICONERROR);
        edtValidityDay->setFocus();
        break;
    case TPackageTicketLogic::SaveStep::Refused:
        MsgBox(u"保存信息时有错误产生，请检查！"_s + message, MB::ICONERROR);
        break;
    case TPackageTicketLogic::SaveStep::Saved:
        FlashSavedTip(pnlSaved, Qt::red, 1000);
        // Shows the record as it now stands in the data set: a code typed as " 12 " was stored
        // trimmed and appears as "12".
        showRecord();
        edtID->setFocus();
        break;
    // Nothing was written, so neither a message nor the saved tip appears.
    case TPackageTicketLogic::SaveStep::Unchanged:
        break;
    }
    return step;
}

void TPackageTicketEditForm::AddTicket(const QString& aTicketTypeID, int aAmount)
{
    if (aTicketTypeID.isEmpty())
        return;
    // Brings the typed values, such as a new package's code, into the record before the coupon row
    // is appended beside it.
    storeRecord();
    m_logic.AppendTicket(aTicketTypeID, aAmount);
    grdTickets->model()->refresh();
}

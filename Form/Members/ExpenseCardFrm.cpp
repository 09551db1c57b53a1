/*
 * Collects the data of one new card, sends it to the server together with a matching tag row, then
 * clears itself for the next card. The constructor builds the widgets, reads the remembered ticks
 * and ends in newRow, which gives SaveCard an empty card dataset to append to. SaveCard fills
 * cdsExpenseCard and cdsHandBrand and passes both change logs to ExpenseCardHub::SaveNewCard.
 * After a refusal both datasets keep their rows, so the next attempt edits them; after a success
 * they are emptied. The destructor writes the ticks back and reloads the shared card list.
 */
#include "ExpenseCardFrm.h"

#include "ExpenseCardDeskLogic.h"
#include "ExpenseCardHubLogic.h"
#include "ExpenseSupplementFrm.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "DefineUnt.h"
#include "ExpenseCardRecord.h"
#include "IniFile.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "WindowServices.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace expense_card_frm {

namespace C = ExpenseCardRecord::Card;
const QString kNewCardIniSection = u"ExpenseCardForm"_s;

QString newCardIniPath()
{
    // programFolder is a callable that may be unset, so it is tested before it is called; the
    // executable's folder serves otherwise.
    const QString folder = windowServices().programFolder ? windowServices().programFolder()
                                                          : TAppInfo::ExecutableFolder();
    return QDir(folder).filePath(u"GridIni/ExpenseCardForm.Ini"_s);
}

} // namespace expense_card_frm

TExpenseCardForm::TExpenseCardForm(QWidget* parent) : TBaseForm(parent)
{
    using namespace expense_card_frm;
    setObjectName(u"ExpenseCardForm"_s);
    setWindowTitle(u"新增消费卡"_s);
    SetEnterMovesFocus(true);
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    edtCardID = new QLineEdit(this);
    edtInternalCardID = new QLineEdit(this);
    edtName = new QLineEdit(this);
    edtMoveTel = new QLineEdit(this);
    edtRemark = new QLineEdit(this);
    chkName = new QCheckBox(u"姓    名"_s, this);
    chkPhone = new QCheckBox(u"电    话"_s, this);
    chkRemark = new QCheckBox(u"备    注"_s, this);
    g->addWidget(new QLabel(u"卡    号*"_s, this), 0, 0);
    g->addWidget(edtCardID, 0, 1);
    g->addWidget(new QLabel(u"卡 内 码*"_s, this), 1, 0);
    g->addWidget(edtInternalCardID, 1, 1);
    g->addWidget(chkName, 2, 0);
    g->addWidget(edtName, 2, 1);
    g->addWidget(chkPhone, 3, 0);
    g->addWidget(edtMoveTel, 3, 1);
    g->addWidget(chkRemark, 4, 0);
    g->addWidget(edtRemark, 4, 1);
    root->addLayout(g);
    root->addStretch(1);
    auto* bar = new QHBoxLayout;
    pnlTip = new QFrame(this);
    auto* tip = new QHBoxLayout(pnlTip);
    tip->addWidget(new QLabel(u"恭喜,保存成功"_s, pnlTip));
    pnlTip->setVisible(false);
    btnSave = new QPushButton(u"保存(&S)"_s, this);
    btnSaveSupplement = new QPushButton(u"保存充值"_s, this);
    btnReturn = new QPushButton(u"返回(&R)"_s, this);
    bar->addWidget(pnlTip);
    bar->addStretch(1);
    for (QPushButton* b : {btnSave, btnSaveSupplement, btnReturn})
        bar->addWidget(b);
    root->addLayout(bar);
    resize(460, 300);

    // A failure here is logged and the window still opens. Ticks not read by then stay at the
    // checkbox's own default, which is unticked.
    try {
        TIniFile ini(newCardIniPath());
        chkName->setChecked(ini.ReadBool(kNewCardIniSection, u"姓名"_s, true));
        chkPhone->setChecked(ini.ReadBool(kNewCardIniSection, u"电话"_s, true));
        chkRemark->setChecked(ini.ReadBool(kNewCardIniSection, u"备注"_s, true));
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"ExpenseCard"_s);
    }
    // An unticked field is skipped by the Enter key's order.
    for (const auto& [box, field] :
         {std::pair{chkName, edtName}, {chkPhone, edtMoveTel}, {chkRemark, edtRemark}}) {
        // ClickFocus only takes the field out of the keyboard's path; it can still be clicked
        // into. The tick does not decide what is stored: SaveCard writes the name, phone and
        // remark whatever the boxes say.
        field->setFocusPolicy(box->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        connect(box, &QCheckBox::toggled, field, [field = field](bool aOn) {
            field->setFocusPolicy(aOn ? Qt::StrongFocus : Qt::ClickFocus);
        });
    }
    // The result is dropped here, because CheckCardNumber itself reports a taken number and brings
    // the focus back. SaveCard does not repeat this lookup; it relies on the server's answer.
    connect(edtCardID, &QLineEdit::editingFinished, this, [this] { CheckCardNumber(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveCard(); });
    connect(btnSaveSupplement, &QPushButton::clicked, this, [this] {
        // The number has to be read before SaveCard, since a successful save runs newRow and
        // empties the field. Without this copy the recharge window would open with no card.
        const QString number = edtCardID->text().trimmed();
        if (!SaveCard() || number.isEmpty())
            return;
        TExpenseSupplementForm f(this);
        f.SetAType(u"Supplement"_s);
        f.SetACardID(number);
        f.exec();
    });
    connect(btnReturn, &QPushButton::clicked, this, [this] { close(); });
    // Comes last because newRow clears and focuses the edits, which must exist by then.
    SetID(QString());
}

TExpenseCardForm::~TExpenseCardForm()
{
    using namespace expense_card_frm;
    // Destroying the child widgets can move the focus and so fire editingFinished. Cutting the
    // connection first keeps CheckCardNumber from asking the server, or showing a message, for a
    // half-destroyed form.
    edtCardID->disconnect(this);
    // An exception that left a destructor would end the program, so the two steps are caught
    // separately; a failed ini write also does not prevent the reload of the card list.
    try {
        QDir().mkpath(QFileInfo(newCardIniPath()).absolutePath());
        TIniFile ini(newCardIniPath());
        ini.WriteBool(kNewCardIniSection, u"姓名"_s, chkName->isChecked());
        ini.WriteBool(kNewCardIniSection, u"电话"_s, chkPhone->isChecked());
        ini.WriteBool(kNewCardIniSection, u"备注"_s, chkRemark->isChecked());
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"ExpenseCard"_s);
    }
    // The desk's shared card list knows the new cards.
    try {
        ExpenseCardHub::ReloadSharedCards(gShopID);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"ExpenseCard"_s);
    }
}

// A non-empty id is only remembered: the edits and the datasets stay as they are.
void TExpenseCardForm::SetID(const QString& aID)
{
    m_id = aID;
    if (aID.isEmpty())
        newRow();
}

// Drops the unsaved card row and takes an empty result for its columns, so that RecordCount is 0
// and the next SaveCard appends with a new id. The tag dataset is not touched here; SaveCard
// empties it after a success.
void TExpenseCardForm::newRow()
{
    cdsExpenseCard.Close();
    cdsExpenseCard.SetData(ExpenseCardHub::EmptyCards());
    for (QLineEdit* e : {edtCardID, edtInternalCardID, edtName, edtMoveTel, edtRemark})
        e->clear();
    edtCardID->setFocus();
}

// A blank number passes, so the user can leave the field empty; SaveCard is where blank is
// refused.
bool TExpenseCardForm::CheckCardNumber()
{
    const QString number = edtCardID->text().trimmed();
    if (number.isEmpty())
        return true;
    TClientDataSet found;
    if (!ExpenseCardDesk::LoadCard(number, found))
        return true;
    MsgBox(u"卡号已存在!"_s, MB::OK | MB::ICONINFORMATION);
    edtCardID->setFocus();
    edtCardID->selectAll();
    return false;
}

// Validates, fills both rows, then makes one server call. The early refusals happen before any
// dataset is changed, and each puts the focus on the field at fault.
bool TExpenseCardForm::SaveCard()
{
    using namespace expense_card_frm;
    const QString number = edtCardID->text().trimmed();
    const QString inner = edtInternalCardID->text().trimmed();
    const auto refuse = [](QLineEdit* aField, const QString& aMessage) {
        MsgBox(aMessage, MB::OK | MB::ICONINFORMATION);
        aField->setFocus();
        aField->selectAll();
        return false;
    };
    // Counts the trimmed text: 10 characters pass, 11 are refused. The limit applies only in the
    // short-number mode.
    if (m_shortNumbers && number.size() > 10)
        return refuse(edtCardID, u"消费卡长度不能超过10位数!"_s);
    if (number.isEmpty())
        return refuse(edtCardID, u"卡号不能为空！"_s);
    if (inner.isEmpty())
        return refuse(edtInternalCardID, u"卡内码不能为空!"_s);
    // The card and its own tag as one new card; built afresh for every save (the ids stay
    // while the card is not stored, so a save sent again carries the same rows).
    if (cdsExpenseCard.RecordCount() == 0) {
        cdsExpenseCard.Append();
        cdsExpenseCard.FieldByName(C::ID.toString())
            ->SetAsString(ExpenseCardDesk::NewId(T_EXPENSECARD));
        cdsExpenseCard.FieldByName(C::State.toString())->SetAsString(C::StateDisabled);
        cdsExpenseCard.FieldByName(C::ShopID.toString())->SetAsString(gShopID);
        cdsExpenseCard.FieldByName(C::Type.toString())->SetAsString(u"散客"_s);
        for (QStringView f : {C::CanCostMoney, C::CurrentUsedMoney, C::SupplementTotalMoney})
            cdsExpenseCard.FieldByName(f.toString())->SetAsCurrency(Currency());
        cdsExpenseCard.FieldByName(C::IsAvaliable.toString())->SetAsInteger(1);
        cdsExpenseCard.FieldByName(C::Version.toString())->SetAsInteger(0);
    } else {
        // A row left by a refused save. If number 100 was refused and the user types 101, the same
        // row keeps its id and defaults and only the typed fields below change.
        cdsExpenseCard.First();
        cdsExpenseCard.Edit();
    }
    cdsExpenseCard.FieldByName(C::CardID.toString())->SetAsString(number);
    cdsExpenseCard.FieldByName(C::InternalCardID.toString())->SetAsString(inner);
    cdsExpenseCard.FieldByName(C::Name.toString())->SetAsString(edtName->text().trimmed());
    cdsExpenseCard.FieldByName(C::MoveTel.toString())->SetAsString(edtMoveTel->text().trimmed());
    cdsExpenseCard.FieldByName(C::Remark.toString())->SetAsString(edtRemark->text().trimmed());
    cdsExpenseCard.Post();
    if (cdsExpenseCard.ChangeCount() == 0) {
        MsgBox(u"您未进行任何数据修改!"_s, MB::OK | MB::ICONINFORMATION);
        return false;
    }
    // Built by hand at the first save and kept open for later cards. AppendRecord below fills by
    // position, so its values must follow the order of these definitions: six strings, then the
    // integer F_ISHIDE.
    if (!cdsHandBrand.Active()) {
        for (const char* f : {"F_ID", "F_SHOWID", "F_CARDID", "F_STATE", "F_SHOPID", "F_TYPE"})
            cdsHandBrand.AddFieldDef(QString::fromLatin1(f), ftString, 30);
        cdsHandBrand.AddFieldDef(u"F_ISHIDE"_s, ftInteger, 0);
        cdsHandBrand.CreateDataSet();
    }
    // The tag takes the card's number as F_SHOWID and the inner number as F_CARDID. Its F_ISHIDE
    // of 1 is the value ExpenseCardHub::TagOfShowID reports as hidden.
    if (cdsHandBrand.RecordCount() == 0)
        cdsHandBrand.AppendRecord({OleVariant(ExpenseCardDesk::NewId(T_HandBrand)),
                                   OleVariant(number), OleVariant(inner), OleVariant(u"空闲"_s),
                                   OleVariant(gShopID), OleVariant(u"随意"_s), OleVariant(1)});
    else {
        cdsHandBrand.First();
        cdsHandBrand.Edit();
        cdsHandBrand.FieldByName(u"F_SHOWID"_s)->SetAsString(number);
        cdsHandBrand.FieldByName(u"F_CARDID"_s)->SetAsString(inner);
        cdsHandBrand.Post();
    }
    QString message;
    // On a refusal the function returns before any clearing, so the typed text and both rows
    // remain for another try.
    if (!ExpenseCardHub::SaveNewCard(cdsExpenseCard.Delta(), cdsHandBrand.Delta(), message)) {
        MsgBox(u"有错误产生，请检查！"_s + message, MB::OK | MB::ICONERROR);
        return false;
    }
    FlashSavedTip(pnlTip, Qt::red, 1000);
    // Emptying makes the next save append a tag with a new id, and merging clears the change log
    // so that the next Delta holds nothing of this card.
    cdsHandBrand.EmptyDataSet();
    cdsHandBrand.MergeChangeLog();
    newRow();
    return true;
}

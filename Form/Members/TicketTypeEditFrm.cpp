/*
 * Edits one coupon type in a window. SetID has the logic object load or start the row and
 * showRecord copies it into the boxes; a click on save runs storeRecord, then SaveType, then the
 * message or tip for the outcome. Typing changes only the boxes, and the current row of
 * m_logic.cdsTicketType follows in storeRecord. The boxes with fixed choices are stored by index,
 * so the order of their items is part of the data. FNewID has to be set before SetID starts a new
 * type.
 */
#include "TicketTypeEditFrm.h"

#include "CardTypeWindowParts.h"
#include "ControlRoutines.h"
#include "MessageBox.h"
#include "TicketTypeGoodsFrm.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace ticket_type_edit_frm {

// The position of an item is the value showRecord reads and storeRecord writes, so a new item
// belongs at the end and needs the upper bound of the matching clamp in showRecord raised.
QComboBox* choices(const QStringList& aItems, QWidget* aParent)
{
    auto* c = new QComboBox(aParent);
    c->addItems(aItems);
    return c;
}

// A field the dataset lacks gives an empty text instead of a failure. Blanks around the value are
// cut, which counts for the style list, where this text is also the stored value.
QString fieldText(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f ? f->AsString().trimmed() : QString();
}

} // namespace ticket_type_edit_frm

TTicketTypeEditForm::TTicketTypeEditForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"TicketTypeEditForm"_s);
    setWindowTitle(u"消费券类型编辑"_s);
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int row = 0;
    // Places a caption and its box on the next grid row. It shares row with the lines below that
    // place controls directly, so the order of the calls is the order on screen.
    const auto add = [&](const QString& caption, QWidget* w) {
        g->addWidget(new QLabel(caption, this), row, 0);
        g->addWidget(w, row++, 1);
    };
    edtID = new QLineEdit(this);
    edtName = new QLineEdit(this);
    edtMoney = new QLineEdit(this);
    cbbFactorType = ticket_type_edit_frm::choices({u"抵金"_s, u"整单折扣"_s, u"单品折扣"_s}, this);
    cbbCostType = ticket_type_edit_frm::choices({u"可以改"_s, u"不准改"_s, u"只改小"_s}, this);
    cbbConsumeType = ticket_type_edit_frm::choices(
        {u"用券时能打折和用卡"_s, u"用券时不能享受会员价和折扣"_s}, this);
    cbbMoneyRebateType = ticket_type_edit_frm::choices(
        {u"不使用折扣"_s, u"服务项目折扣"_s, u"产品折扣"_s, u"服务项目1折扣"_s, u"服务项目2折扣"_s,
         u"服务项目3折扣"_s, u"产品1折扣"_s},
        this);
    edtRemark = new QLineEdit(this);
    cbbGoodsType1 = CardTypeWindowParts::SharedChoices(
        CdsDSSM ? CdsDSSM->cdsGoodsType1 : nullptr,
        [](const TClientDataSet& r) { return ticket_type_edit_frm::fieldText(r, u"F_NAME"); },
        this);
    // The style list is keyed by name: the type keeps the style's name.
    cbbStyle = new QComboBox(this);
    // The empty first entry stands for a type without a style, and is the whole list while the
    // style table is not open.
    cbbStyle->addItem(QString(), QString());
    if (BaseDSSM && BaseDSSM->cdsT_TicketTypeStyle->Active()) {
        TClientDataSet styles;
        // The clone walks the style table with a cursor of its own, so other users of the shared
        // table keep their position.
        styles.CloneCursor(BaseDSSM->cdsT_TicketTypeStyle, true);
        for (styles.First(); !styles.Eof(); styles.Next()) {
            const QString name = ticket_type_edit_frm::fieldText(styles, u"F_NAME");
            cbbStyle->addItem(name, name);
        }
    }
    cbbShop = CardTypeWindowParts::SharedChoices(
        CdsDSSM ? CdsDSSM->cdsShop : nullptr,
        [](const TClientDataSet& r) {
            // Code, blank, name: a shop 01 named East is listed as 01 East.
            QString shown = ticket_type_edit_frm::fieldText(r, u"F_ID");
            shown += u' ';
            shown += ticket_type_edit_frm::fieldText(r, u"F_NAME");
            return shown;
        },
        this);
    add(u"编号"_s, edtID);
    add(u"名称"_s, edtName);
    add(u"券 类 别"_s, cbbStyle);
    add(u"金额/折扣%"_s, edtMoney);
    add(u"使用方式"_s, cbbFactorType);
    add(u"修改金额/折扣方式"_s, cbbCostType);
    add(u"消费方式"_s, cbbConsumeType);
    lblMoneyRebateType = new QLabel(u"券金额打折方式"_s, this);
    g->addWidget(lblMoneyRebateType, row, 0);
    g->addWidget(cbbMoneyRebateType, row++, 1);
    chkMoneyCanRebate = new QCheckBox(u"券金额是否打折"_s, this);
    g->addWidget(chkMoneyCanRebate, row++, 1);
    chkCheckShopID = new QCheckBox(u"只在发券店使用"_s, this);
    chkGiftVoucher = new QCheckBox(u"是否礼金券(选择项目之后才能使用消费券)"_s, this);
    chkStop = new QCheckBox(u"此券停用"_s, this);
    chkVirtual = new QCheckBox(u"此券为虚拟券"_s, this);
    for (QCheckBox* c : {chkCheckShopID, chkGiftVoucher, chkStop, chkVirtual})
        g->addWidget(c, row++, 1);
    add(u"关联的项目小类"_s, cbbGoodsType1);
    add(u"发券店号"_s, cbbShop);
    add(u"券说明"_s, edtRemark);
    root->addLayout(g);
    root->addStretch();

    btnGoods = new QPushButton(u"消费券项目管理"_s, this);
    const auto line = CardTypeWindowParts::AddSaveLine(this, root);
    pnlSaved = line.Saved;
    bbtnSave = line.Save;
    // The item window's button stands before the save.
    line.Buttons->insertWidget(line.Buttons->count() - 2, btnGoods);
    resize(560, 520);

    connect(cbbConsumeType, &QComboBox::currentIndexChanged, this, [this] { UpdateConsumeType(); });
    // Choosing the third way of use moves the consume type to its second entry, which in turn
    // hides the rebate controls through the connection above. It is only a preset: the consume
    // type can still be changed afterwards.
    connect(cbbFactorType, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (aIndex == 2)
            cbbConsumeType->setCurrentIndex(1);
    });
    // The item window is modal and has its own logic object, so unsaved values here stay as they
    // are. It gets the code as it stands in the box, which for a new type may not be stored yet.
    connect(btnGoods, &QPushButton::clicked, this, [this] {
        TTicketTypeGoodsForm goods(this);
        goods.SetTicketTypeID(edtID->text().trimmed());
        goods.exec();
    });
    connect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
}

// Also called again after a successful save. FNewID is read here, so for "-1" it must already hold
// the proposed code; for another code it counts only if that code is not found.
void TTicketTypeEditForm::SetID(const QString& aID)
{
    m_id = aID;
    m_logic.LoadType(aID, FNewID);
    showRecord();
    // The zero timer sets the focus once control is back in the event loop, so SetID can be called
    // before the window is shown.
    QTimer::singleShot(0, this, [this] { edtName->setFocus(); });
}

// Index 0 is the entry that still allows discounts. Hiding the controls leaves their values alone,
// and storeRecord compares and writes them whether they are visible or not.
void TTicketTypeEditForm::UpdateConsumeType()
{
    const bool discounts = cbbConsumeType->currentIndex() == 0;
    cbbMoneyRebateType->setVisible(discounts);
    lblMoneyRebateType->setVisible(discounts);
    chkMoneyCanRebate->setVisible(discounts);
}

void TTicketTypeEditForm::showRecord()
{
    TClientDataSet& t = m_logic.cdsTicketType;
    const auto text = [&t](QStringView f) {
        const TField* field = t.FindField(f);
        return field ? field->AsString() : QString();
    };
    const auto number = [&t](QStringView f) {
        const TField* field = t.FindField(f);
        return field ? field->AsInteger() : 0;
    };
    edtID->setText(text(u"F_ID"));
    // The code can be typed only while the row is being inserted; for a loaded type it is the key
    // LoadType found it by.
    edtID->setReadOnly(t.State() != dsInsert);
    edtName->setText(text(u"F_NAME"));
    const TField* money = t.FindField(u"F_MONEY");
    edtMoney->setText(money ? money->AsCurrency().toString() : QString());
    // The clamps keep a stored number inside its list: a 5 in F_FACTORTYPE selects entry 2. This
    // box has to be set before the consume type, because entry 2 fires the handler that forces
    // consume type 1; the later line then restores the row's own value. In the other order a row
    // with 2 and 0 would show 1.
    cbbFactorType->setCurrentIndex(std::clamp(number(u"F_FACTORTYPE"), 0, 2));
    cbbCostType->setCurrentIndex(std::clamp(number(u"F_COSTTYPE"), 0, 2));
    cbbConsumeType->setCurrentIndex(std::clamp(number(u"F_CONSUMETYPE"), 0, 1));
    cbbMoneyRebateType->setCurrentIndex(std::clamp(number(u"F_MONEYREBATETYPE"), 0, 6));
    chkMoneyCanRebate->setChecked(number(u"F_ISMONEYCANREBATE") != 0);
    chkCheckShopID->setChecked(number(u"F_ISCHECKSHOPID") != 0);
    chkGiftVoucher->setChecked(number(u"F_ISGIFTVOUCHER") != 0);
    chkStop->setChecked(number(u"F_IsStop") != 0);
    chkVirtual->setChecked(number(u"F_IsVirtualCard") != 0);
    edtRemark->setText(text(u"F_Remark"));
    CardTypeWindowParts::SelectOrKeepCode(cbbGoodsType1, text(u"F_GoodsType1ID").trimmed());
    CardTypeWindowParts::SelectOrKeepCode(cbbShop, text(u"F_ShopID").trimmed());
    CardTypeWindowParts::SelectOrKeepCode(cbbStyle, text(u"F_StyleName").trimmed());
    // Qt signals an index change only when the index really changes, so a row whose consume type
    // matches the box would leave the visibility unset without this call.
    UpdateConsumeType();
}

// Only what differs from the row enters it, so that an untouched window holds no change.
void TTicketTypeEditForm::storeRecord()
{
    TClientDataSet& t = m_logic.cdsTicketType;
    const auto put = [&t](QStringView f, const QString& aText) {
        TField* field = t.FindField(f);
        if (!field || (field->AsString() == aText && !field->IsNull()))
            return;
        // A loaded row stands in browse state, where fields cannot be written. The first field
        // that differs opens the edit, and the later ones find it open.
        if (t.State() != dsInsert && t.State() != dsEdit)
            t.Edit();
        field->SetAsString(aText);
    };
    const auto flag = [](const QCheckBox* c) { return c->isChecked() ? u"1"_s : u"0"_s; };
    const auto text = [&t](QStringView f) {
        const TField* field = t.FindField(f);
        return field ? field->AsString() : QString();
    };
    put(u"F_ID", edtID->text().trimmed());
    put(u"F_NAME", edtName->text().trimmed());
    // Compared as amounts, not as text, so a different way of writing the same number is no
    // change. Empty or unreadable text counts as zero.
    if (TField* money = t.FindField(u"F_MONEY")) {
        const Currency m = Currency::parse(edtMoney->text().trimmed()).value_or(Currency());
        if (money->IsNull() || money->AsCurrency() != m) {
            if (t.State() != dsInsert && t.State() != dsEdit)
                t.Edit();
            money->SetAsCurrency(m);
        }
    }
    put(u"F_FACTORTYPE", QString::number(cbbFactorType->currentIndex()));
    put(u"F_COSTTYPE", QString::number(cbbCostType->currentIndex()));
    put(u"F_CONSUMETYPE", QString::number(cbbConsumeType->currentIndex()));
    put(u"F_MONEYREBATETYPE", QString::number(cbbMoneyRebateType->currentIndex()));
    put(u"F_ISMONEYCANREBATE", flag(chkMoneyCanRebate));
    put(u"F_ISCHECKSHOPID", flag(chkCheckShopID));
    put(u"F_ISGIFTVOUCHER", flag(chkGiftVoucher));
    put(u"F_IsStop", flag(chkStop));
    put(u"F_IsVirtualCard", flag(chkVirtual));
    put(u"F_Remark", edtRemark->text().trimmed());
    // A list left on what the row holds (a null shown as the empty item) changes nothing.
    for (auto [field, box] : {std::pair{u"F_GoodsType1ID", cbbGoodsType1},
                              std::pair{u"F_ShopID", cbbShop}, std::pair{u"F_StyleName", cbbStyle}})
        if (box->currentData().toString() != text(field).trimmed())
            put(field, box->currentData().toString());
}

TTicketTypeLogic::SaveStep TTicketTypeEditForm::bbtnSaveClick()
{
    // The boxes must reach the row first, since SaveType checks the name and the changes there.
    // After NoName the row is still open with the typed values.
    storeRecord();
    QString message;
    const auto step = m_logic.SaveType(message);
    switch (step) {
    case TTicketTypeLogic::SaveStep::NoName:
        MsgBox(u"名称不能为空!"_s, MB::ICONINFORMATION);
        edtName->setFocus();
        break;
    case TTicketTypeLogic::SaveStep::Unchanged:
        MsgBox(u"您未进行任何数据修改!"_s, MB::ICONERROR);
        break;
    case TTicketTypeLogic::SaveStep::Refused:
        MsgBox(u"有错误产生，请检查！"_s + message, MB::ICONERROR);
        break;
    case TTicketTypeLogic::SaveStep::Saved:
        // For a loaded code the following SetID reads the row again, so the boxes show the
        // reloaded values.
        FlashSavedTip(pnlSaved, Qt::red, 1000);
        // A window opened for a new type offers the next new type with the same code.
        SetID(m_id);
        edtID->setReadOnly(true);
        break;
    }
    return step;
}

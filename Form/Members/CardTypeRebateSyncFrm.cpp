/*
 * Shows one discount of a card type and, once the user confirms, has the server apply it to
 * members of the ticked shops. SetValue loads the card type, discount and value before the window
 * is used. btnSyncClick then sends those stored values rather than the label texts. The discount's
 * field name and caption come from one table, indexed by the rebate type.
 */
#include "CardTypeRebateSyncFrm.h"

#include "CardTypeLogic.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "MessageBox.h"
#include "WorkerQueueQueryWidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace card_type_rebate_sync_frm {

struct TRebate
{
    const char16_t* field;
    const char16_t* caption;
};
// The position in this table is the rebate type, and the order is not that of the field names:
// type 1 is F_SERVEREBATE2 and type 3 is F_SERVEREBATE1. Moving a row would make callers sync
// another discount.
constexpr TRebate kRebates[] = {
    {u"F_SERVEREBATE", u"服务折扣"},   {u"F_SERVEREBATE2", u"服务折扣2"},
    {u"F_GOODSREBATE", u"产品折扣"},   {u"F_SERVEREBATE1", u"服务折扣1"},
    {u"F_SERVEREBATE3", u"服务折扣3"}, {u"F_GOODSREBATE1", u"产品折扣1"},
};

} // namespace card_type_rebate_sync_frm

TCardTypeRebateSyncForm::TCardTypeRebateSyncForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"CardTypeRebateSyncForm"_s);
    setWindowTitle(u"卡类型折扣批量同步"_s);
    auto* line = new QHBoxLayout(this);
    lblCardType = new QLabel(this);
    lblRebateType = new QLabel(this);
    lblValue = new QLabel(this);
    cbbShop = new TCheckComboBox(this);
    cbbShop->setObjectName(u"cbbShop"_s);
    auto* sync = new QPushButton(u"同步"_s, this);
    auto* back = new QPushButton(u"返回"_s, this);
    line->addWidget(new QLabel(u"卡类型:"_s, this));
    line->addWidget(lblCardType);
    line->addWidget(new QLabel(u"折扣类型:"_s, this));
    line->addWidget(lblRebateType);
    line->addWidget(new QLabel(u"的折扣值"_s, this));
    line->addWidget(lblValue);
    line->addWidget(new QLabel(u"%至"_s, this));
    line->addWidget(cbbShop, 1);
    line->addWidget(new QLabel(u"店的会员"_s, this));
    line->addWidget(sync);
    line->addWidget(back);
    FillShopCheckCombo(cbbShop);
    connect(sync, &QPushButton::clicked, this, [this] { btnSyncClick(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 60);
}

// A type outside 0 to 5 is clamped to the nearest end, so -1 reads row 0 and 7 reads row 5,
// F_GOODSREBATE1.
QString TCardTypeRebateSyncForm::RebateField(int aRebateType)
{
    return QString::fromUtf16(
        card_type_rebate_sync_frm::kRebates[std::clamp(aRebateType, 0, 5)].field);
}

QString TCardTypeRebateSyncForm::RebateCaption(int aRebateType)
{
    return QString::fromUtf16(
        card_type_rebate_sync_frm::kRebates[std::clamp(aRebateType, 0, 5)].caption);
}

void TCardTypeRebateSyncForm::SetValue(const QString& aCardTypeID, const QString& aCardTypeName,
                                       int aRebateType, Currency aValue)
{
    m_cardTypeID = aCardTypeID;
    // Stored already clamped, so the caption shown here and the field sent later come from the
    // same row.
    m_rebateType = std::clamp(aRebateType, 0, 5);
    m_value = aValue;
    lblCardType->setText(aCardTypeName);
    lblRebateType->setText(RebateCaption(m_rebateType));
    lblValue->setText(aValue.toString());
}

QString TCardTypeRebateSyncForm::btnSyncClick()
{
    if (MsgBox(u"是否确认?"_s, u"岚朔软件提示"_s, MB::YESNO | MB::ICONQUESTION) != IDYES)
        return QString();
    // The shops are read at the click, so ticks changed since the window opened count. The window
    // stays open afterwards, ready for another sync.
    const QString message =
        TCardTypeLogic::SyncRebate(m_cardTypeID, RebateField(m_rebateType), m_value,
                                   WorkerQueueQueryWidgets::CheckedShops(cbbShop));
    MsgBox(message, MB::ICONINFORMATION);
    return message;
}

/*
 * Shows one member as two rows of four captioned values with a button across both rows.
 * InitClientDate replaces the data set's content and rewrites all the value labels, so nothing of
 * the previous member stays; ClientID later reads the number from that data set, not from the
 * label.
 */
#include "ClientDetailFrame.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace client_detail_frame {

// Empty for a closed data set, an absent field or a null value, so callers need no checks of their
// own.
QString text(const TClientDataSet& ds, const char16_t* aField)
{
    const TField* f = ds.Active() ? ds.FindField(aField) : nullptr;
    return f && !f->IsNull() ? f->AsString() : QString();
}

} // namespace client_detail_frame

TClientDetailFrame::TClientDetailFrame(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setFixedSize(kWidth, kHeight);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    const auto field = [&](int aRow, int aColumn, const QString& aCaption) {
        auto* caption = new QLabel(aCaption, this);
        caption->setStyleSheet(u"color: #606060;"_s);
        // Each field takes two grid columns: column 3 puts its caption in 6 and its value in 7,
        // which leaves 8 for the button.
        grid->addWidget(caption, aRow, aColumn * 2);
        auto* value = new QLabel(this);
        value->setMinimumWidth(70);
        grid->addWidget(value, aRow, aColumn * 2 + 1);
        return value;
    };
    lblName = field(0, 0, u"姓名"_s);
    lblCardType = field(0, 1, u"卡类型"_s);
    lblShop = field(0, 2, u"店 号"_s);
    lblLastDate = field(0, 3, u"上一次"_s);
    lblID = field(1, 0, u"卡 号"_s);
    lblRebate = field(1, 1, u"实际折扣(%)"_s);
    lblMoney = field(1, 2, u"余 额"_s);
    lblIntegral = field(1, 3, u"积分"_s);
    lblID->setStyleSheet(u"font-weight: bold;"_s);
    btnSelect = new QPushButton(u"选择"_s, this);
    btnSelect->setFixedWidth(56);
    grid->addWidget(btnSelect, 0, 8, 2, 1);
}

void TClientDetailFrame::InitClientDate(const OleVariant& aData)
{
    using client_detail_frame::text;
    cdsClient.Close();
    cdsClient.SetData(aData);
    lblName->setText(text(cdsClient, u"F_NAME"));
    lblCardType->setText(text(cdsClient, u"F_CARDTYPENAME"));
    lblShop->setText(text(cdsClient, u"F_SHOPID"));
    // Read as a date, not through text(), to fix the format down to the second.
    const TField* last = cdsClient.Active() ? cdsClient.FindField(u"F_LASTDATE") : nullptr;
    lblLastDate->setText(last && !last->IsNull()
                             ? last->AsDateTime().toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)
                             : QString());
    lblID->setText(text(cdsClient, u"F_ID"));
    lblRebate->setText(text(cdsClient, u"F_REBATE"));
    const QString money = text(cdsClient, u"F_CANCOSTMONEY");
    // A missing balance shows as "0", not as a blank; the points below do the same.
    lblMoney->setText(money.isEmpty() ? u"0"_s : money);
    const QString points = text(cdsClient, u"F_INTEGRAL");
    lblIntegral->setText(points.isEmpty() ? u"0"_s : points);
}

// Empty while no data is open.
QString TClientDetailFrame::ClientID() const
{
    return client_detail_frame::text(cdsClient, u"F_ID");
}

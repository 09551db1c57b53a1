/*
 * Builds the two strips around the member list: commands, shop choice, filters and totals above
 * it, the pager below it. Every widget is parented to its panel, so Qt destroys it with the panel,
 * and the public pointers stay valid just as long. After construction ShowTotals, SetTotals and
 * SetPage are the methods that change the display; they take finished texts and numbers and check
 * nothing.
 */
#include "ClientBrowsePanels.h"

#include "CheckComboBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TClientBrowseTopPanel::TClientBrowseTopPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"pnlTop"_s);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 2);
    auto* buttons = new QHBoxLayout;
    // Appends to the row as it creates, so the order of the calls below is the order on screen.
    const auto button = [&](const QString& aName, const QString& aText) {
        auto* b = new QPushButton(aText, this);
        b->setObjectName(aName);
        buttons->addWidget(b);
        return b;
    };
    bbtnAdd = button(u"bbtnAdd"_s, u"新增(&A)"_s);
    bbtnEdit = button(u"bbtnEdit"_s, u"修改(&E)"_s);
    bbtnDelete = button(u"bbtnDelete"_s, u"删除(&D)"_s);
    bbtnSupplement = button(u"bbtnSupplement"_s, u"充值(&C)"_s);
    bbtnPassword = button(u"bbtnPassword"_s, u"密码(&M)"_s);
    bbtnSMS = button(u"bbtnSMS"_s, u"短信(&S)"_s);
    bbtnFinger = button(u"bbtnFinger"_s, u"修改指纹"_s);
    bbtnPrint = button(u"bbtnPrint"_s, u"打印(&P)"_s);
    bbtnRefresh = button(u"bbtnRefresh"_s, u"刷新(&F)"_s);
    bbtnReturn = button(u"bbtnReturn"_s, u"返回(&R)"_s);
    buttons->addStretch();
    root->addLayout(buttons);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(u"店号"_s, this));
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(180);
    filters->addWidget(cxccbShop);
    chkCacheOnly = new QCheckBox(u"打开时只取得缓存数据"_s, this);
    chkCacheOnly->setToolTip(
        u"取缓存数据快速，但有可能不是最新的数据！您可以按刷新取得最新数据！"_s);
    chkSMSMonthFee = new QCheckBox(u"只显示短信月费会员"_s, this);
    chkShowAll = new QCheckBox(u"显示所有会员"_s, this);
    chkOnlyNormal = new QCheckBox(u"不显示停用卡"_s, this);
    for (QCheckBox* c : {chkCacheOnly, chkSMSMonthFee, chkShowAll, chkOnlyNormal})
        filters->addWidget(c);
    filters->addStretch();
    root->addLayout(filters);

    gbTotals = new QGroupBox(this);
    gbTotals->setObjectName(u"gbTotals"_s);
    auto* totals = new QHBoxLayout(gbTotals);
    totals->setContentsMargins(6, 2, 6, 2);
    const auto total = [&](const QString& aCaption) {
        totals->addWidget(new QLabel(aCaption, gbTotals));
        auto* value = new QLabel(u"0"_s, gbTotals);
        value->setMinimumWidth(90);
        value->setStyleSheet(u"color: #000080; font-weight: bold;"_s);
        totals->addWidget(value);
        return value;
    };
    lblAllCount = total(u"总数量:"_s);
    lblAllMoney = total(u"总余额:"_s);
    lblStopCount = total(u"停卡数量:"_s);
    lblStopMoney = total(u"停卡余额:"_s);
    lblAllIntegral = total(u"总积分:"_s);
    lblStopIntegral = total(u"停卡积分:"_s);
    totals->addStretch();
    root->addWidget(gbTotals);
    // Also sets the first fixed height, 73. It has to follow the creation of gbTotals, which
    // ShowTotals dereferences.
    ShowTotals(false);
}

void TClientBrowseTopPanel::ShowTotals(bool aShown)
{
    gbTotals->setVisible(aShown);
    // The height is fixed, so it must change together with the visibility: the 32 pixels between
    // 73 and 105 are the room for the group.
    setFixedHeight(aShown ? 105 : 73);
}

void TClientBrowseTopPanel::SetTotals(const QStringList& aTexts)
{
    // The order is a contract with the caller: text 0 is the count, 1 the balance, 2 the stopped
    // count, and so on.
    const QList<QLabel*> labels = {lblAllCount,  lblAllMoney,    lblStopCount,
                                   lblStopMoney, lblAllIntegral, lblStopIntegral};
    // A short list is allowed: three texts fill the first three labels and put the last three back
    // to "0". Texts after the sixth are ignored.
    for (qsizetype i = 0; i < labels.size(); ++i)
        labels[i]->setText(aTexts.value(i, u"0"_s));
}

TClientBrowsePagerPanel::TClientBrowsePagerPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"pnlPager"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->addStretch();
    btnPrior = new QPushButton(u"上一页"_s, this);
    btnNext = new QPushButton(u"下一页"_s, this);
    edtPage = new QLineEdit(u"1"_s, this);
    // Display only: the box takes no typing, and SetPage writes it.
    edtPage->setEnabled(false);
    edtPage->setAlignment(Qt::AlignCenter);
    edtPage->setFixedWidth(60);
    lblPages = new QLabel(u"共 1 页"_s, this);
    row->addWidget(btnPrior);
    row->addWidget(edtPage);
    row->addWidget(btnNext);
    row->addWidget(lblPages);
}

// Neither clamps the numbers nor touches the buttons. SetPage(2, 7) shows "2" and "共 7 页".
void TClientBrowsePagerPanel::SetPage(int aPage, int aMaxPage)
{
    edtPage->setText(QString::number(aPage));
    lblPages->setText(u"共 "_s + QString::number(aMaxPage) + u" 页"_s);
}

#include "EditConsumeFrm.h"

#include "GuardedConnect.h"
#include "MessageBox.h"
#include "Rights.h"
#include "dataset/ClientDataSet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>

using namespace Qt::StringLiterals;

TEditConsumeForm::TEditConsumeForm(TClientDataSet& aConsume, TClientDataSet* aGoods,
                                   QWidget* parent)
    : QDialog(parent), m_consume(aConsume), m_goods(aGoods)
{
    setObjectName(u"EditConsumeForm"_s);
    setWindowTitle(u"请输入内容!按回车确定,ESC取消"_s);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(u"lblTitle"_s);
    if (m_consume.Active() && !m_consume.IsEmpty())
        lblTitle->setText(m_consume.FieldByName(u"F_GOODSID"_s)->AsString());
    rbAmount = new QRadioButton(u"数量"_s, this);
    rbAmount->setObjectName(u"rbAmount"_s);
    rbPrice = new QRadioButton(u"现价"_s, this);
    rbPrice->setObjectName(u"rbPrice"_s);
    rbRemark = new QRadioButton(u"备注"_s, this);
    rbRemark->setObjectName(u"rbRemark"_s);
    rbAmount->setEnabled(HasRight(163));
    rbPrice->setEnabled(HasRight(67));
    dbeValue = new QLineEdit(this);
    dbeValue->setObjectName(u"dbeValue"_s);
    auto* note = new QLabel(u"注：如果项目设置了开始计时时间和金额，此处修改单价无效"_s, this);
    note->setWordWrap(true);
    bbtnOK = new QPushButton(u"确定&O"_s, this);
    bbtnOK->setObjectName(u"bbtnOK"_s);
    bbtnOK->setAutoDefault(false);
    bbtnCancel = new QPushButton(u"取消&C"_s, this);
    bbtnCancel->setObjectName(u"bbtnCancel"_s);
    bbtnCancel->setAutoDefault(false);

    auto* kinds = new QHBoxLayout;
    for (QRadioButton* r : {rbAmount, rbPrice, rbRemark})
        kinds->addWidget(r);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnOK);
    buttons->addWidget(bbtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(kinds);
    layout->addWidget(dbeValue);
    layout->addWidget(note);
    layout->addLayout(buttons);

    for (QRadioButton* r : {rbAmount, rbPrice, rbRemark})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                showValue();
        });
    rbRemark->setChecked(true);
    // Enter in the box: a refusal keeps the dialog open for another value.
    guardedConnect(dbeValue, &QLineEdit::returnPressed, this, [this] {
        if (Confirm())
            accept();
    });
    // The button: the dialog closes either way; a refused value is dropped.
    guardedConnect(bbtnOK, &QPushButton::clicked, this, [this] {
        if (Confirm())
            accept();
        else
            reject();
    });
    connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TEditConsumeForm::SetKind(TKind aKind)
{
    (aKind == TKind::Amount ? rbAmount : aKind == TKind::Price ? rbPrice : rbRemark)
        ->setChecked(true);
    showValue();
}

TEditConsumeForm::TKind TEditConsumeForm::Kind() const
{
    return rbAmount->isChecked() ? TKind::Amount
           : rbPrice->isChecked() ? TKind::Price
                                  : TKind::Remark;
}

void TEditConsumeForm::showValue()
{
    if (!m_consume.Active() || m_consume.IsEmpty())
        return;
    const TKind k = Kind();
    const QString field = k == TKind::Amount  ? u"F_AMOUNT"_s
                          : k == TKind::Price ? u"F_PRICE"_s
                                              : u"F_REMARK"_s;
    const TField* f = m_consume.FieldByName(field);
    dbeValue->setText(k == TKind::Remark || f->IsNull() ? f->AsString()
                                                        : f->AsCurrency().toString());
    dbeValue->selectAll();
    dbeValue->setFocus();
}

bool TEditConsumeForm::isPackage() const
{
    if (!m_goods || !m_goods->Active() || !m_consume.Active() || m_consume.IsEmpty())
        return false;
    const OleVariant v =
        m_goods->Lookup(u"F_ID"_s, {OleVariant(m_consume.FieldByName(u"F_GOODSID"_s)->AsString())},
                        u"F_ISPACKAGE"_s);
    return !v.isNull() && v.toString() == u"1"_s;
}

QString TEditConsumeForm::CheckValue(TKind aKind, const QString& aText, bool aIsPackage,
                                     Currency& oValue)
{
    if (aKind == TKind::Remark)
        return {};
    const std::optional<Currency> value = Currency::parse(aText.trimmed());
    if (!value)
        return u"请输入正确的数值!"_s;
    oValue = *value;
    if (oValue < Currency()) {
        if (!HasRight(295))
            return u"您没有权限进行改负数量操作!"_s;
        if (aIsPackage)
            return u"套票项目不允许进行改负数量操作!"_s;
    }
    if (aKind == TKind::Amount && oValue > Currency(10000))
        return u"数量不能超过10000,请检查!"_s;
    return {};
}

bool TEditConsumeForm::Confirm()
{
    if (!m_consume.Active() || m_consume.IsEmpty())
        return false;
    const TKind k = Kind();
    Currency value;
    const QString refusal = CheckValue(k, dbeValue->text(), isPackage(), value);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MB::ICONINFORMATION);
        return false;
    }
    m_consume.Edit();
    if (k == TKind::Remark)
        m_consume.FieldByName(u"F_REMARK"_s)->SetAsString(dbeValue->text());
    else
        m_consume.FieldByName(k == TKind::Amount ? u"F_AMOUNT"_s : u"F_PRICE"_s)
            ->SetAsCurrency(value);
    m_consume.Post();
    return true;
}

void TEditConsumeForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

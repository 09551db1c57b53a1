/*
 * Edits the single points-scheme record in a local client dataset and sends only what changed. The
 * constructor builds the controls and calls LoadScheme, which fetches the record and fills them;
 * saving copies the controls back into the same dataset, posts it and hands its delta to
 * TIntegralChangeLogic. After a successful save the record is fetched again, so the controls and
 * the dataset start from what is stored. A server without a record is a normal case: the fields
 * show blank and the first save inserts one.
 */
#include "IntegralProjecTFrm.h"

#include "IntegralChangeLogic.h"

#include "ControlRoutines.h"
#include "Currency.h"
#include "GuardedConnect.h"
#include "MessageBox.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Ties an input box to the scheme field it shows. LoadScheme and bbtnSaveClick each build the same
// five pairs, so a new amount has to be added to both lists, or it is shown but never saved, or
// the reverse.
struct SchemeEdit
{
    QLineEdit* edit;
    // Points at a string literal, which lives as long as the program, so the pair needs no copy.
    const char16_t* field;
};

} // namespace

TIntegralProjecTForm::TIntegralProjecTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"IntegralProjecTForm"_s);
    setWindowTitle(u"积分方案设置"_s);
    auto edit = [this] {
        auto* e = new QLineEdit(this);
        e->setMaxLength(15);
        e->setMaximumWidth(120);
        return e;
    };
    edtIntegralMoney = edit();
    edtIntegralSupplementMoney = edit();
    edtIntroducerBonusRate = edit();
    edtIntroducerFirstBonusRate = edit();
    edtIntegralToMoney = edit();
    chkIntegralMod = new QCheckBox(u"积分是否取整"_s, this);
    rbAllCheckout = new QRadioButton(u"所有结账方式 "_s, this);
    rbNotCardCheckout = new QRadioButton(u"非储值卡结账方式"_s, this);

    auto* grid = new QGridLayout;
    int row = 0;
    // Adds one row of text, box and unit; row is captured by reference, so the order of the calls
    // is the order on screen, and the check box below takes the next free row.
    auto line = [&](const QString& aBefore, QLineEdit* aEdit, const QString& aAfter) {
        grid->addWidget(new QLabel(aBefore, this), row, 0);
        grid->addWidget(aEdit, row, 1);
        grid->addWidget(new QLabel(aAfter, this), row, 2);
        ++row;
    };
    line(u"店内消费获得积分  1 分/"_s, edtIntegralMoney, u"元"_s);
    line(u"店内充值获得积分  1 分/"_s, edtIntegralSupplementMoney, u"元"_s);
    line(u"推荐人所得奖励积分百分比"_s, edtIntroducerBonusRate, u"%"_s);
    line(u"第一次充值推荐人所得奖励积分百分比"_s, edtIntroducerFirstBonusRate, u"%"_s);
    line(u"积分兑换现金："_s, edtIntegralToMoney, u"分等于1元"_s);
    grid->addWidget(chkIntegralMod, row++, 0, 1, 3);
    grid->setColumnStretch(3, 1);
    auto* type = new QHBoxLayout;
    type->addWidget(new QLabel(u"消费积分方式"_s, this));
    type->addWidget(rbAllCheckout);
    type->addWidget(rbNotCardCheckout);
    type->addStretch(1);

    pnlTip = new QFrame(this);
    auto* tip = new QHBoxLayout(pnlTip);
    tip->addWidget(new QLabel(u"恭喜,保存成功"_s, pnlTip));
    pnlTip->setVisible(false);
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnClose = new QPushButton(u"返回(&R)"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlTip);
    buttons->addStretch(1);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(type);
    root->addStretch(1);
    root->addLayout(buttons);
    resize(480, 260);

    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    connect(bbtnClose, &QPushButton::clicked, this, &QWidget::close);
    LoadScheme();
    edtIntegralMoney->setFocus();
}

// Overwrites whatever was typed, so it belongs after a successful save or at the start, not in the
// middle of editing.
void TIntegralProjecTForm::LoadScheme()
{
    cdsIntegralProject.SetData(TIntegralChangeLogic::SchemeRecord());
    const bool has = !cdsIntegralProject.IsEmpty();
    for (const SchemeEdit& e :
         {SchemeEdit{edtIntegralMoney, u"F_INTEGRALMONEY"},
          SchemeEdit{edtIntegralSupplementMoney, u"F_INTEGRALSUPPLEMENTMONEY"},
          SchemeEdit{edtIntroducerBonusRate, u"F_INTRODUCERBONUSRATE"},
          SchemeEdit{edtIntroducerFirstBonusRate, u"F_INTRODUCERFIRSTBONUSRATE"},
          SchemeEdit{edtIntegralToMoney, u"F_INTEGRALTOMONEY"}})
        e.edit->setText(has ? cdsIntegralProject.FieldByName(QString::fromUtf16(e.field))
                                  ->AsCurrency()
                                  .toString(2)
                            : QString());
    chkIntegralMod->setChecked(has &&
                               cdsIntegralProject.FieldByName(u"F_INTEGRALMOD")->AsInteger() == 1);
    // 1 means that only payments other than the stored-value card earn points; any other value, or
    // no record, selects all payment methods.
    const bool notCard = has && cdsIntegralProject.FieldByName(u"F_INTEGRALTYPE")->AsInteger() == 1;
    rbNotCardCheckout->setChecked(notCard);
    rbAllCheckout->setChecked(!notCard);
}

bool TIntegralProjecTForm::bbtnSaveClick()
{
    // Tested before the dataset enters insert or edit state, so this refusal leaves nothing to
    // cancel. Text that does not parse is refused with the same message as zero.
    const auto toMoney = Currency::parse(edtIntegralToMoney->text());
    if (!toMoney || toMoney->isZero()) {
        MsgBox(u"积分兑换不能为零！"_s, MB::ICONINFORMATION);
        edtIntegralToMoney->setFocus();
        return false;
    }
    // Read before Append, because afterwards the dataset is no longer empty. For a new record
    // every field is written, even one whose value equals the blank default.
    const bool isNew = cdsIntegralProject.IsEmpty();
    bool changed = isNew;
    if (isNew) {
        cdsIntegralProject.Append();
        cdsIntegralProject.FieldByName(u"F_AUTOID")->SetValue(OleVariant(1));
    } else {
        cdsIntegralProject.First();
        cdsIntegralProject.Edit();
    }
    for (const SchemeEdit& e :
         {SchemeEdit{edtIntegralMoney, u"F_INTEGRALMONEY"},
          SchemeEdit{edtIntegralSupplementMoney, u"F_INTEGRALSUPPLEMENTMONEY"},
          SchemeEdit{edtIntroducerBonusRate, u"F_INTRODUCERBONUSRATE"},
          SchemeEdit{edtIntroducerFirstBonusRate, u"F_INTRODUCERFIRSTBONUSRATE"},
          SchemeEdit{edtIntegralToMoney, u"F_INTEGRALTOMONEY"}}) {
        // An empty box counts as 0 here; only the points-for-cash rate above must not be zero.
        const auto v = Currency::parse(e.edit->text().isEmpty() ? u"0"_s : e.edit->text());
        if (!v) {
            // Takes back the fields already written in this loop: if the third box is bad, the
            // first two changes go as well and the record is as it was before the click.
            cdsIntegralProject.Cancel();
            MsgBox(u"有错误产生，请检查！"_s + e.edit->text(), MB::ICONINFORMATION);
            e.edit->setFocus();
            return false;
        }
        TField* f = cdsIntegralProject.FieldByName(QString::fromUtf16(e.field));
        // Amounts are compared as Currency, not as text, so typing 5 over a shown 5.00 is no
        // change.
        if (isNew || f->AsCurrency() != *v) {
            f->SetAsCurrency(*v);
            changed = true;
        }
    }
    const int mod = chkIntegralMod->isChecked() ? 1 : 0;
    if (isNew || cdsIntegralProject.FieldByName(u"F_INTEGRALMOD")->AsInteger() != mod) {
        cdsIntegralProject.FieldByName(u"F_INTEGRALMOD")->SetValue(OleVariant(mod));
        changed = true;
    }
    const int type = rbNotCardCheckout->isChecked() ? 1 : 0;
    if (isNew || cdsIntegralProject.FieldByName(u"F_INTEGRALTYPE")->AsInteger() != type) {
        cdsIntegralProject.FieldByName(u"F_INTEGRALTYPE")->SetValue(OleVariant(type));
        changed = true;
    }
    // Without a change nothing is sent and no tip shows.
    if (!changed) {
        cdsIntegralProject.Cancel();
        return false;
    }
    // The row must be posted before Delta is taken, so that the pending edit is part of what is
    // sent.
    cdsIntegralProject.Post();
    QString message;
    if (!TIntegralChangeLogic::SaveScheme(cdsIntegralProject.Delta(), message)) {
        MsgBox(u"有错误产生，请检查！"_s + message, MB::ICONINFORMATION);
        return false;
    }
    FlashSavedTip(pnlTip, Qt::red, 1000);
    LoadScheme();
    return true;
}

// Enter moves on to the next control, so an amount can be confirmed without saving; other keys
// take the base form's way.
void TIntegralProjecTForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}

/*
 * Starts the rebuilding of balance verification words and shows its progress, either for the shops
 * ticked in a check box list or for one typed card number. The work itself is done through
 * TCompelVerificationLogic. For the shops, the members are counted first to scale the bar, then a
 * callback reports the running total after each batch and keeps the window painted. For one card,
 * the result comes back from a single call.
 */
#include "CompelVerificationFrm.h"

#include "CompelVerificationLogic.h"

#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "Rights.h"
#include "WorkerQueueQueryWidgets.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

TCompelVerificationClinetCanMoneySetForm::TCompelVerificationClinetCanMoneySetForm(QWidget* parent)
    : TBaseForm(parent)
{
    setObjectName(u"CompelVerificationClinetCanMoneySetForm"_s);
    setWindowTitle(u"会员余额校验更新"_s);

    auto* all = new QGroupBox(u"更新所有会员余额校验值"_s, this);
    cbbShop = new TCheckComboBox(all);
    cbbShop->setObjectName(u"cbbShop"_s);
    auto* note = new QLabel(u"说明：如果是单店使用此功能，会员卡在分店间不通用，那么可以只更新本店"
                            u"的会员卡就行了."_s,
                            all);
    note->setWordWrap(true);
    lblTotal = new QLabel(u"会员总数：0"_s, all);
    lblCurrent = new QLabel(u"当前处理数：0"_s, all);
    pbProcess = new QProgressBar(all);
    // A range of 0 to 1 keeps the idle bar empty; with 0 to 0 Qt would show its moving busy
    // indicator.
    pbProcess->setRange(0, 1);
    pbProcess->setValue(0);
    btnProcessAll = new QPushButton(u"开  始"_s, all);
    auto* shopRow = new QHBoxLayout;
    shopRow->addWidget(new QLabel(u"门店:"_s, all));
    shopRow->addWidget(cbbShop, 1);
    shopRow->addWidget(btnProcessAll);
    auto* counters = new QHBoxLayout;
    counters->addWidget(lblTotal);
    counters->addStretch(1);
    counters->addWidget(lblCurrent);
    auto* allBox = new QVBoxLayout(all);
    allBox->addLayout(shopRow);
    allBox->addWidget(note);
    allBox->addLayout(counters);
    allBox->addWidget(pbProcess);

    auto* one = new QGroupBox(u"单个会员处理余额校验值"_s, this);
    edtClientID = new QLineEdit(one);
    edtClientID->setObjectName(u"edtClientID"_s);
    edtClientID->setMaxLength(20);
    btnProcessClientID = new QPushButton(u"处 理"_s, one);
    auto* oneNote = new QLabel(u"说明：用于处理特殊情况的会员校验通不过."_s, one);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(new QLabel(u"会员卡号:"_s, one));
    idRow->addWidget(edtClientID, 1);
    idRow->addWidget(btnProcessClientID);
    auto* oneBox = new QVBoxLayout(one);
    oneBox->addLayout(idRow);
    oneBox->addWidget(oneNote);

    btnClose = new QPushButton(u"返回(&R)"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addWidget(all);
    root->addWidget(one);
    root->addStretch(1);
    root->addLayout(buttons);
    resize(560, 360);

    FillShopCheckCombo(cbbShop);
    // Without right 111 the shop list cannot be changed, so the run covers whatever
    // FillShopCheckCombo left ticked.
    cbbShop->setEnabled(HasRight(111));
    edtClientID->setFocus();

    guardedConnect(btnProcessAll, &QPushButton::clicked, this,
                   &TCompelVerificationClinetCanMoneySetForm::btnProcessAllClick);
    guardedConnect(btnProcessClientID, &QPushButton::clicked, this,
                   &TCompelVerificationClinetCanMoneySetForm::btnProcessClientIDClick);
    // Enter in the card box does the same as the button beside it.
    guardedConnect(edtClientID, &QLineEdit::returnPressed, this,
                   &TCompelVerificationClinetCanMoneySetForm::btnProcessClientIDClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

void TCompelVerificationClinetCanMoneySetForm::btnProcessAllClick()
{
    const QString shops = WorkerQueueQueryWidgets::CheckedShops(cbbShop);
    // Counted separately from the walk, to set the bar's scale and to stop early when the shops
    // have no members.
    const int count = TCompelVerificationLogic::MemberCount(shops);
    if (count == 0) {
        MsgBox(u"没有找到会员资料!"_s, MB::ICONINFORMATION);
        return;
    }
    // The bar is zero-based: for 450 members it runs from 0 to 449, and batches ending at 200, 400
    // and 450 members set it to 199, 399 and 449.
    pbProcess->setRange(0, count - 1);
    pbProcess->setValue(0);
    lblTotal->setText(u"会员总数：%1"_s.arg(count));
    lblCurrent->setText(u"当前处理数：0"_s);
    // A batch the server refuses ends the walk (the error is shown by the caller); batches
    // before it keep their words.
    btnProcessAll->setEnabled(false);
    // The guard enables the button on every way out, including an exception thrown by a refused
    // batch.
    const auto enableAgain = qScopeGuard([this] { btnProcessAll->setEnabled(true); });
    // The server may have more members by now than were counted: the bar stops at its end.
    TCompelVerificationLogic::UpdateAll(shops, [this, count](int aDone) {
        // With 450 counted and 460 walked, min keeps the bar at 449, while the label below shows
        // the true 460.
        pbProcess->setValue(std::min(aDone, count) - 1);
        lblCurrent->setText(u"当前处理数：%1"_s.arg(aDone));
        // The walk runs on the window's thread, so pending events are handled here to repaint the
        // bar and label. Clicks are handled too, which is why the start button is disabled for the
        // whole run.
        QApplication::processEvents();
        return true;
    });
    MsgBox(u"所有会员更新完成!"_s, MB::ICONINFORMATION);
}

void TCompelVerificationClinetCanMoneySetForm::btnProcessClientIDClick()
{
    // Trimmed once, so the lookup and the message use the same card number.
    const QString id = edtClientID->text().trimmed();
    if (TCompelVerificationLogic::UpdateOne(id) == TCompelVerificationLogic::TOne::NotFound)
        MsgBox(u"卡号["_s + id + u"]未找到,请确认卡号是否正确!"_s, MB::ICONINFORMATION);
    MsgBox(u"更新完成!"_s, MB::ICONINFORMATION);
}

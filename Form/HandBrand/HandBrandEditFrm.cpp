#include "HandBrandEditFrm.h"

#include "HandBrandLogic.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/HandBrandRuleClient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A combo box of the ids (data) and names (text) of a shared list.
void hbeFillIds(QComboBox* aBox, TClientDataSet* TCdsDSSM::*aMember, const QString& aName)
{
    aBox->clear();
    TClientDataSet* rows = CdsDataSet(aMember);
    if (!rows || !rows->Active() || !rows->FindField(u"F_ID") || !rows->FindField(aName))
        return;
    TClientDataSet walk;
    walk.CloneCursor(rows, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        aBox->addItem(walk.FieldByName(aName)->AsString(), walk.FieldByName(u"F_ID"_s)->AsString());
}

void hbeSelect(QComboBox* aBox, const QString& aValue, bool aByData)
{
    const int i = aByData ? aBox->findData(aValue) : aBox->findText(aValue);
    if (i >= 0) {
        aBox->setCurrentIndex(i);
    } else if (aBox->isEditable()) {
        aBox->setEditText(aValue);
    } else if (!aValue.isEmpty()) {
        aBox->addItem(aValue, aValue);
        aBox->setCurrentIndex(aBox->count() - 1);
    } else {
        aBox->setCurrentIndex(-1);
    }
}

QString hbeValue(const QComboBox* aBox)
{
    return aBox->currentIndex() >= 0 ? aBox->currentData().toString() : QString();
}

void hbeSet(TClientDataSet& aRows, const QString& aField, const QString& aValue)
{
    TField* f = aRows.FindField(aField);
    if (!f || f->AsString() == aValue)
        return;
    if (aValue.isEmpty())
        f->Clear();
    else
        f->SetAsString(aValue);
}

} // namespace

THandBrandEditForm::THandBrandEditForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"HandBrandEditForm"_s);
    setWindowTitle(u"手牌编辑"_s);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    const auto add = [&](const QString& aCaption, QWidget* aField, QWidget* aExtra = nullptr) {
        grid->addWidget(new QLabel(aCaption, this), row, 0);
        grid->addWidget(aField, row, 1);
        if (aExtra)
            grid->addWidget(aExtra, row, 2);
        ++row;
    };
    dbeShowID = new QLineEdit(this);
    dbeShowID->setObjectName(u"dbeShowID"_s);
    dblcehShop = new QComboBox(this);
    dblcehShop->setObjectName(u"dblcehShop"_s);
    dbcbState = new QComboBox(this);
    dbcbState->setObjectName(u"dbcbState"_s);
    dbcbState->addItem(u"空闲"_s, u"空闲"_s);
    dbcbState->addItem(u"占用"_s, u"占用"_s);
    dbeCardId = new QLineEdit(this);
    dbeCardId->setObjectName(u"dbeCardId"_s);
    dblcehHandBrandType = new QComboBox(this);
    dblcehHandBrandType->setObjectName(u"dblcehHandBrandType"_s);
    dbcbbType = new QComboBox(this);
    dbcbbType->setObjectName(u"dbcbbType"_s);
    for (const QString& sex : {u"随意"_s, u"男"_s, u"女"_s})
        dbcbbType->addItem(sex, sex);
    dbeCabinetLockCardId = new QLineEdit(this);
    dbeCabinetLockCardId->setObjectName(u"dbeCabinetLockCardId"_s);
    dbeCabinetLockCardId->setReadOnly(true);
    btnReadCard = new QPushButton(u"读卡&/"_s, this);
    btnReadCard->setObjectName(u"btnReadCard"_s);
    btnReadCard->setAutoDefault(false);
    btnClearCabinetLock = new QPushButton(u"清除"_s, this);
    btnClearCabinetLock->setObjectName(u"btnClearCabinetLock"_s);
    btnClearCabinetLock->setAutoDefault(false);
    auto* lockButtons = new QWidget(this);
    auto* lockLayout = new QHBoxLayout(lockButtons);
    lockLayout->setContentsMargins(0, 0, 0, 0);
    lockLayout->addWidget(btnReadCard);
    lockLayout->addWidget(btnClearCabinetLock);
    add(u"编  号"_s, dbeShowID);
    add(u"店  号"_s, dblcehShop);
    add(u"状  态"_s, dbcbState);
    add(u"卡  号"_s, dbeCardId);
    add(u"类  型"_s, dblcehHandBrandType);
    add(u"性  别"_s, dbcbbType);
    add(u"锁柜号码"_s, dbeCabinetLockCardId, lockButtons);
    layout->addLayout(grid);

    auto* checks = new QHBoxLayout;
    cbContinuous = new QCheckBox(u"连续新增"_s, this);
    cbContinuous->setObjectName(u"cbContinuous"_s);
    cbContinuous->setToolTip(
        u"连续新增时,在卡号输入后按回车(或刷ID卡后),将会自动保存并编号自动增加"_s);
    cbSkip4 = new QCheckBox(u"逢4跳过"_s, this);
    cbSkip4->setObjectName(u"cbSkip4"_s);
    checks->addWidget(cbContinuous);
    checks->addWidget(cbSkip4);
    checks->addStretch();
    layout->addLayout(checks);
    lblInfo = new QLabel(u"新增成功:"_s, this);
    lblInfo->setObjectName(u"lblInfo"_s);
    lblInfo->setWordWrap(true);
    lblInfo->hide();
    lblCount = new QLabel(u"0"_s, this);
    lblCount->setObjectName(u"lblCount"_s);
    lblCount->hide();
    layout->addWidget(lblInfo);
    layout->addWidget(lblCount);

    pnlSaved = new QFrame(this);
    pnlSaved->setObjectName(u"pnlSaved"_s);
    auto* savedLayout = new QHBoxLayout(pnlSaved);
    savedLayout->addWidget(new QLabel(u"恭喜,保存成功"_s, pnlSaved));
    pnlSaved->hide();
    layout->addWidget(pnlSaved);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    bbtnSave->setAutoDefault(false);
    bbtnClose = new QPushButton(u"返回(&R)"_s, this);
    bbtnClose->setObjectName(u"bbtnClose"_s);
    bbtnClose->setAutoDefault(false);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnClose);
    layout->addLayout(buttons);

    hbeFillIds(dblcehShop, &TCdsDSSM::cdsShop, u"F_NAME"_s);
    dblcehShop->setEnabled(HasRight(23));
    hbeFillIds(dblcehHandBrandType, &TCdsDSSM::cdsHandBrandType, u"F_NAME"_s);

    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    connect(bbtnClose, &QPushButton::clicked, this, &QDialog::reject);
    guardedConnect(btnReadCard, &QPushButton::clicked, this,
                   &THandBrandEditForm::btnReadCardClick);
    guardedConnect(btnClearCabinetLock, &QPushButton::clicked, this,
                   &THandBrandEditForm::btnClearCabinetLockClick);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

QString THandBrandEditForm::ownID() const
{
    return m_id;
}

void THandBrandEditForm::SetID(const QString& aID)
{
    m_id = aID;
    THandBrandRuleClient proxy;
    cdsHandBrand.SetData(proxy.GetByID(aID.isEmpty() ? u"-1"_s : aID));
    if (aID.isEmpty())
        appendNew(QString(), gShopID, QString(), u"空闲"_s, u"随意"_s);
    else
        cdsHandBrand.First();
    showRow();
}

void THandBrandEditForm::appendNew(const QString& aShowID, const QString& aShop,
                                   const QString& aType, const QString& aState,
                                   const QString& aSex)
{
    cdsHandBrand.Append();
    hbeSet(cdsHandBrand, u"F_STATE"_s, aState);
    hbeSet(cdsHandBrand, u"F_SHOPID"_s, aShop);
    hbeSet(cdsHandBrand, u"F_TYPE"_s, aSex);
    hbeSet(cdsHandBrand, u"F_HANDBRANDTYPEID"_s, aType);
    hbeSet(cdsHandBrand, u"F_SHOWID"_s, aShowID);
    if (TField* hide = cdsHandBrand.FindField(u"F_ISHIDE"_s))
        hide->SetAsInteger(0);
}

void THandBrandEditForm::showRow()
{
    const auto text = [this](const char16_t* aField) {
        TField* f = cdsHandBrand.FindField(QString::fromUtf16(aField));
        return f ? f->AsString() : QString();
    };
    dbeShowID->setText(text(u"F_SHOWID"));
    hbeSelect(dblcehShop, text(u"F_SHOPID"), true);
    hbeSelect(dbcbState, text(u"F_STATE"), false);
    dbeCardId->setText(text(u"F_CARDID"));
    hbeSelect(dblcehHandBrandType, text(u"F_HANDBRANDTYPEID"), true);
    hbeSelect(dbcbbType, text(u"F_TYPE"), false);
    dbeCabinetLockCardId->setText(text(u"F_CABINETLOCKCARDID"));
}

void THandBrandEditForm::storeRow()
{
    if (cdsHandBrand.IsEmpty() && cdsHandBrand.State() == dsBrowse)
        return;
    if (cdsHandBrand.State() == dsBrowse)
        cdsHandBrand.Edit();
    hbeSet(cdsHandBrand, u"F_SHOWID"_s, dbeShowID->text().trimmed());
    hbeSet(cdsHandBrand, u"F_SHOPID"_s, hbeValue(dblcehShop));
    hbeSet(cdsHandBrand, u"F_STATE"_s, dbcbState->currentText());
    hbeSet(cdsHandBrand, u"F_CARDID"_s, dbeCardId->text().trimmed());
    hbeSet(cdsHandBrand, u"F_HANDBRANDTYPEID"_s, hbeValue(dblcehHandBrandType));
    hbeSet(cdsHandBrand, u"F_TYPE"_s, dbcbbType->currentText());
    hbeSet(cdsHandBrand, u"F_CABINETLOCKCARDID"_s, dbeCabinetLockCardId->text());
}

void THandBrandEditForm::cancelRow()
{
    // The pending changes go: a new tag starts empty again, an edited one shows its stored
    // values.
    const bool adding = m_id.isEmpty();
    const QString shop = hbeValue(dblcehShop);
    const QString type = hbeValue(dblcehHandBrandType);
    const QString state = dbcbState->currentText();
    const QString sex = dbcbbType->currentText();
    if (cdsHandBrand.State() != dsBrowse)
        cdsHandBrand.Cancel();
    if (adding)
        appendNew(QString(), shop, type, state, sex);
    showRow();
}

bool THandBrandEditForm::dbeShowIDExit()
{
    const QString show = dbeShowID->text().trimmed();
    if (show.isEmpty())
        return true;
    const QString taken = THandBrandLogic::ShowIDTaken(show, ownID());
    if (taken.isEmpty())
        return true;
    MsgBox(taken, MB::ICONINFORMATION);
    cancelRow();
    dbeShowID->setFocus();
    return false;
}

bool THandBrandEditForm::dbeCardIdExit()
{
    const QString card = dbeCardId->text().trimmed();
    if (card.isEmpty())
        return true;
    const QString taken = THandBrandLogic::CardTaken(card, ownID());
    if (taken.isEmpty())
        return true;
    MsgBox(taken, MB::ICONINFORMATION);
    dbeCardId->setFocus();
    return false;
}

void THandBrandEditForm::btnReadCardClick()
{
    const QString card = THandBrandLogic::ReadCabinetCard();
    if (card.isEmpty())
        return;
    const QString taken = THandBrandLogic::CabinetCardTaken(card, ownID());
    if (!taken.isEmpty()) {
        MsgBox(taken, MB::ICONINFORMATION);
        return;
    }
    dbeCabinetLockCardId->setText(card);
}

void THandBrandEditForm::btnClearCabinetLockClick()
{
    dbeCabinetLockCardId->clear();
}

bool THandBrandEditForm::bbtnSaveClick()
{
    const QString card = dbeCardId->text().trimmed();
    const QString lengthError = THandBrandLogic::CardLengthError(card);
    if (!lengthError.isEmpty()) {
        MsgBox(lengthError, MB::ICONINFORMATION);
        dbeCardId->setFocus();
        return false;
    }
    if (!dbeShowIDExit() || !dbeCardIdExit())
        return false;
    const bool adding = m_id.isEmpty();
    storeRow();
    if (adding && cdsHandBrand.State() != dsBrowse) {
        TAutoIDRuleClient ids;
        cdsHandBrand.FieldByName(u"F_ID"_s)->SetAsString(ids.GetNewStringIDByShop(117, gShopID));
    }
    if (cdsHandBrand.State() != dsBrowse)
        cdsHandBrand.Post();
    if (cdsHandBrand.ChangeCount() == 0) {
        MsgBox(u"您未进行任何数据修改!"_s, MB::ICONINFORMATION);
        return false;
    }
    THandBrandRuleClient proxy;
    int errors = 0;
    QString message;
    proxy.Save(cdsHandBrand.Delta(), errors, message);
    if (errors != 0) {
        MsgBox(u"有错误产生，请检查！"_s + message, MB::ICONERROR);
        return false;
    }
    cdsHandBrand.MergeChangeLog();
    FlashSavedTip(pnlSaved, Qt::red, 1000);
    if (!adding) {
        accept();
        return true;
    }
    const QString saved = cdsHandBrand.FieldByName(u"F_SHOWID"_s)->AsString();
    QString next;
    if (cbContinuous->isChecked()) {
        if (THandBrandLogic::NextShowID(saved, cbSkip4->isChecked(), next)) {
            lblInfo->setText(lblInfo->text() + saved + u',');
            lblCount->setText(QString::number(++m_added));
            lblInfo->show();
            lblCount->show();
        } else {
            MsgBox(u"您的手牌编号不是数字类型, 无法进行连续新增,请手工新增!"_s,
                   MB::ICONINFORMATION);
        }
    }
    appendNew(next, hbeValue(dblcehShop), hbeValue(dblcehHandBrandType),
              dbcbState->currentText(), dbcbbType->currentText());
    showRow();
    (next.isEmpty() ? dbeShowID : dbeCardId)->setFocus();
    return true;
}

bool THandBrandEditForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(aEvent);
        if (key->text() == u"/"_s && gShopWorkerQueueParameter.IsUseCabinetLock) {
            runGuarded(u"THandBrandEditForm.btnReadCardClick"_s, [this] { btnReadCardClick(); });
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (aWatched == dbeCardId && cbContinuous->isChecked()) {
                runGuarded(u"THandBrandEditForm.bbtnSaveClick"_s, [this] { bbtnSaveClick(); });
                return true;
            }
            focusNextChild();
            return true;
        }
    }
    // Leaving a box for another control checks it; a message box taking the focus does not.
    if (aEvent->type() == QEvent::FocusOut && (aWatched == dbeShowID || aWatched == dbeCardId)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(aEvent)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (aWatched == dbeShowID)
                runGuarded(u"THandBrandEditForm.dbeShowIDExit"_s, [this] { dbeShowIDExit(); });
            else
                runGuarded(u"THandBrandEditForm.dbeCardIdExit"_s, [this] { dbeCardIdExit(); });
        }
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}

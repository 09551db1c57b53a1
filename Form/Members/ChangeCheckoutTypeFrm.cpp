/*
 * Asks for a new payment type in a small modal dialog and returns it without saving anything.
 * SetChange fills the labels and preselects the current type, and the confirm button takes the
 * choice only when SupplementBrowse raises no refusal. ShowChangeCheckoutType goes through the
 * replaceable function held by Shower, and InstallGateway makes that entry reachable through the
 * member gateway.
 */
#include "ChangeCheckoutTypeFrm.h"

#include "MemberGateway.h"

#include "MessageBox.h"
#include "SupplementBrowseLogic.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TChangeCheckoutTypeForm::TChangeCheckoutTypeForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ChangeCheckoutTypeForm"_s);
    setWindowTitle(u"修改结帐方式"_s);
    auto* root = new QVBoxLayout(this);
    lblCheckOutID = new QLabel(this);
    lblCheckInfo = new QLabel(this);
    auto* grid = new QGridLayout;
    lblatype = new QLabel(this);
    cbCheckOutType = new QComboBox(this);
    cbCheckOutType->setMinimumContentsLength(12);
    grid->addWidget(new QLabel(u"类型: "_s, this), 0, 0);
    grid->addWidget(lblatype, 0, 1);
    grid->addWidget(new QLabel(u"付账方式"_s, this), 1, 0);
    grid->addWidget(cbCheckOutType, 1, 1);
    root->addWidget(lblCheckOutID);
    root->addWidget(lblCheckInfo);
    root->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    bbtnOtherSave = new QPushButton(u"确定"_s, this);
    bbtnOtherExit = new QPushButton(u"取消"_s, this);
    buttons->addStretch(1);
    buttons->addWidget(bbtnOtherSave);
    buttons->addWidget(bbtnOtherExit);
    root->addLayout(buttons);
    bbtnOtherSave->setDefault(true);
    connect(bbtnOtherSave, &QPushButton::clicked, this, [this] { bbtnOtherSaveClick(); });
    // An empty type is how the caller learns of a cancel, so it is cleared before closing.
    connect(bbtnOtherExit, &QPushButton::clicked, this, [this] {
        m_newType.clear();
        reject();
    });
    // Filled before the size is fixed, so the size hint takes the longest type into account. The
    // hint is raised to at least 360 by 180: 300 by 200 would become 360 by 200.
    cbCheckOutType->addItems(OfferedTypes());
    // A small question: it keeps its own size on any screen.
    setFixedSize(sizeHint().expandedTo(QSize(360, 180)));
}

QStringList TChangeCheckoutTypeForm::OfferedTypes()
{
    return SupplementBrowse::PaymentTypes();
}

void TChangeCheckoutTypeForm::SetChange(const QString& aCaption, const QString& aAmount,
                                        const QString& aCurrent)
{
    m_newType.clear();
    // Kept exactly as passed in, since the refusal check compares against it; only the search in
    // the box below uses a trimmed copy.
    m_current = aCurrent;
    lblCheckOutID->setText(aCaption);
    lblCheckInfo->setText(u"金额: "_s + aAmount);
    lblatype->setText(aCurrent);
    const int at = cbCheckOutType->findText(aCurrent.trimmed());
    // A current type that is not offered leaves the first entry selected, while lblatype still
    // shows the real one.
    cbCheckOutType->setCurrentIndex(at >= 0 ? at : 0);
    cbCheckOutType->setFocus();
}

void TChangeCheckoutTypeForm::bbtnOtherSaveClick()
{
    const QString chosen = cbCheckOutType->currentText().trimmed();
    // On a refusal m_newType stays empty and the dialog stays open for another choice.
    if (const QString refusal = SupplementBrowse::ChangeTypeRefusal(m_current, chosen);
        !refusal.isEmpty()) {
        MsgBox(refusal, MB::OK | MB::ICONINFORMATION);
        return;
    }
    m_newType = chosen;
    accept();
}

TChangeCheckoutTypeForm::TShow& TChangeCheckoutTypeForm::Shower()
{
    // The static is returned by reference, so assigning to Shower() replaces the window for the
    // rest of the program's run.
    static TShow show = [](QWidget* aOwner, const QString& aCaption, const QString& aAmount,
                           const QString& aCurrent) {
        TChangeCheckoutTypeForm w(aOwner);
        w.SetChange(aCaption, aAmount, aCurrent);
        // The result of exec is not needed: m_newType is set only just before accept, so closing
        // the window in another way yields empty text.
        w.exec();
        return w.NewType();
    };
    return show;
}

QString TChangeCheckoutTypeForm::ShowChangeCheckoutType(QWidget* aOwner, const QString& aCaption,
                                                        const QString& aAmount,
                                                        const QString& aCurrent)
{
    // An emptied function counts as a cancel instead of being called, which would throw.
    return Shower() ? Shower()(aOwner, aCaption, aAmount, aCurrent) : QString();
}

void TChangeCheckoutTypeForm::InstallGateway()
{
    memberGateway().ChangeCheckoutType = &TChangeCheckoutTypeForm::ShowChangeCheckoutType;
}

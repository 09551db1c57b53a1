/*
 * Gives derived dialogs their notices, message boxes and callbacks, and sends closing through one
 * path. ShowAlert combines the fixed style, caption and icon from the helpers above it. reject
 * calls done, and done runs FormClose before QDialog::done, so the callbacks are already cleared
 * when the modal call returns.
 */
#include "QuorBaseFrm.h"

#include "AppInfo.h"
#include "BalloonHint.h"
#include "DataSetRoutines.h"
#include "Kiv.Exception.Define.h"
#include "Kiv.Message.Alert.h"
#include "MessageBox.h"

#include <QApplication>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

// The icon for a notice kind; hint and info share one, and an unknown kind gets an empty icon.
QIcon qbAlertIcon(int aKind)
{
    QStyle* style = QApplication::style();
    switch (aKind) {
    case qakError:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case qakWarning:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case qakSuccess:
        return style->standardIcon(QStyle::SP_DialogApplyButton);
    case qakHint:
    case qakInfo:
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    default:
        return QIcon();
    }
}

} // namespace

QString TQuorBaseLogic::AlertCaption(int aKind, const QString& aCaption)
{
    // A given caption wins whatever the kind: qakError with "A" shows "A", and with an empty
    // caption "错误".
    if (!aCaption.isEmpty())
        return aCaption;
    switch (aKind) {
    case qakError:
        return u"错误"_s;
    case qakHint:
        return u"提示"_s;
    case qakWarning:
        return u"警告"_s;
    case qakInfo:
        return u"信息"_s;
    case qakSuccess:
        return u"成功"_s;
    default:
        return QString();
    }
}

TAlertStyle TQuorBaseLogic::AlertStyle()
{
    TAlertStyle style;
    style.place = TAlertStyle::TopRight;
    style.width = 400;
    style.minHeight = 50;
    style.displayTime = 3000;
    style.showingTime = 100;
    style.hidingTime = 100;
    style.redText = false;
    style.maxCount = 3;
    return style;
}

TQuorBaseForm::TQuorBaseForm(QWidget* parent) : QDialog(parent), FCurShopId(gShopID)
{
}

TQuorBaseForm::~TQuorBaseForm() = default;

void TQuorBaseForm::DoCallBack(const QStringList* aList)
{
    // A window that reports its result must do so before done, because FormClose clears the
    // callback.
    if (FCallBack)
        FCallBack(aList);
}

void TQuorBaseForm::DoOnAfter(const OleVariant& aValue)
{
    if (FOnAfter)
        FOnAfter(aValue);
}

void TQuorBaseForm::ShowAlert(int aKind, const QString& aText, const QString& aCaption)
{
    // The kind chooses caption and icon separately, so a given caption changes the text but not
    // the icon.
    GetAlertManager()->Show(TQuorBaseLogic::AlertStyle(),
                            TQuorBaseLogic::AlertCaption(aKind, aCaption), aText,
                            qbAlertIcon(aKind));
}

int TQuorBaseForm::ShowInfo(const QString& aText)
{
    return MsgBox(aText, msgBoxCaption(), MB::OK | MB::ICONINFORMATION);
}

void TQuorBaseForm::ShowBalloon(QWidget* aControl, const QString& aText)
{
    ShowControlBalloonHint(this, aControl, aText);
}

void TQuorBaseForm::SetFilter(TClientDataSet& aDataSet, const QString& aFilter)
{
    SetCdsFilter(&aDataSet, aFilter);
}

void TQuorBaseForm::RaiseError(const QString& aText)
{
    throw EKivException(aText);
}

void TQuorBaseForm::done(int aResult)
{
    // Runs before QDialog::done so that descendants' closing work happens while the dialog is
    // still open. FormClose is virtual, so their override is the one called.
    FormClose();
    QDialog::done(aResult);
}

void TQuorBaseForm::reject()
{
    // QDialog's own reject would answer 0; Esc and the window's close button come through here and
    // answer 2.
    done(2);
}

void TQuorBaseForm::FormClose()
{
    // Dropping the functions also releases whatever they captured.
    FCallBack = nullptr;
    FOnAfter = nullptr;
}

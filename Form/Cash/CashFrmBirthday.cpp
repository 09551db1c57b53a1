// The member's birthday mark of the classic cashier: the red "客户生日" in the member panel,
// and the greeting handed to the customer display that is showing.
#include "CashFrm.h"

#include "CustomerDisplay.h"
#include "Exception.h"
#include "Kiv.Cash.Behavior.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include <QBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

QLabel* TCashForm::BirthdayLabel()
{
    if (!lblBirthday) {
        lblBirthday = new QLabel(u"客户生日"_s, pnlClientMsg);
        lblBirthday->setObjectName(u"lblBirthday"_s);
        lblBirthday->setStyleSheet(u"color: #ff0000; font-weight: bold"_s);
        lblBirthday->hide();
        if (auto* row = qobject_cast<QBoxLayout*>(pnlClientMsg->layout()))
            row->insertWidget(0, lblBirthday);
    }
    return lblBirthday;
}

void TCashForm::CheckClientBirthday(const QString& aClientID)
{
    QLabel* label = BirthdayLabel();
    if (aClientID.isEmpty()) {
        label->hide();
        return;
    }
    QString message;
    bool birthday = false;
    try {
        birthday = TCashAssistBehavior::CheckClientISBirthday(aClientID, message);
    } catch (const std::exception& e) {
        LogError(u"CheckClientBirthday: "_s + exceptionMessage(e));
    }
    // The display of the cashier in use, only when it is showing.
    const TCustomerDisplays::Kind kind = gShopWorkerQueueParameter.EnableNewCheckout
                                             ? TCustomerDisplays::Pro
                                             : TCustomerDisplays::Classic;
    if (ICustomerDisplay* display = TCustomerDisplays::Display(kind))
        display->CheckClientISBirthday(message);
    label->setVisible(birthday);
}

// The classic display follows the cashier window: its bill grid while the window shows,
// and neither grid, pay code nor mini-app code of a bill once the window has closed.
void TCashForm::ShowOnClientDisplay()
{
    if (ICustomerDisplay* display = TCustomerDisplays::Display(TCustomerDisplays::Classic))
        display->SetShowPriceList(true);
    QString member;
    if (const TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient);
        client && client->Active() && !client->IsEmpty())
        if (const TField* id = client->FindField(u"F_ID"_s); id && !id->IsNull())
            member = id->AsString();
    CheckClientBirthday(member);
    const QString receive = ReceiveID();
    if (!receive.isEmpty() && receive != u"新增"_s)
        TCashAssistBehavior::CreateMiniAppQRCode(receive);
}

void TCashForm::ClearClientDisplay()
{
    CheckClientBirthday(QString());
    if (ICustomerDisplay* display = TCustomerDisplays::Display(TCustomerDisplays::Classic)) {
        display->SetShowPriceList(false);
        display->HideQRCode();
        TCashAssistBehavior::CreateMiniAppQRCode(QString());
    }
}

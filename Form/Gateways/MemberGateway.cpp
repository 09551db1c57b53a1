#include "MemberGateway.h"

#include "FormRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QVariant>

#include <memory>

using namespace Qt::StringLiterals;

namespace MemberGateway {

// A new window of the class for one modal use; null when the class is not registered or is
// no dialog.
std::unique_ptr<QDialog> cmwDialog(const QString& aClassName, QWidget* aOwner)
{
    QWidget* w = TFormRegistry::Create(aClassName, aOwner);
    auto* dialog = qobject_cast<QDialog*>(w);
    if (!dialog) {
        delete w;
        return nullptr;
    }
    return std::unique_ptr<QDialog>(dialog);
}

// The window of the class for the member, shown modally.
void cmwShowForClient(const QString& aClassName, QWidget* aOwner, const QString& aClientID)
{
    if (auto dialog = cmwDialog(aClassName, aOwner)) {
        dialog->setProperty("ClientID", aClientID);
        dialog->exec();
    }
}

TMemberGateway cmwDefaults()
{
    TMemberGateway w;
    w.ScanMemberCode = [](QWidget* aOwner, QString& oClientID, QString& oShoppingCodeJson) {
        auto dialog = cmwDialog(u"TSlashBarCodeForm"_s, aOwner);
        if (!dialog || dialog->exec() != QDialog::Accepted)
            return false;
        oClientID = dialog->property("ClientID").toString();
        oShoppingCodeJson = dialog->property("ShoppingCodeJson").toString();
        return !oClientID.isEmpty();
    };
    w.ScanPayCode = [](QWidget* aOwner, QString& oClientID) {
        QString json;
        const auto& scan = memberGateway().ScanMemberCode;
        return scan && scan(aOwner, oClientID, json);
    };
    w.ConsumptiveGift = [](QWidget* aOwner) {
        if (auto dialog = cmwDialog(u"TConsumptiveGiftForm"_s, aOwner))
            dialog->exec();
    };
    w.Recharge = [](QWidget* aOwner, const QString& aClientID) {
        cmwShowForClient(u"TSupplementEdiTForm"_s, aOwner, aClientID);
    };
    w.OnlineRecharge = [](QWidget* aOwner, const QString& aClientID) {
        cmwShowForClient(u"TSupplementEdiTOnlineForm"_s, aOwner, aClientID);
    };
    // The member's own bills: the card number first, then ShowType "2", which loads them.
    w.RepayCredit = [](QWidget* aOwner, const QString& aClientID) {
        if (auto dialog = cmwDialog(u"TCrediTForm"_s, aOwner)) {
            dialog->setProperty("ClientID", aClientID);
            dialog->setProperty("ShowType", u"2"_s);
            dialog->exec();
        }
    };
    w.RepayArrears = [](QWidget* aOwner, const QString& aClientID) {
        cmwShowForClient(u"TArrearageBrowseForm"_s, aOwner, aClientID);
    };
    w.ReplaceCard = [](QWidget* aOwner, const QString& aCardNo) {
        if (auto dialog = cmwDialog(u"TCardChangeEdiTForm"_s, aOwner)) {
            dialog->setWindowTitle(u"换卡"_s);
            dialog->setProperty("ClientID", aCardNo);
            dialog->setProperty("IsSaveDataInCard", false);
            dialog->setProperty("FIsCanInputMoney", true);
            dialog->exec();
        }
    };
    // The members area installs the transfer with the old card looked up at once
    // (TCardChangeEdiTForm::InstallGateway); this stand-in only opens the window.
    w.CardChange = [](QWidget* aOwner, const QString& aClientID) {
        if (auto dialog = cmwDialog(u"TCardChangeEdiTForm"_s, aOwner)) {
            dialog->setWindowTitle(u"转卡"_s);
            dialog->setProperty("ClientID", aClientID);
            dialog->exec();
        }
    };
    w.ChangePassword = [](QWidget* aOwner, const QString& aClientID) {
        auto dialog = cmwDialog(u"TChangeClientPassWordForm"_s, aOwner);
        if (!dialog)
            return false;
        if (auto* id = dialog->findChild<QLineEdit*>(u"edtID"_s))
            id->setText(aClientID);
        return dialog->exec() == QDialog::Accepted;
    };
    return w;
}

} // namespace MemberGateway

using namespace MemberGateway;

TMemberGateway& memberGateway()
{
    static TMemberGateway windows = cmwDefaults();
    return windows;
}

TScopedMemberGateway::TScopedMemberGateway(TMemberGateway aWindows) : m_saved(memberGateway())
{
    // A window the test leaves out keeps the stand-in.
    TMemberGateway& w = memberGateway();
    const auto take = [](auto& aTo, auto& aFrom) {
        if (aFrom)
            aTo = std::move(aFrom);
    };
    take(w.ScanPayCode, aWindows.ScanPayCode);
    take(w.Recharge, aWindows.Recharge);
    take(w.EditRecharge, aWindows.EditRecharge);
    take(w.CardChange, aWindows.CardChange);
    take(w.ChangePassword, aWindows.ChangePassword);
    take(w.OnlineRecharge, aWindows.OnlineRecharge);
    take(w.ReplaceCard, aWindows.ReplaceCard);
    take(w.RepayCredit, aWindows.RepayCredit);
    take(w.RepayArrears, aWindows.RepayArrears);
    take(w.ApplyCoupons, aWindows.ApplyCoupons);
    take(w.FastInputTicket, aWindows.FastInputTicket);
    take(w.BrowseClients, aWindows.BrowseClients);
    take(w.FindClient, aWindows.FindClient);
    take(w.ScanMemberCode, aWindows.ScanMemberCode);
    take(w.WaitForMemberScan, aWindows.WaitForMemberScan);
    take(w.ChooseCard, aWindows.ChooseCard);
    take(w.EditClient, aWindows.EditClient);
    take(w.MemberSaved, aWindows.MemberSaved);
    take(w.ReminderList, aWindows.ReminderList);
    take(w.ClientVisits, aWindows.ClientVisits);
    take(w.AddClientVisit, aWindows.AddClientVisit);
    take(w.MemberHistory, aWindows.MemberHistory);
    take(w.MemberHistoryOfPeriod, aWindows.MemberHistoryOfPeriod);
    take(w.CaseHistory, aWindows.CaseHistory);
    take(w.ICCard, aWindows.ICCard);
    take(w.CardChanges, aWindows.CardChanges);
    take(w.ConsumptiveGift, aWindows.ConsumptiveGift);
    take(w.ChangeCheckoutType, aWindows.ChangeCheckoutType);
    // Every entry needs its line above: a new one left out would keep the stand-in in every
    // test that installs it. The count of entries stops the build until the line is there.
    constexpr std::size_t kTakenEntries = 28;
    static_assert(sizeof(TMemberGateway) == kTakenEntries * sizeof(std::function<void()>),
                  "a TMemberGateway entry is missing from TScopedMemberGateway's list");
}

TScopedMemberGateway::~TScopedMemberGateway()
{
    memberGateway() = m_saved;
}

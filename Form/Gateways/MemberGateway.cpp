#include "MemberGateway.h"

#include "FormRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QMetaObject>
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

TMemberGateway cmwDefaults()
{
    TMemberGateway w;
    w.ScanPayCode = [](QWidget* aOwner, QString& oClientID) {
        auto dialog = cmwDialog(u"TSlashBarCodeForm"_s, aOwner);
        if (!dialog || dialog->exec() != QDialog::Accepted)
            return false;
        oClientID = dialog->property("FClientID").toString();
        return !oClientID.isEmpty();
    };
    w.Recharge = [](QWidget* aOwner, const QString& aClientID) {
        if (auto dialog = cmwDialog(u"TSupplementEdiTForm"_s, aOwner)) {
            dialog->setProperty("ClientID", aClientID);
            dialog->exec();
        }
    };
    w.CardChange = [](QWidget* aOwner, const QString& aClientID) {
        if (auto dialog = cmwDialog(u"TCardChangeEdiTForm"_s, aOwner)) {
            dialog->setWindowTitle(u"转卡"_s);
            dialog->setProperty("ClientID", aClientID);
            QMetaObject::invokeMethod(dialog.get(), "dbeClientIdExit");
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

TScopedMemberGateway::TScopedMemberGateway(TMemberGateway aWindows)
    : m_saved(memberGateway())
{
    // A window the test leaves out keeps the registry's.
    TMemberGateway& w = memberGateway();
    if (aWindows.ScanPayCode)
        w.ScanPayCode = std::move(aWindows.ScanPayCode);
    if (aWindows.Recharge)
        w.Recharge = std::move(aWindows.Recharge);
    if (aWindows.CardChange)
        w.CardChange = std::move(aWindows.CardChange);
    if (aWindows.ChangePassword)
        w.ChangePassword = std::move(aWindows.ChangePassword);
}

TScopedMemberGateway::~TScopedMemberGateway()
{
    memberGateway() = m_saved;
}

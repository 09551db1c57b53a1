// The server's side of TClientFingerVerifyZKForm's sources: the members' templates and a
// member's stored password.
#include "ClientFingerVerifyZKFrm.h"

#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/FingerPlateRuleClient.h"

using namespace Qt::StringLiterals;

// Fills Sources() with two functions that read the server anew on each call. One turns the
// fingerprint records into card number and template pairs, passing over blank prints, and gives an
// empty list if either column is lacking, which VerifyClient answers as a member without
// fingerprints. The other returns the stored password, or empty text when there is no such record
// or field.
void TClientFingerVerifyZKForm::InstallSources()
{
    Sources().templates = [](const QString& aClientID) {
        QList<std::pair<QString, QString>> out;
        TClientDataSet fingers;
        fingers.SetData(TFingerPlateRuleClient().GetClientFingerData(aClientID));
        const TField* client = fingers.FindField(u"F_CLIENTID");
        const TField* print = fingers.FindField(u"F_FINGERPRINT");
        if (!client || !print)
            return out;
        for (fingers.First(); !fingers.Eof(); fingers.Next())
            if (!print->AsString().isEmpty())
                out.append({client->AsString(), print->AsString()});
        return out;
    };
    Sources().password = [](const QString& aClientID) {
        TClientDataSet member;
        member.SetData(TClientRuleClient().GetByID(aClientID));
        const TField* password = member.FindField(u"F_PASSWORD");
        return member.Active() && !member.IsEmpty() && password ? password->AsString() : QString();
    };
}

/*
 * Runs one parameterised statement per call over a connection that is opened for the call and
 * closed again on return. Both methods let a ClosingScope do the closing, but they report trouble
 * differently: UpdateIP turns it into false and a message, while GetIP lets the exception through.
 */
#include "TransferRule.h"

#include "Exception.h"
#include "TransferDM.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// Closes the statement and the connection on every way out.
class ClosingScope
{
public:
    explicit ClosingScope(TTransferDM& aDM) : m_dm(aDM) {}
    ~ClosingScope() { m_dm.Close(); }

private:
    TTransferDM& m_dm;
};

} // namespace

TTransferRule::TTransferRule() : FTransferDM(std::make_unique<TTransferDM>()) {}

TTransferRule::TTransferRule(const QString& aAppPath)
    : FTransferDM(std::make_unique<TTransferDM>(aAppPath))
{
}

// Defined here, where TTransferDM is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TTransferRule::~TTransferRule() = default;

bool TTransferRule::UpdateIP(const QString& aClientID, const QString& aPassword, const QString& aIP,
                             QString& oMessage)
{
    oMessage.clear();
    // Declared before the query, so it is destroyed after it: the statement is finished by the
    // time the connection closes.
    ClosingScope closing(*FTransferDM);
    try {
        FTransferDM->Open();
        QSqlQuery sdsExec(FTransferDM->scnnMain());
        // CURRENT_TIMESTAMP is the database's clock in every dialect (GetDate()
        // on SQL Server).
        sdsExec.prepare(u"Update T_CLIENT set F_IP = :F_IP, F_LastDateTime = CURRENT_TIMESTAMP "
                        u"Where F_ClientID = :F_ClientID and F_Password = :F_Password"_s);
        sdsExec.bindValue(u":F_IP"_s, aIP);
        sdsExec.bindValue(u":F_ClientID"_s, aClientID);
        sdsExec.bindValue(u":F_Password"_s, aPassword);
        if (!sdsExec.exec()) {
            oMessage = sdsExec.lastError().text();
            return false;
        }
        // Qt returns -1 when the driver can't tell the row count, so that case is reported as a
        // failed update too.
        if (sdsExec.numRowsAffected() <= 0) {
            oMessage = u"更新IP地址信息失败,可能该客户不存在，请检查！"_s;
            return false;
        }
        return true;
    } catch (const Exception& e) {
        oMessage = e.message();
        return false;
    }
}

QString TTransferRule::GetIP(const QString& aClientID, const QString& aPassword)
{
    ClosingScope closing(*FTransferDM);
    FTransferDM->Open();
    QSqlQuery sdsExec(FTransferDM->scnnMain());
    // Has to be set before exec to take effect; one forward step is enough here.
    sdsExec.setForwardOnly(true);
    sdsExec.prepare(u"Select F_IP From T_CLIENT "
                    u"where F_ClientID = :F_ClientID and F_Password = :F_Password"_s);
    sdsExec.bindValue(u":F_ClientID"_s, aClientID);
    sdsExec.bindValue(u":F_Password"_s, aPassword);
    if (!sdsExec.exec())
        throw EDatabaseError(sdsExec.lastError().text());
    // Just the first row is read, and a NULL address comes back as an empty string, the same as no
    // row.
    return sdsExec.next() ? sdsExec.value(0).toString() : QString();
}

/*
 * Keeps payments in an INI file in the given folder, one section per payment, named by its
 * MicroPayID. Load finds a section by the bill key that BillKeyOf builds, Save writes the state
 * back under its id, and Remove drops it. NewMicroPayID and StoreRecord go through the rule
 * clients and leave the file alone.
 */
#include "MicroPayKept.h"

#include "AppInfo.h"
#include "DefineUnt.h"
#include "IniFile.h"
#include "ParameterRecord.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/MicroPayRuleClient.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString microPayKeptFile(const QString& aFolder)
{
    return aFolder + u"MicroPayTmp.Dat"_s;
}

} // namespace

// The same bills give the same key in whatever order they were collected: B, A, B becomes "A,B".
// The list is taken by value, so the caller's order is kept.
QString TMicroPayKept::BillKeyOf(QStringList aReceiveIDs)
{
    aReceiveIDs.sort();
    aReceiveIDs.removeDuplicates();
    return aReceiveIDs.join(u',');
}

TMicroPayKept TMicroPayKept::Load(const QString& aFolder, const QString& aBillKey)
{
    // With no matching section the result carries only the bill key. Its empty MicroPayID tells
    // SetPayment to fetch a new id.
    TMicroPayKept k;
    k.BillKey = aBillKey;
    const TIniFile ini(microPayKeptFile(aFolder));
    for (const QString& section : ini.ReadSections()) {
        if (ini.ReadString(section, u"BillKey"_s, QString()) != aBillKey)
            continue;
        k.MicroPayID = section;
        k.RequestId = ini.ReadString(section, u"RequestId"_s, section);
        k.Attempt = ini.ReadInteger(section, u"Attempt"_s, 0);
        k.Paid = ini.ReadInteger(section, u"Paid"_s, 0) == 1;
        k.Stored = ini.ReadInteger(section, u"Stored"_s, 0) == 1;
        k.Info.OrderId = ini.ReadString(section, u"OrderId"_s, QString());
        // The state is not in the file; it is rebuilt from Paid.
        k.Info.State = k.Paid ? u"paid"_s : QString();
        // A missing or unreadable amount becomes the default Currency instead of failing the load.
        k.Info.Money =
            Currency::fromString(ini.ReadString(section, u"Money"_s, QString()), Currency());
        k.Info.Way = ini.ReadString(section, u"Way"_s, QString());
        k.Info.Des = ini.ReadString(section, u"Des"_s, QString());
        k.Info.PayDateTime = QDateTime::fromString(
            ini.ReadString(section, u"PayDateTime"_s, QString()), Qt::ISODate);
        break;
    }
    return k;
}

void TMicroPayKept::Save(const QString& aFolder) const
{
    // The id is the section name, so without one there is nowhere to write.
    if (MicroPayID.isEmpty())
        return;
    QDir().mkpath(QFileInfo(microPayKeptFile(aFolder)).absolutePath());
    const TIniFile ini(microPayKeptFile(aFolder));
    ini.WriteString(MicroPayID, u"BillKey"_s, BillKey);
    ini.WriteString(MicroPayID, u"RequestId"_s, RequestId);
    ini.WriteInteger(MicroPayID, u"Attempt"_s, Attempt);
    ini.WriteInteger(MicroPayID, u"Paid"_s, Paid ? 1 : 0);
    ini.WriteInteger(MicroPayID, u"Stored"_s, Stored ? 1 : 0);
    ini.WriteString(MicroPayID, u"OrderId"_s, Info.OrderId);
    ini.WriteString(MicroPayID, u"Money"_s, Info.Money.toString());
    ini.WriteString(MicroPayID, u"Way"_s, Info.Way);
    ini.WriteString(MicroPayID, u"Des"_s, Info.Des);
    ini.WriteString(MicroPayID, u"PayDateTime"_s, Info.PayDateTime.toString(Qt::ISODate));
}

void TMicroPayKept::Remove(const QString& aFolder, const QString& aMicroPayID)
{
    if (aMicroPayID.isEmpty() || !QFileInfo::exists(microPayKeptFile(aFolder)))
        return;
    TIniFile(microPayKeptFile(aFolder)).EraseSection(aMicroPayID);
}

QString TMicroPayKept::NewMicroPayID()
{
    return TAutoIDRuleClient().GetNewStringIDByShop(T_MicroPay, gShopID);
}

void TMicroPayKept::StoreRecord(const OleVariant& aDelta, int& oErrors, QString& oMessage)
{
    TMicroPayRuleClient().Save(aDelta, oErrors, oMessage);
}

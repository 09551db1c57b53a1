#include "ICCardLogic.h"

#include "KivDeskRoutines.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

QString icText(const TClientDataSet& aMember, const QString& aField, const QString& aDefault = {})
{
    const TField* f = aMember.FindField(aField);
    if (!f || f->IsNull())
        return aDefault;
    return f->AsString();
}

QString icMoney(const TClientDataSet& aMember, const QString& aField, const QString& aDefault)
{
    const TField* f = aMember.FindField(aField);
    if (!f || f->IsNull())
        return aDefault;
    return f->AsCurrency().toString();
}

} // namespace

bool TICCardLogic::OnlyIDToMeneySave(QStringList& aLines)
{
    const QString id = aLines.value(CardData::CardNo).trimmed();
    if (id.isEmpty())
        return false;
    TClientDataSet member;
    member.SetData(TClientRuleClient().GetByID(id));
    if (!member.Active() || member.RecordCount() < 1)
        return false;
    member.First();
    const QString hundred = u"100"_s;
    aLines = QStringList{
        icText(member, u"F_ID"_s, id),
        icText(member, u"F_NAME"_s),
        QString(), // password
        icMoney(member, u"F_GOODSREBATE"_s, hundred),
        icMoney(member, u"F_SERVEREBATE"_s, hundred),
        icMoney(member, u"F_REBATE"_s, hundred),
        icMoney(member, u"F_CANCOSTMONEY"_s, u"0"_s),
        icText(member, u"F_LASTDATE"_s),
        QString(),    // last consumption shop
        u"0"_s,       // last consumption amount
        icText(member, u"F_SHOPID"_s),
        icMoney(member, u"F_GOODSREBATE1"_s, hundred),
        icMoney(member, u"F_SERVEREBATE1"_s, hundred),
        icMoney(member, u"F_SERVEREBATE2"_s, hundred),
        icMoney(member, u"F_SERVEREBATE3"_s, hundred),
        icText(member, u"F_LASTSUPPLEMENTDATETIME"_s),
        QString(),    // last recharge shop
        u"0"_s,       // last recharge amount
        icMoney(member, u"F_INTEGRAL"_s, u"0"_s),
    };
    return true;
}

#include "ICCardLogic.h"

#include "AppInfo.h"
#include "KivDeskRoutines.h"
#include "MessageBox.h"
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
    aLines = MemberCardLines(member);
    if (aLines.value(CardData::CardNo).isEmpty())
        aLines[CardData::CardNo] = id;
    return true;
}

QStringList TICCardLogic::MemberCardLines(const TClientDataSet& aMember)
{
    const QString hundred = u"100"_s;
    return QStringList{
        icText(aMember, u"F_ID"_s),
        icText(aMember, u"F_NAME"_s),
        QString(), // password
        icMoney(aMember, u"F_GOODSREBATE"_s, hundred),
        icMoney(aMember, u"F_SERVEREBATE"_s, hundred),
        icMoney(aMember, u"F_REBATE"_s, hundred),
        icMoney(aMember, u"F_CANCOSTMONEY"_s, u"0"_s),
        icText(aMember, u"F_LASTDATE"_s),
        QString(), // last consumption shop
        u"0"_s,    // last consumption amount
        icText(aMember, u"F_SHOPID"_s),
        icMoney(aMember, u"F_GOODSREBATE1"_s, hundred),
        icMoney(aMember, u"F_SERVEREBATE1"_s, hundred),
        icMoney(aMember, u"F_SERVEREBATE2"_s, hundred),
        icMoney(aMember, u"F_SERVEREBATE3"_s, hundred),
        icText(aMember, u"F_LASTSUPPLEMENTDATETIME"_s),
        QString(), // last recharge shop
        u"0"_s,    // last recharge amount
        icMoney(aMember, u"F_INTEGRAL"_s, u"0"_s),
    };
}

QString TICCardLogic::CardText(const QStringList& aLines)
{
    return aLines.join(u'\r');
}

bool TICCardLogic::CardLines(const QString& aText, const QString& aShopID, QStringList& oLines,
                             QString& oMessage)
{
    oMessage.clear();
    oLines = aText.split(u'\r');
    if (oLines.size() == 10) {
        const QString hundred = u"100"_s;
        oLines << aShopID << hundred << hundred << hundred << hundred << QString() << QString()
               << u"0"_s;
    }
    if (oLines.size() == 18)
        oLines << u"0"_s;
    if (oLines.size() != 19) {
        oMessage = u"卡内数据格式错误,请检查!"_s;
        return false;
    }
    return true;
}

QString TICCardLogic::CardShop(QStringList& ioLines, const QString& aMemberShop,
                               const QString& aStationShop,
                               const std::function<QString(QChar)>& aShopOfPrefix)
{
    while (ioLines.size() <= 10)
        ioLines << QString();
    QString shop = ioLines[10].trimmed();
    if (!shop.isEmpty())
        return shop;
    const QString number = ioLines[0].trimmed();
    if (!number.isEmpty() && aShopOfPrefix)
        shop = aShopOfPrefix(number.at(0)).trimmed();
    if (shop.isEmpty())
        shop = aMemberShop.trimmed();
    if (shop.isEmpty())
        shop = aStationShop.trimmed();
    ioLines[10] = shop;
    return shop;
}

int TICCardLogic::SyncCardAndMember(const QStringList& aLines, TClientDataSet& aMember,
                                    bool& oRewriteCard)
{
    oRewriteCard = false;
    TCardMemberRecord record;
    record.F_ID = icText(aMember, u"F_ID"_s);
    record.F_LASTDATE = icText(aMember, u"F_LASTDATE"_s);
    if (const TField* f = aMember.FindField(u"F_CANCOSTMONEY"_s))
        record.F_CANCOSTMONEY = f->AsCurrency();
    if (DiagnoseCardBalance(aLines, record, gShopID).isEmpty())
        return IDNO; // card and server agree: nothing to ask, nothing to write
    const int answer = AskCardBalanceMismatch(aLines, record);
    if (answer == IDCANCEL)
        return answer;
    oRewriteCard = true;
    if (answer != IDNO)
        return answer;
    const auto put = [&](const QString& aField, const QString& aText) {
        TField* f = aMember.FindField(aField);
        if (!f || aText.isEmpty() || f->AsString() == aText)
            return;
        if (aMember.State() != dsEdit && aMember.State() != dsInsert)
            aMember.Edit();
        f->SetAsString(aText);
    };
    const auto putMoney = [&](const QString& aField, int aLine) {
        const std::optional<Currency> v = Currency::parse(aLines.value(aLine).trimmed());
        TField* f = aMember.FindField(aField);
        if (!f || !v || f->AsCurrency() == *v)
            return;
        if (aMember.State() != dsEdit && aMember.State() != dsInsert)
            aMember.Edit();
        f->SetAsCurrency(*v);
    };
    put(u"F_NAME"_s, aLines.value(CardData::Name).trimmed());
    putMoney(u"F_GOODSREBATE"_s, 3);
    putMoney(u"F_SERVEREBATE"_s, 4);
    putMoney(u"F_REBATE"_s, 5);
    putMoney(u"F_GOODSREBATE1"_s, 11);
    putMoney(u"F_SERVEREBATE1"_s, 12);
    putMoney(u"F_SERVEREBATE2"_s, 13);
    putMoney(u"F_SERVEREBATE3"_s, 14);
    const std::optional<Currency> card = Currency::parse(aLines.value(CardData::Balance).trimmed());
    if (!card || *card != record.F_CANCOSTMONEY)
        MsgBox(u"修改会员余额或折扣请用充值"_s);
    return answer;
}

#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TClientDataSet;

// The member data a stored-value card carries, made from the member record for a card that
// holds only its number.
class TICCardLogic
{
public:
    TICCardLogic() = delete;

    // aLines[0] holds a member id: the lines become the card's 19 lines of that member
    // (balance, rebates, dates, shop, points). False, the lines unchanged, when no member
    // has that id. The password line stays empty: the station never deciphers a stored
    // password for a card, and the card dialog checks the member's own.
    static bool OnlyIDToMeneySave(QStringList& aLines);

    // The 19 lines of the member (the current row of aMember): the last consumption and
    // recharge stay empty with amount 0, and line 2 (the password) is written empty: no
    // station holds a card password.
    static QStringList MemberCardLines(const TClientDataSet& aMember);
    // The card's text as its lines, joined by a carriage return alone.
    static QString CardText(const QStringList& aLines);
    // The lines of a card's text: a card of the older 10 lines is extended (line 10 the
    // shop given, lines 11 to 14 "100", 15 and 16 empty, 17 "0"), an 18-line card gets line
    // 18 "0"; any other count than 19 is "卡内数据格式错误,请检查!" in oMessage.
    static bool CardLines(const QString& aText, const QString& aShopID, QStringList& oLines,
                          QString& oMessage);

    // The member's shop of a card taken into his row: line 10 when it is not empty; else the
    // shop whose card-number prefix (aShopOfPrefix) is the card number's first character; else
    // the member's own shop; else the station's. The shop found is written into line 10.
    static QString CardShop(QStringList& ioLines, const QString& aMemberShop,
                            const QString& aStationShop,
                            const std::function<QString(QChar)>& aShopOfPrefix);

    // A stored-value card read against its member (the current row of aMember): when they
    // disagree the cashier chooses (AskCardBalanceMismatch). The server is the ledger, so
    // "卡->电脑" (7) never takes the balance, points, gift or password from the card: it
    // copies the name, rebates and last visit into the row (put in edit), tells the cashier
    // "修改会员余额或折扣请用充值" when the balances differ, and asks for the card to be
    // written again from the server (oRewriteCard). "电脑->卡" (6) keeps the row and asks
    // the same; "返回" (2) changes nothing. Answers the choice; 7 when nothing disagrees.
    static int SyncCardAndMember(const QStringList& aLines, TClientDataSet& aMember,
                                 bool& oRewriteCard);
};

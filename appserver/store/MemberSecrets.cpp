/*
 * Handles what a member's record keeps besides plain data: passwords, card key digests and the
 * verification word that ties a balance to its member. passwordToStore() and passwordMatches()
 * both tell a digest from other texts by isDigest(). wordOf() works out a word from id, balance
 * and station key; checkStoredWord() compares it with the stored one and rewriteWords() renews it,
 * both only where wordsKept() finds the setting on. memberIDsOf() draws from a client delta a list
 * of ids in the form rewriteWords() takes.
 */
#include "MemberSecrets.h"

#include "DeltaChanges.h"
#include "Store.h"
#include "StoreSchema.h"
#include "UserPassword.h"

#include "Exception.h"
#include "KivSystem.h"
#include "core/ActingUser.h"
#include "dataset/DataPacket.h"

#include <QCryptographicHash>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace MemberSecrets {

bool isDigest(const QString& aStored)
{
    // Told by shape alone: the prefix holds two dollar signs, so exactly one more must follow.
    return aStored.startsWith(u"$p$"_s) && aStored.count(u'$') == 3;
}

namespace MemberSecretsLocal {

// The sealed text's plain text; nullopt for a text that is no sealed text.
std::optional<QString> unsealed(const Store& aStore, const QString& aSent)
{
    // Only an even number of digits 0-9 and A-F can be a sealed text; "ab" in lower case is
    // already plain text.
    if (aSent.isEmpty() || aSent.size() % 2 != 0)
        return std::nullopt;
    for (const QChar c : aSent)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return std::nullopt;
    try {
        return TKivSystem::PowerDecry(aSent, stationKey(aStore));
    } catch (const std::exception&) {
        // A failed decryption means the text was not sealed, so the caller goes on with it as it
        // was sent.
        return std::nullopt;
    }
}

struct Member
{
    bool found = false;
    Currency balance;
    QString word;
    QString shop;
};

Member memberOf(Store& aStore, const QString& aMemberID)
{
    Member m;
    QSqlQuery q = aStore.exec(
        u"SELECT F_CANCOSTMONEY, F_VerificationWord, F_SHOPID FROM T_CLIENT WHERE F_ID = ?"_s,
        {aMemberID});
    if (!q.next())
        return m;
    m.found = true;
    const std::optional<Currency> balance =
        storeRead(aStore.driver(), q.value(0), CatalogueFieldType::Decimal).exactCurrency();
    // A balance that gives no exact amount counts as Currency(), for checking and rewriting alike.
    m.balance = balance.value_or(Currency());
    m.word = q.value(1).toString();
    m.shop = q.value(2).toString();
    return m;
}

} // namespace MemberSecretsLocal

using namespace MemberSecretsLocal;

QString passwordToStore(const Store& aStore, const QString& aSent)
{
    if (aSent.isEmpty() || isDigest(aSent))
        return aSent;
    return hashUserPassword(unsealed(aStore, aSent).value_or(aSent));
}

QString cardKeyDigest(const Store& aStore, const QString& aKeyText)
{
    if (aKeyText.isEmpty())
        return {};
    // The salt follows the key text before hashing. MD5 gives 16 bytes, hence 32 hex digits, in
    // upper case.
    return QString::fromLatin1(
        QCryptographicHash::hash((aKeyText + aStore.settings().cardKeySalt).toUtf8(),
                                 QCryptographicHash::Md5)
            .toHex()
            .toUpper());
}

bool passwordMatches(const Store& aStore, const QString& aStored, const QString& aTyped)
{
    if (aStored.isEmpty())
        return aTyped.isEmpty();
    if (isDigest(aStored))
        return checkUserPassword(aStored, aTyped);
    // The typed password is sealed with the station key and the sealed forms are compared; the
    // stored one is not opened.
    return TKivSystem::PowerEncry(aTyped, stationKey(aStore)) == aStored;
}

QString stationKey(const Store& aStore)
{
    return aStore.settings().stationKey;
}

QString wordOf(const Store& aStore, const QString& aMemberID, Currency aBalance)
{
    return TKivSystem::BuildVerificationWord(aMemberID, aBalance.toString(), stationKey(aStore));
}

bool wordsKept(Store& aStore, const QString& aMemberShop)
{
    // The member's shop and the acting user's shop are both asked, and one that has the setting on
    // is enough. A shop without a row counts as off.
    QStringList shops{aMemberShop};
    const ActingUser& actor = currentActingUser();
    if (actor.isUser() && !actor.shopId.isEmpty())
        shops << actor.shopId;
    for (const QString& shop : std::as_const(shops)) {
        QSqlQuery q = aStore.exec(
            u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = ? AND F_ID = ?"_s,
            {shop, u"IsCompelVerificationClinetCanMoney"_s});
        if (!q.next())
            continue;
        const QString v = q.value(0).toString().trimmed();
        if (v == u"1"_s || v.compare(u"true"_s, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void checkStoredWord(Store& aStore, const QString& aMemberID)
{
    const Member m = memberOf(aStore, aMemberID);
    // An unknown member, or one whose shops keep no words, passes silently.
    if (!m.found || !wordsKept(aStore, m.shop))
        return;
    if (!TKivSystem::CheckVerificationWord(aMemberID, m.balance.toString(), m.word,
                                           stationKey(aStore)))
        throw EDatabaseError(u"会员余额校验出错,请通知管理员! (会员 %1)"_s.arg(aMemberID));
}

int rewriteWords(Store& aStore, const QStringList& aMemberIDs)
{
    int changed = 0;
    for (const QString& id : aMemberIDs) {
        // The balance comes from the table, so a new balance must be written before this runs;
        // until then the old one would be confirmed.
        const Member m = memberOf(aStore, id);
        if (!m.found || !wordsKept(aStore, m.shop))
            continue;
        const QString word = wordOf(aStore, id, m.balance);
        // A word that still holds costs no UPDATE and is not counted in the result.
        if (word != m.word) {
            aStore.exec(u"UPDATE T_CLIENT SET F_VerificationWord = ? WHERE F_ID = ?"_s, {word, id});
            ++changed;
        }
    }
    return changed;
}

QStringList memberIDsOf(const DataPacket& aClientDelta)
{
    using dataset::RecordStatus;
    QStringList ids;
    const int f = aClientDelta.fieldIndex(u"F_ID"_s);
    if (f < 0)
        return ids;
    DeltaSave::forEachChange(aClientDelta, [&](RecordStatus s, int r, int original) {
        if (s == RecordStatus::Deleted)
            return;
        // The id is taken from the original row where the change has one, and from the row itself
        // otherwise. Deleted members are passed over, and an id changed twice is listed once.
        const QString id = aClientDelta.value(original >= 0 ? original : r, f).toString();
        if (!id.isEmpty() && !ids.contains(id))
            ids << id;
    });
    return ids;
}

} // namespace MemberSecrets

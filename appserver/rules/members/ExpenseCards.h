#pragma once

#include "store/DeltaSave.h"

#include "Currency.h"
#include "OleVariant.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class Store;
struct ServerContext;

// What the server classes of consumption cards share: the card and relation rows they
// read, the rows of the packets stations send, and the one way a card's balance moves
// (see docs/server/members.md).
namespace ExpenseCards {

inline const QString kUsable = QStringLiteral("可用");
inline const QString kDisabled = QStringLiteral("禁用");
inline const QString kMemberType = QStringLiteral("会员");
// F_LimitMoney of a slave without a money limit.
inline constexpr qint64 kNoMoneyLimit = 999999;

struct Card
{
    QString id;     // F_ID
    QString number; // F_CARDID
    QString type;
    QString state;
    QString uniqueCode;
    QString shop;
    Currency canCost;
};

// Card rows in the station's card layout (cdsExpenseCard); where and orderBy are fixed
// texts with ? for every value.
OleVariant cardRows(ServerContext& ctx, const QString& where, const QVariantList& binds,
                    const QString& orderBy = QStringLiteral("F_CARDID, F_ID"));

// The card with this number; none for an unknown or empty number.
std::optional<Card> card(Store& store, const QString& number);

// A slave card's relation: its master and limits.
struct Relation
{
    QString id;
    QString master;
    QString slave;
    std::optional<Currency> limitMoney; // none: no money limit
    std::optional<QDateTime> limitTime; // none: no time limit
};
std::optional<Relation> relationOfSlave(Store& store, const QString& slave);
bool isMaster(Store& store, const QString& number);

// The card that pays for a card: its master when it is a slave, else itself.
QString payerOf(Store& store, const QString& number);

// Refuses what a slave may not take from its master now: past its time limit, or more
// than its money limit at once.
void checkSlaveLimits(Store& store, const QString& slave, Currency amount);

// The live rows of a packet or delta a station sent (its data, or the new and changed
// rows of its change set), each field by its upper-case name.
using PacketRow = QHash<QString, OleVariant>;
QList<PacketRow> rowsOf(const OleVariant& packet);
QString textOf(const PacketRow& row, const QString& field);
// An amount of a row; none when the field is missing or Null, EConvertError when it is
// not a number.
std::optional<Currency> moneyOf(const PacketRow& row, const QString& field);

// Who performs an operation, from the user-info packet (cdsUserInfo).
struct UserInfo
{
    QString shop;
    QString user;
    QString handBrand;
    QString ticketType;
};
UserInfo userInfoOf(const OleVariant& packet);

// Refuses a delta that changes or deletes rows: what may only add rows (what: the rows'
// name in the refusal).
void requireInsertsOnly(const OleVariant& delta, const QString& what);

// Appends to set the edits of the paying cards' balances: each card's F_CANCOSTMONEY
// moved by its amount (negative takes, positive gives back), as read now. Refuses an
// unknown or disabled card that is to pay, and a balance that would fall below zero.
void moveBalances(Store& store, QList<DeltaSave::ChangeSetRow>& set,
                  const QMap<QString, Currency>& amounts);

} // namespace ExpenseCards

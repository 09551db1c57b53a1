#pragma once

#include "methods/ShopLists.h"
#include "rpc/RpcValue.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <utility>

// The shops a method's shop argument names, read the one way the server reads them all:
// as the argument's row in methods/ShopLists.h declares it.
struct ShopChoice
{
    bool everyShop = false;
    QStringList ids; // the shops named; none, and not every shop: the text names no shop

    static ShopChoice every() { return {true, {}}; }
    static ShopChoice of(QStringList aIds) { return {false, std::move(aIds)}; }

    // "field IN (?, ...)" with the ids bound; "1 = 1" for every shop, "1 = 0" for none.
    QString condition(const QString& aField, QVariantList& ioBinds) const;
};

// Reads the method's shop argument at aOrdinal (its only one when -1). A text that is not
// the declared form, or a list holding an empty or malformed id, throws EConvertError. An
// empty text stands for every shop only where the row says so, names no shop otherwise, and
// is refused ("门店不能为空") for a write over every row of the shops. A read is kept to the
// shops the acting user may see: one that names a shop outside his shop group throws
// EAccessDenied ("您不能对其它店数据进行操作!"), and its every shop is his group's. An
// argument without a row throws: the server reads no shop argument it has not declared.
ShopChoice readShops(const RpcMethodInfo& aMethod, const QString& aText, int aOrdinal = -1);

// The same for an argument of one shop id: that id, trimmed, or empty when the text names
// no shop (or every shop).
QString readShop(const RpcMethodInfo& aMethod, const QString& aText, int aOrdinal = -1);

// The check every call passes before its handler runs: a read whose shop argument names a
// shop outside the acting user's shop group throws EAccessDenied ("您不能对其它店数据进行操作!"),
// whichever way its handler reads the argument. A text that is no shop list is left to the
// handler, which refuses it in its own words.
void requireShopsOfActor(const QString& aMethod, const RpcParams& aParams);

// Every shop the acting user may see, for a read without a shop argument (the settlement's
// groups): the shops of his shop group; every shop for the server's own work.
ShopChoice shopsOfActor();

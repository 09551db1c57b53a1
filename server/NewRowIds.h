#pragma once

#include <QString>
#include <QStringList>

class RpcClient;
class TClientDataSet;

// Keys for the rows a window added to a dataset, issued by the server in one
// block. aTable is a TTableName; aKind 1 keys F_AUTOID (an integer), 2 keys
// F_ID (text). Only rows whose update status is inserted are keyed, in row
// order; the dataset's order and controls are restored afterwards, also when
// a server call fails (rows keyed before the failure keep their keys).
// A dataset of fewer than two fields raises "计算自动编号时出错,只有一个字段".
void FillNewAutoIDs(TClientDataSet& aDataSet, int aTable, int aKind);
// The same with one block for every kind; text keys are aShopID + "-" + the
// number in the table's width, with "Z" in front when the server is not the
// shop's middleware server. The server is asked on aConnection when one is given (a rule
// that holds a connection for its other calls keeps them on one server session), on a
// connection of the pool otherwise.
void FillNewAutoIDsByShop(TClientDataSet& aDataSet, int aTable, int aKind,
                          const QString& aShopID, RpcClient* aConnection = nullptr);

// aCount new text keys of aTable for aShopID in one block, as FillNewAutoIDsByShop writes
// them into F_ID ("shop-number" in the table's format, "Z" in front when the server is not
// the shop's middleware server), in order.
QStringList NewShopStringIDs(int aTable, int aCount, const QString& aShopID);

// A new join id (the id that groups bills) of the station's shop, in the
// at most cJoinIDSize characters F_JOINID holds.
QString GetNewJoinID();
inline constexpr int cJoinIDSize = 10;
// The server's join id aServerID ("shop-number") of aShopID in that size: the
// shop followed by the number zero-filled to ten characters, or the bare number
// when the shop leaves too little room; EConvertError when nothing fits.
QString FitJoinID(const QString& aServerID, const QString& aShopID);
// One new text id of the station's shop for aTable.
QString GetNewShopStringID(int aTable);
// Whether the server this station talks to is the shop's middleware server.
bool IsDataSnapMiddleWare();

// The number n in a server's key format ("%.8d" style: "%[0][width][.digits]d");
// EConvertError for any other format.
QString FormatKeyNumber(const QString& aFormat, qint64 n);
// The format a table's text keys take when the server gives none.
QString DefaultKeyFormat(int aTable);

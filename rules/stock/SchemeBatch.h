#pragma once

#include "Currency.h"
#include "DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>

class TClientDataSet;

// The batch generation of item combination schemes: every combination of one item of
// sequence A, one of B and, when C has items, one of C becomes a scheme of its own, all
// with the same name, benefit, priority, shop and remark. New schemes and their items carry
// temporary keys counting down from -1 without a bound, so that no batch, however large or
// often previewed, runs out of negative keys before the save replaces them.
namespace SchemeBatch {

struct TSettings
{
    QString name = QStringLiteral("批量方案");
    Currency value = Currency(100);
    int priority = 0;
    QString remark;
    QString shop;
    TDateTime made; // the time of creation the schemes carry
};

struct TDetail
{
    int key = 0; // temporary, below 0
    QString goodsID;
};

struct TScheme
{
    int key = 0; // temporary, below 0
    QString name;
    Currency value;
    int priority = 0;
    QString remark;
    QString shop;
    TDateTime made;
    QList<TDetail> details; // a, b and, when C has items, c, in that order
};

// The next temporary keys of a window: counting down from -1, kept across previews.
struct TKeys
{
    int nextScheme = -1;
    int nextDetail = -1;
    void Reset() { nextScheme = nextDetail = -1; }
};

// Why a preview cannot be made: "序列A不包含任何项目!", "序列B不包含任何项目!"; empty when
// it can.
QString Refusal(const QStringList& aA, const QStringList& aB);
// The schemes of A × B × (C, or one empty step when C is empty), A outermost, in the
// sequences' order; empty when Refusal() refuses.
QList<TScheme> Generate(const QStringList& aA, const QStringList& aB, const QStringList& aC,
                        const TSettings& aSettings, TKeys& ioKeys);
// The schemes as new rows of the scheme and detail lists (the server's empty packets of
// T_GOODSSCHEME and T_GOODSSCHEMEDETAIL), appended in order; the details point at their
// scheme's temporary key and take its shop.
void AppendRows(const QList<TScheme>& aSchemes, TClientDataSet& aSchemeRows,
                TClientDataSet& aDetailRows);
// A sequence gains an item once ("=>" of an item it holds already changes nothing).
bool AddToSequence(QStringList& aSequence, const QString& aGoodsID);

} // namespace SchemeBatch

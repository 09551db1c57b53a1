#pragma once

#include "rpc/RpcMethod.h"

#include <QList>

// Every argument of a served method that names shops, declared once: what it holds, what
// the method does with the shops, and whether an empty text stands for every shop. The
// server reads each such argument by its row here, and the checks walk the rows.
namespace ShopLists {

// The station's own shop id (one id, bare), or a shop selection: one id, or the ids of
// several shops, each in single quotes, joined by commas.
enum class Form : quint8
{
    One,
    Selection
};

// Read: the method answers rows of the shops. Write: it stores or changes rows of the
// shop named (a bill, a log line, a parameter). EveryRow: it changes every member, card,
// room or row of the shops named at once (points cleared, states reset, history cleared),
// and is given real shops only, never every shop.
enum class Use : quint8
{
    Read,
    Write,
    EveryRow
};

struct Argument
{
    const RpcMethodInfo* method = nullptr;
    int ordinal = 0;
    Form form = Form::One;
    Use use = Use::Read;
    // The empty text stands for every shop, where the method's callers send it so; never for
    // EveryRow. Any other empty argument names no shop: a read answers nothing, and an
    // EveryRow write is refused. For a read, every shop is every shop the acting user may
    // see: for a user of one shop, the shops of his shop group.
    bool emptyIsEveryShop = false;
};

const QList<Argument>& all();

// The row of the method's argument at that ordinal, or of its only shop argument when
// ordinal is -1; null when none is declared.
const Argument* find(const RpcMethodInfo& method, int ordinal = -1);

} // namespace ShopLists

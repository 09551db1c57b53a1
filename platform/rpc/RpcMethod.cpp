/*
 * Checks the parameters of a server call or its reply against the method's declaration, and picks
 * the rights a call needs. Both directions share rpcCheckParams(), with RpcSide telling which
 * parameters should be present; a mismatch throws ERpcSignatureError naming the method. The value
 * lookups throw the same error for a missing ordinal.
 */
#include "RpcMethod.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Null whatever the frame called it: a typed value that carries nothing did
// not come.
RpcType kindOf(const RpcParam& p)
{
    return p.value.isNull() ? RpcType::Null : p.type;
}

// A parameter that is neither In nor Out travels both ways.
bool travels(RpcDirection direction, RpcSide side)
{
    return side == RpcSide::Request ? direction != RpcDirection::Out
                                    : direction != RpcDirection::In;
}

[[noreturn]] void refuse(const RpcMethodInfo& m, RpcSide side, const QString& what)
{
    const QString text = side == RpcSide::Request ? u"服务器方法 %1 的参数不符: %2"_s
                                                  : u"服务器方法 %1 的应答不符: %2"_s;
    throw ERpcSignatureError(text.arg(m.fullName(), what));
}

} // namespace

QString RpcMethodInfo::fullName() const
{
    return className + u'.' + name;
}

// Tests one bit per type up to RpcLastType, so a type added beyond that constant would be missing
// from the text.
QString rpcKindsText(RpcKinds kinds)
{
    if (kinds == RpcAnyKind)
        return u"任意类型"_s;
    QStringList names;
    for (unsigned t = 0; t <= unsigned(RpcLastType); ++t) {
        if (kinds & rpcKind(RpcType(t)))
            names << rpcTypeName(RpcType(t));
    }
    return names.join(u" 或 "_s);
}

// The result takes the ordinal after the last parameter: with two parameters it is 2, and a reply
// has three ordinals to check. The first loop refuses unknown, repeated and wrongly typed values,
// the second those that did not come.
void rpcCheckParams(const RpcMethodInfo& m, RpcSide side, const RpcParams& params)
{
    const int ordinals = m.paramCount + (side == RpcSide::Reply && m.hasResult ? 1 : 0);
    // Seen ordinals; a method of more than 64 parameters is checked the slow way.
    quint64 seen = 0;
    std::vector<bool> seenMany(ordinals > 64 ? size_t(ordinals) : 0);
    for (const RpcParam& p : params) {
        RpcKinds kinds = 0;
        if (p.ordinal >= 0 && p.ordinal < m.paramCount &&
            travels(m.params[p.ordinal].direction, side))
            kinds = m.params[p.ordinal].kinds;
        else if (p.ordinal == m.paramCount && side == RpcSide::Reply && m.hasResult)
            kinds = m.resultKinds;
        // No kinds means the ordinal is out of range or does not travel this way. refuse() does
        // not return, so the shift and the index below get an ordinal within range.
        if (!kinds) {
            refuse(m, side,
                   side == RpcSide::Request ? u"序号 %1 不是它的输入参数"_s.arg(p.ordinal)
                                            : u"序号 %1 不是它的返回值"_s.arg(p.ordinal));
        }
        const bool again =
            ordinals > 64 ? bool(seenMany[size_t(p.ordinal)]) : (seen >> p.ordinal) & 1u;
        if (again)
            refuse(m, side, u"序号 %1 出现了两次"_s.arg(p.ordinal));
        if (ordinals > 64)
            seenMany[size_t(p.ordinal)] = true;
        else
            seen |= quint64(1) << p.ordinal;
        // A null value passes only where the declared kinds include Null, whatever type it came
        // with.
        const RpcType kind = kindOf(p);
        if (!(kinds & rpcKind(kind))) {
            refuse(m, side,
                   u"序号 %1 应为 %2, 收到的是 %3"_s.arg(p.ordinal).arg(rpcKindsText(kinds),
                                                                        rpcTypeName(kind)));
        }
    }
    for (int ordinal = 0; ordinal < ordinals; ++ordinal) {
        // The result is tested first because m.params has no entry at that ordinal; this loop
        // reaches it only for a reply with a result.
        const bool wanted = ordinal == m.paramCount || travels(m.params[ordinal].direction, side);
        const bool came = ordinals > 64 ? bool(seenMany[size_t(ordinal)]) : (seen >> ordinal) & 1u;
        if (wanted && !came) {
            refuse(m, side,
                   side == RpcSide::Request ? u"缺少序号 %1 的参数"_s.arg(ordinal)
                                            : u"缺少序号 %1 的返回值"_s.arg(ordinal));
        }
    }
}

// The reference points into params, which must outlive its use.
const OleVariant& rpcValueAt(const RpcMethodInfo& m, const RpcParams& params, int ordinal)
{
    const RpcParam* p = rpcFind(params, ordinal);
    if (!p)
        throw ERpcSignatureError(
            u"服务器方法 %1 缺少序号 %2 的值"_s.arg(m.fullName()).arg(ordinal));
    return p->value;
}

void rpcThrowMissing(int ordinal)
{
    throw ERpcSignatureError(u"缺少序号 %1 的值"_s.arg(ordinal));
}

// flagRights apply only when the flag came as a Bool and is true; an absent flag or one of another
// type leaves the ordinary rights in force.
const std::array<int, RpcAccess::MaxRights>& RpcAccess::rightsFor(const RpcParams& params) const
{
    if (flagOrdinal < 0)
        return rights;
    const RpcParam* flag = rpcFind(params, flagOrdinal);
    return flag && flag->type == RpcType::Bool && flag->value.toBool() ? flagRights : rights;
}

#pragma once

#include "RpcDispatcher.h"
#include "RpcValue.h"

#include <tuple>
#include <type_traits>
#include <utility>

// How each C++ type of a server-method signature travels. The mapping is the
// one fixed rule for every proxy and handler: QString as wide string, int as
// int32, bool, Currency, TDateTime, double, OleVariant as whatever it holds,
// RpcJson as a JSON object.
template <class T> struct RpcValueTraits;

template <> struct RpcValueTraits<QString>
{
    static RpcType typeOf(const QString&) { return RpcType::WideString; }
    static OleVariant to(const QString& v) { return OleVariant(v); }
    static QString from(const OleVariant& v) { return v.toString(); }
};
template <> struct RpcValueTraits<int>
{
    static RpcType typeOf(int) { return RpcType::Int32; }
    static OleVariant to(int v) { return OleVariant(v); }
    static int from(const OleVariant& v) { return v.toInt(); }
};
template <> struct RpcValueTraits<qint64>
{
    static RpcType typeOf(qint64) { return RpcType::Int64; }
    static OleVariant to(qint64 v) { return OleVariant(v); }
    static qint64 from(const OleVariant& v) { return v.toInt64(); }
};
template <> struct RpcValueTraits<bool>
{
    static RpcType typeOf(bool) { return RpcType::Bool; }
    static OleVariant to(bool v) { return OleVariant(v); }
    static bool from(const OleVariant& v) { return v.toBool(); }
};
template <> struct RpcValueTraits<Currency>
{
    static RpcType typeOf(Currency) { return RpcType::Currency; }
    static OleVariant to(Currency v) { return OleVariant(v); }
    static Currency from(const OleVariant& v) { return v.toCurrency(); }
};
template <> struct RpcValueTraits<TDateTime>
{
    static RpcType typeOf(TDateTime) { return RpcType::DateTime; }
    static OleVariant to(TDateTime v) { return OleVariant(v); }
    static TDateTime from(const OleVariant& v) { return v.toDateTime(); }
};
template <> struct RpcValueTraits<double>
{
    static RpcType typeOf(double) { return RpcType::Double; }
    static OleVariant to(double v) { return OleVariant(v); }
    static double from(const OleVariant& v) { return v.toDouble(); }
};
template <> struct RpcValueTraits<OleVariant>
{
    static RpcType typeOf(const OleVariant& v) { return rpcTypeOf(v); }
    static OleVariant to(const OleVariant& v) { return v; }
    static OleVariant from(const OleVariant& v) { return v; }
};
template <> struct RpcValueTraits<RpcJson>
{
    static RpcType typeOf(const RpcJson& v) { return v.isNull() ? RpcType::Null : RpcType::Json; }
    static OleVariant to(const RpcJson& v)
    {
        return v.isNull() ? OleVariant() : OleVariant(v.text);
    }
    static RpcJson from(const OleVariant& v) { return {v.toString()}; }
};

template <class T> RpcParam rpcParam(int ordinal, const T& value)
{
    return {ordinal, RpcValueTraits<T>::typeOf(value), RpcValueTraits<T>::to(value)};
}

template <class T> T rpcValueAt(const RpcParams& params, int ordinal)
{
    const RpcParam* p = rpcFind(params, ordinal);
    return p ? RpcValueTraits<T>::from(p->value) : T{};
}

// Client side: how a proxy method hands each argument to the call. An input is
// sent at its ordinal; an out is only read back; a var goes both ways.
template <class T> struct RpcIn
{
    const T& value;
};
template <class T> struct RpcOut
{
    T& value;
};
template <class T> struct RpcVar
{
    T& value;
};

namespace RpcDetail {

template <class T> void put(RpcParams& params, int ordinal, const RpcIn<T>& a)
{
    params.push_back(rpcParam<T>(ordinal, a.value));
}
template <class T> void put(RpcParams& params, int ordinal, const RpcVar<T>& a)
{
    params.push_back(rpcParam<T>(ordinal, a.value));
}
template <class T> void put(RpcParams&, int, const RpcOut<T>& a)
{
    // An out text is empty from the start, so a failed call leaves it empty.
    if constexpr (std::is_same_v<T, QString>)
        a.value.clear();
}

template <class T> void take(const RpcParams&, int, const RpcIn<T>&) {}
template <class T> void take(const RpcParams& params, int ordinal, const RpcOut<T>& a)
{
    a.value = rpcValueAt<T>(params, ordinal);
}
template <class T> void take(const RpcParams& params, int ordinal, const RpcVar<T>& a)
{
    a.value = rpcValueAt<T>(params, ordinal);
}

template <class Args, std::size_t... I>
RpcParams request(const Args& args, std::index_sequence<I...>)
{
    RpcParams params;
    params.reserve(sizeof...(I));
    (put(params, int(I), std::get<I>(args)), ...);
    return params;
}

template <class Args, std::size_t... I>
void answer(const RpcParams& reply, const Args& args, std::index_sequence<I...>)
{
    (take(reply, int(I), std::get<I>(args)), ...);
}

// Server side: a parameter declared as a non-const reference is an out (or
// var) and goes back in the reply.
template <class A>
constexpr bool isOut = std::is_lvalue_reference_v<A> &&
                       !std::is_const_v<std::remove_reference_t<A>>;

template <class Ctx> Ctx& contextOf(RpcSession& session)
{
    if constexpr (std::is_same_v<Ctx, RpcSession>)
        return session;
    else
        return *static_cast<Ctx*>(session.context.get());
}

template <class Ctx, class R, class... A, std::size_t... I>
void invoke(R (*fn)(Ctx&, A...), RpcSession& session, const RpcParams& in, RpcParams& out,
            std::index_sequence<I...>)
{
    std::tuple<std::remove_cvref_t<A>...> args{
        rpcValueAt<std::remove_cvref_t<A>>(in, int(I))...};
    Ctx& ctx = contextOf<Ctx>(session);
    if constexpr (std::is_void_v<R>) {
        fn(ctx, std::get<I>(args)...);
    } else {
        R result = fn(ctx, std::get<I>(args)...);
        out.push_back(rpcParam<std::remove_cvref_t<R>>(int(sizeof...(A)), result));
    }
    (
        [&] {
            if constexpr (isOut<A>)
                out.push_back(rpcParam<std::remove_cvref_t<A>>(int(I), std::get<I>(args)));
        }(),
        ...);
}

} // namespace RpcDetail

// Binds a plain function to the wire: its parameters after the context are
// read from their ordinals, non-const references are sent back as outs, and a
// result goes at the ordinal after the last parameter. Ctx is RpcSession or the
// application's session state made by the dispatcher's session factory.
template <class Ctx, class R, class... A> RpcHandler rpcMethod(R (*fn)(Ctx&, A...))
{
    return [fn](RpcSession& session, const RpcParams& in, RpcParams& out) {
        RpcDetail::invoke(fn, session, in, out, std::index_sequence_for<A...>{});
    };
}

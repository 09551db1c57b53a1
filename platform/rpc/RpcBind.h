#pragma once

#include "RpcDispatcher.h"
#include "RpcMethod.h"
#include "RpcValue.h"

#include <tuple>
#include <type_traits>
#include <utility>

template <class T> RpcParam rpcParam(int ordinal, const T& value)
{
    return {ordinal, RpcValueTraits<T>::typeOf(value), RpcValueTraits<T>::to(value)};
}

namespace RpcDetail {

// Client side: an input or var is sent at its ordinal; an out is only read
// back, and an out text starts empty so that a failed call leaves it empty.
template <class P> void put(RpcParams& params, int ordinal, RpcArg<P> a)
{
    using S = Slot<P>;
    if constexpr (S::direction == RpcDirection::Out) {
        if constexpr (std::is_same_v<typename S::Value, QString>)
            a.clear();
    } else {
        params.push_back(rpcParam<typename S::Value>(ordinal, a));
    }
}

template <class P>
void take(const RpcMethodInfo& m, const RpcParams& reply, int ordinal, RpcArg<P> a)
{
    using S = Slot<P>;
    if constexpr (S::direction != RpcDirection::In)
        a = RpcValueTraits<typename S::Value>::from(rpcValueAt(m, reply, ordinal));
}

// The request of a call: its inputs and vars at their ordinals.
template <class... P> RpcParams request(RpcArg<P>... args)
{
    RpcParams params;
    params.reserve(sizeof...(P));
    [[maybe_unused]] int ordinal = 0;
    (put<P>(params, ordinal++, args), ...);
    return params;
}

// The outs and vars of a checked reply, and its result.
template <class R, class... P>
R answer(const RpcMethodInfo& m, const RpcParams& reply, RpcArg<P>... args)
{
    [[maybe_unused]] int ordinal = 0;
    (take<P>(m, reply, ordinal++, args), ...);
    if constexpr (!std::is_void_v<R>)
        return RpcValueTraits<R>::from(rpcValueAt(m, reply, m.resultOrdinal()));
}

// Server side: an input or var from its ordinal, an out starting empty.
template <class P>
typename Slot<P>::Value argument(const RpcMethodInfo& m, const RpcParams& in, int ordinal)
{
    using S = Slot<P>;
    if constexpr (S::direction == RpcDirection::Out)
        return {};
    else
        return RpcValueTraits<typename S::Value>::from(rpcValueAt(m, in, ordinal));
}

template <class P> void giveBack(RpcParams& out, int ordinal, const typename Slot<P>::Value& v)
{
    if constexpr (Slot<P>::direction != RpcDirection::In)
        out.push_back(rpcParam<typename Slot<P>::Value>(ordinal, v));
}

template <class Ctx> Ctx& contextOf(RpcSession& session)
{
    if constexpr (std::is_same_v<Ctx, RpcSession>)
        return session;
    else
        return *static_cast<Ctx*>(session.context.get());
}

template <class Ctx, class R, class... P, std::size_t... I>
void run(const RpcMethodInfo& m, R (*fn)(Ctx&, RpcArg<P>...), RpcSession& session,
         const RpcParams& in, RpcParams& out, std::index_sequence<I...>)
{
    std::tuple<typename Slot<P>::Value...> args{argument<P>(m, in, int(I))...};
    Ctx& ctx = contextOf<Ctx>(session);
    if constexpr (std::is_void_v<R>)
        fn(ctx, std::get<I>(args)...);
    else
        out.push_back(rpcParam<R>(m.resultOrdinal(), fn(ctx, std::get<I>(args)...)));
    (giveBack<P>(out, int(I), std::get<I>(args)), ...);
}

} // namespace RpcDetail

// Binds a handler to its method: the parameters after the context are read
// from their ordinals, outs and vars are sent back, and a result goes at the
// ordinal after the last parameter. Ctx is RpcSession or the application's
// session state made by the dispatcher's session factory. The handler's type
// is the method's, so one that differs does not compile.
template <class Ctx, class R, class... P>
RpcHandler rpcHandler(const RpcMethod<R(P...)>& m,
                      typename RpcMethod<R(P...)>::template Handler<Ctx> fn)
{
    const RpcMethodInfo* info = &m;
    return [info, fn](RpcSession& session, const RpcParams& in, RpcParams& out) {
        RpcDetail::run<Ctx, R, P...>(*info, fn, session, in, out, std::index_sequence_for<P...>{});
    };
}

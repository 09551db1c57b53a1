#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// Shows what a window's handler raised through the exception window (after logging it, with
// aWhere naming the handler); an abort shows nothing. Never throws.
void reportWindowException(const std::exception& aException, const QString& aWhere) noexcept;
// The same for a failure that is not a std::exception.
void reportUnknownWindowException(const QString& aWhere) noexcept;
// The same once the event loop is back, for a failure inside a Qt call chain that must not
// open a modal window on the way (a model's setData during the view's commit).
void reportWindowExceptionLater(QObject* aContext, std::exception_ptr aException,
                                const QString& aWhere);

// Runs one handler of a window: whatever it raises stops here and is shown. Exceptions
// unwinding through Qt's own frames are undefined behaviour, so every slot that can raise
// goes through this (guardedConnect does it for connections).
template <typename F> void runGuarded(const QString& aWhere, F&& aHandler) noexcept
{
    try {
        std::forward<F>(aHandler)();
    } catch (const std::exception& e) {
        reportWindowException(e, aWhere);
    } catch (...) {
        reportUnknownWindowException(aWhere);
    }
}

// Logs a failure of something done while a window goes away. Never throws.
void logCloseFailure(const std::exception* aException, const QString& aWhat) noexcept;

// Runs a save that a window makes when it closes (from its destructor): a failure, such as a
// folder the user cannot write to, is logged and goes no further, since a destructor must not
// throw and the window that could tell the user is already gone.
template <typename F> void saveAtClose(const QString& aWhat, F&& aSave) noexcept
{
    try {
        std::forward<F>(aSave)();
    } catch (const std::exception& e) {
        logCloseFailure(&e, aWhat);
    } catch (...) {
        logCloseFailure(nullptr, aWhat);
    }
}

namespace guarded_detail {

// A slot with its receiver: a member function of the receiver or any callable.
template <typename Receiver, typename Slot> struct Bound {
    Receiver* receiver;
    Slot slot;

    template <typename... A> static constexpr bool takes()
    {
        if constexpr (std::is_member_function_pointer_v<Slot>)
            return std::is_invocable_v<Slot&, Receiver*, A...>;
        else
            return std::is_invocable_v<Slot&, A...>;
    }
    template <typename... A> void operator()(A&&... a)
    {
        if constexpr (std::is_member_function_pointer_v<Slot>)
            std::invoke(slot, receiver, std::forward<A>(a)...);
        else
            std::invoke(slot, std::forward<A>(a)...);
    }
};

template <typename B, typename Tuple, std::size_t... I>
constexpr bool takesFirst(std::index_sequence<I...>)
{
    return B::template takes<std::tuple_element_t<I, Tuple>...>();
}

// Calls the slot with as many of the signal's leading arguments as it takes, as Qt does.
template <std::size_t N, typename B, typename Tuple> void callWithLeading(B& bound, Tuple& args)
{
    if constexpr (takesFirst<B, Tuple>(std::make_index_sequence<N>{})) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            bound(std::get<I>(args)...);
        }(std::make_index_sequence<N>{});
    } else if constexpr (N > 0) {
        callWithLeading<N - 1>(bound, args);
    } else {
        static_assert(N > 0, "the slot takes none of the signal's leading arguments");
    }
}

} // namespace guarded_detail

// QObject::connect for a window's slot: a failure of the slot is shown through the exception
// window instead of unwinding into the event loop. The slot is a member function of receiver
// or a callable; receiver is the connection's context either way.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
QMetaObject::Connection guardedConnect(const Sender* aSender, Signal aSignal, Receiver* aReceiver,
                                       Slot aSlot,
                                       Qt::ConnectionType aType = Qt::AutoConnection)
{
    guarded_detail::Bound<Receiver, Slot> bound{aReceiver, std::move(aSlot)};
    return QObject::connect(
        aSender, aSignal, aReceiver,
        [bound](auto&&... args) mutable -> void {
            runGuarded(QString::fromLatin1(bound.receiver->metaObject()->className()), [&] {
                auto tuple = std::forward_as_tuple(args...);
                guarded_detail::callWithLeading<sizeof...(args)>(bound, tuple);
            });
        },
        aType);
}

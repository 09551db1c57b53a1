#pragma once

#include "Params.h"
#include "RpcValue.h"

#include <QStringView>

#include <array>
#include <type_traits>

// How each C++ type of a server-method signature travels, and which wire kinds
// it takes on arrival. The mapping is the one fixed rule for every proxy and
// handler:
//   QString     wide string
//   int         int32
//   qint64      int64; an int32 is taken too (it widens without loss)
//   bool        bool
//   Currency    currency
//   TDateTime   date-time
//   double      double
//   OleVariant  whatever it holds, null and an empty packet included
//   RpcJson     a JSON object, or null for "no object"
//   TParams     a parameter list, returned by value: the caller owns it and
//               nothing of it stays behind in the proxy
// A scalar kind never takes null: a value that did not come is an error, not a
// zero or an empty text.
using RpcKinds = quint16;

constexpr RpcKinds rpcKind(RpcType type)
{
    return RpcKinds(1u << unsigned(type));
}
constexpr RpcKinds RpcAnyKind = RpcKinds((1u << (unsigned(RpcLastType) + 1)) - 1);

template <class T> struct RpcValueTraits;

template <> struct RpcValueTraits<QString>
{
    static constexpr RpcKinds kinds = rpcKind(RpcType::WideString);
    static RpcType typeOf(const QString&) { return RpcType::WideString; }
    static OleVariant to(const QString& v) { return OleVariant(v); }
    static QString from(const OleVariant& v) { return v.toString(); }
};
template <> struct RpcValueTraits<int>
{
    static constexpr RpcKinds kinds = rpcKind(RpcType::Int32);
    static RpcType typeOf(int) { return RpcType::Int32; }
    static OleVariant to(int v) { return OleVariant(v); }
    static int from(const OleVariant& v) { return v.toInt(); }
};
template <> struct RpcValueTraits<qint64>
{
    static constexpr RpcKinds kinds = rpcKind(RpcType::Int64) | rpcKind(RpcType::Int32);
    static RpcType typeOf(qint64) { return RpcType::Int64; }
    static OleVariant to(qint64 v) { return OleVariant(v); }
    static qint64 from(const OleVariant& v) { return v.toInt64(); }
};
template <> struct RpcValueTraits<bool>
{
    static constexpr RpcKinds kinds = rpcKind(RpcType::Bool);
    static RpcType typeOf(bool) { return RpcType::Bool; }
    static OleVariant to(bool v) { return OleVariant(v); }
    static bool from(const OleVariant& v) { return v.toBool(); }
};
template <> struct RpcValueTraits<Currency>
{
    static constexpr RpcKinds kinds = rpcKind(RpcType::Currency);
    static RpcType typeOf(Currency) { return RpcType::Currency; }
    static OleVariant to(Currency v) { return OleVariant(v); }
    static Currency from(const OleVariant& v) { return v.toCurrency(); }
};
template <> struct RpcValueTraits<TDateTime>
{
    static constexpr RpcKinds kinds = rpcKind(RpcType::DateTime);
    static RpcType typeOf(TDateTime) { return RpcType::DateTime; }
    static OleVariant to(TDateTime v) { return OleVariant(v); }
    static TDateTime from(const OleVariant& v) { return v.toDateTime(); }
};
template <> struct RpcValueTraits<double>
{
    static constexpr RpcKinds kinds = rpcKind(RpcType::Double);
    static RpcType typeOf(double) { return RpcType::Double; }
    static OleVariant to(double v) { return OleVariant(v); }
    static double from(const OleVariant& v) { return v.toDouble(); }
};
template <> struct RpcValueTraits<OleVariant>
{
    static constexpr RpcKinds kinds = RpcAnyKind;
    static RpcType typeOf(const OleVariant& v) { return rpcTypeOf(v); }
    static OleVariant to(const OleVariant& v) { return v; }
    static OleVariant from(const OleVariant& v) { return v; }
};
template <> struct RpcValueTraits<RpcJson>
{
    static constexpr RpcKinds kinds = rpcKind(RpcType::Json) | rpcKind(RpcType::Null);
    static RpcType typeOf(const RpcJson& v) { return v.isNull() ? RpcType::Null : RpcType::Json; }
    static OleVariant to(const RpcJson& v)
    {
        return v.isNull() ? OleVariant() : OleVariant(v.text);
    }
    static RpcJson from(const OleVariant& v) { return {v.toString()}; }
};

template <> struct RpcValueTraits<TParams>
{
    static constexpr RpcKinds kinds = rpcKind(RpcType::ParamList);
    static RpcType typeOf(const TParams&) { return RpcType::ParamList; }
    static OleVariant to(const TParams& v) { return v.toOleVariant(); }
    static TParams from(const OleVariant& v) { return TParams::fromOleVariant(v); }
};

// In a signature, a parameter that goes to the server and comes back changed
// (a "var"). A plain non-const reference is an out: only read back.
template <class T> struct RpcVar
{
    T& value;
};

enum class RpcDirection : quint8
{
    In,
    Out,
    Var
};

// One parameter of a method at its ordinal.
struct RpcSlot
{
    RpcDirection direction = RpcDirection::In;
    RpcKinds kinds = 0;
};

// What the wire needs to know of a method, without its C++ types: its name,
// each parameter's direction and kinds by ordinal (outs included), and the
// result's kinds at the ordinal after the last parameter.
struct RpcMethodInfo
{
    QStringView className;
    QStringView name;
    const RpcSlot* params = nullptr;
    int paramCount = 0;
    bool hasResult = false;
    RpcKinds resultKinds = 0;

    // "TAutoIDRule.GetNewAutoID"
    QString fullName() const;
    int resultOrdinal() const { return paramCount; }
};

namespace RpcDetail {

// How a parameter type of a signature is passed and which way it goes.
template <class P> struct Slot
{
    using Value = std::remove_cv_t<P>;
    using Arg = P;
    static constexpr RpcDirection direction = RpcDirection::In;
};
template <class T> struct Slot<const T&>
{
    using Value = T;
    using Arg = const T&;
    static constexpr RpcDirection direction = RpcDirection::In;
};
template <class T> struct Slot<T&>
{
    using Value = T;
    using Arg = T&;
    static constexpr RpcDirection direction = RpcDirection::Out;
};
template <class T> struct Slot<RpcVar<T>>
{
    using Value = T;
    using Arg = T&;
    static constexpr RpcDirection direction = RpcDirection::Var;
};

template <class... P> struct Slots
{
    static constexpr std::array<RpcSlot, sizeof...(P)> value{
        RpcSlot{Slot<P>::direction, RpcValueTraits<typename Slot<P>::Value>::kinds}...};
};

template <class R> constexpr RpcKinds resultKinds()
{
    if constexpr (std::is_void_v<R>)
        return 0;
    else
        return RpcValueTraits<R>::kinds;
}

} // namespace RpcDetail

// What a proxy method and a handler take for a parameter of the signature:
// the input as written, an out or var as a non-const reference.
template <class P> using RpcArg = typename RpcDetail::Slot<P>::Arg;

// A server method, declared once in the header of its server class:
//   inline constexpr RpcMethod<int(int, const QString&, QString&)> Name{Class, u"Name"};
// Parameters are written as the proxy method takes them: by value or const
// reference for an input, a non-const reference for an out, RpcVar<T> for a
// var. The proxy calls through it and the server registers against it, so the
// compiler refuses either side when it differs.
template <class Sig> class RpcMethod;

template <class R, class... P> class RpcMethod<R(P...)> : public RpcMethodInfo
{
public:
    using Result = R;
    // The handler a server registers: its context first, then the parameters.
    template <class Ctx> using Handler = R (*)(Ctx&, RpcArg<P>...);

    constexpr RpcMethod(QStringView className, QStringView name)
        : RpcMethodInfo{className,
                        name,
                        RpcDetail::Slots<P...>::value.data(),
                        int(sizeof...(P)),
                        !std::is_void_v<R>,
                        RpcDetail::resultKinds<R>()}
    {
    }
};

// A call or a reply that does not fit its method's declaration.
KIV_DECLARE_EXCEPTION(ERpcSignatureError, ERpcError)

enum class RpcSide
{
    Request,
    Reply
};

// Checks what travelled against the method: a request carries exactly its
// inputs and vars, a reply exactly its outs, vars and result, each once and of
// a kind its type takes. Throws ERpcSignatureError naming the method and the
// ordinal.
void rpcCheckParams(const RpcMethodInfo& method, RpcSide side, const RpcParams& params);

// The value at an ordinal that rpcCheckParams has seen; ERpcSignatureError
// when it is not there.
const OleVariant& rpcValueAt(const RpcMethodInfo& method, const RpcParams& params, int ordinal);

[[noreturn]] void rpcThrowMissing(int ordinal);

// For a handler that reads its parameters by hand (a stand-in of a test):
// the value at an ordinal as T; ERpcSignatureError when none came.
template <class T> T rpcValueAt(const RpcParams& params, int ordinal)
{
    const RpcParam* p = rpcFind(params, ordinal);
    if (!p)
        rpcThrowMissing(ordinal);
    return RpcValueTraits<T>::from(p->value);
}

// The kinds in words, for messages: "wide string", "null 或 json", "任意类型".
QString rpcKindsText(RpcKinds kinds);

// The methods of one server class, for the checks that walk them all:
//   inline constexpr auto All = rpcMethodList(GetNewAutoID, GetNewStringID);
template <class... M> constexpr auto rpcMethodList(const M&... methods)
{
    return std::array<const RpcMethodInfo*, sizeof...(M)>{&methods...};
}

// Who may call a server method, declared beside its descriptor in the tables of its server
// class and enforced where the server dispatches, so that no handler can forget it. Every
// method of a class's All is named exactly once, in one of them; there is no default, and a
// class whose tables leave one out does not compile (rpcDeclaresEveryMethod):
//   Access    the methods served before a login (rpcOpen) and those that change something,
//             with the rights they ask (rpcRight, rpcRightNamed, rpcAnyRight, ...) or the
//             reason they ask none (rpcNoRight);
//   Reads     the methods that read and change nothing (rpcReads): any logged-in user; a
//             call that changes a row is a fault the store reports;
//   Unserved  the methods no station calls, which answer "not supported" (rpcUnserved).
struct RpcAccess
{
    enum class Kind : quint8
    {
        Open,     // served before any login (start-up, the login itself)
        Right,    // changes something: the acting user must hold one of rights
        NoRight,  // changes something, yet any logged-in user may (text says why)
        Read,     // changes nothing: any logged-in user
        Unserved, // no station calls it: the server answers "not supported"
    };
    // How a refusal reads: the station's own words for that window.
    enum class Refusal : quint8
    {
        Default, // "您没有此操作的权限!"
        Named, // "对不起，您没有〖<the first right's name>〗权限，无法进行操作！"
        Text,  // text
    };
    static constexpr int MaxRights = 4;
    const RpcMethodInfo* method = nullptr;
    Kind kind = Kind::NoRight;
    // Any one of them will do (the window's button takes either), or every one of them
    // when allOf is set; 0 ends the list.
    std::array<int, MaxRights> rights{};
    Refusal refusal = Refusal::Default;
    QStringView text; // the refusal (Text), the reason (Open, NoRight)
    // A method that does two things by a flag among its inputs: when the input at this
    // ordinal is true, flagRights are asked in place of rights.
    int flagOrdinal = -1;
    std::array<int, MaxRights> flagRights{};
    // The user must hold every right of the list, not just one (a window two rights open
    // together, such as cards made out with their money).
    bool allOf = false;

    // The rights a call asks, by its flag when it has one.
    const std::array<int, MaxRights>& rightsFor(const RpcParams& params) const;
};

// The acting user must hold the right: the refusal is "您没有此操作的权限!".
constexpr RpcAccess rpcRight(const RpcMethodInfo& method, int right)
{
    return {&method, RpcAccess::Kind::Right, {right}, RpcAccess::Refusal::Default, {}};
}
// ... refused as the station's right check words it, with the right's name.
constexpr RpcAccess rpcRightNamed(const RpcMethodInfo& method, int right)
{
    return {&method, RpcAccess::Kind::Right, {right}, RpcAccess::Refusal::Named, {}};
}
// ... refused in the window's own words.
constexpr RpcAccess rpcRight(const RpcMethodInfo& method, int right, QStringView refusal)
{
    return {&method, RpcAccess::Kind::Right, {right}, RpcAccess::Refusal::Text, refusal};
}
// Any of two to four rights will do: one method serves buttons of different rights.
constexpr RpcAccess rpcAnyRight(const RpcMethodInfo& method, int right, int other, int third = 0,
                                int fourth = 0)
{
    return {&method,
            RpcAccess::Kind::Right,
            {right, other, third, fourth},
            RpcAccess::Refusal::Default,
            {}};
}
// Either right will do, refused as the station's right check words it: the method's rule
// asks the one the call's content needs.
constexpr RpcAccess rpcAnyRightNamed(const RpcMethodInfo& method, int right, int other)
{
    return {&method, RpcAccess::Kind::Right, {right, other}, RpcAccess::Refusal::Named, {}};
}
// Both rights are needed, refused as the station's right check words it, naming the first
// right the user lacks.
constexpr RpcAccess rpcAllRightsNamed(const RpcMethodInfo& method, int right, int other)
{
    return {&method, RpcAccess::Kind::Right, {right, other}, RpcAccess::Refusal::Named, {}, -1, {},
            true};
}
// One of two sets of rights by the flag at ordinal: rights when it is false, flagRights
// when it is true (a checkout taken back for a change, or deleted).
constexpr RpcAccess rpcRightByFlag(const RpcMethodInfo& method, int ordinal,
                                   std::array<int, RpcAccess::MaxRights> rights,
                                   std::array<int, RpcAccess::MaxRights> flagRights)
{
    return {&method,   RpcAccess::Kind::Right, rights, RpcAccess::Refusal::Default, {}, ordinal,
            flagRights};
}
// Served before a login; reason says why it must be.
constexpr RpcAccess rpcOpen(const RpcMethodInfo& method, QStringView reason)
{
    return {&method, RpcAccess::Kind::Open, {}, RpcAccess::Refusal::Default, reason};
}
// Changes something but asks no right of the logged-in user; reason says why.
constexpr RpcAccess rpcNoRight(const RpcMethodInfo& method, QStringView reason)
{
    return {&method, RpcAccess::Kind::NoRight, {}, RpcAccess::Refusal::Default, reason};
}

//   inline constexpr auto Access = rpcAccessList(rpcRight(DeleteByID, 17), ...);
template <class... A> constexpr auto rpcAccessList(const A&... entries)
{
    return std::array<RpcAccess, sizeof...(A)>{entries...};
}

// The methods of a class that only read: any logged-in user.
//   inline constexpr auto Reads = rpcReads(GetByID, GetAll);
template <class... M> constexpr auto rpcReads(const M&... methods)
{
    return std::array<RpcAccess, sizeof...(M)>{
        RpcAccess{&methods, RpcAccess::Kind::Read, {}, RpcAccess::Refusal::Default, {}}...};
}
// The methods of a class no station calls: the server registers them "not supported".
template <class... M> constexpr auto rpcUnserved(const M&... methods)
{
    return std::array<RpcAccess, sizeof...(M)>{
        RpcAccess{&methods, RpcAccess::Kind::Unserved, {}, RpcAccess::Refusal::Default, {}}...};
}

namespace RpcDetail {

// The name of a method as a template argument, so that the compiler's message names it.
template <int N> struct MethodName
{
    char text[N + 1]{};
};

template <class... T> constexpr int timesDeclared(const RpcMethodInfo* method, const T&... tables)
{
    int n = 0;
    auto count = [&](const auto& table) {
        for (const RpcAccess& a : table)
            n += a.method == method ? 1 : 0;
    };
    (count(tables), ...);
    return n;
}

// The first method of all that the tables do not name exactly once, or -1.
template <class A, class... T> constexpr int firstUndeclared(const A& all, const T&... tables)
{
    for (size_t i = 0; i < all.size(); ++i) {
        if (timesDeclared(all[i], tables...) != 1)
            return int(i);
    }
    return -1;
}

// The first entry of the tables whose method is not in all, or -1 (counted over the tables
// in order).
template <class A, class... T> constexpr int firstStranger(const A& all, const T&... tables)
{
    int at = 0;
    int found = -1;
    auto look = [&](const auto& table) {
        for (const RpcAccess& a : table) {
            bool known = false;
            for (const RpcMethodInfo* m : all)
                known = known || m == a.method;
            if (!known && found < 0)
                found = at;
            ++at;
        }
    };
    (look(tables), ...);
    return found;
}

template <MethodName Name> struct MethodWithoutItsAccess
{
    static_assert(sizeof(Name) == 0,
                  "this method of the class (named above) is in none of its tables Access, Reads "
                  "and Unserved, or in more than one: declare its access once");
};

} // namespace RpcDetail

// Whether every method of All is named exactly once by the class's tables and every entry
// names a method of All; a method left out fails to compile with its name in the message:
//   static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());
template <const auto& All, const auto&... Tables> constexpr bool rpcDeclaresEveryMethod()
{
    constexpr int missing = RpcDetail::firstUndeclared(All, Tables...);
    if constexpr (missing >= 0) {
        constexpr auto name = [] {
            constexpr QStringView method = All[missing]->name;
            RpcDetail::MethodName<int(method.size())> n{};
            for (qsizetype i = 0; i < method.size(); ++i)
                n.text[i] = char(method[i].unicode());
            return n;
        }();
        (void)RpcDetail::MethodWithoutItsAccess<name>{};
        return false;
    } else {
        return RpcDetail::firstStranger(All, Tables...) < 0;
    }
}

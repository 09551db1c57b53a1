#pragma once

#include "Exception.h"
#include "OleVariant.h"

#include <QString>

#include <vector>

// The kinds of value a server-method parameter carries on the wire. The kind
// travels with the value, so a receiver can tell a wide string from a JSON
// object or a data packet from a delta without guessing.
enum class RpcType : quint8 {
    Null = 0,
    WideString = 1,
    Int32 = 2,
    Bool = 3,
    Currency = 4,
    DateTime = 5,
    Double = 6,
    DataPacket = 7,
    Delta = 8,
    Json = 9, // a dataset or string list passed as an object: its JSON text
    Int64 = 10,
    Bytes = 11,
    // A named parameter list (TParams) as its CBOR form: only ever a result,
    // which the caller owns once it has it.
    ParamList = 12,
};
// The last kind, for the checks that walk them all.
inline constexpr RpcType RpcLastType = RpcType::ParamList;

QString rpcTypeName(RpcType type);

// One parameter at its ordinal (counting from 0 over the method's declared
// parameters, outs included; the result sits at the ordinal after the last).
struct RpcParam
{
    int ordinal = 0;
    RpcType type = RpcType::Null;
    OleVariant value;

    friend bool operator==(const RpcParam&, const RpcParam&) = default;
};
using RpcParams = std::vector<RpcParam>;

// The wire kind an OleVariant goes as when a method takes it "as variant".
RpcType rpcTypeOf(const OleVariant& value);

// A parameter that travels as JSON (a client dataset or a string list); an
// empty text means "no object" and goes as null.
struct RpcJson
{
    QString text;
    bool isNull() const { return text.isEmpty(); }
    friend bool operator==(const RpcJson&, const RpcJson&) = default;
};

// The value at an ordinal, or nullptr.
const RpcParam* rpcFind(const RpcParams& params, int ordinal);

// Failures of the road to the server. The class names travel in the texts the
// callers see, so each kind has its own.
KIV_DECLARE_EXCEPTION(ERpcError, Exception)
// The socket could not be opened, broke, or did not answer in time.
KIV_DECLARE_EXCEPTION(ESocketError, ERpcError)
// Bytes that are not a frame of ours.
KIV_DECLARE_EXCEPTION(ERpcProtocolError, ERpcError)
// The server refused the connection's user or password.
KIV_DECLARE_EXCEPTION(EAuthenticationError, ERpcError)
// The server speaks another version of the protocol than the caller.
KIV_DECLARE_EXCEPTION(ERpcVersionError, ERpcError)
// The server serves as many connections as it may; its text says so.
KIV_DECLARE_EXCEPTION(ERpcServerBusy, ERpcError)
// The server's TLS certificate is not the one the station has pinned.
KIV_DECLARE_EXCEPTION(ERpcCertificateMismatch, ERpcError)

// An error the server raised while running a method: it keeps the server's
// exception class name, which the caller reports as is.
class ERpcServerError : public ERpcError
{
public:
    ERpcServerError(QString serverClass, QString message,
                    std::source_location where = std::source_location::current())
        : ERpcError(std::move(message), where), m_serverClass(std::move(serverClass))
    {
    }
    QString className() const override { return m_serverClass; }

private:
    QString m_serverClass;
};

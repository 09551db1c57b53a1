#pragma once

#include "rpc/RpcBind.h"
#include "rpc/RpcDispatcher.h"

#include <QString>

class Store;

// What a handler sees of its session: the store and the server's settings.
// One per connection; its store connection is the session thread's own.
struct ServerContext
{
    Store& store;
    QString user;
    bool isMiddleWare = true;
};

// Registers the methods of one server class: one line per method,
//   ServerClass(d, u"TAutoIDRule"_s).method(u"GetNewAutoID"_s, &GetNewAutoID);
// where the handler is a plain function R f(ServerContext&, params...) whose
// non-const reference parameters are the method's outs.
class ServerClass
{
public:
    ServerClass(RpcDispatcher& dispatcher, QString className)
        : m_dispatcher(dispatcher), m_className(std::move(className))
    {
    }

    template <class R, class... A> ServerClass& method(const QString& name, R (*fn)(ServerContext&, A...))
    {
        m_dispatcher.add(m_className + u'.' + name, rpcMethod(fn));
        return *this;
    }
    // A method of the interface no station calls.
    ServerClass& notSupported(const QString& name)
    {
        m_dispatcher.addNotSupported(m_className + u'.' + name);
        return *this;
    }

private:
    RpcDispatcher& m_dispatcher;
    QString m_className;
};

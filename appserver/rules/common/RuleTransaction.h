#pragma once

#include "store/Store.h"

#include <QString>

#include <functional>
#include <type_traits>

class Exception;

// The one way the server's handlers write: a body run inside one write
// transaction, committed when it returns and rolled back when it throws, and
// the one way such a failure becomes the answer a station reads.
namespace RuleTransaction {

// Runs body in one transaction and answers what it answers; a failure rolls
// everything back and goes on to the caller.
template <class Body> auto run(Store& store, Body&& body) -> std::invoke_result_t<Body>
{
    StoreTransaction t(store);
    if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
        body();
        t.commit();
    } else {
        auto result = body();
        t.commit();
        return result;
    }
}

// The same for a body that answers whether its change stands: committed when
// it answers true, rolled back when it answers false or throws.
template <class Body> bool commitIf(Store& store, Body&& body)
{
    StoreTransaction t(store);
    if (!body())
        return false;
    t.commit();
    return true;
}

// The same with the failure answered: oErrorCount 1 (never -1, which some
// windows take for success) and oMessage in the system's words; 0 and an
// empty message when it committed. True when it committed.
bool save(Store& store, int& oErrorCount, QString& oMessage, const std::function<void()>& body);
// The same, a failure also logged under place.
bool save(Store& store, const QString& place, int& oErrorCount, QString& oMessage,
          const std::function<void()>& body);
// The same answered as true, or false and the message.
bool save(Store& store, QString& oMessage, const std::function<void()>& body);
// The same for a handler that answers only true or false: a failure is
// logged under place and answered false.
bool attempt(Store& store, const QString& place, const std::function<void()>& body);

// The text a station shows for a failure: a broken constraint (a key that
// exists already, a required value missing, a row referred to that is not
// there, a value a check refuses) in the system's words instead of the
// database's own English; any other failure's message as it is.
QString words(const std::exception& e);

} // namespace RuleTransaction

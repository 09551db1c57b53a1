#pragma once

#include "ClockService.h"

#include <QString>

#include <memory>

// The address of the HTTP worker-queue service.
struct TServiceConfig
{
    QString Host;
    QString Port;
};

// Host and port from the shop parameters HTTPHost and HTTPPort.
void GetSOAServiceConfig(TServiceConfig& config);

// The interface-based client of the worker-queue service, root path "api": a method call is
// a POST of its request record to "api/IClockService/<method>", answered by a JSON object
// with "result" and the method's outs by their names. Created for one call and freed after.
class TSOAClient
{
public:
    // Raises EKivException when the address cannot be used (no host, a port that is none).
    explicit TSOAClient(const TServiceConfig& config);
    ~TSOAClient();
    TSOAClient(const TSOAClient&) = delete;
    TSOAClient& operator=(const TSOAClient&) = delete;

    // The service interface of that GUID, owned by the client; false for an unknown one.
    bool Get(const QString& aGuid, IClockService*& oService);

    // The message of a call whose answer is not the method's (outside input).
    static QString InvalidAnswer() { return QStringLiteral("服务应答无效"); }
    // How long one call may take.
    static constexpr int TimeoutMs = 10000;

private:
    class THttpClockService;
    std::unique_ptr<THttpClockService> m_clock;
};

// Installs the worker-queue service as the queue rules' next-work decision.
void InstallNextWalkthroughService();

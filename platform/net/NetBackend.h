#pragma once
// Where web requests go: libcurl for real runs, an offline table for headless ones and tests.

#include "platform/net/NetLimits.h"
#include "platform/net/WebRequest.h"

namespace rq {

class NetBackend {
public:
    virtual ~NetBackend() = default;
    // Takes a request whose address is already checked to be http or https.
    virtual void Start(const WebRequestPtr& request, const NetLimits& limits) = 0;
    // Moves every request on without blocking; `now` is the frame clock in seconds.
    virtual void Poll(double now) = 0;
    virtual int InFlight() const = 0;
};

}  // namespace rq

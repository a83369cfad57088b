#pragma once
// Web requests on libcurl's multi interface, moved on once per frame from the frame thread: no
// call here ever waits for the network. Only http and https are spoken, redirects included;
// TLS is verified; answers are capped while they stream in.

#include <memory>
#include <vector>

#include "platform/net/NetBackend.h"

namespace rq {

class CurlNetBackend : public NetBackend {
public:
    CurlNetBackend();
    ~CurlNetBackend() override;
    CurlNetBackend(const CurlNetBackend&) = delete;
    CurlNetBackend& operator=(const CurlNetBackend&) = delete;

    void Start(const WebRequestPtr& request, const NetLimits& limits) override;
    void Poll(double now) override;
    int InFlight() const override { return static_cast<int>(transfers_.size()); }

private:
    struct Transfer;
    void Finish(Transfer& t, int curlResult);
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace rq

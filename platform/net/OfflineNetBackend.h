#pragma once
// Headless runs and tests: answers come from a table (filled from the settings and by scenario
// commands); an address without an answer fails at once, as a device without network would.
// An answer may be held back for some seconds of frame time, to try late documents.

#include <map>
#include <string>
#include <vector>

#include "platform/net/NetBackend.h"

namespace rq {

class Settings;

struct OfflineAnswer {
    int status = 200;
    std::string body;   // the document text or the picture file's bytes
    std::string error;  // set: the request fails with this text
    double delaySeconds = 0.0;
};

class OfflineNetBackend : public NetBackend {
public:
    // Settings "net.answer.<address>" give text answers.
    void LoadAnswers(const Settings& settings);
    void SetAnswer(const std::string& url, OfflineAnswer answer) { answers_[url] = std::move(answer); }
    void ClearAnswers() { answers_.clear(); }

    void Start(const WebRequestPtr& request, const NetLimits& limits) override;
    void Poll(double now) override;
    int InFlight() const override { return static_cast<int>(pending_.size()); }

private:
    struct Pending {
        WebRequestPtr request;
        OfflineAnswer answer;
        double due = -1.0;  // set at the first poll after the start
        NetLimits limits;
    };
    void Deliver(Pending& p);
    std::map<std::string, OfflineAnswer> answers_;
    std::vector<Pending> pending_;
};

}  // namespace rq

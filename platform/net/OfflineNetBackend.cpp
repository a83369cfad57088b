/*
 * Plays the network from a table of prepared answers. Start copies the matching answer and the
 * limits into a pending entry, so later changes to the table do not reach a running request;
 * without a match the request fails at once. Poll delivers the entries that are due and then drops
 * the finished ones.
 */
#include "platform/net/OfflineNetBackend.h"

#include <algorithm>

#include "platform/device/Settings.h"

namespace rq {

namespace {
constexpr char kAnswerPrefix[] = "net.answer.";
}

void OfflineNetBackend::LoadAnswers(const Settings& settings) {
    const std::string prefix = kAnswerPrefix;
    for (const auto& [key, value] : settings.values()) {
        // A key that is nothing but the prefix names no address and is skipped.
        if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0) {
            OfflineAnswer a;
            a.body = value;
            answers_[key.substr(prefix.size())] = std::move(a);
        }
    }
}

void OfflineNetBackend::Deliver(Pending& p) {
    const OfflineAnswer& a = p.answer;
    if (!a.error.empty()) {
        // 200 is the default of the field, so next to an error it counts as no status and is
        // reported as 0; a 503 is passed on as it is.
        p.request->Fail(a.error, a.status == 200 ? 0 : a.status);
    } else if (a.status < 200 || a.status > 299) {
        p.request->Fail("the server answered " + p.request->url() + " with HTTP status " + std::to_string(a.status),
                        a.status);
    } else {
        size_t cap =
            p.request->kind() == WebRequestKind::Picture ? p.limits.maxPictureBytes : p.limits.maxDocumentBytes;
        if (a.body.size() > cap) {
            p.request->Fail("the answer from " + p.request->url() + " is larger than " + std::to_string(cap) + " bytes",
                            a.status);
        } else {
            p.request->Succeed(a.status, a.body, p.limits.maxPictureSide);
        }
    }
}

void OfflineNetBackend::Start(const WebRequestPtr& request, const NetLimits& limits) {
    auto it = answers_.find(request->url());
    if (it == answers_.end()) {
        request->Fail("no network: offline, nothing answers " + request->url());
        return;
    }
    pending_.push_back(Pending{request, it->second, -1.0, limits});
}

void OfflineNetBackend::Poll(double now) {
    for (Pending& p : pending_) {
        if (p.request->aborted()) {
            p.request->Fail("the request to " + p.request->url() + " was given up");
            continue;
        }
        // Start knows no clock, so the delay counts from the first poll: 2 s first polled at 10.0
        // is due at 12.0. Without a delay the answer is delivered in this same poll.
        if (p.due < 0.0) p.due = now + p.answer.delaySeconds;
        if (now >= p.due) Deliver(p);
    }
    // Removal waits until the loop is over, because erasing inside it would invalidate the
    // iteration.
    std::erase_if(pending_, [](const Pending& p) { return p.request->IsDone(); });
}

}  // namespace rq

/*
 * Runs web requests side by side on one libcurl multi handle without holding up the frame. Start
 * sets up a transfer and hands it to curl. Poll must be called again and again: it moves the
 * bytes, passes ended transfers to Finish and removes those whose request is done. Finish settles
 * failures and documents at once but sends a picture to a decoding thread, whose result a Poll
 * picks up.
 */
#include "platform/net/CurlNetBackend.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <mutex>
#include <string>

#include "platform/net/PictureDecoder.h"

namespace rq {

namespace {
// libcurl wants its global setup before other use; call_once keeps it to one run however many
// backends are made.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Takes a larger unit only when it divides evenly: 2097152 gives 2 MiB, 1572864 gives 1536 KiB and
// 1500 stays 1500 bytes.
std::string SizeText(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}
}  // namespace

// One request from Start to its removal. curl holds pointers to this object and to errorText, so
// it must not move or die while its easy handle is in use; that is why it is kept by unique_ptr.
struct CurlNetBackend::Transfer {
    WebRequestPtr request;
    CURL* easy = nullptr;
    std::string body;
    size_t cap = 0;
    bool overCap = false;
    int maxPictureSide = 0;
    double seconds = 0.0;
    char errorText[CURL_ERROR_SIZE] = {};
    // A big picture takes tens of milliseconds to decode: that happens beside the frame.
    struct Decoded {
        bool ok = false;
        DecodedPicture picture;
        std::string error;
    };
    std::future<Decoded> decoding;
    int status = 0;

    // A return other than n makes curl end the transfer with an error. The room left is found by
    // subtraction, and min keeps that from wrapping below 0: with a cap of 1000 and 900 held, 100
    // more bytes fit and 101 stop the transfer.
    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t n = size * count;
        // Stop as soon as the answer grows past its cap, before the bytes are kept.
        if (n > t->cap - std::min(t->cap, t->body.size())) {
            t->overCap = true;
            return 0;
        }
        // One block of the cap at once: doubling would briefly hold one and a half times the cap.
        if (t->body.capacity() < t->body.size() + n) t->body.reserve(t->cap);
        t->body.append(data, n);
        return n;
    }
};

CurlNetBackend::CurlNetBackend() {
    GlobalInit();
    multi_ = curl_multi_init();
}

// Each easy handle leaves the multi handle before it is cleaned up, and the multi handle goes
// last. A picture still decoding is waited for when transfers_ is destroyed, since a future from
// std::async blocks in its destructor.
CurlNetBackend::~CurlNetBackend() {
    for (auto& t : transfers_) {
        curl_multi_remove_handle(multi_, t->easy);
        curl_easy_cleanup(t->easy);
        t->request->Fail("the game closed the request");
    }
    curl_multi_cleanup(multi_);
}

void CurlNetBackend::Start(const WebRequestPtr& request, const NetLimits& limits) {
    auto t = std::make_unique<Transfer>();
    t->request = request;
    bool picture = request->kind() == WebRequestKind::Picture;
    t->cap = picture ? limits.maxPictureBytes : limits.maxDocumentBytes;
    t->maxPictureSide = limits.maxPictureSide;
    t->seconds = picture ? limits.pictureSeconds : limits.documentSeconds;
    t->easy = curl_easy_init();
    if (!multi_ || !t->easy) {
        if (t->easy) curl_easy_cleanup(t->easy);
        request->Fail("the network library could not start a request");
        return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request->url().c_str());
    // The first list governs the request's own address, the second where redirects may lead.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectSeconds * 1000.0));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t->seconds * 1000.0));
    // Lets curl refuse early when the server states a size over the cap; an answer of unstated
    // size is stopped in Write.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // what libcurl can decode; the cap counts decoded bytes
    curl_easy_setopt(e, CURLOPT_USERAGENT, "RoadQuesta");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    // The transfer is not in transfers_ yet, so a failure cleans up its handle here; after
    // push_back, Poll or the destructor does it.
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        curl_easy_cleanup(e);
        request->Fail("the network library could not start a request");
        return;
    }
    transfers_.push_back(std::move(t));
}

// The order of tests matters: an answer stopped in Write arrives as a write error, so overCap is
// tested before the general failure. The HTTP status counts once curl itself succeeded: 204
// passes, 404 fails although an answer came.
void CurlNetBackend::Finish(Transfer& t, int curlResult) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    const std::string& url = t.request->url();
    auto code = static_cast<CURLcode>(curlResult);
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        t.request->Fail("the answer from " + url + " is larger than " + SizeText(t.cap), static_cast<int>(status));
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        t.request->Fail("no answer from " + url + " within the time limit (" + std::string(t.errorText) + ")",
                        static_cast<int>(status));
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        t.request->Fail("too many redirects from " + url, static_cast<int>(status));
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        t.request->Fail("a redirect from " + url +
                            " leads off the web (only http and https are followed): " + std::string(t.errorText),
                        static_cast<int>(status));
    } else if (code != CURLE_OK) {
        std::string detail = t.errorText[0] ? std::string(t.errorText) : curl_easy_strerror(code);
        t.request->Fail("request to " + url + " failed: " + detail, static_cast<int>(status));
    } else if (status < 200 || status > 299) {
        t.request->Fail("the server answered " + url + " with HTTP status " + std::to_string(status),
                        static_cast<int>(status));
    } else if (t.request->kind() == WebRequestKind::Picture) {
        t.status = static_cast<int>(status);
        int side = t.maxPictureSide;
        // The body moves into the task and side is copied, so the thread touches nothing of the
        // transfer. The request stays open until Poll takes the result.
        t.decoding = std::async(std::launch::async, [body = std::move(t.body), side] {
            Transfer::Decoded d;
            d.ok = DecodePicture(body, side, d.picture, d.error);
            return d;
        });
    } else {
        t.request->Succeed(static_cast<int>(status), std::move(t.body), t.maxPictureSide);
    }
}

void CurlNetBackend::Poll(double) {
    if (transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    // Given-up requests leave first, so they cost nothing more.
    for (auto& t : transfers_) {
        if (t->request->aborted()) {
            t->request->Fail("the request to " + t->request->url() + " was given up");
        }
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (!t) continue;
        // The handle stays attached here: removing it would invalidate the message being read, so
        // removal waits for the end of Poll.
        Finish(*t, msg->data.result);
    }
    for (auto& t : transfers_) {
        // get() empties the future, so a result is taken once; that of a request already given up
        // is left unread.
        if (!t->decoding.valid() || t->request->IsDone()) continue;
        if (t->decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
        Transfer::Decoded d = t->decoding.get();
        if (d.ok) {
            t->request->SucceedWithPicture(t->status, std::move(d.picture));
        } else {
            t->request->Fail("picture from " + t->request->url() + " cannot be used: " + d.error, t->status);
        }
    }
    std::erase_if(transfers_, [multi](const std::unique_ptr<Transfer>& t) {
        if (!t->request->IsDone()) return false;
        // A given-up picture still decoding leaves once its decoder is through, so no frame waits for it.
        if (t->decoding.valid() && t->decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
        return true;
    });
}

}  // namespace rq

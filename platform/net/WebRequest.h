#pragma once
// One web request: a text document or a picture. A stepped routine waits on it
// (`co_await *request`); when it is done it holds either the answer or a clear error, never both.

#include <memory>
#include <string>

namespace rq {

struct Texture;
struct DecodedPicture;

enum class WebRequestKind { Text, Picture };

class WebRequest {
public:
    WebRequest(std::string url, WebRequestKind kind) : url_(std::move(url)), kind_(kind) {}

    const std::string& url() const { return url_; }
    WebRequestKind kind() const { return kind_; }
    bool IsDone() const { return done_; }
    // Done without an error.
    bool ok() const { return done_ && error_.empty(); }
    const std::string& error() const { return error_; }
    int status() const { return status_; }  // the HTTP status, 0 when none arrived
    const std::string& text() const { return text_; }
    // The decoded picture of a picture request; null until it succeeded.
    const std::shared_ptr<Texture>& picture() const { return picture_; }

    // Gives the request up; the backend drops it at its next poll and it ends with an error.
    void Abort() { aborted_ = true; }
    bool aborted() const { return aborted_; }

    // For backends: the answer arrived (a picture is decoded here, with the limits passed).
    void Succeed(int status, std::string body, int maxPictureSide);
    // A picture the backend decoded itself (away from the frame thread).
    void SucceedWithPicture(int status, DecodedPicture picture);
    void Fail(std::string error, int status = 0);

private:
    std::string url_;
    WebRequestKind kind_;
    bool done_ = false;
    bool aborted_ = false;
    int status_ = 0;
    std::string error_;
    std::string text_;
    std::shared_ptr<Texture> picture_;
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

}  // namespace rq

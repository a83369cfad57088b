/*
 * Ends a request exactly once, with a text, a texture or an error. The first outcome stays, and
 * later calls return without changing anything.
 */
#include "platform/net/WebRequest.h"

#include "platform/engine/Assets.h"
#include "platform/net/PictureDecoder.h"

namespace rq {

void WebRequest::Succeed(int status, std::string body, int maxPictureSide) {
    if (done_) return;
    status_ = status;
    if (kind_ == WebRequestKind::Text) {
        text_ = std::move(body);
        done_ = true;
        return;
    }
    DecodedPicture decoded;
    std::string error;
    if (!DecodePicture(body, maxPictureSide, decoded, error)) {
        // `done_` is still false here, so Fail takes effect. The HTTP status is kept, so a request
        // can show 200 together with an error.
        Fail("picture from " + url_ + " cannot be used: " + error, status);
        return;
    }
    SucceedWithPicture(status, std::move(decoded));
}

void WebRequest::SucceedWithPicture(int status, DecodedPicture decoded) {
    if (done_) return;
    status_ = status;
    auto texture = std::make_shared<Texture>();
    texture->width = decoded.width;
    texture->height = decoded.height;
    texture->pixels = std::move(decoded.rgba);
    texture->Changed();
    picture_ = std::move(texture);
    done_ = true;
}

void WebRequest::Fail(std::string error, int status) {
    if (done_) return;
    status_ = status;
    // ok() tells success by an empty error text, so a failure without a reason gets one; otherwise
    // it would pass for a success.
    error_ = error.empty() ? std::string("request failed") : std::move(error);
    done_ = true;
}

}  // namespace rq

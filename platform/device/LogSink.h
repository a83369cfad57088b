#pragma once
// Where the device layer sends its log lines; the engine passes its own log in.

#include <functional>
#include <string>

namespace rq {

using LogSink = std::function<void(const std::string&)>;

}  // namespace rq

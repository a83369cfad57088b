#pragma once
// Whether the device reports network reachability. The game never probes the network itself:
// the value is a setting, and scenarios switch it to try the offline paths.

namespace rq {

struct NetworkStatus {
    bool reachable = true;
};

}  // namespace rq

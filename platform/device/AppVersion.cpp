/*
 * Supplies the version text fixed at build time, "1.0" by default.
 */
#include "platform/device/DisplayMode.h"

#ifndef RQ_VERSION_NAME
#define RQ_VERSION_NAME "1.0"
#endif

namespace rq {

const char* AppVersionName() { return RQ_VERSION_NAME; }

}  // namespace rq

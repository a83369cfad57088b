#pragma once
// Tags the world props look for, spelled as the scenes spell them.

namespace rq::tags {

inline constexpr char kPlayer[] = "Player";
inline constexpr char kBaloen[] = "baloen";
inline constexpr char kBaloen2[] = "baloen2";
inline constexpr char kSword[] = "sword";

}  // namespace rq::tags

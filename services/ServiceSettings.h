#pragma once
// The settings the start-up services read: where the configuration document lives, the
// tracking hosts and the store's addresses. Never spelled in code; content/settings.json has them.

namespace rq::services {

inline constexpr char kXmlPrimary[] = "services.xmlPrimary";      // the document's web location
inline constexpr char kXmlBackup[] = "services.xmlBackup";        // its backup location
inline constexpr char kTrackingHost[] = "services.trackingHost";  // install, click and referrer reports
inline constexpr char kEmailHost[] = "services.emailHost";        // the e-mail report
inline constexpr char kStoreDetails[] = "links.storeDetails";     // a package's page: + "?id=" + package id
inline constexpr char kStoreSearch[] = "links.storeSearch";       // the maker's games in the store

}  // namespace rq::services

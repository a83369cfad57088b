#pragma once
// The settings behind the menus' page buttons. Every link is a setting of the build
// (content/settings.json); an empty one opens nothing and says so in the log.

namespace rq::setting {

inline constexpr char kPublisherSearchLink[] = "links.publisherSearch";  // the store's search for the publisher
inline constexpr char kDeveloperPageLink[] = "links.developerPage";      // the publisher's page on the store
inline constexpr char kAppIdentifier[] = "app.identifier";               // the store details page of this build
inline constexpr char kStoreDetailsPrefix[] = "links.storeDetailsPrefix";
// Seven other titles on the Android store, in the order of the star buttons.
inline constexpr const char* kOtherTitleLinks[] = {"links.title1", "links.title2", "links.title3", "links.title4",
                                                   "links.title5", "links.title6", "links.title7"};
// The second set of social pages (the "cocial" buttons).
inline constexpr char kSocialFacebookLink[] = "links.social.facebook";
inline constexpr char kSocialVkLink[] = "links.social.vk";
inline constexpr char kSocialYoutubeLink[] = "links.social.youtube";
// Five titles on the iOS App Store.
inline constexpr const char* kIosTitleLinks[] = {"links.ios1", "links.ios2", "links.ios3", "links.ios4", "links.ios5"};

}  // namespace rq::setting

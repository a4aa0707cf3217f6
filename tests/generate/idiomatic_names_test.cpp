// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/idiomatic_names.h"

#include <gtest/gtest.h>

#include <utility>

namespace qm {
namespace {

using Rows = std::pair<const char*, const char*>[];

TEST(IdiomaticNames, UpperCamelByWord) {
  for (const auto& [key, expected] : (Rows){
           {"payment_intent", "PaymentIntent"},
           {"PaymentIntent", "PaymentIntent"},  // inner capitals kept
           {"paymentIntent", "PaymentIntent"},
           {"external_urls", "ExternalUrls"},
           {"user", "User"},
           {"USER_ID", "USERID"},
           {"first-name", "FirstName"},
           {"user name", "UserName"},
           {"geo.point", "GeoPoint"},
           {"__meta__", "Meta"},
           {"item2list", "Item2list"},
           {"2nd_place", "2ndPlace"},
           {"", ""},
           {"_", ""},
           {"élan_vital", "ÉlanVital"},
           {"用户_name", "用户Name"},
       })
    EXPECT_EQ(upperCamel(key), expected) << key;
}

TEST(IdiomaticNames, LowerCamelByWord) {
  for (const auto& [key, expected] : (Rows){
           {"user_name", "userName"},
           {"core-metadata", "coreMetadata"},
           {"userName", "userName"},
           {"UserName", "userName"},
           {"URL", "url"},
           {"URL_path", "urlPath"},
           {"HTMLParser", "htmlParser"},
           {"ID", "id"},
           {"id", "id"},
           {"user_ID", "userID"},
           {"_id", "id"},
           {"a", "a"},
           {"A", "a"},
           {"display name", "displayName"},
           {"2nd_place", "2ndPlace"},
           {"Élan", "élan"},
           {"", ""},
       })
    EXPECT_EQ(lowerCamel(key), expected) << key;
}

TEST(IdiomaticNames, SingularOfRegularPlurals) {
  for (const auto& [name, expected] : (Rows){
           {"Items", "Item"},
           {"Categories", "Category"},
           {"Addresses", "Address"},
           {"Users", "User"},
           {"LineItems", "LineItem"},
           {"ExternalUrls", "ExternalUrl"},
           {"Matches", "Match"},
           {"Boxes", "Box"},
           {"Dishes", "Dish"},
           {"Responses", "Response"},
           {"Photos", "Photo"},
           {"Ties", "Tie"},
           {"Ids", "Id"},
           {"URLs", "URL"},
           {"UserIDs", "UserID"},
           {"People", "Person"},
           {"Children", "Child"},
           {"Statuses", "Status"},
           {"Movies", "Movie"},
           {"Caches", "Cache"},
           // Kept when in doubt: no plural, or a word that only looks like one.
           {"Data", "Data"},
           {"News", "News"},
           {"Status", "Status"},
           {"Address", "Address"},
           {"Class", "Class"},
           {"Analysis", "Analysis"},
           {"Series", "Series"},
           {"Species", "Species"},
           {"Alias", "Alias"},
           {"Metadata", "Metadata"},
           {"Feed", "Feed"},
           {"Items2", "Items2"},
           {"S", "S"},
           {"Us", "Us"},
           {"", ""},
       })
    EXPECT_EQ(singular(name), expected) << name;
}

}  // namespace
}  // namespace qm

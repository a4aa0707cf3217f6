// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/idiomatic_names.h"

#include <gtest/gtest.h>

#include <utility>

namespace qm {
namespace {

using Rows = std::pair<const char*, const char*>[];

// Underscore, hyphen, space and dot end a word and are dropped; the letter after one is raised and
// the rest of the word keeps its case, so USER_ID gives USERID, not UserId. A digit ends no word:
// item2list gives Item2list. The result need not be a usable identifier: 2nd_place keeps its digit
// in front and "_" comes out empty, so a caller still has to pass it through the naming rules of
// its language.
TEST(IdiomaticNames, UpperCamelByWord) {
  // Rows has no bound, so the array takes its length from the rows and a new case needs no count.
  // EXPECT_EQ doesn't stop the loop: one run reports each failing key.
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

// Only the first word is lowered, and only its leading run of capitals. When a small letter
// follows a longer run, the run's last capital belongs to the next word: in HTMLParser the run is
// HTMLP, P stays with Parser, and the result is htmlParser. Later words keep their capitals, so
// user_ID gives userID while ID alone gives id.
TEST(IdiomaticNames, LowerCamelByWord) {
  // Different keys may meet in one name: user_name, userName and UserName all give userName, and
  // _id, ID and id all give id. Numbering such clashes and avoiding reserved words is therefore
  // left to the code that knows the other properties of the class.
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

// The input is a name already in UpperCamelCase, as for the objects of an array: line_items
// becomes LineItems, then LineItem. A plural left alone still reads as a name, but a wrong cut
// makes a non-word such as Statu, so unclear words come back unchanged.
TEST(IdiomaticNames, SingularOfRegularPlurals) {
  // The ending alone doesn't decide: Matches loses "es" but Caches only "s", and Categories turns
  // "ies" into "y" while Movies keeps its "ie". Us is too short to cut, and Items2 doesn't end in
  // "s".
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

// The inflection table word by word, each rule's hits beside the words it
// must leave alone.
TEST(IdiomaticNames, SingularInflection) {
  // Words with the same ending pull against each other here, so a change to one rule has to be
  // checked against its neighbours: Axes gives Axis but Taxes gives Tax, Lives gives Life but
  // Archives gives Archive, and Quizzes drops a doubled z that Buzzes keeps. Some results are also
  // inputs that must stay as they are, such as Status, Bus and Lens, so a second pass over them
  // cuts nothing more.
  for (const auto& [name, expected] : (Rows){
           // -ies, and the -ie words it must not cut
           {"Stories", "Story"},
           {"Companies", "Company"},
           {"Cookies", "Cookie"},
           {"Calories", "Calorie"},
           {"Pies", "Pie"},
           // -is: the Greek plurals in -es, and the -i words' plain plurals
           {"Analyses", "Analysis"},
           {"Axes", "Axis"},
           {"Crises", "Crisis"},
           {"Theses", "Thesis"},
           {"Diagnoses", "Diagnosis"},
           {"Emojis", "Emoji"},
           {"Wikis", "Wiki"},
           {"Taxis", "Taxi"},
           {"Kiwis", "Kiwi"},
           {"Axis", "Axis"},
           {"Basis", "Basis"},
           {"Arthritis", "Arthritis"},
           {"Metropolis", "Metropolis"},
           {"Iris", "Iris"},
           {"Tennis", "Tennis"},
           // -ves: the -f and -fe words, and the -ve words
           {"Wolves", "Wolf"},
           {"Knives", "Knife"},
           {"Lives", "Life"},
           {"Shelves", "Shelf"},
           {"Moves", "Move"},
           {"Curves", "Curve"},
           {"Valves", "Valve"},
           {"Archives", "Archive"},
           // -ses: -se words, and the -us, -as and -is words
           {"Courses", "Course"},
           {"Cases", "Case"},
           {"Databases", "Database"},
           {"Licenses", "License"},
           {"Causes", "Cause"},
           {"Houses", "House"},
           {"Uses", "Use"},
           {"Buses", "Bus"},
           {"Bonuses", "Bonus"},
           {"Campuses", "Campus"},
           {"Viruses", "Virus"},
           {"Gases", "Gas"},
           {"Lenses", "Lens"},
           {"Aliases", "Alias"},
           {"Status", "Status"},
           {"Bus", "Bus"},
           {"Bonus", "Bonus"},
           {"Campus", "Campus"},
           {"Gas", "Gas"},
           {"Lens", "Lens"},
           {"Canvas", "Canvas"},
           // -xes, -zes, -ches, -shes
           {"Indexes", "Index"},
           {"Taxes", "Tax"},
           {"Indices", "Index"},
           {"Matrices", "Matrix"},
           {"Prices", "Price"},
           {"Devices", "Device"},
           {"Quizzes", "Quiz"},
           {"Buzzes", "Buzz"},
           {"Sizes", "Size"},
           {"Waltzes", "Waltz"},
           {"Niches", "Niche"},
           {"Branches", "Branch"},
           {"Wishes", "Wish"},
           {"Glasses", "Glass"},
           // -oes, and the -oe words
           {"Heroes", "Hero"},
           {"Potatoes", "Potato"},
           {"Echoes", "Echo"},
           {"Shoes", "Shoe"},
           {"Toes", "Toe"},
           {"Canoes", "Canoe"},
           {"Photos", "Photo"},
           // irregular and Latin plurals, and the uncountable words
           {"Men", "Man"},
           {"Women", "Woman"},
           {"Teeth", "Tooth"},
           {"Mice", "Mouse"},
           {"Criteria", "Criterion"},
           {"Phenomena", "Phenomenon"},
           {"Cacti", "Cactus"},
           {"Radii", "Radius"},
           {"Data", "Data"},
           {"Media", "Media"},
           {"News", "News"},
           {"Series", "Series"},
           {"Species", "Species"},
           {"Physics", "Physics"},
           {"Means", "Means"},
           {"Chaos", "Chaos"},
           {"Metrics", "Metric"},
           {"Settings", "Setting"},
           {"Ideas", "Idea"},
           // The last word only, in its own case.
           {"UserEmojis", "UserEmoji"},
           {"ProductCategories", "ProductCategory"},
           {"SalesPeople", "SalesPerson"},
           {"TaxAnalyses", "TaxAnalysis"},
           {"APIs", "API"},
           {"Emojis2", "Emojis2"},
       })
    EXPECT_EQ(singular(name), expected) << name;
}

}  // namespace
}  // namespace qm

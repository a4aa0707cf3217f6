// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/idiomatic_names.h"

#include <utf8proc.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "model/utf8.h"

namespace qm {
namespace {

bool isSeparator(char c) { return c == '_' || c == '-' || c == ' ' || c == '.'; }

std::vector<std::string_view> words(std::string_view key) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= key.size(); ++i) {
    if (i < key.size() && !isSeparator(key[i])) continue;
    if (i > start) out.push_back(key.substr(start, i - start));
    start = i + 1;
  }
  return out;
}

// `word` with its first character mapped by `map` (toupper or tolower).
void appendWithFirst(std::string& out, std::string_view word, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
  utf8proc_int32_t cp = 0;
  const auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(word.data()),
                                       static_cast<utf8proc_ssize_t>(word.size()), &cp);
  if (length <= 0) {  // not UTF-8: kept as it is
    out += word;
    return;
  }
  appendCodePoint(out, static_cast<char32_t>(map(cp)));
  out += word.substr(static_cast<std::size_t>(length));
}

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
char lower(char c) { return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

// The inflection tables of singular(), each as text with one entry a line,
// so that an entry is a one-line change and the tables need no relocation
// at start-up. Words are in lower case.

// Plurals no suffix rule gets right, and their singulars: irregular words,
// Latin and Greek plurals, "-f" and "-fe" words, and the plurals of words
// that end in "-us", "-as", "-is", "-ie", "-oe" and "-che", which the
// suffix rules would cut wrongly (statuses, aliases, movies, shoes).
constexpr std::string_view kIrregular = R"(people person
men man
women woman
children child
gentlemen gentleman
chairmen chairman
salesmen salesman
teeth tooth
feet foot
geese goose
mice mouse
lice louse
dice die
oxen ox
criteria criterion
phenomena phenomenon
bacteria bacterium
curricula curriculum
millennia millennium
memoranda memorandum
strata stratum
errata erratum
formulae formula
antennae antenna
larvae larva
vertebrae vertebra
cacti cactus
fungi fungus
nuclei nucleus
radii radius
stimuli stimulus
syllabi syllabus
alumni alumnus
foci focus
octopi octopus
indices index
vertices vertex
matrices matrix
appendices appendix
apices apex
analyses analysis
paralyses paralysis
axes axis
crises crisis
theses thesis
hypotheses hypothesis
parentheses parenthesis
syntheses synthesis
diagnoses diagnosis
prognoses prognosis
neuroses neurosis
synopses synopsis
ellipses ellipsis
emphases emphasis
oases oasis
taxis taxi
wolves wolf
knives knife
lives life
wives wife
leaves leaf
halves half
shelves shelf
selves self
thieves thief
loaves loaf
calves calf
elves elf
scarves scarf
hooves hoof
wharves wharf
dwarves dwarf
statuses status
buses bus
bonuses bonus
campuses campus
viruses virus
censuses census
geniuses genius
choruses chorus
circuses circus
focuses focus
minuses minus
pluses plus
surpluses surplus
consensuses consensus
nexuses nexus
hiatuses hiatus
sinuses sinus
walruses walrus
octopuses octopus
prospectuses prospectus
apparatuses apparatus
thesauruses thesaurus
syllabuses syllabus
corpuses corpus
abacuses abacus
fetuses fetus
gases gas
aliases alias
atlases atlas
canvases canvas
biases bias
lenses lens
movies movie
cookies cookie
zombies zombie
rookies rookie
selfies selfie
calories calorie
brownies brownie
smoothies smoothie
goalies goalie
hippies hippie
genies genie
magpies magpie
prairies prairie
sorties sortie
newbies newbie
freebies freebie
hoodies hoodie
veggies veggie
aunties auntie
shoes shoe
toes toe
canoes canoe
oboes oboe
foes foe
hoes hoe
floes floe
woes woe
tiptoes tiptoe
caches cache
niches niche
avalanches avalanche
headaches headache
moustaches moustache
mustaches mustache
cliches cliche
quiches quiche
psyches psyche
quizzes quiz
fezzes fez
)";

// Words that end like a plural and are none, or have no singular: kept as
// they are.
constexpr std::string_view kKept = R"(news
series
species
data
media
metadata
alias
canvas
atlas
bias
gas
has
was
this
his
is
iris
tennis
chassis
mantis
trellis
pelvis
cannabis
ibis
redis
paris
sms
gps
dns
ios
os
macos
tvos
watchos
chaos
cosmos
kudos
ethos
pathos
corps
physics
mathematics
maths
economics
analytics
statistics
politics
athletics
ethics
linguistics
logistics
electronics
genetics
dynamics
robotics
semantics
acoustics
mechanics
optics
aesthetics
measles
mumps
diabetes
rabies
herpes
means
headquarters
crossroads
barracks
odds
scissors
trousers
pants
jeans
clothes
yes
lens
plus
thanks
always
perhaps
whereas
towards
afterwards
besides
sometimes
its
does
goes
hers
ours
yours
theirs
less
unless
)";

// Suffix rules, tried in order after the tables: what a plural ends in and
// what its singular ends in instead ("ses" last: responses, courses,
// databases; the "-us" and "-as" words are in kIrregular). A word must keep
// two letters before the suffix (ties, uses and toes take the plain "s"
// below).
constexpr std::string_view kSuffixes = R"(ies y
sses ss
shes sh
ches ch
xes x
zzes zz
tzes tz
oes o
ses se
)";

// The entry of `table` whose first word is `word`: its second word, or the
// word itself when the entry has one word only.
std::optional<std::string_view> lookUp(std::string_view table, std::string_view word) {
  while (!table.empty()) {
    const auto end = table.find('\n');
    const std::string_view line = table.substr(0, end);
    table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
    const auto space = line.find(' ');
    if (line.substr(0, space) != word) continue;
    return space == std::string_view::npos ? line : line.substr(space + 1);
  }
  return std::nullopt;
}

// A word in "-is" that is no plural: the Greek "-sis", "-xis" and "-itis"
// words (analysis, axis, arthritis) and "-polis".
bool singularInIs(std::string_view word) {
  return word.ends_with("sis") || word.ends_with("xis") || word.ends_with("itis") || word.ends_with("polis");
}

// The singular of one word in lower case, or nothing when it has none other.
std::optional<std::string> singularWord(const std::string& word) {
  if (const auto one = lookUp(kIrregular, word)) return std::string(*one);
  if (lookUp(kKept, word)) return std::nullopt;
  std::string_view rules = kSuffixes;
  while (!rules.empty()) {
    const auto end = rules.find('\n');
    const std::string_view line = rules.substr(0, end);
    rules.remove_prefix(end == std::string_view::npos ? rules.size() : end + 1);
    const auto space = line.find(' ');
    const std::string_view plural = line.substr(0, space);
    const std::string_view one = line.substr(space + 1);
    if (word.size() > plural.size() + 1 && word.ends_with(plural))
      return word.substr(0, word.size() - plural.size()) + std::string(one);
  }
  // A plain "s", but not the end of "ss" or "us" (class, status), nor of a
  // Greek "-is" word; emojis, wikis and skis lose theirs.
  if (word.size() < 3 || word.back() != 's') return std::nullopt;
  const char before = word[word.size() - 2];
  if (before == 's' || before == 'u') return std::nullopt;
  if (before == 'i' && singularInIs(word)) return std::nullopt;
  return word.substr(0, word.size() - 1);
}

}  // namespace

std::string upperCamel(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  for (const std::string_view word : words(key)) appendWithFirst(out, word, utf8proc_toupper);
  return out;
}

std::string lowerCamel(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  bool first = true;
  for (const std::string_view word : words(key)) {
    if (!first) {
      appendWithFirst(out, word, utf8proc_toupper);
      continue;
    }
    first = false;
    std::size_t capitals = 0;
    while (capitals < word.size() && isUpper(word[capitals])) ++capitals;
    if (capitals == 0) {
      appendWithFirst(out, word, utf8proc_tolower);
      continue;
    }
    // The last capital of a run begins the next word: HTMLParser, htmlParser.
    const std::size_t lowered = capitals > 1 && capitals < word.size() && isLower(word[capitals]) ? capitals - 1 : capitals;
    for (std::size_t i = 0; i < lowered; ++i) out.push_back(lower(word[i]));
    out += word.substr(lowered);
  }
  return out;
}

std::string singular(std::string_view name) {
  std::size_t start = name.size();
  while (start > 0 && isLower(name[start - 1])) --start;
  if (start == name.size()) return std::string(name);
  // An acronym's plural: URLs, IDs.
  if (name.size() - start == 1 && name.back() == 's' && start >= 2 && isUpper(name[start - 1]) &&
      isUpper(name[start - 2]))
    return std::string(name.substr(0, name.size() - 1));
  const bool capital = start > 0 && isUpper(name[start - 1]);
  if (capital) --start;
  // The last word must stand on its own: after a capital, a separator or
  // nothing, not inside a run of letters from outside ASCII.
  if (start > 0 && !capital && static_cast<unsigned char>(name[start - 1]) >= 0x80) return std::string(name);
  std::string word;
  for (const char c : name.substr(start)) word.push_back(lower(c));
  const auto one = singularWord(word);
  if (!one) return std::string(name);
  std::string out(name.substr(0, start));
  out += *one;
  if (capital) out[start] = upper(out[start]);
  return out;
}

}  // namespace qm

// SPDX-License-Identifier: GPL-3.0-or-later
// make_samples: writes the benchmark's JSON inputs into a folder, each only
// when it is missing. The generator is seeded and formats every number from
// integers, so the same build writes the same bytes on every machine.
//
//   make_samples FOLDER [NAME...]   all samples, or only those named: each a
//                                 .json file, a set of samples (a folder of
//                                 files and their concatenation as one
//                                 .jsonl file), or a .jsonl log
//   make_samples --stdout BYTES   an api-like text of about BYTES bytes on
//                                 standard output, written as it is made, so
//                                 that a text larger than memory can be piped
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// splitmix64: tiny, fast and fully specified, unlike the distributions of
// <random>, whose output differs between standard libraries.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A number in [0, n).
  std::uint64_t below(std::uint64_t n) { return next() % n; }
  bool chance(unsigned percent) { return below(100) < percent; }

 private:
  std::uint64_t state_;
};

// Appends JSON text to a string, with the commas between members. Given a
// sink, it hands the text over piece by piece (see flushIfLarge) instead of
// keeping it all.
class Writer {
 public:
  explicit Writer(std::FILE* sink = nullptr) : sink_(sink) {}

  std::string text;

  // Bytes written so far, handed over or not.
  std::size_t size() const { return flushed_ + text.size(); }

  // Hands the text over to the sink once it holds a large piece; with no
  // sink, keeps it. Returns false when the sink fails.
  bool flushIfLarge() {
    if (!sink_ || text.size() < kFlushBytes) return true;
    return flush();
  }
  bool flush() {
    if (!sink_) return true;
    const bool ok = std::fwrite(text.data(), 1, text.size(), sink_) == text.size();
    flushed_ += text.size();
    text.clear();
    return ok;
  }

  // Text that is already JSON, with its own commas, placed as it stands.
  void raw(std::string_view json) { text += json; }
  // Starts the writer inside an open list that already holds a value, so
  // that every value written begins with a comma.
  void continueList() { first_ = false; }

  void beginObject() { value(); text += '{'; first_ = true; }
  void endObject() { text += '}'; first_ = false; }
  void beginArray() { value(); text += '['; first_ = true; }
  void endArray() { text += ']'; first_ = false; }

  // The key of the next member.
  Writer& key(std::string_view k) {
    value();
    appendString(k);
    text += ':';
    first_ = true;  // the value that follows takes no comma
    return *this;
  }
  void string(std::string_view s) { value(); appendString(s); }
  void integer(std::int64_t n) { value(); text += std::to_string(n); }
  // hundredths / 100 with two decimals, e.g. 12345 gives 123.45.
  void decimal(std::int64_t hundredths) {
    value();
    if (hundredths < 0) { text += '-'; hundredths = -hundredths; }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld.%02lld", static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    text += buf;
  }
  void boolean(bool b) { value(); text += b ? "true" : "false"; }
  void null() { value(); text += "null"; }

 private:
  void value() {
    if (!first_) text += ',';
    first_ = false;
  }
  // The samples hold raw UTF-8 and the escapes a real response carries.
  static bool needsEscape(char c) { return c == '"' || c == '\\' || c == '\n' || c == '\t'; }
  // Runs of plain characters are copied whole, which keeps a gigabyte
  // stream quick to make.
  void appendString(std::string_view s) {
    text += '"';
    for (;;) {
      std::size_t special = 0;
      while (special < s.size() && !needsEscape(s[special])) ++special;
      text.append(s.substr(0, special));
      if (special == s.size()) break;
      switch (s[special]) {
        case '"': text += "\\\""; break;
        case '\\': text += "\\\\"; break;
        case '\n': text += "\\n"; break;
        case '\t': text += "\\t"; break;
      }
      s.remove_prefix(special + 1);
    }
    text += '"';
  }
  static constexpr std::size_t kFlushBytes = std::size_t{1} << 20;
  std::FILE* sink_;
  std::size_t flushed_ = 0;
  bool first_ = true;
};

constexpr std::string_view kWords[] = {
    "alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel",
    "india", "juliett", "kilo", "lima", "mike", "november", "oscar", "papa",
    "Zoë", "München", "東京", "café", "naïve", "\"quoted\"", "tab\there", "line\nbreak",
};
constexpr std::size_t kWordCount = std::size(kWords);

std::string words(Random& rng, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    if (i) s += ' ';
    s += kWords[rng.below(kWordCount)];
  }
  return s;
}

// `prefix` and the decimal digits of n, e.g. user42.
std::string numbered(const char* prefix, std::int64_t n) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%lld", prefix, static_cast<long long>(n));
  return buf;
}

std::string hexId(Random& rng) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(rng.next()));
  return buf;
}

std::string isoDate(Random& rng) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "20%02u-%02u-%02uT%02u:%02u:%02uZ",
                static_cast<unsigned>(10 + rng.below(15)), static_cast<unsigned>(1 + rng.below(12)),
                static_cast<unsigned>(1 + rng.below(28)), static_cast<unsigned>(rng.below(24)),
                static_cast<unsigned>(rng.below(60)), static_cast<unsigned>(rng.below(60)));
  return buf;
}

// One order of a user: a list of line items, each with a list of options.
void writeOrder(Writer& w, Random& rng, std::int64_t id) {
  w.beginObject();
  w.key("order_id").integer(id);
  w.key("placed_at").string(isoDate(rng));
  w.key("total").decimal(static_cast<std::int64_t>(rng.below(100000)));
  w.key("paid").boolean(rng.chance(70));
  w.key("coupon").null();
  w.key("items").beginArray();
  for (std::uint64_t i = 0, n = 1 + rng.below(3); i < n; ++i) {
    w.beginObject();
    w.key("sku").string(hexId(rng));
    w.key("qty").integer(static_cast<std::int64_t>(1 + rng.below(9)));
    w.key("price").decimal(static_cast<std::int64_t>(rng.below(20000)));
    w.key("gift").boolean(rng.chance(10));
    w.key("options").beginArray();
    for (std::uint64_t j = 0, m = 1 + rng.below(2); j < m; ++j) {
      w.beginObject();
      w.key("name").string(words(rng, 1));
      w.key("value").string(words(rng, 2));
      w.endObject();
    }
    w.endArray();
    w.endObject();
  }
  w.endArray();
  w.endObject();
}

void writeUser(Writer& w, Random& rng, std::int64_t id) {
  w.beginObject();
  w.key("id").integer(id);
  w.key("login").string(numbered("user", id));
  w.key("display_name").string(words(rng, 2));
  w.key("email").string(numbered("user", id) + "@example.org");
  w.key("score").decimal(static_cast<std::int64_t>(rng.below(1000000)) - 500000);
  w.key("active").boolean(rng.chance(80));
  w.key("avatar").null();
  w.key("created_at").string(isoDate(rng));
  w.key("profile").beginObject();
  w.key("bio").string(words(rng, 6));
  w.key("age").integer(static_cast<std::int64_t>(18 + rng.below(60)));
  w.key("location").beginObject();
  w.key("city").string(words(rng, 1));
  w.key("lat").decimal(static_cast<std::int64_t>(rng.below(18000)) - 9000);
  w.key("lng").decimal(static_cast<std::int64_t>(rng.below(36000)) - 18000);
  w.endObject();
  w.endObject();
  w.key("roles").beginArray();
  for (std::uint64_t i = 0, n = 1 + rng.below(3); i < n; ++i) w.string(words(rng, 1));
  w.endArray();
  w.key("recent_scores").beginArray();
  for (std::uint64_t i = 0, n = rng.below(6); i < n; ++i)
    w.integer(static_cast<std::int64_t>(rng.below(1000)));
  w.endArray();
  w.key("orders").beginArray();
  for (std::uint64_t i = 0, n = 1 + rng.below(3); i < n; ++i)
    writeOrder(w, rng, id * 10 + static_cast<std::int64_t>(i));
  w.endArray();
  w.endObject();
}

// A paged REST response whose list of users grows until the text is about
// `bytes` long, written through `w`. With `repeatUsers`, the users after the
// first are made once as a block of that many and the block is sent again
// until the size is reached: making a gigabyte of users one by one takes
// longer than reading them, and a stream's time should be the reader's.
bool writeApiResponse(Writer& w, std::size_t bytes, std::uint64_t seed,
                      std::int64_t repeatUsers = 0) {
  Random rng(seed);
  w.beginObject();
  w.key("status").string("ok");
  w.key("code").integer(200);
  w.key("request_id").string(hexId(rng));
  w.key("server_time").decimal(170000000012);
  w.key("cached").boolean(false);
  w.key("error").null();
  w.key("data").beginObject();
  w.key("users").beginArray();
  // Room for the closing members below.
  const std::size_t tail = 400;
  std::int64_t users = 0;
  std::string block;
  while (w.size() + tail < bytes || users == 0) {
    if (repeatUsers > 0 && users > 0) {
      if (block.empty()) {
        Writer blockWriter;
        blockWriter.continueList();
        for (std::int64_t i = 0; i < repeatUsers; ++i) writeUser(blockWriter, rng, users + 1 + i);
        block = std::move(blockWriter.text);
      }
      w.raw(block);
      users += repeatUsers;
    } else {
      writeUser(w, rng, ++users);
    }
    if (!w.flushIfLarge()) return false;
  }
  w.endArray();
  w.key("tags").beginArray();
  w.string("public");
  w.string("v2");
  w.endArray();
  w.endObject();
  w.key("meta").beginObject();
  w.key("page").integer(1);
  w.key("per_page").integer(users);
  w.key("total").integer(users);
  w.key("has_more").boolean(true);
  w.key("links").beginObject();
  w.key("self").string("https://api.example.org/v2/users?page=1");
  w.key("next").string("https://api.example.org/v2/users?page=2");
  w.key("prev").null();
  w.endObject();
  w.endObject();
  w.endObject();
  return w.flush();
}

std::string apiResponse(std::size_t bytes, std::uint64_t seed) {
  Writer w;
  writeApiResponse(w, bytes, seed);
  return std::move(w.text);
}

// `classes` objects in all, each under a key of its own: the root, 100
// sections, and the rest spread over the sections.
std::string wide(std::size_t classes, std::uint64_t seed) {
  Random rng(seed);
  Writer w;
  const std::size_t sections = 100;
  const std::size_t nodes = classes - 1 - sections;
  std::size_t node = 0;
  w.beginObject();
  for (std::size_t s = 0; s < sections; ++s) {
    char key[32];
    std::snprintf(key, sizeof key, "section_%03zu", s);
    w.key(key).beginObject();
    w.key("section").integer(static_cast<std::int64_t>(s));
    const std::size_t here = nodes / sections + (s < nodes % sections ? 1 : 0);
    for (std::size_t i = 0; i < here; ++i, ++node) {
      std::snprintf(key, sizeof key, "node_%05zu", node);
      w.key(key).beginObject();
      w.key("id").integer(static_cast<std::int64_t>(node));
      w.key("title").string(words(rng, 3));
      w.key("summary").string(words(rng, 5));
      w.key("code").string(hexId(rng));
      w.key("count").integer(static_cast<std::int64_t>(rng.below(10000)));
      w.key("ratio").decimal(static_cast<std::int64_t>(rng.below(10000)));
      w.key("enabled").boolean(rng.chance(50));
      w.key("parent").null();
      w.key("updated_at").string(isoDate(rng));
      w.key("labels").beginArray();
      w.string(words(rng, 1));
      w.endArray();
      w.key("weights").beginArray();
      w.decimal(static_cast<std::int64_t>(rng.below(1000)));
      w.endArray();
      w.endObject();
    }
    w.endObject();
  }
  w.endObject();
  return std::move(w.text);
}

// `count` objects under the key "data", each inside an object of its own,
// so that every one is visited and numbered.
std::string sameKey(std::size_t count, std::uint64_t seed) {
  Random rng(seed);
  Writer w;
  w.beginObject();
  w.key("status").string("ok");
  w.key("items").beginObject();
  for (std::size_t i = 0; i < count; ++i) {
    w.key(numbered("k", static_cast<std::int64_t>(i))).beginObject();
    w.key("data").beginObject();
    w.key("id").integer(static_cast<std::int64_t>(i));
    w.key("value").string(words(rng, 1));
    w.key("score").decimal(static_cast<std::int64_t>(rng.below(10000)));
    w.key("ok").boolean(rng.chance(50));
    w.endObject();
    w.endObject();
  }
  w.endObject();
  w.endObject();
  return std::move(w.text);
}

// `levels` objects nested in one another, the root being the first.
std::string deep(std::size_t levels, std::uint64_t seed) {
  Random rng(seed);
  Writer w;
  for (std::size_t i = 0; i < levels; ++i) {
    if (i) w.key("level");
    w.beginObject();
    w.key("depth").integer(static_cast<std::int64_t>(i));
    w.key("name").string(words(rng, 1));
  }
  for (std::size_t i = 0; i < levels; ++i) w.endObject();
  return std::move(w.text);
}

// A Slack-like conversation history, as a client keeps it: the messages of
// a channel, each with a few of the block kinds Slack writes, and beside
// them the users, the channels and the threads' replies, each keyed by its
// id. One shape turns up under many keys (every user, every channel, the
// texts of buttons, headers and confirm dialogs, the profiles of users and
// inviters, a channel's topic and purpose), and later messages carry keys
// the first one has not. It shows how many classes --merge-classes leaves,
// with and without --all-elements.
void writeTextObject(Writer& w, std::string_view key, Random& rng, bool plain) {
  w.key(key).beginObject();
  w.key("type").string(plain ? "plain_text" : "mrkdwn");
  w.key("text").string(words(rng, 3));
  if (plain) w.key("emoji").boolean(true);
  w.endObject();
}

void writeProfile(Writer& w, std::string_view key, Random& rng, std::int64_t user) {
  w.key(key).beginObject();
  w.key("avatar_hash").string(hexId(rng));
  w.key("image_72").string("https://avatars.example.org/" + numbered("u", user) + "_72.png");
  w.key("first_name").string(words(rng, 1));
  w.key("real_name").string(words(rng, 2));
  w.key("display_name").string(numbered("user", user));
  w.key("team").string("T0001");
  w.key("name").string(numbered("user", user));
  w.key("is_restricted").boolean(false);
  w.key("is_ultra_restricted").boolean(false);
  w.endObject();
}

void writeConfirm(Writer& w, Random& rng) {
  w.key("confirm").beginObject();
  writeTextObject(w, "title", rng, true);
  writeTextObject(w, "text", rng, true);
  writeTextObject(w, "confirm", rng, true);
  writeTextObject(w, "deny", rng, true);
  w.endObject();
}

void writeRichText(Writer& w, Random& rng, std::int64_t user) {
  w.key("type").string("rich_text");
  w.key("block_id").string(hexId(rng));
  w.key("elements").beginArray();
  w.beginObject();
  w.key("type").string("rich_text_section");
  w.key("elements").beginArray();
  for (std::uint64_t i = 0, n = 1 + rng.below(4); i < n; ++i) {
    w.beginObject();
    switch (rng.below(4)) {
      case 0:
        w.key("type").string("text");
        w.key("text").string(words(rng, 4));
        if (rng.chance(30)) {
          w.key("style").beginObject();
          w.key("bold").boolean(true);
          if (rng.chance(50)) w.key("italic").boolean(true);
          w.endObject();
        }
        break;
      case 1:
        w.key("type").string("user");
        w.key("user_id").string(numbered("U", user));
        break;
      case 2:
        w.key("type").string("link");
        w.key("url").string("https://example.org/" + hexId(rng));
        w.key("text").string(words(rng, 1));
        break;
      default:
        w.key("type").string("emoji");
        w.key("name").string(words(rng, 1));
        w.key("unicode").string("1f600");
        break;
    }
    w.endObject();
  }
  w.endArray();
  w.endObject();
  w.endArray();
}

void writeBlock(Writer& w, Random& rng, std::int64_t user) {
  w.beginObject();
  switch (rng.below(5)) {
    case 0:
      writeRichText(w, rng, user);
      break;
    case 1:
      w.key("type").string("section");
      w.key("block_id").string(hexId(rng));
      writeTextObject(w, "text", rng, false);
      if (rng.chance(50)) {
        w.key("accessory").beginObject();
        w.key("type").string("image");
        w.key("image_url").string("https://example.org/" + hexId(rng) + ".png");
        w.key("alt_text").string(words(rng, 2));
        w.endObject();
      }
      break;
    case 2:
      w.key("type").string("header");
      w.key("block_id").string(hexId(rng));
      writeTextObject(w, "text", rng, true);
      break;
    case 3:
      w.key("type").string("actions");
      w.key("block_id").string(hexId(rng));
      w.key("elements").beginArray();
      for (std::uint64_t i = 0, n = 1 + rng.below(3); i < n; ++i) {
        w.beginObject();
        w.key("type").string("button");
        writeTextObject(w, "text", rng, true);
        w.key("value").string(words(rng, 1));
        w.key("action_id").string(hexId(rng));
        if (rng.chance(30)) writeConfirm(w, rng);
        w.endObject();
      }
      w.endArray();
      break;
    default:
      w.key("type").string("context");
      w.key("block_id").string(hexId(rng));
      w.key("elements").beginArray();
      w.beginObject();
      w.key("type").string("mrkdwn");
      w.key("text").string(words(rng, 3));
      w.endObject();
      w.endArray();
      break;
  }
  w.endObject();
}

void writeMessage(Writer& w, Random& rng, std::int64_t n) {
  const std::int64_t user = 1 + static_cast<std::int64_t>(rng.below(50));
  w.beginObject();
  w.key("client_msg_id").string(hexId(rng));
  w.key("type").string("message");
  w.key("text").string(words(rng, 8));
  w.key("user").string(numbered("U", user));
  w.key("ts").string(numbered("1700000000.", 100000 + n));
  w.key("team").string("T0001");
  writeProfile(w, "user_profile", rng, user);
  w.key("blocks").beginArray();
  for (std::uint64_t i = 0, m = 1 + rng.below(3); i < m; ++i) writeBlock(w, rng, user);
  w.endArray();
  if (rng.chance(30)) {
    w.key("reactions").beginArray();
    for (std::uint64_t i = 0, m = 1 + rng.below(3); i < m; ++i) {
      w.beginObject();
      w.key("name").string(words(rng, 1));
      w.key("users").beginArray();
      for (std::uint64_t j = 0, k = 1 + rng.below(3); j < k; ++j) w.string(numbered("U", 1 + static_cast<std::int64_t>(rng.below(50))));
      w.endArray();
      w.key("count").integer(static_cast<std::int64_t>(1 + rng.below(9)));
      w.endObject();
    }
    w.endArray();
  }
  if (rng.chance(20)) {
    w.key("edited").beginObject();
    w.key("user").string(numbered("U", user));
    w.key("ts").string(numbered("1700000001.", n));
    w.endObject();
  }
  if (rng.chance(10)) {
    w.key("subtype").string("channel_join");
    w.key("inviter").string(numbered("U", user + 1));
    writeProfile(w, "inviter_profile", rng, user + 1);
  }
  if (rng.chance(15)) {
    w.key("thread_ts").string(numbered("1700000000.", 100000 + n));
    w.key("reply_count").integer(static_cast<std::int64_t>(rng.below(20)));
    w.key("reply_users").beginArray();
    w.string(numbered("U", user));
    w.endArray();
    w.key("latest_reply").string(numbered("1700000002.", n));
  }
  w.endObject();
}

void writeUserEntry(Writer& w, Random& rng, std::int64_t user) {
  w.key(numbered("U", user)).beginObject();
  w.key("id").string(numbered("U", user));
  w.key("team_id").string("T0001");
  w.key("name").string(numbered("user", user));
  w.key("deleted").boolean(rng.chance(5));
  writeProfile(w, "profile", rng, user);
  w.key("is_admin").boolean(rng.chance(10));
  w.key("updated").integer(1700000000 + static_cast<std::int64_t>(rng.below(1000000)));
  w.endObject();
}

void writeChannelEntry(Writer& w, Random& rng, std::int64_t channel) {
  w.key(numbered("C", channel)).beginObject();
  w.key("id").string(numbered("C", channel));
  w.key("name").string(words(rng, 1));
  w.key("is_private").boolean(rng.chance(20));
  w.key("created").integer(1600000000 + static_cast<std::int64_t>(rng.below(100000000)));
  for (const char* key : {"topic", "purpose"}) {
    w.key(key).beginObject();
    w.key("value").string(words(rng, 4));
    w.key("creator").string(numbered("U", 1 + static_cast<std::int64_t>(rng.below(50))));
    w.key("last_set").integer(1600000000 + static_cast<std::int64_t>(rng.below(100000000)));
    w.endObject();
  }
  w.key("members").beginArray();
  for (std::uint64_t i = 0, n = 1 + rng.below(5); i < n; ++i) w.string(numbered("U", 1 + static_cast<std::int64_t>(rng.below(50))));
  w.endArray();
  w.endObject();
}

std::string slackHistory(std::size_t messages, std::size_t users, std::size_t channels, std::size_t threads,
                         std::uint64_t seed) {
  Random rng(seed);
  Writer w;
  w.beginObject();
  w.key("ok").boolean(true);
  w.key("messages").beginArray();
  for (std::size_t i = 0; i < messages; ++i) writeMessage(w, rng, static_cast<std::int64_t>(i));
  w.endArray();
  w.key("users").beginObject();
  for (std::size_t i = 0; i < users; ++i) writeUserEntry(w, rng, static_cast<std::int64_t>(i + 1));
  w.endObject();
  w.key("channels").beginObject();
  for (std::size_t i = 0; i < channels; ++i) writeChannelEntry(w, rng, static_cast<std::int64_t>(i + 1));
  w.endObject();
  w.key("replies").beginObject();
  for (std::size_t i = 0; i < threads; ++i) {
    w.key(numbered("1700000000.", 100000 + static_cast<std::int64_t>(i))).beginArray();
    for (std::uint64_t j = 0, n = 1 + rng.below(3); j < n; ++j)
      writeMessage(w, rng, static_cast<std::int64_t>(messages + i * 3 + j));
    w.endArray();
  }
  w.endObject();
  w.key("has_more").boolean(true);
  w.key("pin_count").integer(0);
  w.key("channel_actions_ts").null();
  w.key("channel_actions_count").integer(0);
  w.key("response_metadata").beginObject();
  w.key("next_cursor").string("bmV4dF90czoxNzAwMDAwMDAw");
  w.endObject();
  w.endObject();
  return std::move(w.text);
}

struct Sample {
  std::string_view name;
  std::string (*make)();
};

constexpr std::size_t kKiB = 1024;
constexpr std::size_t kMiB = 1024 * 1024;

const Sample kSamples[] = {
    {"api-10k", [] { return apiResponse(10 * kKiB, 1); }},
    {"api-1m", [] { return apiResponse(1 * kMiB, 2); }},
    {"api-10m", [] { return apiResponse(10 * kMiB, 3); }},
    {"api-50m", [] { return apiResponse(50 * kMiB, 4); }},
    {"wide", [] { return wide(20000, 5); }},
    {"same-key-10k", [] { return sameKey(10000, 6); }},
    {"same-key", [] { return sameKey(100000, 7); }},
    {"deep", [] { return deep(1000, 8); }},
    {"slack", [] { return slackHistory(20000, 400, 150, 100, 9); }},
};

// Sets of samples, for the command line given several FILEs: NAME/ holds
// `count` files, each one response ending in a line end, and NAME.jsonl the
// same bytes as one file, their concatenation, which is JSON Lines.
struct SampleSet {
  std::string_view name;
  std::size_t count;
  std::string (*make)(std::size_t index);
};

const SampleSet kSampleSets[] = {
    // A thousand api-10k responses, each of its own seed.
    {"api-10k-x1000", 1000, [](std::size_t i) { return apiResponse(10 * kKiB, 1000 + i) + "\n"; }},
};

// One line of a log of events, each with its user, as JSON Lines.
std::string logLine(Random& rng, std::int64_t n) {
  static constexpr std::string_view kTypes[] = {"signup", "login", "purchase", "logout"};
  Writer w;
  w.beginObject();
  w.key("seq").integer(n);
  w.key("type").string(kTypes[rng.below(std::size(kTypes))]);
  w.key("at").string(isoDate(rng));
  if (rng.chance(20)) w.key("referrer").string("https://example.org/" + hexId(rng));
  w.key("user");
  writeUser(w, rng, n);
  w.endObject();
  return std::move(w.text) + "\n";
}

// JSON Lines logs of about `bytes` bytes, written as NAME.jsonl.
struct Log {
  std::string_view name;
  std::size_t bytes;
  std::uint64_t seed;
};
const Log kLogs[] = {
    {"log-100m", 100 * kMiB, 10},
};

// Writes `path` by way of a temporary name, so that an interrupted run never
// leaves a truncated sample that later runs would take as done.
bool writeWhole(const std::filesystem::path& path, const std::string& text) {
  const std::filesystem::path partial = path.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) {
      std::cerr << "make_samples: cannot write " << partial << '\n';
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (error) {
    std::cerr << "make_samples: cannot rename " << partial << ": " << error.message() << '\n';
    return false;
  }
  std::cout << "made " << path.string() << " (" << text.size() << " bytes)\n";
  return true;
}

// The sets and logs named in `only` (all when it is empty) that are missing.
bool makeSetsAndLogs(const std::filesystem::path& folder, const std::vector<std::string_view>& only) {
  auto wanted = [&](std::string_view name) { return only.empty() || std::find(only.begin(), only.end(), name) != only.end(); };
  for (const SampleSet& set : kSampleSets) {
    const std::filesystem::path joined = folder / (std::string(set.name) + ".jsonl");
    if (!wanted(set.name) || std::filesystem::exists(joined)) continue;
    const std::filesystem::path files = folder / set.name;
    std::error_code error;
    std::filesystem::remove_all(files, error);
    std::filesystem::create_directories(files, error);
    std::string all;
    for (std::size_t i = 0; i < set.count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%04zu.json", i);
      const std::string text = set.make(i);
      std::ofstream out(files / name, std::ios::binary | std::ios::trunc);
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      if (!out) {
        std::cerr << "make_samples: cannot write " << (files / name).string() << '\n';
        return false;
      }
      all += text;
    }
    std::cout << "made " << files.string() << "/ (" << set.count << " files)\n";
    // Written last: it marks the set as made.
    if (!writeWhole(joined, all)) return false;
  }
  for (const Log& log : kLogs) {
    const std::filesystem::path path = folder / (std::string(log.name) + ".jsonl");
    if (!wanted(log.name) || std::filesystem::exists(path)) continue;
    Random rng(log.seed);
    std::string text;
    text.reserve(log.bytes + 4096);
    for (std::int64_t n = 1; text.size() < log.bytes; ++n) text += logLine(rng, n);
    if (!writeWhole(path, text)) return false;
  }
  return true;
}

// The text never exists whole: it goes out a piece at a time, however
// large it is.
int streamApiResponse(const char* bytesArgument) {
  char* end = nullptr;
  const unsigned long long bytes = std::strtoull(bytesArgument, &end, 10);
  if (end == bytesArgument || *end != '\0' || bytes == 0) {
    std::cerr << "make_samples: not a size in bytes: " << bytesArgument << '\n';
    return 2;
  }
  Writer w(stdout);
  if (!writeApiResponse(w, static_cast<std::size_t>(bytes), 9, 2000) || std::fflush(stdout) != 0) {
    std::cerr << "make_samples: cannot write to standard output\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc == 3 && std::string_view(argv[1]) == "--stdout") return streamApiResponse(argv[2]);
  if (argc < 2) {
    std::cerr << "usage: make_samples FOLDER [NAME...] | make_samples --stdout BYTES\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::vector<std::string_view> only(argv + 2, argv + argc);
  for (const std::string_view name : only) {
    if (std::none_of(std::begin(kSamples), std::end(kSamples), [&](const Sample& s) { return s.name == name; }) &&
        std::none_of(std::begin(kSampleSets), std::end(kSampleSets), [&](const SampleSet& s) { return s.name == name; }) &&
        std::none_of(std::begin(kLogs), std::end(kLogs), [&](const Log& l) { return l.name == name; })) {
      std::cerr << "make_samples: no sample " << name << '\n';
      return 2;
    }
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "make_samples: cannot create " << folder << ": " << error.message() << '\n';
    return 1;
  }
  for (const Sample& sample : kSamples) {
    if (!only.empty() && std::find(only.begin(), only.end(), sample.name) == only.end()) continue;
    const std::filesystem::path path = folder / (std::string(sample.name) + ".json");
    if (std::filesystem::exists(path)) continue;
    const std::string text = sample.make();
    // Written under a temporary name first, so that an interrupted run
    // never leaves a truncated sample that later runs would take as done.
    const std::filesystem::path partial = path.string() + ".partial";
    {
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      if (!out) {
        std::cerr << "make_samples: cannot write " << partial << '\n';
        return 1;
      }
    }
    std::filesystem::rename(partial, path, error);
    if (error) {
      std::cerr << "make_samples: cannot rename " << partial << ": " << error.message() << '\n';
      return 1;
    }
    std::cout << "made " << path.string() << " (" << text.size() << " bytes)\n";
  }
  return makeSetsAndLogs(folder, only) ? 0 : 1;
}

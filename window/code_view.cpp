// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/code_view.h"

#include <Qsci/qscilexercpp.h>

#include <QColor>
#include <QFontDatabase>

namespace qm {
namespace {

// The C-family lexer with the keywords of one language.
class KeywordLexer final : public QsciLexerCPP {
 public:
  // Keeps the three pointers without copying, so the strings must outlive the lexer; the literals
  // passed in this file do.
  KeywordLexer(const char* language, const char* keywords, const char* types, QObject* parent)
      : QsciLexerCPP(parent), language_(language), keywords_(keywords), types_(types) {}

  const char* language() const override { return language_; }
  // Set 1 takes the default keyword colour and set 2 the KeywordSet2 colour that makeLexer()
  // assigns; null leaves the further sets empty.
  const char* keywords(int set) const override {
    if (set == 1) return keywords_;
    if (set == 2) return types_;
    return nullptr;
  }

 private:
  const char* language_;
  const char* keywords_;
  const char* types_;
};

// What the generated files use of each language, and the rest of its
// common words; "@interface" is coloured in its word after the "@".
constexpr const char* kObjcKeywords =
    "auto break case char const continue default do double else enum extern float for goto if inline int long "
    "register return short signed sizeof static struct switch typedef union unsigned void volatile while "
    "interface implementation end property protocol class selector synthesize dynamic optional required "
    "nonatomic atomic strong weak copy assign retain readonly readwrite nullable nonnull "
    "self super nil Nil YES NO id instancetype BOOL SEL IMP";
constexpr const char* kObjcTypes =
    "NSObject NSString NSNumber NSArray NSDictionary NSInteger NSUInteger CGFloat NSNull NSDate NSData";
constexpr const char* kSwiftKeywords =
    "associatedtype class deinit enum extension fileprivate func import init inout internal let open operator "
    "private protocol public rethrows static struct subscript typealias var break case continue default defer "
    "do else fallthrough for guard if in repeat return switch where while as Any catch false is nil super self "
    "Self throw throws true try await async mutating nonmutating override required convenience final lazy "
    "optional weak unowned some";
constexpr const char* kSwiftTypes =
    "Int Int8 Int16 Int32 Int64 UInt Double Float Bool String Character Array Dictionary Optional NSObject "
    "HandyJSON Codable Decodable Encodable CodingKey AnyObject";

// The parent owns the lexer. Style -1 applies the font to all styles at once, so the colour for
// the type names is the only style set singly.
QsciLexer* makeLexer(const char* language, const char* keywords, const char* types, QObject* parent) {
  auto* lexer = new KeywordLexer(language, keywords, types, parent);
  const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  lexer->setDefaultFont(mono);
  lexer->setFont(mono, -1);
  lexer->setColor(QColor(0x1f, 0x6f, 0x8b), QsciLexerCPP::KeywordSet2);
  return lexer;
}

}  // namespace

// Both lexers are made once, as children of the view, and showText() switches between them; until
// its first call none is attached.
CodeView::CodeView(QWidget* parent)
    : QsciScintilla(parent),
      objc_(makeLexer("Objective-C", kObjcKeywords, kObjcTypes, this)),
      swift_(makeLexer("Swift", kSwiftKeywords, kSwiftTypes, this)) {
  setUtf8(true);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setWrapMode(WrapNone);
  setEolMode(EolUnix);
  SendScintilla(SCI_SETSCROLLWIDTH, 1L);
  SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1L);
  setMarginType(0, NumberMargin);
  setMarginLineNumbers(0, true);
  setMarginsFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Margin 1 is QScintilla's symbol margin, visible by default; width 0 hides it.
  setMarginWidth(1, 0);
  setCaretLineVisible(false);
  setReadOnly(true);
}

// Swaps the text under a lifted read-only flag, since Scintilla refuses edits to a read-only
// document even when they are sent as messages.
void CodeView::showText(std::string_view utf8, CodeLanguage language) {
  QsciLexer* const wanted = [&] {
    switch (language) {
      case CodeLanguage::ObjectiveC:
        return objc_;
      case CodeLanguage::Swift:
        return swift_;
    }
    // Reached only by a value outside the enumerators, which is then shown as Objective-C.
    return objc_;
  }();
  // Attaching a lexer styles the document anew, so it is skipped while the language stays the
  // same.
  if (lexer() != wanted) setLexer(wanted);
  language_ = language;
  setReadOnly(false);
  // Collection stays off from here on: nobody can edit the view, and undo would only hold a second
  // copy of each text.
  SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
  SendScintilla(SCI_CLEARALL);
  // The length is passed along, so the view needs no terminating zero and a zero byte in the text
  // does not cut it short.
  SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
  SendScintilla(SCI_GOTOPOS, 0L);
  setReadOnly(true);
  // Room for two digits at least, plus one as padding: 1234 lines pass the loop at 1234 and 123,
  // giving four digits and a margin five zeros wide.
  int digits = 2;
  for (int n = lines(); n >= 100; n /= 10) ++digits;
  setMarginWidth(0, QString(digits + 1, u'0'));
}

// The lexer and language_ stay as they were, so a following showText() in the same language
// attaches nothing.
void CodeView::clearText() {
  setReadOnly(false);
  SendScintilla(SCI_CLEARALL);
  setReadOnly(true);
}

std::string_view CodeView::bytes() const {
  const auto size = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
  if (size == 0) return {};
  return {static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER)), size};
}

}  // namespace qm

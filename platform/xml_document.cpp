// The XML document object model over pugixml.
//
// pugixml parses structure only: it runs without its own escape, end-of-line and attribute
// white-space processing, in fragment mode so that text outside the root stays visible. This
// file adds what a conforming parser checks besides: decoding with strict validation of the
// characters, the placement of the declaration, document type and root, character and entity
// references, namespaces, duplicate attributes. The object model is built in one iterative
// pass, nodes stored consecutively in document order, so that no walk over it recurses.
#include "platform/xml_document.h"

#include "platform/utf.h"

#include <pugixml.hpp>

#include <algorithm>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace formulant::platform {

namespace {

// Stands for "no known place": Failure then leaves line and column as they are by default, and
// Parse does not decode the input a second time.
constexpr size_t kNoOffset = static_cast<size_t>(-1);

// A fault found while loading: what, and where in the decoded UTF-8 text.
struct LoadFault {
  // Counted in bytes of the decoded text, behind any byte-order mark, not in bytes or units of the
  // input; LineColumn turns it into a place for the reader.
  size_t offset = kNoOffset;
  std::u16string message;
};

std::u16string Ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

// Of the controls below U+0020 just tab, LF and CR pass; surrogates, U+FFFE and U+FFFF do not.
// Both the decoders and DecodeReference ask here, so "&#0;" is refused just like a raw zero.
// DecodeValue relies on that, as it takes a zero for the end of a value.
bool IsXmlChar(char32_t c) {
  if (c < 0x20) return c == 0x9 || c == 0xA || c == 0xD;
  if (c < 0xD800) return true;
  if (c < 0xE000) return false;
  if (c < 0xFFFE) return true;
  return c >= 0x10000 && c <= 0x10FFFF;
}

// Reads one code point of UTF-8 that has already been validated.
char32_t NextValidUtf8(const char*& p) {
  const auto c = static_cast<unsigned char>(*p++);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
  // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3 further
  // bytes. E2 82 AC gives 0x02, then 0x82, then 0x20AC.
  char32_t cp = c & (0x3F >> extra);
  while (extra-- > 0) cp = (cp << 6) | (static_cast<unsigned char>(*p++) & 0x3F);
  return cp;
}

std::u16string Utf16FromValidUtf8(std::string_view s) {
  std::u16string out;
  // The byte count is enough room: a sequence of one to three bytes becomes one unit, one of four
  // bytes becomes two.
  out.reserve(s.size());
  const char* p = s.data();
  const char* end = p + s.size();
  while (p < end) AppendUtf16(out, NextValidUtf8(p));
  return out;
}

// 1-based line and column (in characters) of a byte offset in UTF-8 text. CR, LF and CR LF
// each end a line.
std::pair<int32_t, int32_t> LineColumn(const std::string& text, size_t offset) {
  int32_t line = 1;
  int32_t column = 1;
  const size_t end = std::min(offset, text.size());
  for (size_t i = 0; i < end; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < end && text[i + 1] == '\n') ++i;
      ++line;
      column = 1;
    } else if ((c & 0xC0) != 0x80) {
      // Continuation bytes (10xxxxxx) do not get here, so a character of several bytes moves the
      // column by one.
      ++column;
    }
  }
  return {line, column};
}

// ---------------------------------------------------------------------------------------
// Decoding: every input becomes UTF-8 made of XML characters only, or a fault at the first
// offending place (its offset is the length of the text decoded before it).

class Utf8Sink {
 public:
  explicit Utf8Sink(std::string& out) : out_(out) {}
  // A refused character leaves the text untouched, so Offset() still names the place where it
  // would have stood.
  bool Put(char32_t cp) {
    if (!IsXmlChar(cp)) return false;
    AppendUtf8(out_, cp);
    return true;
  }
  size_t Offset() const { return out_.size(); }

 private:
  std::string& out_;
};

std::u16string InvalidCharacterMessage(char32_t cp) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string hex;
  // Starts at the highest digit to show: four digits up to U+FFFF, six above. U+1 prints as
  // "0001", U+1FFFF as "01FFFF".
  for (int shift = cp > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) {
    hex.push_back(kHex[(cp >> shift) & 0xF]);
  }
  return Ascii("Invalid character U+" + hex);
}

std::optional<LoadFault> DecodeUtf16Text(std::u16string_view text, std::string& out) {
  out.reserve(text.size());
  Utf8Sink sink(out);
  size_t i = 0;
  // A leading U+FEFF is a byte-order mark and is dropped; further on it is an ordinary character
  // and is kept.
  if (!text.empty() && text[0] == 0xFEFF) i = 1;
  while (i < text.size()) {
    char32_t cp = text[i++];
    // A high surrogate counts only together with the low one behind it. A high one at the end or
    // before something else, and a low one on its own, fall through to the fault below.
    if (IsHighSurrogate(cp) && i < text.size() && IsLowSurrogate(text[i])) {
      cp = DecodeSurrogatePair(static_cast<char16_t>(cp), text[i++]);
    } else if (IsSurrogate(cp)) {
      return LoadFault{sink.Offset(), u"Unpaired surrogate in the text"};
    }
    if (!sink.Put(cp)) return LoadFault{sink.Offset(), InvalidCharacterMessage(cp)};
  }
  return std::nullopt;
}

std::optional<LoadFault> DecodeUtf8Bytes(std::span<const uint8_t> b, std::string& out) {
  static constexpr std::u16string_view kInvalid = u"Invalid UTF-8 byte sequence";
  out.reserve(b.size());
  Utf8Sink sink(out);
  size_t i = 0;
  const size_t n = b.size();
  while (i < n) {
    const uint8_t c = b[i];
    char32_t cp;
    size_t extra;
    // The smallest code point that needs this many bytes. It exposes overlong forms: C0 80 decodes
    // to 0, which is below 0x80.
    char32_t min;
    if (c < 0x80) { cp = c; extra = 0; min = 0; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; min = 0x10000; }
    else return LoadFault{sink.Offset(), std::u16string(kInvalid)};
    // Checked before the loop reads ahead, so a sequence cut off at the end of the input is a
    // fault and not a read past it. As i < n, the subtraction cannot wrap.
    if (n - i - 1 < extra) return LoadFault{sink.Offset(), std::u16string(kInvalid)};
    for (size_t k = 1; k <= extra; ++k) {
      if ((b[i + k] & 0xC0) != 0x80) return LoadFault{sink.Offset(), std::u16string(kInvalid)};
      cp = (cp << 6) | (b[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values above U+10FFFF are faults of the encoding: ED A0 80
    // gives 0xD800. A well-encoded character that XML forbids, such as U+0001, gets past this and
    // is reported by its number below.
    if (cp < min || !IsScalarValue(cp)) {
      return LoadFault{sink.Offset(), std::u16string(kInvalid)};
    }
    if (!sink.Put(cp)) return LoadFault{sink.Offset(), InvalidCharacterMessage(cp)};
    i += extra + 1;
  }
  return std::nullopt;
}

std::optional<LoadFault> DecodeUtf16Bytes(std::span<const uint8_t> b, bool big_endian,
                                          std::string& out) {
  // Checked before anything is decoded, so there is no place to report.
  if (b.size() % 2 != 0) return LoadFault{kNoOffset, u"Truncated UTF-16 text"};
  std::u16string units(b.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    // Each unit is put together from its two bytes, whatever the byte order of the machine.
    // Big-endian 00 3C has its low byte at 2 * i + 1 and gives 0x003C.
    const uint8_t lo = b[2 * i + (big_endian ? 1 : 0)];
    const uint8_t hi = b[2 * i + (big_endian ? 0 : 1)];
    units[i] = static_cast<char16_t>(lo | (hi << 8));
  }
  return DecodeUtf16Text(units, out);
}

std::optional<LoadFault> DecodeUtf32Bytes(std::span<const uint8_t> b, bool big_endian,
                                          std::string& out) {
  if (b.size() % 4 != 0) return LoadFault{kNoOffset, u"Truncated UTF-32 text"};
  Utf8Sink sink(out);
  for (size_t i = 0; i < b.size(); i += 4) {
    char32_t cp = 0;
    for (size_t k = 0; k < 4; ++k) {
      // Takes the most significant byte first in either order: 3C 00 00 00 in little-endian is
      // read from the back and gives 0x3C. Put then refuses surrogates and values beyond U+10FFFF.
      const uint8_t byte = b[i + (big_endian ? k : 3 - k)];
      cp = (cp << 8) | byte;
    }
    if (!sink.Put(cp)) return LoadFault{sink.Offset(), InvalidCharacterMessage(cp)};
  }
  return std::nullopt;
}

std::optional<LoadFault> DecodeSingleByte(std::span<const uint8_t> b, bool ascii_only,
                                          std::string& out) {
  out.reserve(b.size());
  Utf8Sink sink(out);
  for (const uint8_t c : b) {
    if (ascii_only && c >= 0x80) return LoadFault{sink.Offset(), u"Byte outside US-ASCII"};
    // In ISO-8859-1 the byte value is the code point, so E9 becomes U+00E9, two bytes in the
    // output.
    if (!sink.Put(c)) return LoadFault{sink.Offset(), InvalidCharacterMessage(c)};
  }
  return std::nullopt;
}

struct DetectedEncoding {
  XmlEncoding encoding = XmlEncoding::Utf8;
  // The number of bytes LoadFromBytes cuts off before decoding; 0 when the encoding was found
  // without a mark.
  size_t bom_length = 0;
};

bool IsAsciiSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The value of the encoding pseudo-attribute of an XML declaration at the start of 8-bit
// bytes; empty when there is none (a malformed declaration is left to the parser).
std::string DeclaredEncoding(std::span<const uint8_t> b) {
  static constexpr std::string_view kStart = "<?xml";
  // The white space behind "<?xml" is required, so that a target that merely begins that way, such
  // as "xml-stylesheet", is not taken for the declaration.
  if (b.size() < kStart.size() + 1 ||
      !std::equal(kStart.begin(), kStart.end(), b.begin()) || !IsAsciiSpace(b[kStart.size()])) {
    return {};
  }
  size_t i = kStart.size();
  const size_t n = b.size();
  auto skip_space = [&] { while (i < n && IsAsciiSpace(b[i])) ++i; };
  // One name="value" pair per pass. For version="1.0" encoding="utf-8" the first pass steps over
  // the version and the second returns "utf-8". At "?>" no name can be read, which ends the search
  // with an empty result.
  for (;;) {
    skip_space();
    const size_t name_start = i;
    while (i < n && ((b[i] >= 'a' && b[i] <= 'z') || (b[i] >= 'A' && b[i] <= 'Z'))) ++i;
    if (i == name_start) return {};
    const std::string name(b.begin() + name_start, b.begin() + i);
    skip_space();
    if (i >= n || b[i] != '=') return {};
    ++i;
    skip_space();
    if (i >= n || (b[i] != '"' && b[i] != '\'')) return {};
    const uint8_t quote = b[i++];
    const size_t value_start = i;
    while (i < n && b[i] != quote && b[i] != '<' && b[i] != '>') ++i;
    if (i >= n || b[i] != quote) return {};
    if (name == "encoding") return std::string(b.begin() + value_start, b.begin() + i);
    // Steps over the closing quote to the next pair.
    ++i;
  }
}

// Changes ASCII letters only and does not depend on the locale; other bytes stay as they are.
std::string UpperAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

std::optional<LoadFault> DetectEncoding(std::span<const uint8_t> b, DetectedEncoding& found) {
  const size_t n = b.size();
  auto starts = [&](std::initializer_list<uint8_t> prefix) {
    return n >= prefix.size() && std::equal(prefix.begin(), prefix.end(), b.begin());
  };
  // The byte-order marks are tried first and so outrank a declaration, which is then not looked
  // at. Order matters among them too: FF FE 00 00 begins with the UTF-16 mark FF FE, so the
  // four-byte marks have to come before the two-byte ones.
  if (starts({0x00, 0x00, 0xFE, 0xFF})) { found = {XmlEncoding::Utf32BE, 4}; return std::nullopt; }
  if (starts({0xFF, 0xFE, 0x00, 0x00})) { found = {XmlEncoding::Utf32LE, 4}; return std::nullopt; }
  if (starts({0xEF, 0xBB, 0xBF})) { found = {XmlEncoding::Utf8, 3}; return std::nullopt; }
  if (starts({0xFE, 0xFF})) { found = {XmlEncoding::Utf16BE, 2}; return std::nullopt; }
  if (starts({0xFF, 0xFE})) { found = {XmlEncoding::Utf16LE, 2}; return std::nullopt; }
  // Without a byte-order mark the first character is ASCII ("<" or white space), so zero
  // bytes around it tell the wider encodings apart.
  if (n >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] != 0) {
    found = {XmlEncoding::Utf32BE, 0};
    return std::nullopt;
  }
  // Has to come before the two-byte tests: 3C 00 00 00 would also pass as little-endian UTF-16,
  // which looks at the first two bytes only.
  if (n >= 4 && b[0] != 0 && b[1] == 0 && b[2] == 0 && b[3] == 0) {
    found = {XmlEncoding::Utf32LE, 0};
    return std::nullopt;
  }
  if (n >= 2 && b[0] == 0 && b[1] != 0) { found = {XmlEncoding::Utf16BE, 0}; return std::nullopt; }
  if (n >= 2 && b[0] != 0 && b[1] == 0) { found = {XmlEncoding::Utf16LE, 0}; return std::nullopt; }

  // From here on the bytes are known to be of an 8-bit kind, so the declaration can be read as
  // ASCII.
  const std::string declared = DeclaredEncoding(b);
  const std::string name = UpperAscii(declared);
  if (name.empty() || name == "UTF-8" || name == "UTF8") {
    found = {XmlEncoding::Utf8, 0};
  } else if (name == "US-ASCII" || name == "ASCII") {
    found = {XmlEncoding::Ascii, 0};
  } else if (name == "ISO-8859-1" || name == "ISO_8859-1" || name == "ISO8859-1" ||
             name == "LATIN1" || name == "LATIN-1" || name == "L1") {
    found = {XmlEncoding::Latin1, 0};
  } else if (name.starts_with("UTF-16") || name.starts_with("UTF-32") ||
             name == "ISO-10646-UCS-2" || name == "UCS-2") {
    // Text written as a string and saved in 8 bits keeps the wide label; the bytes are
    // 8-bit all the same.
    found = {XmlEncoding::Utf8, 0};
  } else {
    std::u16string message = u"Unsupported encoding \"";
    // Quotes the label as it was written, not in upper case. Going through unsigned char keeps a
    // byte from 0x80 up from being sign-extended into another unit.
    for (const char c : declared) message.push_back(static_cast<unsigned char>(c));
    message += u"\"";
    return LoadFault{kNoOffset, std::move(message)};
  }
  return std::nullopt;
}

std::optional<LoadFault> DecodeBytes(std::span<const uint8_t> b, XmlEncoding encoding,
                                     std::string& out) {
  switch (encoding) {
    case XmlEncoding::Utf16LE: return DecodeUtf16Bytes(b, false, out);
    case XmlEncoding::Utf16BE: return DecodeUtf16Bytes(b, true, out);
    case XmlEncoding::Utf32LE: return DecodeUtf32Bytes(b, false, out);
    case XmlEncoding::Utf32BE: return DecodeUtf32Bytes(b, true, out);
    case XmlEncoding::Latin1: return DecodeSingleByte(b, false, out);
    case XmlEncoding::Ascii: return DecodeSingleByte(b, true, out);
    // Both leave the switch for the UTF-8 decoder below.
    case XmlEncoding::Utf8:
    case XmlEncoding::None: break;
  }
  return DecodeUtf8Bytes(b, out);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Storage of a loaded document: nodes in document order, children and attributes in flat
// arrays, texts in blocks. Nothing moves once built, so nodes hold plain pointers.

namespace {

// Hands out pieces of large blocks and gives nothing back until the store itself goes. When
// blocks_ grows it moves the owning pointers, not the characters, so views handed out earlier stay
// valid.
class TextStore {
 public:
  std::u16string_view Store(std::u16string_view s) {
    // An empty text takes no room and has a null data pointer, with size 0.
    if (s.empty()) return {};
    char16_t* place;
    // A text of more than 4096 units gets a block of its own, and the current block stays in use.
    // When a shorter text does not fit, fewer than 4096 units are therefore left unused at the end
    // of the old block.
    if (s.size() > kBlock / 4) {
      place = blocks_.emplace_back(std::make_unique_for_overwrite<char16_t[]>(s.size())).get();
    } else {
      if (s.size() > left_) {
        next_ = blocks_.emplace_back(std::make_unique_for_overwrite<char16_t[]>(kBlock)).get();
        left_ = kBlock;
      }
      place = next_;
      next_ += s.size();
      left_ -= s.size();
    }
    std::copy(s.begin(), s.end(), place);
    return {place, s.size()};
  }

 private:
  static constexpr size_t kBlock = 16384;
  std::vector<std::unique_ptr<char16_t[]>> blocks_;
  char16_t* next_ = nullptr;
  size_t left_ = 0;
};

}  // namespace

// Nodes point at each other, into the two flat arrays, into the texts and at the names, so these
// members live and die together. The vectors have to reach their full capacity before the first
// node is built; XmlBuilder::Reserve sees to that.
struct XmlDocument::Content {
  std::vector<XmlNode> nodes;  // document order; the first is the root element
  // Each element's children form one unbroken run, which it finds through children_ and
  // child_count_.
  std::vector<const XmlNode*> children;
  std::vector<XmlAttribute> attributes;
  TextStore texts;
  // Holds names and namespace URIs, each spelling once. An unordered_set does not move its
  // elements when it rehashes, so the pointers from Intern stay good.
  std::unordered_set<std::u16string> names;
  // Stays None for a document loaded from a string; LoadFromBytes fills it in after a successful
  // load.
  XmlEncoding encoding = XmlEncoding::None;
};

// ---------------------------------------------------------------------------------------
// Building the object model from pugixml's tree.

class XmlBuilder {
 public:
  // The buffer has to be the very text pugixml parsed in place: Fail and CheckTopLevel compare the
  // parser's pointers with its start. It must also outlive the builder, which keeps only a pointer
  // to it.
  XmlBuilder(const std::string& buffer, XmlDocument::Content& content)
      : buffer_(buffer.data()), buffer_size_(buffer.size()), content_(content) {
    empty_ = Intern(u"");
    text_name_ = Intern(u"#text");
    cdata_name_ = Intern(u"#cdata-section");
    comment_name_ = Intern(u"#comment");
    xml_uri_ = Intern(std::u16string(kXmlNamespaceUri));
    xmlns_uri_ = Intern(std::u16string(kXmlnsNamespaceUri));
  }

  // Checks the top level and builds the tree; throws LoadFault.
  void Build(const pugi::xml_document& doc) {
    const pugi::xml_node root = CheckTopLevel(doc);
    // Has to come before the first Open, which takes addresses inside the arrays.
    Reserve(root);
    pugi::xml_node n = root;
    for (;;) {
      // A node is opened before its children, which gives document order, and an element is closed
      // after its last child. For <a><b/>t</a> the steps are: open a, open b, close b, open t,
      // close a.
      Open(n);
      if (n.type() == pugi::node_element && n.first_child()) {
        n = n.first_child();
        continue;
      }
      if (n.type() == pugi::node_element) Close();
      for (;;) {
        // Tested before looking for a sibling, so that comments and instructions behind the root
        // are not drawn into the tree.
        if (n == root) return;
        if (pugi::xml_node next = n.next_sibling()) {
          n = next;
          break;
        }
        n = n.parent();
        // The parent has no further children once its last child has no sibling, so climbing to it
        // closes it.
        Close();
      }
    }
  }

 private:
  struct OpenElement {
    size_t index;
    // The size of pushed_ before the element's own declarations; Close takes the bindings back
    // down to it.
    size_t bindings_before;
  };
  using BindingStack = std::vector<const std::u16string*>;
  // Text resolves references and refuses "]]>"; Attribute resolves them, refuses "<" and turns
  // white space into spaces; Verbatim, for CDATA, comments and instructions, only normalises line
  // ends.
  enum class ValueKind { Text, Attribute, Verbatim };

  [[noreturn]] void Fail(const char* at, std::u16string message) {
    // Values that pugixml holds outside the text (empty ones) have no place.
    const auto address = reinterpret_cast<uintptr_t>(at);
    const auto begin = reinterpret_cast<uintptr_t>(buffer_);
    // Compared as integers, since the pointer may belong to another object altogether. The
    // subtraction is reached only when the address is not below the start, so it cannot wrap.
    const bool inside = at && address >= begin && address - begin < buffer_size_;
    throw LoadFault{inside ? static_cast<size_t>(address - begin) : kNoOffset, std::move(message)};
  }

  const std::u16string* Intern(std::u16string s) {
    // Equal strings give the same pointer, whether just added or already there. OpenElementNode
    // depends on this when it compares namespace URIs by address.
    return &*content_.names.insert(std::move(s)).first;
  }

  // Names recur; each spelling is converted once.
  const std::u16string* InternName(const char* utf8) {
    const std::string_view key(utf8);
    // The key is a view of the parser's characters, so the cache is good only while the parsed
    // text lives. The string it maps to belongs to content_ and outlasts the builder.
    auto [it, added] = name_cache_.try_emplace(key, nullptr);
    if (added) it->second = Intern(Utf16FromValidUtf8(key));
    return it->second;
  }

  // The document element, after checking what may stand around it.
  pugi::xml_node CheckTopLevel(const pugi::xml_document& doc) {
    pugi::xml_node root;
    bool doctype = false;
    bool first = true;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling(), first = false) {
      switch (n.type()) {
        case pugi::node_declaration:
          CheckPiTarget(n);
          // The name stands right behind "<?", so a declaration at the very start has its name at
          // buffer_ + 2. A single blank in front is enough to shift it.
          if (!first || n.name() != buffer_ + 2) {
            Fail(n.name() - 2, u"XML declaration not at the start of the document");
          }
          // Looks at the first pseudo-attribute only, so a declaration with encoding before
          // version is refused too.
          if (std::string_view(n.first_attribute().name()) != "version") {
            Fail(n.name() - 2, u"XML declaration without version");
          }
          break;
        case pugi::node_doctype:
          if (doctype) Fail(n.value(), u"Second document type declaration");
          if (root) Fail(n.value(), u"Document type declaration after the root element");
          doctype = true;
          break;
        case pugi::node_pcdata:
          // The text is still raw here: a reference such as "&#32;" is refused at its "&",
          // although it stands for a space.
          for (const char* p = n.value(); *p; ++p) {
            if (!IsAsciiSpace(static_cast<uint8_t>(*p))) Fail(p, u"Text outside the root element");
          }
          break;
        case pugi::node_cdata:
          Fail(n.value(), u"CDATA section outside the root element");
          break;
        case pugi::node_element:
          if (root) Fail(n.name() - 1, u"Second root element");
          root = n;
          break;
        case pugi::node_pi:
          CheckPiTarget(n);
          break;
        // Comments are allowed anywhere at the top level. Like instructions there they do not
        // enter the model, as Build walks from the root only.
        default:
          break;
      }
    }
    if (!root) Fail(nullptr, u"No root element");
    return root;
  }

  // Counts nodes, children and attributes so that the arrays never grow while built, and
  // gives each element its place in the flat child array.
  void Reserve(pugi::xml_node root) {
    size_t nodes = 0;
    size_t attributes = 0;
    std::vector<size_t> parents;  // indices of the open elements
    pugi::xml_node n = root;
    for (;;) {
      // Walks in the same order as Build, so the index counted here is the one the node gets in
      // Open. For <a><b/>t</a> the counts are 2, 0, 0: three nodes and two child slots.
      if (!parents.empty()) ++child_counts_[parents.back()];
      child_counts_.push_back(0);
      for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) ++attributes;
      const size_t index = nodes++;
      if (n.first_child()) {
        parents.push_back(index);
        n = n.first_child();
        continue;
      }
      for (;;) {
        if (n == root) {
          // With the capacity fixed here, emplace_back does not reallocate, and the pointers
          // between nodes and to their attributes hold.
          content_.nodes.reserve(nodes);
          // Every node except the root is the child of exactly one element. The slots are given a
          // size, not just reserved, because Open writes to them by index.
          content_.children.resize(nodes - 1);
          content_.attributes.reserve(attributes);
          return;
        }
        if (pugi::xml_node next = n.next_sibling()) {
          n = next;
          break;
        }
        n = n.parent();
        parents.pop_back();
      }
    }
  }

  // Targets spelt "xml" in any case are reserved; the declaration itself is lower case.
  void CheckPiTarget(pugi::xml_node n) {
    const std::string_view name = n.name();
    if (UpperAscii(std::string(name)) == "XML" && (n.type() == pugi::node_pi || name != "xml")) {
      Fail(n.name() - 2, u"Processing instruction with the reserved target \"xml\"");
    }
  }

  void SetValue(XmlNode& node, std::u16string_view value) {
    // The value is usually a view of scratch_, which the next DecodeValue overwrites, so the
    // characters are copied into the store here.
    const std::u16string_view stored = content_.texts.Store(value);
    node.value_ = stored.data();
    node.value_size_ = static_cast<uint32_t>(stored.size());
  }

  // A node without children: its type, its name and its decoded value.
  void SetLeaf(XmlNode& node, XmlNodeType type, const std::u16string* name, pugi::xml_node source, ValueKind kind) {
    node.type_ = type;
    node.name_ = name;
    SetValue(node, DecodeValue(source.value(), kind));
  }

  void Open(pugi::xml_node source) {
    XmlNode& node = content_.nodes.emplace_back();
    const size_t index = content_.nodes.size() - 1;
    node.namespace_uri_ = empty_;
    if (!open_.empty()) {
      XmlNode& parent = content_.nodes[open_.back().index];
      node.parent_ = &parent;
      // The parent's run of slots was set aside when it was opened. Its child count doubles as the
      // index of the next free slot and ends up at the number counted by Reserve.
      parent.children_[parent.child_count_++] = &node;
    }
    switch (source.type()) {
      case pugi::node_element:
        node.type_ = XmlNodeType::Element;
        node.children_ = content_.children.data() + next_child_slot_;
        // Claims the whole run before any descendant is opened, so deeper runs lie behind it. With
        // two children under a and one under its child b, a has slots 0 and 1 and b has slot 2.
        next_child_slot_ += child_counts_[index];
        // Noted before OpenElementNode binds the element's own declarations, so that Close removes
        // those as well.
        open_.push_back({index, pushed_.size()});
        OpenElementNode(source, node);
        return;
      case pugi::node_pcdata: return SetLeaf(node, XmlNodeType::Text, text_name_, source, ValueKind::Text);
      case pugi::node_cdata: return SetLeaf(node, XmlNodeType::CData, cdata_name_, source, ValueKind::Verbatim);
      case pugi::node_comment:
        return SetLeaf(node, XmlNodeType::Comment, comment_name_, source, ValueKind::Verbatim);
      case pugi::node_pi:
        CheckPiTarget(source);
        return SetLeaf(node, XmlNodeType::ProcessingInstruction, InternName(source.name()), source,
                       ValueKind::Verbatim);
      default:
        // pugixml refuses declarations and document types inside elements.
        Fail(source.name(), u"Unexpected node inside an element");
    }
  }

  void Close() {
    const OpenElement top = open_.back();
    open_.pop_back();
    // Counts the element and its descendants, which have been added by now: an element at index 1
    // with three nodes in the list so far gets 2. XmlNode::Text uses it to find the end of the
    // subtree.
    content_.nodes[top.index].subtree_size_ =
        static_cast<uint32_t>(content_.nodes.size() - top.index);
    // Undone in reverse order, which brings back whatever an outer element had bound to the same
    // prefix.
    while (pushed_.size() > top.bindings_before) {
      pushed_.back()->pop_back();
      pushed_.pop_back();
    }
  }

  // The index of the colon of a qualified name (0 for none); faults on names that are not
  // qualified names in the sense of namespaces.
  uint32_t ColonOf(const std::u16string& name, const char* at) {
    const size_t colon = name.find(u':');
    if (colon == std::u16string::npos) return 0;
    // Refuses ":a", "a:" and "a:b:c". Because a colon in first place is a fault, 0 is free to mean
    // that there is none; "a:b" gives 1.
    if (colon == 0 || colon + 1 == name.size() ||
        name.find(u':', colon + 1) != std::u16string::npos) {
      Fail(at, u"Invalid qualified name \"" + name + u"\"");
    }
    return static_cast<uint32_t>(colon);
  }

  const std::u16string* Resolve(std::u16string_view prefix, const char* at) {
    if (prefix == u"xml") return xml_uri_;
    if (prefix == u"xmlns") Fail(at, u"An element cannot have the prefix \"xmlns\"");
    auto it = bindings_.find(std::u16string(prefix));
    // The last entry is the innermost declaration. A stack may be present but empty, once the
    // elements that declared the prefix have closed.
    if (it != bindings_.end() && !it->second.empty()) return it->second.back();
    // Without a default namespace, an unprefixed element is in no namespace; that is not a fault.
    if (prefix.empty()) return empty_;
    Fail(at, u"Unbound namespace prefix \"" + std::u16string(prefix) + u"\"");
  }

  void Bind(std::u16string prefix, const std::u16string* uri) {
    BindingStack& stack = bindings_[std::move(prefix)];
    stack.push_back(uri);
    // The address of the stack may be kept, since unordered_map leaves its elements in place when
    // it rehashes.
    pushed_.push_back(&stack);
  }

  void OpenElementNode(pugi::xml_node source, XmlNode& node) {
    // Steps back to the "<", so that faults in the element's name point at the start of its tag.
    const char* tag = source.name() - 1;
    node.name_ = InternName(source.name());
    node.colon_ = ColonOf(*node.name_, tag);
    node.attributes_ = content_.attributes.data() + content_.attributes.size();

    // Declarations first: they apply to the element's own name and attributes.
    for (pugi::xml_attribute a = source.first_attribute(); a; a = a.next_attribute()) {
      XmlAttribute& attr = content_.attributes.emplace_back();
      ++node.attribute_count_;
      attr.name_ = InternName(a.name());
      attr.colon_ = ColonOf(*attr.name_, a.name());
      const std::u16string_view value =
          content_.texts.Store(DecodeValue(a.value(), ValueKind::Attribute));
      attr.value_ = value.data();
      attr.value_size_ = static_cast<uint32_t>(value.size());
      attr.namespace_uri_ = empty_;
      const std::u16string_view prefix = attr.Prefix();
      const std::u16string_view local = attr.LocalName();
      if (prefix.empty() && local == u"xmlns") {
        attr.namespace_uri_ = xmlns_uri_;
        if (value == kXmlNamespaceUri || value == kXmlnsNamespaceUri) {
          Fail(a.name(), u"Reserved namespace \"" + std::u16string(value) +
                             u"\" used as default namespace");
        }
        // xmlns="" is bound like any other value: the interned empty string is the one empty_
        // points to, so it hides an outer default and puts unprefixed elements below in no
        // namespace.
        Bind(u"", Intern(std::u16string(value)));
      } else if (prefix == u"xmlns") {
        attr.namespace_uri_ = xmlns_uri_;
        if (local == u"xmlns") Fail(a.name(), u"The prefix \"xmlns\" cannot be declared");
        if (local == u"xml") {
          if (value != kXmlNamespaceUri) {
            Fail(a.name(), u"The prefix \"xml\" cannot be rebound");
          }
          // Declaring "xml" with its own URI is allowed but needs no binding, as Resolve answers
          // that prefix before it looks at the stacks.
          continue;
        }
        if (value == kXmlNamespaceUri || value == kXmlnsNamespaceUri) {
          Fail(a.name(),
               u"Reserved namespace \"" + std::u16string(value) + u"\" bound to a prefix");
        }
        // Only the default namespace can be taken back with an empty value; a prefix cannot.
        if (value.empty()) {
          Fail(a.name(), u"Empty namespace for the prefix \"" + std::u16string(local) + u"\"");
        }
        Bind(std::u16string(local), Intern(std::u16string(value)));
      }
    }

    node.namespace_uri_ = Resolve(node.Prefix(), tag);

    // Unprefixed attributes are in no namespace; the default namespace is not theirs.
    const size_t first = content_.attributes.size() - node.attribute_count_;
    // A second pass, as a prefix may be declared behind the attribute that uses it: <a p:x="1"
    // xmlns:p="u">. The parser's list and the stored attributes advance together, so a fault can
    // point at the right name.
    pugi::xml_attribute a = source.first_attribute();
    for (uint32_t i = 0; i < node.attribute_count_; ++i, a = a.next_attribute()) {
      XmlAttribute& attr = content_.attributes[first + i];
      // Comparing addresses is enough for interned strings. Declarations have to be left out,
      // since Resolve faults on the prefix "xmlns".
      if (attr.namespace_uri_ != xmlns_uri_ && attr.colon_ != 0) {
        attr.namespace_uri_ = Resolve(attr.Prefix(), a.name());
      }
    }
    // Has to wait until the namespaces are resolved: p:x and q:x are duplicates when both prefixes
    // stand for the same URI.
    CheckDuplicates(source, node);
  }

  void CheckDuplicates(pugi::xml_node source, const XmlNode& node) {
    const auto attrs = node.Attributes();
    if (attrs.size() < 2) return;
    std::vector<std::pair<std::u16string_view, std::u16string_view>> keys;
    keys.reserve(attrs.size());
    for (const XmlAttribute& attr : attrs) keys.emplace_back(attr.NamespaceURI(), attr.LocalName());
    // Sorting brings equal pairs side by side, which spares comparing each attribute with all
    // others on elements with many of them.
    std::sort(keys.begin(), keys.end());
    const auto dup = std::adjacent_find(keys.begin(), keys.end());
    if (dup == keys.end()) return;
    // Point at the second attribute with that expanded name.
    const char* at = source.name();
    int seen = 0;
    pugi::xml_attribute a = source.first_attribute();
    for (const XmlAttribute& attr : attrs) {
      // The counter moves only when both parts match, as && stops before it otherwise.
      if (attr.NamespaceURI() == dup->first && attr.LocalName() == dup->second && ++seen == 2) {
        at = a.name();
        break;
      }
      a = a.next_attribute();
    }
    Fail(at, u"Duplicate attribute \"" + std::u16string(dup->second) + u"\"");
  }

  // Text as XML gives it: line ends normalised, references resolved; attribute values also
  // have their white space turned into spaces. The result stays valid until the next call.
  std::u16string_view DecodeValue(const char* p, ValueKind kind) {
    std::u16string& out = scratch_;
    out.clear();
    while (*p) {
      const char c = *p;
      if (c == '\r') {
        ++p;
        if (*p == '\n') ++p;
        // CR LF gives one character, not two: a line feed in text, a single space in an attribute
        // value.
        out.push_back(kind == ValueKind::Attribute ? u' ' : u'\n');
        continue;
      }
      if (kind == ValueKind::Attribute && (c == '\n' || c == '\t')) {
        out.push_back(u' ');
        ++p;
        continue;
      }
      if (kind != ValueKind::Verbatim) {
        if (c == '&') {
          // The referenced character is appended as it is and not looked at again. So "&#10;" in
          // an attribute stays a line feed where a raw one becomes a space, and "&lt;" gets past
          // the test for "<".
          p = DecodeReference(p, out);
          continue;
        }
        if (c == '<' && kind == ValueKind::Attribute) Fail(p, u"\"<\" in an attribute value");
        // Looking ahead does not pass the closing zero, because each comparison is made only if
        // the one before it matched.
        if (c == ']' && kind == ValueKind::Text && p[1] == ']' && p[2] == '>') {
          Fail(p, u"\"]]>\" in text");
        }
      }
      AppendUtf16(out, NextValidUtf8(p));
    }
    return out;
  }

  static bool IsNameStart(unsigned char c) {
    // Bytes from 0x80 up are parts of non-ASCII characters and are accepted without a closer look
    // at which character they form.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
  }
  static bool IsNameChar(unsigned char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
  }

  // p is at "&"; appends the character and returns the place behind the ";".
  const char* DecodeReference(const char* p, std::u16string& out) {
    const char* start = p++;
    if (*p == '#') {
      ++p;
      // Only the lower-case "x" marks hexadecimal; "&#X41;" finds no digit and is malformed.
      const bool hex = *p == 'x';
      if (hex) ++p;
      uint32_t value = 0;
      size_t digits = 0;
      for (;; ++p, ++digits) {
        uint32_t d;
        if (*p >= '0' && *p <= '9') d = static_cast<uint32_t>(*p - '0');
        else if (hex && *p >= 'a' && *p <= 'f') d = static_cast<uint32_t>(*p - 'a' + 10);
        else if (hex && *p >= 'A' && *p <= 'F') d = static_cast<uint32_t>(*p - 'A' + 10);
        else break;
        // Capped one above the last code point, so a long row of digits cannot wrap round to a
        // valid character; IsXmlChar refuses the cap. "&#x41;" goes 4, then 4 * 16 + 1 = 65.
        value = std::min<uint32_t>(value * (hex ? 16 : 10) + d, 0x110000);
      }
      if (digits == 0 || *p != ';') Fail(start, u"Malformed character reference");
      if (!IsXmlChar(value)) Fail(start, u"Character reference to an invalid character");
      AppendUtf16(out, value);
      return p + 1;
    }
    const char* name = p;
    if (!IsNameStart(static_cast<unsigned char>(*p))) {
      Fail(start, u"\"&\" that does not start a reference (write &amp;)");
    }
    while (IsNameChar(static_cast<unsigned char>(*p))) ++p;
    if (*p != ';') Fail(start, u"\"&\" that does not start a reference (write &amp;)");
    const std::string_view entity(name, static_cast<size_t>(p - name));
    static constexpr std::pair<std::string_view, char16_t> kPredefined[] = {
        {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}};
    for (const auto& [known, character] : kPredefined) {
      if (entity == known) {
        out.push_back(character);
        return p + 1;
      }
    }
    // Just the five predefined names are known. An entity declared in the document type is refused
    // as well, since its declarations are not read.
    Fail(start, u"Undefined entity \"" + Utf16FromValidUtf8(entity) + u"\"");
  }

  const char* buffer_;
  size_t buffer_size_;
  XmlDocument::Content& content_;
  const std::u16string* empty_;
  const std::u16string* text_name_;
  const std::u16string* cdata_name_;
  const std::u16string* comment_name_;
  const std::u16string* xml_uri_;
  const std::u16string* xmlns_uri_;
  std::unordered_map<std::string_view, const std::u16string*> name_cache_;
  std::vector<uint32_t> child_counts_;  // by node index
  size_t next_child_slot_ = 0;
  std::vector<OpenElement> open_;
  // For each prefix the URIs now in force, the innermost last; the default namespace is kept under
  // the empty prefix.
  std::unordered_map<std::u16string, BindingStack> bindings_;
  std::vector<BindingStack*> pushed_;  // one entry per binding made, undone on close
  // Shared by successive DecodeValue calls, so that its memory is reused from one value to the
  // next.
  std::u16string scratch_;
};

// ---------------------------------------------------------------------------------------

std::u16string_view XmlAttribute::Prefix() const {
  return std::u16string_view(*name_).substr(0, colon_);
}

std::u16string_view XmlAttribute::LocalName() const {
  // For "a:b" the colon is at 1 and the local name starts at 2. With 0 there is no prefix and the
  // whole name is local.
  return std::u16string_view(*name_).substr(colon_ == 0 ? 0 : colon_ + 1);
}

std::u16string_view XmlNode::LocalName() const {
  // Other nodes have names such as "#text" or an instruction's target, which have no local part.
  if (type_ != XmlNodeType::Element) return {};
  return std::u16string_view(*name_).substr(colon_ == 0 ? 0 : colon_ + 1);
}

std::u16string_view XmlNode::Prefix() const {
  if (type_ != XmlNodeType::Element) return {};
  return std::u16string_view(*name_).substr(0, colon_);
}

const XmlAttribute* XmlNode::FindAttribute(std::u16string_view namespace_uri,
                                           std::u16string_view local_name) const {
  for (const XmlAttribute& a : Attributes()) {
    // An attribute without a prefix is found under the empty namespace, whatever default namespace
    // its element is in.
    if (a.NamespaceURI() == namespace_uri && a.LocalName() == local_name) return &a;
  }
  return nullptr;
}

const XmlAttribute* XmlNode::FindAttributeByName(std::u16string_view name) const {
  for (const XmlAttribute& a : Attributes()) {
    if (a.Name() == name) return &a;
  }
  return nullptr;
}

std::u16string XmlNode::Text() const {
  if (type_ != XmlNodeType::Element) return std::u16string(NodeValue());
  std::u16string out;
  // The descendants follow the element directly, in document order.
  for (const XmlNode* n = this + 1; n != this + subtree_size_; ++n) {
    // Joins the text at every depth and passes over comments and instructions: <a>x<b>y</b></a>
    // gives "xy".
    if (n->type_ == XmlNodeType::Text || n->type_ == XmlNodeType::CData) out += n->NodeValue();
  }
  return out;
}

std::optional<std::u16string> XmlNode::SingleText() const {
  if (type_ != XmlNodeType::Element) return std::u16string(NodeValue());
  // An element without children has an empty text. That differs from no value, which means other
  // content: <a>x<!--c-->y</a> has three children and gives none, although its text could be
  // joined.
  if (child_count_ == 0) return std::u16string();
  const XmlNode* only = children_[0];
  if (child_count_ == 1 &&
      (only->type_ == XmlNodeType::Text || only->type_ == XmlNodeType::CData)) {
    return std::u16string(only->NodeValue());
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------

namespace {

// Values stay as written, with references and line ends unconverted, so DecodeValue sees the raw
// characters. As pugixml then does not shift characters within the buffer, an address in it gives
// the offset in the decoded text.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_comments | pugi::parse_pi |
                                   pugi::parse_declaration | pugi::parse_doctype |
                                   pugi::parse_ws_pcdata | pugi::parse_fragment;

XmlLoadResult Failure(const LoadFault& fault, const std::string& decoded) {
  XmlLoadResult result;
  result.message = fault.message;
  if (fault.offset != kNoOffset) {
    // The text may end at the fault, as it does when a decoder stopped there; what comes before
    // the offset is all that is needed.
    std::tie(result.line, result.column) = LineColumn(decoded, fault.offset);
  }
  return result;
}

// A document too big for the memory fails to load like any other bad input.
template <typename Load>
XmlLoadResult GuardMemory(Load load) {
  try {
    return load();
  } catch (const std::bad_alloc&) {
    return Failure({kNoOffset, u"Not enough memory to load the XML document"}, {});
  }
}

}  // namespace

// The special members are defined here because Content is a complete type only in this file. A
// move hands over the content as a whole, so pointers to its nodes stay valid.
XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

// Frees the nodes, attributes and texts, so pointers and views taken from the document are dead
// afterwards. Both load functions begin with this, and a failed load therefore leaves the document
// empty.
void XmlDocument::Clear() { content_.reset(); }

const XmlNode* XmlDocument::DocumentElement() const {
  // The builder opens the root first, so it is the first node.
  return content_ && !content_->nodes.empty() ? &content_->nodes.front() : nullptr;
}

XmlEncoding XmlDocument::Encoding() const {
  return content_ ? content_->encoding : XmlEncoding::None;
}

// Parses decoded text; on failure `redecode` gives the text again to place the fault.
XmlLoadResult XmlDocument::Parse(std::string text, const std::function<std::string()>& redecode) {
  text.push_back('\0');  // pugixml keeps the last character of a fragment only before a zero
  pugi::xml_document doc;
  // Parses within the text, which must therefore stay in place as long as doc is used. The parser
  // writes into it, ending names and values with zeros, so it no longer serves for counting lines.
  const pugi::xml_parse_result parsed =
      doc.load_buffer_inplace(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
  LoadFault fault;
  if (!parsed) {
    fault = {static_cast<size_t>(parsed.offset), Ascii(parsed.description())};
  } else {
    // Built apart from content_ and moved in only when complete, so a fault or a lack of memory
    // halfway leaves no partial tree behind.
    auto built = std::make_unique<XmlDocument::Content>();
    try {
      XmlBuilder(text, *built).Build(doc);
      content_ = std::move(built);
      XmlLoadResult ok;
      ok.ok = true;
      return ok;
    } catch (LoadFault& f) {
      fault = std::move(f);
    }
  }
  if (fault.offset == kNoOffset) return Failure(fault, {});
  // Lets go of the spoilt text and the parser's tree before decoding again, so that they need not
  // be in memory together with the second copy.
  text.clear();
  text.shrink_to_fit();
  doc.reset();
  return Failure(fault, redecode());
}

XmlLoadResult XmlDocument::LoadFromString(std::u16string_view text) {
  Clear();
  // The limit is in bytes and a UTF-16 unit has two, hence half as many units.
  if (text.size() > kMaxXmlInputBytes / 2) {
    return Failure({kNoOffset, u"The XML text is too large"}, {});
  }
  return GuardMemory([&] {
    std::string decoded;
    if (auto fault = DecodeUtf16Text(text, decoded)) return Failure(*fault, decoded);
    return Parse(std::move(decoded), [text] {
      std::string again;
      // The result can be ignored: this same text has just been decoded without a fault.
      DecodeUtf16Text(text, again);
      return again;
    });
  });
}

XmlLoadResult XmlDocument::LoadFromBytes(std::span<const uint8_t> bytes) {
  Clear();
  if (bytes.size() > kMaxXmlInputBytes) {
    return Failure({kNoOffset, u"The XML data is too large"}, {});
  }
  return GuardMemory([&] {
    DetectedEncoding detected;
    if (auto fault = DetectEncoding(bytes, detected)) return Failure(*fault, {});
    // Fault offsets count from behind the mark, and the second decoding starts from the same
    // place, so the two agree.
    const auto body = bytes.subspan(detected.bom_length);
    std::string decoded;
    if (auto fault = DecodeBytes(body, detected.encoding, decoded)) {
      return Failure(*fault, decoded);
    }
    XmlLoadResult result = Parse(std::move(decoded), [body, &detected] {
      std::string again;
      DecodeBytes(body, detected.encoding, again);
      return again;
    });
    // Only a successful Parse has set content_; after a failure there is nothing to write to.
    if (result.ok) content_->encoding = detected.encoding;
    return result;
  });
}

}  // namespace formulant::platform

// A read-only XML document object model with namespaces resolved, for the MathML reader.
//
// The parser underneath is strict where it matters to its callers: a named character
// reference other than amp, lt, gt, quot and apos fails the load (callers rewrite such
// references and load again), as do a bare "&", "<" inside an attribute value, a duplicate
// attribute, an unbound namespace prefix, a second root element, an invalid character or
// character reference, and everything else that is not well-formed XML. A document type
// declaration is accepted and ignored: nothing is ever fetched, and no entity declared in
// it is expanded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace formulant::platform {

// Larger inputs are refused by both load operations (bytes; a UTF-16 text counts two per unit).
inline constexpr size_t kMaxXmlInputBytes = size_t{64} << 20;

// Namespace names the layer knows by itself.
inline constexpr std::u16string_view kXmlNamespaceUri = u"http://www.w3.org/XML/1998/namespace";
inline constexpr std::u16string_view kXmlnsNamespaceUri = u"http://www.w3.org/2000/xmlns/";

enum class XmlNodeType : uint8_t {
  Element,
  Text,
  CData,
  Comment,
  ProcessingInstruction,
};

// The character encoding that LoadFromBytes decoded.
enum class XmlEncoding : uint8_t {
  None,  // nothing loaded from bytes (a failed load, or a load from a string)
  Utf8,
  Utf16LE,
  Utf16BE,
  Utf32LE,
  Utf32BE,
  Latin1,  // ISO-8859-1
  Ascii,   // US-ASCII
};

struct XmlLoadResult {
  bool ok = false;
  std::u16string message;  // English, empty on success
  int32_t line = 0;        // 1-based position of the fault; 0 when not known
  int32_t column = 0;      // 1-based, in characters of its line
  explicit operator bool() const { return ok; }
};

class XmlAttribute {
 public:
  std::u16string_view Name() const { return *name_; }  // qualified name as written
  std::u16string_view Prefix() const;
  std::u16string_view LocalName() const;
  // Empty for an attribute without prefix; kXmlnsNamespaceUri for namespace declarations.
  std::u16string_view NamespaceURI() const { return *namespace_uri_; }
  // With character references resolved and white space normalised to spaces.
  std::u16string_view Value() const { return {value_, value_size_}; }

 private:
  friend class XmlBuilder;
  const std::u16string* name_ = nullptr;
  const std::u16string* namespace_uri_ = nullptr;
  const char16_t* value_ = nullptr;
  uint32_t value_size_ = 0;
  uint32_t colon_ = 0;  // index of the prefix colon, 0 when there is no prefix
};

class XmlNode {
 public:
  XmlNodeType NodeType() const { return type_; }
  bool IsElement() const { return type_ == XmlNodeType::Element; }

  // Element: qualified name as written; processing instruction: its target;
  // "#text", "#cdata-section" and "#comment" for the others.
  std::u16string_view NodeName() const { return *name_; }
  // Element: the name without prefix; empty for other nodes.
  std::u16string_view LocalName() const;
  std::u16string_view Prefix() const;
  // Element: the namespace its prefix (or the default namespace) is bound to; else empty.
  std::u16string_view NamespaceURI() const { return *namespace_uri_; }
  // Text, CDATA and comment content, processing instruction data; empty for elements.
  std::u16string_view NodeValue() const { return {value_, value_size_}; }

  const XmlNode* ParentNode() const { return parent_; }  // null for the document element
  std::span<const XmlNode* const> ChildNodes() const { return {children_, child_count_}; }
  bool HasChildNodes() const { return child_count_ != 0; }

  std::span<const XmlAttribute> Attributes() const { return {attributes_, attribute_count_}; }
  // By namespace and local name; an empty namespace finds attributes without prefix.
  const XmlAttribute* FindAttribute(std::u16string_view namespace_uri,
                                    std::u16string_view local_name) const;
  // By qualified name as written.
  const XmlAttribute* FindAttributeByName(std::u16string_view name) const;

  // The text of all text and CDATA descendants in document order (the node's own content
  // for a text, CDATA, comment or processing instruction node).
  std::u16string Text() const;
  // The element's text when it is held by at most one child that is text or CDATA; no value
  // when the children are anything else (an element, or text split by a comment).
  std::optional<std::u16string> SingleText() const;

 private:
  friend class XmlBuilder;
  XmlNodeType type_ = XmlNodeType::Element;
  uint32_t colon_ = 0;  // index of the prefix colon in an element name, 0 when none
  uint32_t value_size_ = 0;
  uint32_t child_count_ = 0;
  uint32_t attribute_count_ = 0;
  uint32_t subtree_size_ = 1;  // this node and its descendants, stored consecutively
  const std::u16string* name_ = nullptr;
  const std::u16string* namespace_uri_ = nullptr;
  const XmlNode* parent_ = nullptr;
  const char16_t* value_ = nullptr;
  const XmlNode** children_ = nullptr;
  const XmlAttribute* attributes_ = nullptr;
};

class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // A text already decoded; an encoding named by its XML declaration is not consulted.
  // A leading U+FEFF is skipped.
  XmlLoadResult LoadFromString(std::u16string_view text);
  // Bytes of a file or clipboard block. A byte-order mark decides the encoding (UTF-8,
  // UTF-16 or UTF-32 in either byte order); without one, UTF-16 and UTF-32 are recognised
  // from the zero bytes around the first "<", and 8-bit text is decoded as its XML
  // declaration says: UTF-8 (also when none is declared), US-ASCII or ISO-8859-1 (with its
  // aliases latin1 and l1). A UTF-16 or UTF-32 label on 8-bit bytes reads them as UTF-8; any
  // other declared encoding fails the load. With a byte-order mark the declaration is not
  // consulted.
  XmlLoadResult LoadFromBytes(std::span<const uint8_t> bytes);

  // Each load replaces the document; after a failed load the document is empty. Nodes stay
  // valid until the next load, Clear or the document's end.
  void Clear();
  bool IsEmpty() const { return DocumentElement() == nullptr; }
  const XmlNode* DocumentElement() const;
  XmlEncoding Encoding() const;

  struct Content;  // the nodes and names of a loaded document

 private:
  XmlLoadResult Parse(std::string text, const std::function<std::string()>& redecode);

  std::unique_ptr<Content> content_;
};

}  // namespace formulant::platform

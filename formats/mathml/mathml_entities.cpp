/*
 * Looks up named MathML references and rewrites them in a document as numeric ones.
 * ReplaceEntities scans the text once from left to right, collecting unchanged stretches and
 * replacements in a separate string, so inserted text is never scanned again. The lookup is a
 * binary search and depends on the table's order.
 */
#include "formats/mathml/mathml_entities.h"

#include <algorithm>

namespace formulant {

namespace {

// The longest name in the table has 31 characters; anything longer is not looked up.
constexpr size_t kMaxEntityName = 31;

constexpr std::u16string_view kCData = u"<![CDATA[";
constexpr std::u16string_view kCDataEnd = u"]]>";

// Definitions that escape their "&" once more, and the references they stand for.
struct TEscapedDefinition {
  std::u16string_view Escaped;
  std::u16string_view Plain;
};

constexpr TEscapedDefinition kEscapedDefinitions[] = {
    {u"&#38;#38;", u"&#38;"},
    {u"&#38;#60;", u"&#60;"},
    {u"&#38;#x0003C;&#x020D2;", u"&#x0003C;&#x020D2;"},
};

// The references every XML parser knows; they are never rewritten.
bool IsXmlReference(std::u16string_view name) {
  return name == u"amp" || name == u"lt" || name == u"gt" || name == u"apos" || name == u"quot";
}

}  // namespace

const TMathMLEntityRecord* FindMathMLEntity(std::u16string_view name) {
  if (name.empty() || name.size() > kMaxEntityName) return nullptr;
  auto table = MathMLEntityTable();
  auto it = std::lower_bound(table.begin(), table.end(), name,
                             [](const TMathMLEntityRecord& row, std::u16string_view key) { return row.Entity < key; });
  // lower_bound gives the first row not less than the name, which may be a different name or the
  // end of the table.
  if (it == table.end() || it->Entity != name) return nullptr;
  return &*it;
}

std::u16string_view MathMLEntityReplacement(const TMathMLEntityRecord& entity) {
  for (const auto& e : kEscapedDefinitions)
    if (entity.Definition == e.Escaped) return e.Plain;
  return entity.Definition;
}

void ReplaceEntities(std::u16string& document) {
  // A view into document itself, so document must stay unchanged until the last piece has been
  // copied from it.
  const std::u16string_view text = document;
  const size_t n = text.size();
  std::u16string result;
  size_t copied = 0;  // text before this index is already in result
  bool changed = false;
  size_t p = 0;
  while (p < n) {
    const char16_t c = text[p];
    if (c == u'&') {
      const size_t semicolon = text.find(u';', p + 1);
      // No later "&" can have a semicolon either, so the scan can stop here.
      if (semicolon == std::u16string_view::npos) break;
      const std::u16string_view name = text.substr(p + 1, semicolon - p - 1);
      if (!IsXmlReference(name)) {
        if (const TMathMLEntityRecord* entity = FindMathMLEntity(name)) {
          if (!changed) {
            result.reserve(n + n / 8);
            changed = true;
          }
          result.append(text.substr(copied, p - copied));
          result.append(MathMLEntityReplacement(*entity));
          // For "a&AMP;b" this appends "a" and "&#38;" and sets copied to 6, leaving "b" for the
          // final append.
          copied = semicolon + 1;
        }
      }
      p = semicolon + 1;
    } else if (c == u'<' && text.substr(p, kCData.size()) == kCData) {
      const size_t end = text.find(kCDataEnd, p + kCData.size());
      // Replacements made before the unclosed section are kept; the rest is copied as it stands.
      if (end == std::u16string_view::npos) break;
      p = end + kCDataEnd.size();
    } else {
      ++p;
    }
  }
  if (!changed) return;
  result.append(text.substr(copied));
  document = std::move(result);
}

}  // namespace formulant

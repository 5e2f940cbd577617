// The OMML the writers make keeps the rules of the Office Math schema (shared math of the
// Office Open XML standard, with the run properties of its word-processing part) for every
// element they write: the children each element may hold and their order, the elements an
// element must hold, and the values its attributes may take. A consumer that checks the
// schema drops a formula that breaks it, so a broken rule is lost data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "atoms/core/documents.h"
#include "formats/latex/latex_parser.h"
#include "foundations/text/unicode.h"
#include "platform/xml_document.h"
#include "tests/support/text.h"

namespace formulant {
namespace {

using testing::U8;

// ---- the schema rules for the elements the writers use ----

constexpr int kMany = INT_MAX;

// The math content of an argument or a formula: any of these elements, in any number.
constexpr std::string_view kMathContent = "#math";
// An element listed here may stand directly in a formula or an argument; Matches reads the list
// whenever a rule names kMathContent. Parts such as m:e or m:num are left out, because they are
// sound only inside the structure that names them. An element the writers start to emit as math
// needs an entry here and also a rule in kElements.
const std::vector<std::string_view> kMathElements = {
    "m:acc", "m:bar",    "m:box",  "m:borderBox", "m:d",    "m:eqArr", "m:f",   "m:func",   "m:groupChr", "m:limLow",
    "m:limUpp", "m:m",   "m:nary", "m:phant",     "m:rad",  "m:sPre",  "m:sSub", "m:sSubSup", "m:sSup",     "m:r",
    "w:hyperlink"};

// One step of a child sequence. With the defaults, {"m:ctrlPr"} means optional and at most once;
// {"m:e", 1, 1} means exactly once; {"m:e", 1, kMany} means at least once.
struct TParticle {
  std::string_view Name;  // an element, or kMathContent
  // The fewest children this step must take; CheckElement reports a miss when it took fewer.
  int Min = 0;
  // The most children this step may take in a row; a further one of the same name is left for the
  // next step and ends up as a fault if nothing takes it.
  int Max = 1;
};

// Elements forbids text, Text forbids child elements and Empty forbids both. No rule in kElements
// uses Empty: CheckElement assigns it to the names found in kLeaves.
enum class TContent { Elements, Text, Empty };

// An element's children, in this order.
struct TElementRule {
  // The prefixed name as written, compared as plain text, so the writers' m: and w: prefixes are
  // part of the rule and no namespace is resolved.
  std::string_view Name;
  TContent Content;
  // Read only when Content is Elements; the order of the entries is the order the children must
  // have.
  std::vector<TParticle> Children;
};

// An argument: its properties, the math content, its control properties.
const std::vector<TParticle> kArgument = {{"m:argPr"}, {kMathContent, 0, kMany}, {"m:ctrlPr"}};
// Shared by the property elements that hold nothing but control properties. It and kArgument are
// copied into kElements during static initialisation, which runs in the order of definition, so
// both must stay above that table.
const std::vector<TParticle> kCtrlOnly = {{"m:ctrlPr"}};

// Each entry gives an element's children as steps in schema order, so moving a step changes what
// passes. A name that appears only as a child here still fails once the walk reaches it: it needs
// its own entry, or a place in kLeaves. A minimum of 1 asks for the element, not for content: the
// m:deg of a square root with a hidden degree must be there, but may be empty.
const std::vector<TElementRule> kElements = {
    {"m:oMathPara", TContent::Elements, {{"m:oMathParaPr"}, {"m:oMath", 1, kMany}}},
    {"m:oMathParaPr", TContent::Elements, {{"m:jc"}}},
    {"m:oMath", TContent::Elements, {{kMathContent, 0, kMany}}},
    {"m:acc", TContent::Elements, {{"m:accPr"}, {"m:e", 1, 1}}},
    {"m:accPr", TContent::Elements, {{"m:chr"}, {"m:ctrlPr"}}},
    {"m:bar", TContent::Elements, {{"m:barPr"}, {"m:e", 1, 1}}},
    {"m:barPr", TContent::Elements, {{"m:pos"}, {"m:ctrlPr"}}},
    {"m:box", TContent::Elements, {{"m:boxPr"}, {"m:e", 1, 1}}},
    {"m:boxPr", TContent::Elements, {{"m:opEmu"}, {"m:noBreak"}, {"m:diff"}, {"m:brk"}, {"m:aln"}, {"m:ctrlPr"}}},
    {"m:borderBox", TContent::Elements, {{"m:borderBoxPr"}, {"m:e", 1, 1}}},
    {"m:borderBoxPr",
     TContent::Elements,
     {{"m:hideTop"}, {"m:hideBot"}, {"m:hideLeft"}, {"m:hideRight"}, {"m:strikeH"}, {"m:strikeV"}, {"m:strikeBLTR"},
      {"m:strikeTLBR"}, {"m:ctrlPr"}}},
    {"m:d", TContent::Elements, {{"m:dPr"}, {"m:e", 1, kMany}}},
    {"m:dPr", TContent::Elements, {{"m:begChr"}, {"m:sepChr"}, {"m:endChr"}, {"m:grow"}, {"m:shp"}, {"m:ctrlPr"}}},
    {"m:eqArr", TContent::Elements, {{"m:eqArrPr"}, {"m:e", 1, kMany}}},
    {"m:eqArrPr",
     TContent::Elements,
     {{"m:baseJc"}, {"m:maxDist"}, {"m:objDist"}, {"m:rSpRule"}, {"m:rSp"}, {"m:ctrlPr"}}},
    {"m:f", TContent::Elements, {{"m:fPr"}, {"m:num", 1, 1}, {"m:den", 1, 1}}},
    {"m:fPr", TContent::Elements, {{"m:type"}, {"m:ctrlPr"}}},
    {"m:func", TContent::Elements, {{"m:funcPr"}, {"m:fName", 1, 1}, {"m:e", 1, 1}}},
    {"m:funcPr", TContent::Elements, kCtrlOnly},
    {"m:groupChr", TContent::Elements, {{"m:groupChrPr"}, {"m:e", 1, 1}}},
    {"m:groupChrPr", TContent::Elements, {{"m:chr"}, {"m:pos"}, {"m:vertJc"}, {"m:ctrlPr"}}},
    {"m:limLow", TContent::Elements, {{"m:limLowPr"}, {"m:e", 1, 1}, {"m:lim", 1, 1}}},
    {"m:limLowPr", TContent::Elements, kCtrlOnly},
    {"m:limUpp", TContent::Elements, {{"m:limUppPr"}, {"m:e", 1, 1}, {"m:lim", 1, 1}}},
    {"m:limUppPr", TContent::Elements, kCtrlOnly},
    {"m:m", TContent::Elements, {{"m:mPr"}, {"m:mr", 1, 64}}},
    {"m:mPr",
     TContent::Elements,
     {{"m:baseJc"}, {"m:plcHide"}, {"m:rSpRule"}, {"m:cGpRule"}, {"m:rSp"}, {"m:cSp"}, {"m:cGp"}, {"m:mcs"},
      {"m:ctrlPr"}}},
    {"m:mcs", TContent::Elements, {{"m:mc", 1, 64}}},
    {"m:mc", TContent::Elements, {{"m:mcPr"}}},
    {"m:mcPr", TContent::Elements, {{"m:count"}, {"m:mcJc"}}},
    {"m:mr", TContent::Elements, {{"m:e", 1, 64}}},
    {"m:nary", TContent::Elements, {{"m:naryPr"}, {"m:sub", 1, 1}, {"m:sup", 1, 1}, {"m:e", 1, 1}}},
    {"m:naryPr", TContent::Elements, {{"m:chr"}, {"m:limLoc"}, {"m:grow"}, {"m:subHide"}, {"m:supHide"}, {"m:ctrlPr"}}},
    {"m:phant", TContent::Elements, {{"m:phantPr"}, {"m:e", 1, 1}}},
    {"m:phantPr",
     TContent::Elements,
     {{"m:show"}, {"m:zeroWid"}, {"m:zeroAsc"}, {"m:zeroDesc"}, {"m:transp"}, {"m:ctrlPr"}}},
    {"m:rad", TContent::Elements, {{"m:radPr"}, {"m:deg", 1, 1}, {"m:e", 1, 1}}},
    {"m:radPr", TContent::Elements, {{"m:degHide"}, {"m:ctrlPr"}}},
    {"m:sPre", TContent::Elements, {{"m:sPrePr"}, {"m:sub", 1, 1}, {"m:sup", 1, 1}, {"m:e", 1, 1}}},
    {"m:sPrePr", TContent::Elements, kCtrlOnly},
    {"m:sSub", TContent::Elements, {{"m:sSubPr"}, {"m:e", 1, 1}, {"m:sub", 1, 1}}},
    {"m:sSubPr", TContent::Elements, kCtrlOnly},
    {"m:sSubSup", TContent::Elements, {{"m:sSubSupPr"}, {"m:e", 1, 1}, {"m:sub", 1, 1}, {"m:sup", 1, 1}}},
    {"m:sSubSupPr", TContent::Elements, {{"m:alnScr"}, {"m:ctrlPr"}}},
    {"m:sSup", TContent::Elements, {{"m:sSupPr"}, {"m:e", 1, 1}, {"m:sup", 1, 1}}},
    {"m:sSupPr", TContent::Elements, kCtrlOnly},
    {"m:r", TContent::Elements, {{"m:rPr"}, {"w:rPr"}, {"m:t", 0, kMany}}},
    // Normal text and a script or style exclude each other (checked apart, below).
    {"m:rPr", TContent::Elements, {{"m:lit"}, {"m:nor"}, {"m:scr"}, {"m:sty"}, {"m:brk"}, {"m:aln"}}},
    {"m:t", TContent::Text, {}},
    {"m:e", TContent::Elements, kArgument},
    {"m:num", TContent::Elements, kArgument},
    {"m:den", TContent::Elements, kArgument},
    {"m:sub", TContent::Elements, kArgument},
    {"m:sup", TContent::Elements, kArgument},
    {"m:deg", TContent::Elements, kArgument},
    {"m:lim", TContent::Elements, kArgument},
    {"m:fName", TContent::Elements, kArgument},
    {"m:argPr", TContent::Elements, {{"m:argSz"}}},
    {"m:ctrlPr", TContent::Elements, {{"w:rPr"}}},
    // A link among the math content holds runs and formulas of its own (the writers put a
    // formula in it).
    {"w:hyperlink", TContent::Elements, {{"m:oMath", 0, kMany}}},
    // The run properties of the word-processing part, in its order (the ones a math run uses).
    {"w:rPr",
     TContent::Elements,
     {{"w:rStyle"}, {"w:rFonts"}, {"w:b"}, {"w:bCs"}, {"w:i"}, {"w:iCs"}, {"w:caps"}, {"w:smallCaps"}, {"w:strike"},
      {"w:dstrike"}, {"w:outline"}, {"w:shadow"}, {"w:emboss"}, {"w:imprint"}, {"w:noProof"}, {"w:snapToGrid"},
      {"w:vanish"}, {"w:webHidden"}, {"w:color"}, {"w:spacing"}, {"w:w"}, {"w:kern"}, {"w:position"}, {"w:sz"},
      {"w:szCs"}, {"w:highlight"}, {"w:u"}, {"w:effect"}, {"w:bdr"}, {"w:shd"}}},
};

// The leaves: elements that hold attributes only.
const std::vector<std::string_view> kLeaves = {
    "m:jc",      "m:chr",      "m:pos",       "m:opEmu",    "m:noBreak",  "m:diff",    "m:brk",     "m:aln",
    "m:hideTop", "m:hideBot",  "m:hideLeft",  "m:hideRight", "m:strikeH", "m:strikeV", "m:strikeBLTR",
    "m:strikeTLBR", "m:begChr", "m:sepChr",   "m:endChr",   "m:grow",     "m:shp",     "m:baseJc",  "m:maxDist",
    "m:objDist", "m:rSpRule",  "m:rSp",       "m:type",     "m:vertJc",   "m:plcHide", "m:cGpRule", "m:cSp",
    "m:cGp",     "m:count",    "m:mcJc",      "m:limLoc",   "m:subHide",  "m:supHide", "m:show",    "m:zeroWid",
    "m:zeroAsc", "m:zeroDesc", "m:transp",    "m:degHide",  "m:alnScr",   "m:lit",     "m:nor",     "m:scr",
    "m:sty",     "m:argSz",    "w:rFonts",    "w:b",        "w:i",        "w:color",   "w:sz",      "w:shd"};

// The values an attribute may take.
enum class TValue {
  OnOff,         // true, false, on, off, 0, 1
  Char,          // at most one character
  Enumeration,   // one of the listed words
  Integer,       // a whole number within the listed bounds
  Hex,           // six hexadecimal digits, or auto
  // No limit on the text; the rule exists so that the attribute counts as known on that element.
  Any,
};

// Permits one attribute on one element and says what it may hold. CheckElement treats the rules as
// a complete list, so an attribute without one is a fault, not something to pass over.
struct TAttributeRule {
  std::string_view Element;  // empty: every element
  std::string_view Attribute;
  TValue Value;
  // When true, an element without the attribute is at fault; when false, the value is checked only
  // if the attribute is written.
  bool Required = false;
  // Used by Enumeration alone; the comparison is exact, including case.
  std::vector<std::string_view> Words = {};
  // Used by Integer alone, and both bounds are included. An Integer rule that sets neither would
  // accept just 0.
  long Low = 0, High = 0;
};

// Builds the whole rule list: first the attributes with their own words or bounds, then two groups
// that share one form and differ only in the element's name.
std::vector<TAttributeRule> AttributeRules() {
  std::vector<TAttributeRule> rules = {
      {"m:jc", "m:val", TValue::Enumeration, true, {"left", "right", "center", "centerGroup"}},
      {"m:pos", "m:val", TValue::Enumeration, true, {"top", "bot"}},
      {"m:vertJc", "m:val", TValue::Enumeration, true, {"top", "bot"}},
      {"m:shp", "m:val", TValue::Enumeration, true, {"centered", "match"}},
      {"m:baseJc", "m:val", TValue::Enumeration, true, {"inline", "top", "center", "bottom", "inside", "outside"}},
      {"m:mcJc", "m:val", TValue::Enumeration, true, {"left", "center", "right", "inside", "outside"}},
      {"m:type", "m:val", TValue::Enumeration, true, {"bar", "skw", "lin", "noBar"}},
      {"m:limLoc", "m:val", TValue::Enumeration, true, {"undOvr", "subSup"}},
      {"m:scr",
       "m:val",
       TValue::Enumeration,
       true,
       {"roman", "script", "fraktur", "double-struck", "sans-serif", "monospace"}},
      {"m:sty", "m:val", TValue::Enumeration, true, {"p", "b", "i", "bi"}},
      {"m:argSz", "m:val", TValue::Integer, true, {}, -2, 2},
      {"m:count", "m:val", TValue::Integer, true, {}, 1, 255},
      {"m:brk", "m:alnAt", TValue::Integer, false, {}, 1, 255},
      {"m:rSpRule", "m:val", TValue::Integer, true, {}, 0, 4},
      {"m:cGpRule", "m:val", TValue::Integer, true, {}, 0, 4},
      {"m:rSp", "m:val", TValue::Integer, true, {}, 0, LONG_MAX},
      {"m:cSp", "m:val", TValue::Integer, true, {}, 0, LONG_MAX},
      {"m:cGp", "m:val", TValue::Integer, true, {}, 0, LONG_MAX},
      {"m:t", "xml:space", TValue::Enumeration, false, {"preserve", "default"}},
      {"w:hyperlink", "w:anchor", TValue::Any},
      {"w:hyperlink", "r:id", TValue::Any},
      {"w:hyperlink", "w:tooltip", TValue::Any},
      {"w:rFonts", "w:ascii", TValue::Any},
      {"w:rFonts", "w:hAnsi", TValue::Any},
      {"w:color", "w:val", TValue::Hex, true},
      {"w:sz", "w:val", TValue::Integer, true, {}, 0, LONG_MAX},
      {"w:shd", "w:val", TValue::Enumeration, true, {"clear", "solid", "nil"}},
      {"w:shd", "w:color", TValue::Hex},
      {"w:shd", "w:fill", TValue::Hex},
  };
  // The attribute itself must be written, but its value may be empty, as in the m:sepChr with
  // m:val="" that a plain fence carries.
  for (std::string_view c : {"m:chr", "m:begChr", "m:sepChr", "m:endChr"})
    rules.push_back({c, "m:val", TValue::Char, true});
  // The value is optional for these flags, so both a bare m:nor and m:degHide with m:val="1" pass;
  // a value that is written must still be one of the six on/off words.
  for (std::string_view f : {"m:opEmu",    "m:noBreak",  "m:diff",   "m:aln",     "m:hideTop",  "m:hideBot",
                             "m:hideLeft", "m:hideRight", "m:strikeH", "m:strikeV", "m:strikeBLTR", "m:strikeTLBR",
                             "m:grow",     "m:plcHide",  "m:subHide", "m:supHide", "m:show",     "m:zeroWid",
                             "m:zeroAsc",  "m:zeroDesc", "m:transp", "m:degHide", "m:alnScr",   "m:lit",
                             "m:nor",      "w:b",        "w:i"})
    rules.push_back({f, "m:val", TValue::OnOff});
  return rules;
}

// ---- the checker ----

const TElementRule* FindElement(std::string_view AName) {
  // The pointer goes into the constant table, so it stays valid for the whole run and the caller
  // owns nothing.
  for (const TElementRule& rule : kElements)
    if (rule.Name == AName) return &rule;
  // Null covers both a leaf and an unknown name; the caller tells them apart with kLeaves.
  return nullptr;
}

// Tells whether a child of the given name may be taken by a step, which names either one element
// or the whole group of math elements.
bool Matches(std::string_view AParticle, std::string_view AName) {
  // The group's marker starts with a # sign, which no XML name can hold, so it never collides with
  // a real element.
  if (AParticle != kMathContent) return AParticle == AName;
  return std::find(kMathElements.begin(), kMathElements.end(), AName) != kMathElements.end();
}

// Checks the value alone; whether the attribute belongs on the element, and whether it had to be
// there, is decided in CheckElement.
bool ValueFits(const TAttributeRule& ARule, const std::string& AValue) {
  switch (ARule.Value) {
    case TValue::OnOff:
      return AValue == "true" || AValue == "false" || AValue == "on" || AValue == "off" || AValue == "0" ||
             AValue == "1";
    case TValue::Char: {
      // Length is counted in UTF-16 units, so a character beyond the basic plane takes two.
      // U+1D49C becomes D835 DC9C: the size is 2 and the first unit lies in D800 to DBFF, so it
      // counts as one character. The value "ab" also has size 2, but starts with 0061 and is
      // refused.
      const std::u16string v = Utf8ToUtf16(AValue);
      return v.size() <= 1 || (v.size() == 2 && v[0] >= 0xD800 && v[0] < 0xDC00);
    }
    case TValue::Enumeration:
      return std::find(ARule.Words.begin(), ARule.Words.end(), AValue) != ARule.Words.end();
    case TValue::Integer: {
      // Without this, strtol would return 0 for an empty text with end at its terminator, and the
      // value would pass wherever 0 is within the bounds.
      if (AValue.empty()) return false;
      char* end = nullptr;
      const long v = std::strtol(AValue.c_str(), &end, 10);
      // The end pointer must have reached the terminator, so "12pt" fails at the p although 12 was
      // read. An m:count of "0" parses fully but fails its lower bound of 1.
      return *end == 0 && v >= ARule.Low && v <= ARule.High;
    }
    case TValue::Hex:
      // The length is tested before the digits, so "FF0000" fits and "red" does not. The cast to
      // unsigned char is needed because isxdigit is undefined for negative values, which bytes
      // above 7F can give as a plain char.
      return AValue == "auto" ||
             (AValue.size() == 6 && std::all_of(AValue.begin(), AValue.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }));
    case TValue::Any: return true;
  }
  // Every case above returns, so only a value outside the enumeration would get here.
  return false;
}

// The faults of one element and everything below it, each naming the element's path.
void CheckElement(const platform::XmlNode& ANode, const std::string& APath, std::vector<std::string>& AFaults) {
  // Built on the first call and shared by all later ones, since this function calls itself for
  // each element of the tree.
  static const std::vector<TAttributeRule> attributeRules = AttributeRules();
  const std::string name = U8(ANode.NodeName());
  // The path grows by one name per level, so a fault reads like "/m:oMath/m:rad: misses m:deg". It
  // holds names without positions: two m:rad siblings give the same path.
  const std::string path = APath + "/" + name;
  auto fault = [&](const std::string& AText) { AFaults.push_back(path + ": " + AText); };

  for (const platform::XmlAttribute& a : ANode.Attributes()) {
    const std::string attribute = U8(a.Name());
    // Namespace declarations arrive among the attributes but have no rules, so without this skip
    // the root of a sound formula would be reported.
    if (attribute.starts_with("xmlns")) continue;
    // Both names must match, since m:val means something different on nearly every element.
    const auto rule = std::find_if(attributeRules.begin(), attributeRules.end(), [&](const TAttributeRule& r) {
      return r.Element == name && r.Attribute == attribute;
    });
    if (rule == attributeRules.end())
      fault("attribute " + attribute + " is not in the schema");
    else if (!ValueFits(*rule, U8(a.Value())))
      fault("attribute " + attribute + "=\"" + U8(a.Value()) + "\" is not a value of its type");
  }
  // A second pass, over the rules this time: the loop above sees just the attributes that are
  // present and cannot notice a missing one.
  for (const TAttributeRule& rule : attributeRules)
    if (rule.Element == name && rule.Required && ANode.FindAttributeByName(Utf8ToUtf16(std::string(rule.Attribute))) == nullptr)
      fault("required attribute " + std::string(rule.Attribute) + " is missing");

  // The pointers refer to nodes of the document being checked, which must outlive the call;
  // SchemaFaults keeps it alive.
  std::vector<const platform::XmlNode*> children;
  bool text = false;
  // Splits the child nodes into elements, kept in document order for the sequence check, and a
  // single flag for text. Other kinds of nodes count as neither.
  for (const platform::XmlNode* child : ANode.ChildNodes()) {
    if (child->IsElement())
      children.push_back(child);
    else if (child->NodeType() == platform::XmlNodeType::Text || child->NodeType() == platform::XmlNodeType::CData)
      text = true;
  }

  const TElementRule* rule = FindElement(name);
  const bool leaf = std::find(kLeaves.begin(), kLeaves.end(), name) != kLeaves.end();
  // There is nothing to measure the content of an unknown element against, so the walk stops here
  // and its descendants add no faults of their own. Its attributes have already been reported
  // above.
  if (!rule && !leaf) {
    fault("element is not in the schema");
    return;
  }
  // A leaf has no entry in kElements, so rule is null for it and the content kind is set here.
  const TContent content = rule ? rule->Content : TContent::Empty;
  if (text && content != TContent::Text) fault("holds text");
  // This return also protects the code below, which reads rule->Children: once past it the content
  // is Elements, which only a real rule can give.
  if (content != TContent::Elements) {
    if (!children.empty()) fault("holds elements");
    return;
  }

  // A sequence: each particle takes as many of the next children as it may.
  size_t at = 0;
  // Taking greedily without ever going back is enough because no rule has two steps that accept
  // the same name. Take m:rad holding m:radPr and m:e: the first step takes m:radPr, the m:deg
  // step takes none and reports a miss, and the m:e step still takes m:e. A new rule with
  // overlapping steps would need more than this loop.
  for (const TParticle& particle : rule->Children) {
    int count = 0;
    // The position moves only on a match, so a child that no remaining step accepts blocks all
    // those after it.
    while (at < children.size() && count < particle.Max && Matches(particle.Name, U8(children[at]->NodeName()))) {
      ++at;
      ++count;
    }
    if (count < particle.Min) fault("misses " + std::string(particle.Name));
  }
  // Only the first child left over is named, though more may follow. In an argument that holds
  // m:ctrlPr and then m:r, the math step takes none and the m:ctrlPr step takes one, so the fault
  // names m:r, the child that came too late.
  if (at < children.size()) fault("child " + U8(children[at]->NodeName()) + " is not allowed here or out of order");

  // A sequence can state order and number but not that two children exclude each other, so m:nor
  // followed by m:scr passes the loop above and has to be caught here.
  if (name == "m:rPr") {
    auto has = [&](std::u16string_view AChild) {
      return std::any_of(children.begin(), children.end(), [&](const auto* c) { return c->NodeName() == AChild; });
    };
    if (has(u"m:nor") && (has(u"m:scr") || has(u"m:sty"))) fault("normal text with a math script or style");
  }
  // Children are visited even when they were out of place. Going down last puts an element's own
  // faults ahead of those of its descendants, and TheCheckerFindsBrokenRules relies on that by
  // looking at the first fault.
  for (const platform::XmlNode* child : children) CheckElement(*child, path, AFaults);
}

// The faults of an OMML text against the rules; one fault for a text that is no XML.
std::vector<std::string> SchemaFaults(const std::u16string& AOmml) {
  // The document owns the nodes and ends with this function; the faults are strings of their own,
  // so they can be returned.
  platform::XmlDocument doc;
  const platform::XmlLoadResult loaded = doc.LoadFromString(AOmml);
  if (!loaded) return {"not XML: " + U8(loaded.message)};
  std::vector<std::string> faults;
  // The root is looked up like any other element, so no particular root is demanded: m:oMath and
  // m:oMathPara are both accepted.
  CheckElement(*doc.DocumentElement(), "", faults);
  return faults;
}

// One fault per line, for the failure messages of the tests.
std::string Joined(const std::vector<std::string>& AFaults) {
  std::string s;
  for (const std::string& f : AFaults) s += f + "\n";
  return s;
}

// The path each writer test takes: the LaTeX is read into a fresh document, which is then written
// as OMML. The output options are fixed here, so the exact texts that MendedOutputs expects depend
// on them as well.
std::u16string OmmlOfLatex(std::u16string_view ALatex) {
  TMathDocument document;
  ReadLatexInto(ALatex, document.List());
  return document.AsOMML(false, true, u"Cambria Math", 24);
}

// ---- the checker itself finds the faults it is there for ----

TEST(OmmlSchema, TheCheckerFindsBrokenRules) {
  // Each body is set inside this root, which declares the m and w prefixes the bodies use. A body
  // therefore has to be sound as math content too, not just within itself.
  const std::u16string open =
      u"<m:oMath xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\""
      u" xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";
  struct Case {
    const char16_t* body;
    const char* fault;  // a part of the first fault; empty for sound OMML
  } cases[] = {
      {u"<m:rad><m:radPr><m:degHide m:val=\"1\"/></m:radPr><m:deg/><m:e/></m:rad>", ""},
      {u"<m:rad><m:radPr><m:degHide m:val=\"1\"/></m:radPr><m:e/></m:rad>", "misses m:deg"},
      {u"<m:nary><m:naryPr><m:limLoc m:val=\"indOvr\"/></m:naryPr><m:sub/><m:sup/><m:e/></m:nary>", "indOvr"},
      {u"<m:sSup><m:e><m:ctrlPr/><m:r><m:t>x</m:t></m:r></m:e><m:sup/></m:sSup>", "m:r is not allowed"},
      {u"<m:sSup><m:e><m:r><m:t>x</m:t></m:r><m:ctrlPr/></m:e><m:sup/></m:sSup>", ""},
      {u"<m:r><m:rPr><m:nor/><m:scr m:val=\"roman\"/></m:rPr><m:t>x</m:t></m:r>", "normal text"},
      {u"<m:r><m:rPr><m:aln/><m:sty m:val=\"p\"/></m:rPr><m:t>x</m:t></m:r>", "m:sty is not allowed"},
      {u"<m:phant><m:phantPr><m:zeroWidth m:val=\"1\"/></m:phantPr><m:e/></m:phant>", "m:zeroWidth is not allowed"},
      {u"<m:d><m:dPr/></m:d>", "misses m:e"},
      {u"<m:r><w:rPr><w:sz w:val=\"24\"/><w:color w:val=\"FF0000\"/></w:rPr><m:t>x</m:t></m:r>", "w:color"},
      {u"<m:m><m:mr><m:e/></m:mr></m:m>", ""},
      {u"<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"0\"/></m:mcPr></m:mc></m:mcs></m:mPr>"
       u"<m:mr><m:e/></m:mr></m:m>",
       "m:count: attribute m:val=\"0\""},
      {u"<m:f><m:num/><m:den/><m:e/></m:f>", "m:e is not allowed"},
      {u"<m:acc><m:accPr><m:chr m:val=\"ab\"/></m:accPr><m:e/></m:acc>", "not a value"},
      {u"<m:r><m:t>x</m:t>y</m:r>", "holds text"},
      {u"<w:hyperlink w:anchor=\"a\"><m:r><m:t>x</m:t></m:r></w:hyperlink>", "m:r is not allowed"},
      {u"<w:hyperlink w:anchor=\"a\"><m:oMath><m:r><m:t>x</m:t></m:r></m:oMath></w:hyperlink>", ""},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> faults = SchemaFaults(open + c.body + u"</m:oMath>");
    // An empty expectation asks for no fault at all. These sound cases show that the checker does
    // not simply refuse everything, and several are the mended form of a broken neighbour.
    if (*c.fault == 0) {
      EXPECT_TRUE(faults.empty()) << U8(c.body) << "\n" << Joined(faults);
    } else {
      // This must be an ASSERT: it leaves the test when there are no faults, and calling front()
      // on an empty vector below would be undefined.
      ASSERT_FALSE(faults.empty()) << U8(c.body);
      // Only the first fault is compared, as one mistake can give several. For m:zeroWidth the
      // parent refuses the child first, then the child reports its unknown attribute and its
      // unknown name.
      EXPECT_NE(faults.front().find(c.fault), std::string::npos) << U8(c.body) << "\n" << Joined(faults);
    }
  }
}

// ---- the writers keep the rules ----

// Roots, large operators with limits over and under and at the side, fractions, matrices,
// fences and scripts, also inside arguments of other structures.
TEST(OmmlSchema, EveryStructureKeepsTheRules) {
  // Backslashes are doubled for C++, so four of them make one LaTeX row break. The matrix without
  // cells is a limit case: m:m must hold at least one m:mr, and that at least one m:e, so the
  // writer cannot leave them out.
  const char16_t* formulas[] = {
      u"\\sqrt{x}",
      u"\\sqrt[3]{x}",
      u"\\sqrt{\\begin{matrix}a&b\\\\c&d\\end{matrix}}+1",
      u"\\displaystyle\\sum_{i=1}^{n} i",
      u"\\textstyle\\sum_{i=1}^{n} i",
      u"\\int_0^1 x^2\\,dx",
      u"\\int\\limits_a^b f",
      u"\\sum\\nolimits_i a_i",
      u"\\prod_{k} k",
      u"\\oint f",
      u"\\frac{a}{b}+\\tfrac{1}{2}+\\dfrac{x^2}{y_1}",
      u"\\binom{n}{k}",
      u"\\frac{\\sum_{i} x_i}{\\sqrt[n]{y}}",
      u"\\frac{\\sin x}{x}",
      u"\\begin{pmatrix}1&0\\\\0&1\\end{pmatrix}",
      u"\\begin{array}{c|l}a&bb\\\\c\\end{array}",
      u"\\begin{cases}x&x>0\\\\-x&x\\le0\\end{cases}",
      u"\\begin{aligned}a&=b+c\\\\&=d\\end{aligned}",
      u"\\begin{matrix}\\end{matrix}",
      u"\\left(\\frac{a}{b}\\right)",
      u"\\left\\{x\\middle|x>0\\right\\}",
      u"\\left.\\frac{df}{dx}\\right|_{x=0}",
      u"(a+b)^n+\\left[x\\right]_i^2+\\{y\\}'",
      u"(a,b]",
      u"f(x)=|x|",
      u"x^2+x_i+x_i^2",
      u"{}_{6}^{14}C",
      u"\\hat{x}^2+\\vec{v}_1",
      u"\\overbrace{a+b}^{n}+\\underbrace{c+d}_{k}",
      u"\\overline{x}+\\underline{y}",
      u"\\boxed{x}",
      u"\\phantom{x}+\\hphantom{y}+\\vphantom{z}+\\smash{w}",
      u"\\text{if }x\\quad\\mathit{else}\\qquad y",
      u"\\mathbf{x}+\\mathrm{d}x+\\mathbb{R}+\\mathcal{L}",
      u"\\lim_{x\\to 0}\\frac{\\sin x}{x}",
      u"\\sin^2\\theta+\\operatorname{arg\\,max}_x f",
      u"\\xrightarrow{f}+\\overset{!}{=}+\\underset{x}{\\min}",
      u"\\color{red}{x}+\\displaystyle\\frac{1}{2}",
      u"a\\\\b",
      u"e^{x^{2}}",
      u"\\href{#a}{x^2}+\\href{#b}{\\frac{1}{2}}",
  };
  // EXPECT lets the loop go on after a failure, so one run shows every formula that breaks a rule,
  // each with its faults and the OMML written for it.
  for (const char16_t* latex : formulas) {
    const std::u16string omml = OmmlOfLatex(latex);
    const std::vector<std::string> faults = SchemaFaults(omml);
    EXPECT_TRUE(faults.empty()) << U8(latex) << "\n" << Joined(faults) << U8(omml);
  }
}

// The corpus of the benchmarks, formula by formula.
TEST(OmmlSchema, TheBenchCorpusKeepsTheRules) {
  const char* data = std::getenv("FORMULANT_TEST_DATA");
  // GTEST_SKIP returns from the test, so the null pointer never reaches the std::string below.
  if (data == nullptr) GTEST_SKIP() << "FORMULANT_TEST_DATA is not set";
  // The corpus is found relative to the test data, two directories up, so the variable has to
  // point into a tree that also holds bench/data.
  std::ifstream in(std::string(data) + "/../../bench/data/corpus.tex");
  if (!in) GTEST_SKIP() << "bench/data/corpus.tex not found";
  int checked = 0;
  for (std::string line; std::getline(in, line);) {
    // A line is one formula, so a formula cannot run over several lines; blank lines are neither
    // checked nor counted.
    if (line.empty()) continue;
    const std::u16string latex = Utf8ToUtf16(line);
    const std::u16string omml = OmmlOfLatex(latex);
    const std::vector<std::string> faults = SchemaFaults(omml);
    EXPECT_TRUE(faults.empty()) << line << "\n" << Joined(faults) << U8(omml);
    ++checked;
  }
  // A corpus with no formulas would otherwise pass without anything having been checked.
  EXPECT_GT(checked, 0);
}

// The mended outputs themselves: the hidden degree, the limits over and under, the control
// properties after the argument's content, the quad spaces.
TEST(OmmlSchema, MendedOutputs) {
  // Two rows may share a formula and look at different places in its output. The schema test above
  // accepts any sound OMML; these rows fix the particular markup.
  struct Case {
    const char16_t* latex;
    // A literal piece of the written text, so spacing and escapes count: m:nor is expected with a
    // space before its slash, m:deg without one, and the quad space as the reference &#x2003;, not
    // as the character itself.
    const char* part;
  } cases[] = {
      {u"\\sqrt{x}", "<m:radPr><m:degHide m:val=\"1\"/><m:ctrlPr>"},
      {u"\\sqrt{x}", "</m:radPr><m:deg/><m:e>"},
      {u"\\displaystyle\\sum_{i=1}^{n} i", "<m:limLoc m:val=\"undOvr\"/>"},
      {u"\\textstyle\\sum_{i=1}^{n} i", "<m:limLoc m:val=\"subSup\"/>"},
      {u"\\frac{x^2}{y}", "<m:num><m:sSup>"},
      {u"\\frac{x^2}{y}", "</m:sSup><m:ctrlPr>"},
      {u"a\\quad b", "<m:t xml:space=\"preserve\">a&#x2003;b</m:t>"},
      {u"a\\qquad b", "<m:t xml:space=\"preserve\">a&#x2003;&#x2003;b</m:t>"},
      {u"\\text{if}", "<m:rPr><m:nor /></m:rPr>"},
      {u"\\phantom{x}", "<m:phantPr><m:transp m:val=\"1\"/>"},
      {u"\\vphantom{x}", "<m:zeroWid m:val=\"1\"/>"},
      // The scripts of a closing delimiter take the delimiter structure as their base.
      {u"(a+b)^n", "<m:sSup><m:e><m:d><m:dPr><m:begChr m:val=\"(\"/><m:sepChr m:val=\"\"/><m:endChr m:val=\")\"/>"},
      {u"\\left[x\\right]_i^2", "<m:sSubSup><m:sSubSupPr><m:alnScr m:val=\"0\"/></m:sSubSupPr><m:e><m:d>"},
  };
  for (const Case& c : cases) {
    const std::string omml = U8(OmmlOfLatex(c.latex));
    // A plain search in the UTF-8 text: the piece may stand anywhere, and a second occurrence
    // would go unnoticed.
    EXPECT_NE(omml.find(c.part), std::string::npos) << U8(c.latex) << "\n" << c.part << "\n" << omml;
  }
}

}  // namespace
}  // namespace formulant

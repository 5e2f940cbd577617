// Documents of random shape: every element the reader knows, with any number of children and
// with attribute values good and bad. The reader either builds a tree or raises its own
// exception; what it builds is written out and reads back.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "atoms/core/documents.h"
#include "mathml_test_util.h"

namespace formulant {
namespace {

using namespace mathml_test;

class TRandomDocument {
 public:
  explicit TRandomDocument(uint32_t ASeed) : FRandom(ASeed) {}

  std::string Make() { return std::string(kNs) + Children(0) + "</math>"; }

 private:
  size_t Pick(size_t ACount) { return std::uniform_int_distribution<size_t>(0, ACount - 1)(FRandom); }

  std::string Attributes() {
    static const char* const kAttributes[] = {
        " width=\"0\"", " width=\"-1width\"", " height=\"+5pt\"", " depth=\"-5pt\"", " voffset=\"5pt\"",
        " lspace=\"-0.5width\"", " lspace=\"3pt\"", " width=\"abc\"", " accent=\"true\"", " accent=\"false\"",
        " accentunder=\"true\"", " stretchy=\"true\"", " stretchy=\"false\"", " largeop=\"true\"",
        " movablelimits=\"false\"", " align=\"left\"", " align=\"top 2\"", " align=\"axis -9\"",
        " columnalign=\"left right\"", " rowlines=\"solid none\"", " columnlines=\"dashed\"", " frame=\"solid\"",
        " rowspacing=\"1ex 2ex\"", " columnspacing=\"1em 2em 3em\"",  " actiontype=\"toggle\"", " actiontype=\"statusline\"", " actiontype=\"tooltip\"",
        " selection=\"7\"", " selection=\"0\"", " mathcolor=\"red\"", " mathbackground=\"#ff0\"",
        " mathvariant=\"bold\"", " mathsize=\"2em\"", " displaystyle=\"true\"", " scriptlevel=\"-1\"",
        " linethickness=\"0\"", " bevelled=\"true\"", " open=\"\"", " separators=\";,\"", " href=\"#a\"",
        " form=\"prefix\"", " fence=\"true\"", " maxsize=\"infinity\"", " minsize=\"2\"",
        " notation=\"box\"", " notation=\"updiagonalstrike downdiagonalstrike\"", " notation=\"circle radical\"",
        " notation=\"updiagonalarrow\"", " notation=\"\"", " notation=\"longdiv madruwb\"",
    };
    std::string text;
    for (size_t n = Pick(3); n > 0; --n) {
      const std::string attribute = kAttributes[Pick(std::size(kAttributes))];
      // One of each name: a repeated attribute is no XML.
      if (text.find(attribute.substr(0, attribute.find('=') + 1)) == std::string::npos) text += attribute;
    }
    return text;
  }

  std::string Token() {
    static const char* const kTokens[] = {
        "<mi>x</mi>",        "<mi>sin</mi>",        "<mn>12</mn>",          "<mo>+</mo>",
        "<mo>&#x2211;</mo>", "<mo>&#x2192;</mo>",   "<mo>_</mo>",           "<mo>^</mo>",
        "<mo>~</mo>",        "<mo>&#xAF;</mo>",     "<mo>&#x23DE;</mo>",    "<mo>&#x23DF;</mo>",
        "<mo>(</mo>",        "<mo>/</mo>",          "<mo>'''</mo>",         "<mo>&#x2028;</mo>",
        "<mtext>t</mtext>",  "<ms>s</ms>",          "<mspace width=\"1em\"/>", "<none/>",
        "<mprescripts/>",    "<foo/>",              "<mi/>",                "<mo></mo>",
    };
    return kTokens[Pick(std::size(kTokens))];
  }

  std::string Children(int ADepth) {
    std::string text;
    for (size_t n = Pick(5); n > 0; --n) text += Element(ADepth + 1);
    return text;
  }

  std::string Element(int ADepth) {
    static const char* const kLayout[] = {
        "mrow",   "mstyle",   "mfrac",      "msqrt",         "mroot",   "mphantom", "mfenced",
        "msub",   "msup",     "msubsup",    "mmultiscripts", "munder",  "mover",    "munderover",
        "mpadded", "maction",  "merror",    "mtable",        "mtr",     "mlabeledtr",
        "mtd",    "semantics", "menclose",
    };
    if (ADepth > 5 || Pick(3) == 0) return Token();
    const char* name = kLayout[Pick(std::size(kLayout))];
    return std::string("<") + name + Attributes() + ">" + Children(ADepth) + "</" + name + ">";
  }

  std::mt19937 FRandom;
};

TEST(MathMLRobustnessTest, RandomDocumentsReadOrFailWithAMessage) {
  int read = 0;
  for (uint32_t seed = 1; seed <= 3000; ++seed) {
    const std::string text = TRandomDocument(seed).Make();
    std::unique_ptr<TMathAtomList> list;
    try {
      list = Parse(text, true);
    } catch (const EMathMLException& e) {
      EXPECT_FALSE(e.Message().empty()) << text;
      continue;
    }
    ASSERT_NE(list, nullptr) << text;
    ++read;
    // What was read is written out, and that text reads too.
    for (bool office : {false, true}) {
      TMathDocument doc;
      doc.List().AddAtoms(list->ExtractAllAtoms(false, false));
      const std::u16string written = doc.AsMathML(false, office, false);
      list->AddAtoms(doc.List().ExtractAllAtoms(false, false));
      platform::XmlDocument xml;
      ASSERT_TRUE(TMathMLParser::LoadDocument(xml, written)) << text << "\n" << Utf16ToUtf8(written);
      TMathMLParser parser;
      parser.SetAllowEmptyMathML(true);
      try {
        parser.ParseDocument(&xml);
      } catch (const EMathMLException& e) {
        ADD_FAILURE() << text << "\n" << Utf16ToUtf8(written) << "\n" << Utf16ToUtf8(e.Message());
      }
    }
  }
  // The shapes are varied enough that many documents are accepted.
  EXPECT_GT(read, 300);
}

}  // namespace
}  // namespace formulant

// Exports are const: two threads that export one document at once get what either gets alone,
// and the document is left as it was. A writer that lends a list's link to its item by writing
// it into the tree, or any other write into the formula during an export, shows here as output
// that differs, a changed stored formula or a sanitizer report.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "atoms/core/documents.h"
#include "atoms/core/mathml_writer_context.h"
#include "atoms/core/omml_writer_context.h"
#include "foundations/core/equation_properties.h"
#include "foundations/core/math_stream.h"
#include "foundations/text/unicode.h"
#include "foundations/units/tex_size.h"
#include "latex_document.h"

namespace formulant {
namespace {

// Links on single items (lent by their list) and around groups, colours inside and outside a
// link, a matrix, a fenced row, loose delimiters the office flavour groups, and a linked choice.
constexpr char16_t kFormula[] =
    u"a+\\href{http://x}{{y}}+\\frac{1}{\\href{http://z}{w}}+\\href{http://v}{\\color{red}{k}}"
    u"+\\textcolor{blue}{\\href{http://u}{\\frac{p}{q}}}+\\begin{pmatrix}1&\\href{http://m}{{n}}\\\\3&4\\end{pmatrix}"
    u"+\\left(c+\\href{http://f}{{d}}\\right)^2+|e|+\\href{http://c}{\\mathchoice{g}{h}{i}{j}}";

// What one thread keeps across its exports.
struct TThreadCaches {
  TMathMLWriterCache MathML;
  TOMMLWriterCache OMML;
  TEquationProperties Properties;
};

struct TExport {
  const char* Name;
  std::function<std::u16string(const TMathDocument&, TThreadCaches*)> Run;  // no cache when nullptr
};

std::vector<TExport> Exports() {
  using M = TLatexCompartibleMode;
  return {
      {"MathML", [](const TMathDocument& d, TThreadCaches* c) { return d.AsMathML(false, false, true, c ? &c->MathML : nullptr); }},
      {"office MathML",
       [](const TMathDocument& d, TThreadCaches* c) { return d.AsMathML(false, true, true, c ? &c->MathML : nullptr); }},
      {"OMML",
       [](const TMathDocument& d, TThreadCaches* c) {
         return d.AsOMML(false, true, u"Cambria Math", 24, c ? &c->OMML : nullptr);
       }},
      {"LaTeX", [](const TMathDocument& d, TThreadCaches*) { return d.AsLatex(M::lcmNative, true); }},
      {"classic LaTeX", [](const TMathDocument& d, TThreadCaches*) { return d.AsLatex(M::lcmClassic, true); }},
      {"MathJax LaTeX", [](const TMathDocument& d, TThreadCaches*) { return d.AsLatex(M::lcmMathJax, true); }},
      {"text", [](const TMathDocument& d, TThreadCaches*) { return d.AsText(); }},
      {"SVG",
       [](const TMathDocument& d, TThreadCaches* c) {
         TEquationProperties own;
         return d.AsSVG(false, true, c ? c->Properties : own, true, TTeXSize::Empty(), 1, 96, 2);
       }},
  };
}

TBytes Stored(const TMathDocument& ADocument) {
  TMathWriter writer;
  ADocument.StoreData(writer);
  return writer.Bytes();
}

TEST(ConcurrentExport, TwoThreadsExportingOneDocumentGetTheOutputMadeAloneAndChangeNothing) {
  const std::unique_ptr<TMathDocument> held = test::DocumentOfLatex(kFormula);
  TMathDocument& document = *held;
  const TBytes stored = Stored(document);
  const std::vector<TExport> exports = Exports();
  std::vector<std::u16string> alone;
  for (const TExport& e : exports) alone.push_back(e.Run(document, nullptr));
  // The formula holds what the test is about.
  ASSERT_NE(alone[0].find(u"href=\"http://x\""), std::u16string::npos) << Utf16ToUtf8(alone[0]);
  ASSERT_NE(alone[0].find(u"mtable"), std::u16string::npos);
  ASSERT_NE(alone[1].find(u"mfenced"), std::u16string::npos);

  constexpr int kRounds = 100;
  std::atomic<int> ready{0};
  std::vector<std::vector<std::string>> failures(2);
  auto work = [&](int AThread) {
    TThreadCaches caches;
    ready.fetch_add(1);
    while (ready.load() < 2) std::this_thread::yield();
    for (int round = 0; round < kRounds; ++round)
      for (size_t i = 0; i < exports.size(); ++i) {
        // Each thread alternates between its kept caches and none, the two threads out of step.
        const bool cached = (round + AThread) % 2 == 0;
        const std::u16string out = exports[i].Run(document, cached ? &caches : nullptr);
        if (out != alone[i] && failures[AThread].size() < 5)
          failures[AThread].push_back(std::string(exports[i].Name) + (cached ? " (cached)" : "") + " in round " +
                                      std::to_string(round) + ":\n" + Utf16ToUtf8(out));
      }
  };
  std::thread first(work, 0);
  std::thread second(work, 1);
  first.join();
  second.join();

  for (int thread = 0; thread < 2; ++thread)
    for (const std::string& f : failures[thread]) ADD_FAILURE() << "thread " << thread << ": " << f;
  EXPECT_EQ(Stored(document), stored);
  for (size_t i = 0; i < exports.size(); ++i) EXPECT_EQ(exports[i].Run(document, nullptr), alone[i]) << exports[i].Name;
}

}  // namespace
}  // namespace formulant

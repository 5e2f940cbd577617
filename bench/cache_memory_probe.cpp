// cache-memory-probe: the memory the equation managers' measuring caches hold while the
// threads that filled them stay alive and idle, as a pool keeps its threads. Each case runs in
// a process of its own: its threads export every formula of the corpus as SVG, each at sizes
// of its own, then wait; the memory in use is read while they wait, again after
// FreeEquationManagers() (the threads still waiting), and once they have ended.
//
//   cache-memory-probe [--corpus FILE] [THREADSxSIZES ...]
//
// Without cases it runs 1x30, 8x4 and 16x10. One line per case:
//
//   threads T sizes S alive_mb A freed_mb F ended_mb E alive_rss_mb R freed_rss_mb Q
//     alive_sets N alive_font_records H alive_glyphs G freed_sets M
//
// The figures are megabytes added since the corpus was read, before anything was laid out:
// the allocator's bytes in use (mallinfo2: arenas and mapped blocks) and the resident set;
// then the entries the managers' caches hold (threads' sets, font records, measured glyphs).
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "atoms/core/documents.h"
#include "formats/latex/latex_parser.h"
#include "foundations/core/equation_properties.h"
#include "foundations/fonts/equation_manager.h"
#include "foundations/text/unicode.h"
#include "foundations/units/tex_size.h"

namespace formulant {
namespace {

struct TCase {
  int Threads = 1;
  int Sizes = 1;
};

double InUseMb() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double RssMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::vector<std::unique_ptr<TMathDocument>> ReadCorpus(const std::string& APath) {
  std::vector<std::unique_ptr<TMathDocument>> documents;
  std::ifstream in(APath, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    auto document = std::make_unique<TMathDocument>();
    try {
      ReadLatexInto(Utf8ToUtf16(line), document->List());
    } catch (const std::exception&) {
      continue;  // a formula the reader refuses is left out
    }
    documents.push_back(std::move(document));
  }
  return documents;
}

// The size of a thread's k-th pass, in half points: no two passes of a case share one.
int32_t SizeOf(const TCase& ACase, int AThread, int APass) { return 16 + AThread * ACase.Sizes + APass; }

int RunCase(const TCase& ACase, const std::string& ACorpus) {
  const std::vector<std::unique_ptr<TMathDocument>> documents = ReadCorpus(ACorpus);
  if (documents.empty()) {
    std::fprintf(stderr, "no formulas in %s\n", ACorpus.c_str());
    return 2;
  }
  const double baseUse = InUseMb();
  const double baseRss = RssMb();

  std::latch worked(ACase.Threads);
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  std::vector<std::thread> pool;
  for (int t = 0; t < ACase.Threads; ++t) {
    pool.emplace_back([&, t] {
      for (int pass = 0; pass < ACase.Sizes; ++pass) {
        TEquationProperties properties;
        properties.SetFontsizeDouble(SizeOf(ACase, t, pass));
        for (const auto& document : documents) {
          try {
            document->AsSVG(false, true, properties, true, TTeXSize::Empty(), 1, 96, 0);
          } catch (const std::exception&) {
          }
        }
      }
      worked.count_down();
      std::unique_lock lock(mutex);
      released.wait(lock, [&] { return release; });
    });
  }
  worked.wait();
  const double aliveUse = InUseMb() - baseUse;
  const double aliveRss = RssMb() - baseRss;
  const TEquationManager::TCacheCounts alive = TEquationManager::AllCacheCounts();
  FreeEquationManagers();
  const double freedUse = InUseMb() - baseUse;
  const double freedRss = RssMb() - baseRss;
  const TEquationManager::TCacheCounts freed = TEquationManager::AllCacheCounts();
  {
    std::lock_guard lock(mutex);
    release = true;
  }
  released.notify_all();
  for (std::thread& t : pool) t.join();
  const double endedUse = InUseMb() - baseUse;
  std::printf("threads %d sizes %d alive_mb %.1f freed_mb %.1f ended_mb %.1f alive_rss_mb %.1f freed_rss_mb %.1f"
              " alive_sets %zu alive_font_records %zu alive_glyphs %zu freed_sets %zu\n",
              ACase.Threads, ACase.Sizes, aliveUse, freedUse, endedUse, aliveRss, freedRss, alive.ThreadSets,
              alive.FontRecords, alive.Glyphs, freed.ThreadSets);
  return 0;
}

bool ParseCase(const std::string& AText, TCase& ACase) {
  const size_t x = AText.find('x');
  if (x == std::string::npos) return false;
  ACase.Threads = std::atoi(AText.substr(0, x).c_str());
  ACase.Sizes = std::atoi(AText.substr(x + 1).c_str());
  return ACase.Threads > 0 && ACase.Sizes > 0 && ACase.Threads <= 256 && ACase.Sizes <= 1000;
}

int Run(int argc, char** argv) {
  std::string corpus = FORMULANT_BENCH_CORPUS;
  std::vector<TCase> cases;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--corpus" && i + 1 < argc) {
      corpus = argv[++i];
      continue;
    }
    TCase c;
    if (!ParseCase(arg, c)) {
      std::fprintf(stderr, "usage: cache-memory-probe [--corpus FILE] [THREADSxSIZES ...]\n");
      return 2;
    }
    cases.push_back(c);
  }
  if (cases.empty()) cases = {{1, 30}, {8, 4}, {16, 10}};
  int status = 0;
  for (const TCase& c : cases) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
      const int result = RunCase(c, corpus);
      std::fflush(stdout);
      std::_Exit(result);
    }
    int childStatus = 0;
    waitpid(child, &childStatus, 0);
    if (!WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0) status = 1;
  }
  return status;
}

}  // namespace
}  // namespace formulant

int main(int argc, char** argv) { return formulant::Run(argc, argv); }

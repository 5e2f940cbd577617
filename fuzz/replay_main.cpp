// fuzz-replay TARGET PATH...: calls the target's entry function on every file of the given
// folders (and on the given files), in name order, printing each name before it runs so that
// a fault names its input. The tests run it on the committed corpora with whatever compiler
// and sanitizers the build uses; it needs no fuzzer.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"

namespace {

using TEntry = int (*)(const uint8_t*, size_t);

struct TTarget {
  const char* Name;
  TEntry Entry;
};

constexpr TTarget kTargets[] = {
    {"latex_reader", formulant::fuzz::LatexReader},   {"mathml_reader", formulant::fuzz::MathMLReader},
    {"native_stream", formulant::fuzz::NativeStream}, {"font_tables", formulant::fuzz::FontTables},
    {"editor_commands", formulant::fuzz::EditorCommands}, {"document_files", formulant::fuzz::DocumentFiles},
};

std::vector<std::filesystem::path> Inputs(const std::filesystem::path& APath) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(APath)) {
    for (const auto& entry : std::filesystem::directory_iterator(APath))
      if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') files.push_back(entry.path());
    std::sort(files.begin(), files.end());
  } else {
    files.push_back(APath);
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  const TTarget* target = nullptr;
  if (argc >= 2)
    for (const TTarget& t : kTargets)
      if (std::strcmp(t.Name, argv[1]) == 0) target = &t;
  if (target == nullptr || argc < 3) {
    std::fprintf(stderr, "usage: fuzz-replay TARGET PATH...\ntargets:");
    for (const TTarget& t : kTargets) std::fprintf(stderr, " %s", t.Name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  size_t count = 0;
  for (int i = 2; i < argc; ++i) {
    if (!std::filesystem::exists(argv[i])) {
      std::fprintf(stderr, "no such input: %s\n", argv[i]);
      return 2;
    }
    for (const std::filesystem::path& file : Inputs(argv[i])) {
      std::fprintf(stderr, "%s\n", file.c_str());
      std::ifstream in(file, std::ios::binary);
      const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      target->Entry(bytes.data(), bytes.size());
      ++count;
    }
  }
  std::printf("%s: %zu inputs replayed\n", target->Name, count);
  return count > 0 ? 0 : 1;
}

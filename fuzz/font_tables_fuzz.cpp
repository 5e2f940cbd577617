// The font tables: copies of the installed math fonts changed by mutation records, read by
// the table readers behind TMathTable (MATH, GSUB, OS/2) and, for a changed character map,
// opened as a font file again and read through the platform's face (cmap, glyphs, tables).
//
// Input: the first byte picks the font; then records of 7 bytes each: the table (MATH, GSUB,
// OS/2, cmap), the change (set a byte, set a 16-bit word, flip bits, cut the table short),
// a 24-bit offset (taken modulo the table's size) and a 16-bit value. The fonts are chosen
// once at start-up from the families that have a MATH table.
#include <sys/mman.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundations/fonts/math_table.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "platform/font_face.h"
#include "platform/font_library.h"

namespace formulant::fuzz {
namespace {

enum class TTableChoice : uint8_t { Math, Gsub, OS2, Cmap, Count };
enum class TChange : uint8_t { SetByte, SetWord, FlipBits, Cut, Count };

struct TMutation {
  TTableChoice Table;
  TChange Change;
  size_t Offset;
  uint16_t Value;
};

constexpr size_t kRecordSize = 7;
constexpr size_t kMaxFonts = 4;

// One installed font: its file bytes, where its cmap lies in them, and the data TMathTable
// reads from its face.
struct TSourceFont {
  std::vector<uint8_t> File;
  size_t CmapOffset = 0;
  size_t CmapLength = 0;
  TMathFontData Data;
};

uint32_t BigEndian32(const std::vector<uint8_t>& ABytes, size_t APos) {
  return (uint32_t{ABytes[APos]} << 24) | (uint32_t{ABytes[APos + 1]} << 16) | (uint32_t{ABytes[APos + 2]} << 8) |
         ABytes[APos + 3];
}

// The cmap's place in a single-font file (none in a collection or a damaged directory).
void FindCmap(TSourceFont& AFont) {
  const std::vector<uint8_t>& file = AFont.File;
  if (file.size() < 12) return;
  const size_t count = (size_t{file[4]} << 8) | file[5];
  for (size_t i = 0; i < count && 12 + 16 * (i + 1) <= file.size(); ++i) {
    const size_t record = 12 + 16 * i;
    if (BigEndian32(file, record) != platform::MakeTableTag('c', 'm', 'a', 'p')) continue;
    const size_t offset = BigEndian32(file, record + 8);
    const size_t length = BigEndian32(file, record + 12);
    if (offset <= file.size() && length <= file.size() - offset) {
      AFont.CmapOffset = offset;
      AFont.CmapLength = length;
    }
  }
}

TMathFontData DataOf(const platform::FontFace& AFace) {
  TMathFontData data;
  data.EmSize = AFace.UnitsPerEm();
  for (const platform::UnicodeRange& r : AFace.UnicodeRanges()) data.UnicodeRanges.push_back({r.First, r.Last});
  data.Math = AFace.LoadTable(platform::MakeTableTag('M', 'A', 'T', 'H'));
  data.Gsub = AFace.LoadTable(platform::MakeTableTag('G', 'S', 'U', 'B'));
  data.OS2 = AFace.LoadTable(platform::MakeTableTag('O', 'S', '/', '2'));
  return data;
}

const std::vector<TSourceFont>& SourceFonts() {
  static const std::vector<TSourceFont> fonts = [] {
    std::vector<TSourceFont> found;
    platform::FontLibrary& library = platform::FontLibrary::Instance();
    for (const std::string& family : library.FamiliesWithMathTable()) {
      if (found.size() == kMaxFonts) break;
      const std::shared_ptr<platform::FontFace> face = library.OpenFamily(family);
      if (face == nullptr) continue;
      TSourceFont font;
      std::ifstream in(face->Path(), std::ios::binary);
      font.File.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      FindCmap(font);
      font.Data = DataOf(*face);
      found.push_back(std::move(font));
    }
    FUZZ_CHECK(!found.empty());  // the target needs an installed math font
    return found;
  }();
  return fonts;
}

std::vector<TMutation> Mutations(std::span<const uint8_t> ABytes) {
  std::vector<TMutation> mutations;
  for (size_t pos = 0; pos + kRecordSize <= ABytes.size(); pos += kRecordSize) {
    const uint8_t* r = ABytes.data() + pos;
    mutations.push_back({static_cast<TTableChoice>(r[0] % static_cast<uint8_t>(TTableChoice::Count)),
                         static_cast<TChange>(r[1] % static_cast<uint8_t>(TChange::Count)),
                         (size_t{r[2]} << 16) | (size_t{r[3]} << 8) | r[4], static_cast<uint16_t>((r[5] << 8) | r[6])});
  }
  return mutations;
}

// Applies one change to the bytes [ABegin, ABegin + ALength) of ABytes; a cut fills the rest
// of the span with zeros when the span cannot shrink (a table inside a file).
void Apply(const TMutation& AMutation, std::vector<uint8_t>& ABytes, size_t ABegin, size_t ALength, bool ACanShrink) {
  if (ALength == 0) return;
  const size_t at = ABegin + AMutation.Offset % ALength;
  const size_t end = ABegin + ALength;
  switch (AMutation.Change) {
    case TChange::SetByte: ABytes[at] = static_cast<uint8_t>(AMutation.Value); break;
    case TChange::SetWord:
      ABytes[at] = static_cast<uint8_t>(AMutation.Value >> 8);
      if (at + 1 < end) ABytes[at + 1] = static_cast<uint8_t>(AMutation.Value);
      break;
    case TChange::FlipBits: ABytes[at] ^= static_cast<uint8_t>(AMutation.Value | 1); break;
    default:
      if (ACanShrink)
        ABytes.resize(at);
      else
        std::fill(ABytes.begin() + static_cast<std::ptrdiff_t>(at), ABytes.begin() + static_cast<std::ptrdiff_t>(end), 0);
      break;
  }
}

// Reads the tables; a damaged font is dropped whole, with nothing half-read left behind.
void ReadTables(const TMathFontData& AData) {
  TMathTable table;
  if (table.FillFromData(AData)) {
    FUZZ_CHECK(table.EmSize() == AData.EmSize);
    uint16_t glyphs[] = {1, 2, 3, 100, 1000};
    table.ShapeSsty(glyphs, static_cast<int32_t>(std::size(glyphs)), 1);
    table.ShapeDtls(glyphs, static_cast<int32_t>(std::size(glyphs)));
  } else if (table.EmSize() == 0) {
    FUZZ_CHECK(table.CodePoints().Ranges().empty() && table.FlacSubstituion().Count() == 0 &&
               table.Ssty1Substituion().Count() == 0);
  }
}

// The changed file opened as a font again, through an in-memory file.
void ReadChangedFile(const std::vector<uint8_t>& AFile) {
  const int fd = memfd_create("fuzz-font", 0);
  if (fd < 0) return;
  size_t written = 0;
  while (written < AFile.size()) {
    const ssize_t n = write(fd, AFile.data() + written, AFile.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  if (written == AFile.size()) {
    if (const std::shared_ptr<platform::FontFace> face = platform::FontFace::Open("/proc/self/fd/" + std::to_string(fd))) {
      for (uint32_t c : {0x41u, 0x78u, 0x3B1u, 0x2211u, 0x1D465u, 0x10FFFFu}) (void)face->GlyphIndex(c);
      TMathTable table;
      table.FillFromFace(*face);
      ReadTables(DataOf(*face));
    }
  }
  close(fd);
}

}  // namespace

int FontTables(const uint8_t* AData, size_t ASize) {
  if (ASize == 0) return 0;
  const std::vector<TSourceFont>& fonts = SourceFonts();
  const TSourceFont& font = fonts[AData[0] % fonts.size()];
  TMathFontData data = font.Data;
  std::vector<uint8_t> file;
  for (const TMutation& m : Mutations(std::span<const uint8_t>(AData + 1, ASize - 1))) {
    switch (m.Table) {
      case TTableChoice::Math: Apply(m, data.Math, 0, data.Math.size(), true); break;
      case TTableChoice::Gsub: Apply(m, data.Gsub, 0, data.Gsub.size(), true); break;
      case TTableChoice::OS2: Apply(m, data.OS2, 0, data.OS2.size(), true); break;
      default:
        if (file.empty()) file = font.File;
        Apply(m, file, font.CmapOffset, font.CmapLength, false);
        break;
    }
  }
  ReadTables(data);
  if (!file.empty()) ReadChangedFile(file);
  return 0;
}

}  // namespace formulant::fuzz

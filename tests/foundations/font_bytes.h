// Building small OpenType tables byte by byte for the font reader tests.
#pragma once

#include <cstdint>
#include <array>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace formulant::testing_font {

// A growing big-endian byte blob; children are appended and linked by offsets.
struct Blob {
  std::vector<uint8_t> b;

  size_t Here() const { return b.size(); }
  // Returns the position of the field, so a caller can write 0 now and fill in the real offset
  // later with Set16 or Link16.
  size_t U16(uint16_t v) {
    size_t p = b.size();
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
    return p;
  }
  size_t I16(int16_t v) { return U16(static_cast<uint16_t>(v)); }
  size_t U32(uint32_t v) {
    size_t p = U16(static_cast<uint16_t>(v >> 16));
    U16(static_cast<uint16_t>(v));
    return p;
  }
  // Reads four characters, so `t` needs at least that many. The step through uint8_t keeps a
  // negative char from spreading its sign into the higher bytes.
  size_t Tag(const char* t) { return U32((uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) |
                                         (uint32_t(uint8_t(t[2])) << 8) | uint32_t(uint8_t(t[3]))); }
  // Overwrites bytes that exist already; both `at` and `at + 1` must lie inside the blob.
  void Set16(size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
  }
  void Set32(size_t at, uint32_t v) {
    Set16(at, static_cast<uint16_t>(v >> 16));
    Set16(at + 2, static_cast<uint16_t>(v));
  }
  // Offsets inside the child count from the child's own start, so they stay right wherever it
  // lands.
  size_t Append(const Blob& child) {
    size_t p = b.size();
    b.insert(b.end(), child.b.begin(), child.b.end());
    return p;
  }
  // Appends `child` and writes its offset from `base` into the 16-bit field at `at`.
  size_t Link16(size_t at, size_t base, const Blob& child) {
    // The child must start less than 65536 bytes after `base`, or the cast below cuts the offset.
    size_t p = Append(child);
    Set16(at, static_cast<uint16_t>(p - base));
    return p;
  }
  size_t Link32(size_t at, size_t base, const Blob& child) {
    size_t p = Append(child);
    Set32(at, static_cast<uint32_t>(p - base));
    return p;
  }
};

// Glyphs are written in the order given, and the format expects them ascending, so the caller has
// to pass them sorted.
inline Blob Coverage1(std::initializer_list<uint16_t> glyphs) {
  Blob c;
  c.U16(1);
  c.U16(static_cast<uint16_t>(glyphs.size()));
  for (uint16_t g : glyphs) c.U16(g);
  return c;
}

struct GlyphRange {
  uint16_t First, Last;
};

inline Blob Coverage2(std::initializer_list<GlyphRange> ranges) {
  Blob c;
  c.U16(2);
  c.U16(static_cast<uint16_t>(ranges.size()));
  // Running coverage index of a range's first glyph: ranges 10 to 12 and 20 to 21 get 0 and 3, and
  // a further one would get 5.
  uint16_t index = 0;
  for (const GlyphRange& r : ranges) {
    c.U16(r.First);
    c.U16(r.Last);
    c.U16(index);
    index = static_cast<uint16_t>(index + r.Last - r.First + 1);
  }
  return c;
}

// A Device table with one delta per size from `start`, packed in 2, 4 or 8 bits (format 1..3).
inline Blob Device(uint16_t start, uint16_t format, std::initializer_list<int> deltas) {
  Blob d;
  d.U16(start);
  // The last size is inclusive, so `deltas` must hold at least one entry; an empty list would put
  // the end before the start.
  d.U16(static_cast<uint16_t>(start + deltas.size() - 1));
  d.U16(format);
  const int bits = 1 << format;
  uint16_t word = 0;
  int used = 0;
  for (int v : deltas) {
    // The mask keeps a negative delta's low bits, and the shift fills the word from its high end.
    // In format 1 the deltas 1 and -1 give 0x4000 and 0x3000, so the word is 0x7000.
    word = static_cast<uint16_t>(word | ((v & ((1 << bits) - 1)) << (16 - bits - used)));
    used += bits;
    if (used == 16) {
      d.U16(word);
      word = 0;
      used = 0;
    }
  }
  // A last word that is not full is still written, with its unused low bits zero.
  if (used) d.U16(word);
  return d;
}

// A MathValueRecord's value and, optionally, its Device table.
struct Value {
  int16_t V = 0;
  std::optional<Blob> Dev;
  Value(int v) : V(static_cast<int16_t>(v)) {}  // NOLINT: a plain number is a value
  Value(int v, Blob dev) : V(static_cast<int16_t>(v)), Dev(std::move(dev)) {}
};

// Writes value records at the current end of `t`; their devices go at the end of `t`,
// offsets from `base`.
inline void Values(Blob& t, size_t base, const std::vector<Value>& values) {
  std::vector<size_t> at;
  for (const Value& v : values) {
    t.I16(v.V);
    at.push_back(t.U16(0));
  }
  // Devices wait until the records are all written, since the records must be adjacent. A value
  // without a device keeps offset 0, which means none.
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i].Dev) t.Link16(at[i], base, *values[i].Dev);
  }
}

// MathItalicsCorrectionInfo or MathTopAccentAttachment.
inline Blob GlyphValues(const Blob& coverage, const std::vector<Value>& values) {
  Blob t;
  size_t cov = t.U16(0);
  t.U16(static_cast<uint16_t>(values.size()));
  // The values have to be in the order of the coverage, because a glyph's coverage index selects
  // its record.
  Values(t, 0, values);
  t.Link16(cov, 0, coverage);
  return t;
}

inline Blob MathKern(const std::vector<Value>& heights, const std::vector<Value>& kerns) {
  Blob t;
  t.U16(static_cast<uint16_t>(heights.size()));
  // Joined so that a single Values call writes them; two calls would put the heights' devices
  // between the two arrays. The count above covers the heights alone, and the format expects one
  // kern more than that.
  std::vector<Value> all = heights;
  all.insert(all.end(), kerns.begin(), kerns.end());
  Values(t, 0, all);
  return t;
}

// MathKernInfo: per covered glyph four optional corner tables (top-right, top-left,
// bottom-right, bottom-left).
inline Blob KernInfo(const Blob& coverage, const std::vector<std::array<std::optional<Blob>, 4>>& records) {
  Blob t;
  size_t cov = t.U16(0);
  t.U16(static_cast<uint16_t>(records.size()));
  std::vector<size_t> at;
  // The four corners of a glyph are adjacent, so corner c of record i is entry i * 4 + c: corner 2
  // of record 1 is entry 6. A corner without a table keeps 0.
  for (size_t i = 0; i < records.size() * 4; ++i) at.push_back(t.U16(0));
  t.Link16(cov, 0, coverage);
  for (size_t i = 0; i < records.size(); ++i) {
    for (size_t c = 0; c < 4; ++c) {
      if (records[i][c]) t.Link16(at[i * 4 + c], 0, *records[i][c]);
    }
  }
  return t;
}

inline Blob GlyphInfo(const std::optional<Blob>& italics, const std::optional<Blob>& accents,
                      const std::optional<Blob>& extended, const std::optional<Blob>& kerns) {
  Blob t;
  // A braced list is evaluated from left to right, so the four fields are written in the order of
  // `parts` below.
  size_t at[4] = {t.U16(0), t.U16(0), t.U16(0), t.U16(0)};
  const std::optional<Blob>* parts[4] = {&italics, &accents, &extended, &kerns};
  for (int i = 0; i < 4; ++i) {
    if (*parts[i]) t.Link16(at[i], 0, **parts[i]);
  }
  return t;
}

struct Part {
  uint16_t Glyph, Start, End, Full;
  bool Extender;
};

struct Construction {
  std::vector<std::pair<uint16_t, uint16_t>> Variants;  // (glyph, advance) in record order
  std::optional<std::vector<Part>> Parts;
  // Used only when Parts is present, since the italics correction is stored in the assembly.
  Value Italic = 0;
};

inline Blob ConstructionBlob(const Construction& c) {
  Blob t;
  size_t assembly = t.U16(0);
  t.U16(static_cast<uint16_t>(c.Variants.size()));
  for (auto [g, a] : c.Variants) {
    t.U16(g);
    t.U16(a);
  }
  if (c.Parts) {
    // Built as a blob of its own because the device offset inside it counts from the start of the
    // assembly, not from the construction.
    Blob a;
    a.I16(c.Italic.V);
    size_t dev = a.U16(0);
    a.U16(static_cast<uint16_t>(c.Parts->size()));
    for (const Part& p : *c.Parts) {
      a.U16(p.Glyph);
      a.U16(p.Start);
      a.U16(p.End);
      a.U16(p.Full);
      a.U16(p.Extender ? 1 : 0);
    }
    if (c.Italic.Dev) a.Link16(dev, 0, *c.Italic.Dev);
    t.Link16(assembly, 0, a);
  }
  return t;
}

inline Blob MathVariants(uint16_t minOverlap, const std::optional<Blob>& vertCoverage,
                         const std::optional<Blob>& horzCoverage, const std::vector<Construction>& vert,
                         const std::vector<Construction>& horz) {
  Blob t;
  t.U16(minOverlap);
  size_t vc = t.U16(0);
  size_t hc = t.U16(0);
  t.U16(static_cast<uint16_t>(vert.size()));
  t.U16(static_cast<uint16_t>(horz.size()));
  std::vector<size_t> at;
  // One array of offsets serves both directions, the vertical ones first. With two vertical
  // constructions the first horizontal one is therefore entry 2.
  for (size_t i = 0; i < vert.size() + horz.size(); ++i) at.push_back(t.U16(0));
  if (vertCoverage) t.Link16(vc, 0, *vertCoverage);
  if (horzCoverage) t.Link16(hc, 0, *horzCoverage);
  for (size_t i = 0; i < vert.size(); ++i) t.Link16(at[i], 0, ConstructionBlob(vert[i]));
  for (size_t i = 0; i < horz.size(); ++i) t.Link16(at[vert.size() + i], 0, ConstructionBlob(horz[i]));
  return t;
}

// A MATH table: the 51 constant records (index in the font's order -> value; the script
// shifts default to values of a real math font), then the optional glyph info and variants.
struct MathTable {
  int16_t ScriptPercent = 70, ScriptScriptPercent = 50;
  uint16_t DelimitedSubFormulaMinHeight = 1300, DisplayOperatorMinHeight = 1500;
  int16_t RadicalDegreeBottomRaisePercent = 60;
  // Build writes as many records as this holds, so changing its size would move the percentage
  // that follows them.
  std::vector<Value> Constants = DefaultConstants();
  std::optional<Blob> GlyphInfoTable;
  std::optional<Blob> VariantsTable;

  static constexpr int kSubscriptShiftDown = 4;
  static constexpr int kSuperscriptShiftUp = 7;

  static std::vector<Value> DefaultConstants() {
    std::vector<Value> v(51, Value(0));
    v[kSubscriptShiftDown] = Value(150);
    v[kSuperscriptShiftUp] = Value(360);
    return v;
  }

  std::vector<uint8_t> Build() const {
    Blob t;
    t.U32(0x00010000);
    size_t at[3] = {t.U16(0), t.U16(0), t.U16(0)};
    Blob c;
    c.I16(ScriptPercent);
    c.I16(ScriptScriptPercent);
    c.U16(DelimitedSubFormulaMinHeight);
    c.U16(DisplayOperatorMinHeight);
    std::vector<size_t> dev;
    for (const Value& v : Constants) {
      c.I16(v.V);
      dev.push_back(c.U16(0));
    }
    // Has to follow the records directly, so the devices are linked only after it.
    c.I16(RadicalDegreeBottomRaisePercent);
    for (size_t i = 0; i < Constants.size(); ++i) {
      if (Constants[i].Dev) c.Link16(dev[i], 0, *Constants[i].Dev);
    }
    t.Link16(at[0], 0, c);
    // An absent table leaves its header offset at 0, so a reader can tell that it is missing.
    if (GlyphInfoTable) t.Link16(at[1], 0, *GlyphInfoTable);
    if (VariantsTable) t.Link16(at[2], 0, *VariantsTable);
    return t.b;
  }
};

}  // namespace formulant::testing_font

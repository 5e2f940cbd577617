// The table reader's GSUB substitutions against HarfBuzz's answer for every glyph id of every
// installed math font. HarfBuzz is asked the way a builder over it would ask: the first
// feature record with the tag (whatever script lists it), its lookups in order, and per glyph
// hb_ot_layout_lookup_get_glyph_alternates, the first lookup with an answer winning.
//
// They agree on the ssty alternates, glyph by glyph. They differ on the single substitutions
// (dtls, flac): the HarfBuzz the project builds with answers that query from alternate sets
// only and gives nothing for a single-substitution lookup, so a table built over it would
// lose every dotless form. The reader stays; its single substitutions are checked against
// fontTools in math_table_test.cpp.
#include <gtest/gtest.h>
#include <hb-ot.h>
#include <hb.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "foundations/fonts/math_table.h"
#include "platform/font_face.h"
#include "platform/font_library.h"

namespace formulant {
namespace {

using TMapping = std::map<uint16_t, uint16_t>;

TMapping Sorted(const TSubstituionTable& t) { return TMapping(t.Items().begin(), t.Items().end()); }

// A HarfBuzz face that holds only the GSUB bytes the table reader reads.
class TGsubFace {
 public:
  explicit TGsubFace(const std::vector<uint8_t>& gsub) {
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(gsub.data()), static_cast<unsigned>(gsub.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    FFace = hb_face_create_for_tables(
        [](hb_face_t*, hb_tag_t tag, void* data) {
          return tag == HB_OT_TAG_GSUB ? hb_blob_reference(static_cast<hb_blob_t*>(data)) : nullptr;
        },
        blob, [](void* data) { hb_blob_destroy(static_cast<hb_blob_t*>(data)); });
  }
  ~TGsubFace() { hb_face_destroy(FFace); }
  TGsubFace(const TGsubFace&) = delete;
  TGsubFace& operator=(const TGsubFace&) = delete;

  // The lookups of the first feature record with the tag; none without one.
  std::vector<unsigned> FeatureLookups(const char* tag) const {
    const hb_tag_t wanted = HB_TAG(tag[0], tag[1], tag[2], tag[3]);
    unsigned count = hb_ot_layout_table_get_feature_tags(FFace, HB_OT_TAG_GSUB, 0, nullptr, nullptr);
    std::vector<hb_tag_t> tags(count);
    hb_ot_layout_table_get_feature_tags(FFace, HB_OT_TAG_GSUB, 0, &count, tags.data());
    for (unsigned feature = 0; feature < count; ++feature) {
      if (tags[feature] != wanted) continue;
      unsigned n = hb_ot_layout_feature_get_lookups(FFace, HB_OT_TAG_GSUB, feature, 0, nullptr, nullptr);
      std::vector<unsigned> lookups(n);
      hb_ot_layout_feature_get_lookups(FFace, HB_OT_TAG_GSUB, feature, 0, &n, lookups.data());
      lookups.resize(n);
      return lookups;
    }
    return {};
  }

  // Up to two substitutes of `glyph` from the first of `lookups` that has any.
  std::vector<hb_codepoint_t> FirstAnswer(const std::vector<unsigned>& lookups, hb_codepoint_t glyph) const {
    for (unsigned lookup : lookups) {
      hb_codepoint_t alternates[2];
      unsigned count = 2;
      hb_ot_layout_lookup_get_glyph_alternates(FFace, lookup, glyph, 0, &count, alternates);
      if (count > 0) return {alternates, alternates + count};
    }
    return {};
  }

 private:
  hb_face_t* FFace = nullptr;
};

struct THarfBuzzAnswer {
  std::vector<unsigned> FlacLookups, DtlsLookups;
  TMapping Flac, Dtls, Ssty1, Ssty2;
};

// flac and dtls take the first substitute; ssty the first two alternates of a set of two or
// more, nothing from a shorter one.
THarfBuzzAnswer AskHarfBuzz(const std::vector<uint8_t>& gsub, uint32_t glyphCount) {
  const TGsubFace face(gsub);
  THarfBuzzAnswer a;
  a.FlacLookups = face.FeatureLookups("flac");
  a.DtlsLookups = face.FeatureLookups("dtls");
  const auto sstyLookups = face.FeatureLookups("ssty");
  for (uint32_t g = 0; g < glyphCount; ++g) {
    const auto glyph = static_cast<uint16_t>(g);
    if (auto subs = face.FirstAnswer(a.FlacLookups, g); !subs.empty()) a.Flac[glyph] = static_cast<uint16_t>(subs[0]);
    if (auto subs = face.FirstAnswer(a.DtlsLookups, g); !subs.empty()) a.Dtls[glyph] = static_cast<uint16_t>(subs[0]);
    if (auto subs = face.FirstAnswer(sstyLookups, g); subs.size() > 1) {
      a.Ssty1[glyph] = static_cast<uint16_t>(subs[0]);
      a.Ssty2[glyph] = static_cast<uint16_t>(subs[1]);
    }
  }
  return a;
}

class InstalledMathFont : public ::testing::TestWithParam<const char*> {};

TEST_P(InstalledMathFont, SubstitutionsAgainstHarfBuzz) {
  auto face = platform::FontLibrary::Instance().OpenFamily(GetParam());
  if (!face) GTEST_SKIP() << GetParam() << " is not installed";
  TMathTable table;
  ASSERT_TRUE(table.FillFromFace(*face));
  const auto gsub = face->LoadTable(platform::MakeTableTag('G', 'S', 'U', 'B'));
  const THarfBuzzAnswer hb = AskHarfBuzz(gsub, face->GlyphCount());

  // Alternate substitutions: the same for every glyph id, including which lookup wins and
  // which glyphs have none.
  EXPECT_EQ(Sorted(table.Ssty1Substituion()), hb.Ssty1);
  EXPECT_EQ(Sorted(table.Ssty2Substituion()), hb.Ssty2);

  // Single substitutions: HarfBuzz finds the feature and its lookups, then has no answer for
  // any glyph of them; the reader maps every glyph the lookups cover.
  const struct {
    const char* tag;
    const TSubstituionTable& reader;
    const std::vector<unsigned>& lookups;
    const TMapping& harfBuzz;
  } singles[] = {{"flac", table.FlacSubstituion(), hb.FlacLookups, hb.Flac},
                 {"dtls", table.DtlsSubstituion(), hb.DtlsLookups, hb.Dtls}};
  for (const auto& s : singles) {
    EXPECT_EQ(s.reader.Count() != 0, !s.lookups.empty()) << s.tag;
    EXPECT_TRUE(s.harfBuzz.empty()) << s.tag << ": HarfBuzz now answers single substitutions; if it gives what the "
                                    << "reader gives, the reader can go";
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, InstalledMathFont,
                         ::testing::Values("Latin Modern Math", "TeX Gyre Bonum Math", "TeX Gyre DejaVu Math",
                                           "TeX Gyre Pagella Math", "TeX Gyre Schola Math", "TeX Gyre Termes Math",
                                           "STIX Math", "STIX Two Math", "Asana Math"),
                         [](const auto& info) {
                           std::string name;
                           for (const char* c = info.param; *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace formulant

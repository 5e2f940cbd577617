/*
 * Finds installed fonts by family name or by character through fontconfig and hands out shared
 * open faces. The installed faces are listed once, when the single instance is first used; later
 * lookups search that list or ask fontconfig to rank candidates for a character. Results are
 * cached for the life of the object, failures included, so a font installed later is not noticed.
 * Public calls that touch the caches hold one recursive mutex, as some of them call each other;
 * the helpers inside Impl take no lock and rely on their caller.
 */
#include "platform/font_library.h"
#include "platform/utf.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>

namespace formulant::platform {

const std::vector<std::string>& MathFontFallbacks() {
  static const std::vector<std::string> fallbacks = {"Latin Modern Math", "TeX Gyre Termes Math", "STIX Math",
                                                     "Asana Math"};
  return fallbacks;
}

namespace {

constexpr uint32_t kMathTag = MakeTableTag('M', 'A', 'T', 'H');

// One installed face as fontconfig lists it.
struct InstalledFace {
  // Never empty for a face in the list, since the constructor skips nameless ones;
  // FamiliesWithMathTable relies on this when it takes the front name.
  std::vector<std::string> Families;
  std::string Path;
  int32_t Index = 0;
  // These defaults stay when fontconfig reports no value, so such a face counts as plain regular.
  int Weight = FC_WEIGHT_REGULAR;
  int Slant = FC_SLANT_ROMAN;
  int Width = FC_WIDTH_NORMAL;
  bool Scalable = true;
};

// How far a face is from the plain regular style of its family; lower is better.
long StyleDistance(const InstalledFace& f) {
  // The weights rank the differences: a bitmap face costs 1000000, bold (200 against 80) 120000,
  // italic (100 against 0) 1000, condensed (75 against 100) 25. An outline face in bold therefore
  // still beats a bitmap face in regular.
  long d = f.Scalable ? 0 : 1000000;
  d += std::labs(f.Weight - FC_WEIGHT_REGULAR) * 1000L;
  d += std::labs(f.Slant - FC_SLANT_ROMAN) * 10L;
  d += std::labs(f.Width - FC_WIDTH_NORMAL);
  return d;
}

// A family name folded for case-insensitive keys.
std::string FoldFamily(std::string_view name) {
  std::string s(name);
  FcChar8* folded = FcStrDowncase(reinterpret_cast<const FcChar8*>(s.c_str()));
  // fontconfig returns null when it can't allocate the folded copy; the name is then used
  // unfolded.
  if (!folded) return s;
  std::string result(reinterpret_cast<const char*>(folded));
  FcStrFree(folded);
  return result;
}

}  // namespace

struct FontLibrary::Impl {
  // Held by every public call; FamiliesWithMathTable asks HasMathTable with it held.
  std::recursive_mutex Mutex;
  FcConfig* Config = nullptr;
  std::vector<InstalledFace> Faces;
  // An empty optional records a family that was looked up and not found, which differs from having
  // no entry.
  std::map<std::string, std::optional<FontFileRef>> Found;                   // folded name -> face
  // A null pointer records a file that could not be opened, so it is not tried again.
  std::map<std::pair<std::string, int32_t>, std::shared_ptr<FontFace>> Open;  // open faces
  std::map<std::pair<std::string, int32_t>, bool> HasMath;                    // MATH table present
  std::optional<std::vector<std::string>> MathFamilies;
  std::map<char32_t, std::optional<FontFileRef>> ByCodePoint;                 // fallback faces

  Impl() {
    Config = FcInitLoadConfigAndFonts();
    // Without a configuration the list stays empty, and lookups find nothing instead of failing.
    if (!Config) return;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_SCALABLE, nullptr);
    // A pattern without properties matches each installed font, and the object set limits what is
    // returned for it.
    FcFontSet* set = (pattern && objects) ? FcFontList(Config, pattern, objects) : nullptr;
    if (set) {
      for (int i = 0; i < set->nfont; ++i) {
        FcPattern* p = set->fonts[i];
        InstalledFace face;
        FcChar8* text = nullptr;
        // A face may carry several family names, for example in different languages. The text
        // belongs to the pattern, so it is copied before the set is destroyed.
        for (int n = 0; FcPatternGetString(p, FC_FAMILY, n, &text) == FcResultMatch; ++n) {
          face.Families.emplace_back(reinterpret_cast<const char*>(text));
        }
        if (face.Families.empty() || FcPatternGetString(p, FC_FILE, 0, &text) != FcResultMatch) continue;
        face.Path = reinterpret_cast<const char*>(text);
        int value = 0;
        if (FcPatternGetInteger(p, FC_INDEX, 0, &value) == FcResultMatch) face.Index = value;
        if (FcPatternGetInteger(p, FC_WEIGHT, 0, &value) == FcResultMatch) face.Weight = value;
        if (FcPatternGetInteger(p, FC_SLANT, 0, &value) == FcResultMatch) face.Slant = value;
        if (FcPatternGetInteger(p, FC_WIDTH, 0, &value) == FcResultMatch) face.Width = value;
        FcBool scalable = FcTrue;
        if (FcPatternGetBool(p, FC_SCALABLE, 0, &scalable) == FcResultMatch) face.Scalable = scalable != FcFalse;
        Faces.push_back(std::move(face));
      }
      FcFontSetDestroy(set);
    }
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    // A stable order, so that equally good faces always resolve the same way.
    std::sort(Faces.begin(), Faces.end(), [](const InstalledFace& a, const InstalledFace& b) {
      return a.Path != b.Path ? a.Path < b.Path : a.Index < b.Index;
    });
  }

  ~Impl() {
    // Drops only the cache's references; a face that a caller still holds lives on with its own
    // hold on FreeType.
    Open.clear();
    if (Config) FcConfigDestroy(Config);
  }

  std::optional<FontFileRef> Find(std::string_view family) {
    std::string key = FoldFamily(family);
    auto it = Found.find(key);
    if (it != Found.end()) return it->second;
    const InstalledFace* best = nullptr;
    std::string bestName;
    for (const InstalledFace& f : Faces) {
      for (const std::string& name : f.Families) {
        if (!SameFamily(name, family)) continue;
        // The strict comparison keeps the earlier face on a tie, so the sorted order of Faces
        // decides. The pointer stays valid because Faces does not change after construction.
        if (!best || StyleDistance(f) < StyleDistance(*best)) {
          best = &f;
          bestName = name;
        }
        // One matching name is enough for a face; its other names can't change its distance.
        break;
      }
    }
    std::optional<FontFileRef> result;
    // The reference carries the family name as the font spells it, not as the caller typed it.
    if (best) result = FontFileRef{best->Path, best->Index, bestName};
    Found.emplace(key, result);
    return result;
  }

  std::shared_ptr<FontFace> OpenFile(const std::string& path, int32_t index) {
    auto key = std::make_pair(path, index);
    auto it = Open.find(key);
    if (it != Open.end()) return it->second;
    auto face = FontFace::Open(path, index);
    Open.emplace(key, face);
    return face;
  }

  // fontconfig's choices for a character, best first; the first outline face whose
  // character map holds it.
  std::optional<FontFileRef> SearchCodePoint(char32_t codePoint) {
    if (!Config) return std::nullopt;
    std::optional<FontFileRef> found;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    if (pattern && wanted && FcCharSetAddChar(wanted, codePoint)) {
      // Character, family and scalability only steer fontconfig's ranking and exclude nothing,
      // which is why the loop below checks the candidates again.
      FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("serif"));
      FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
      // fontconfig needs both substitutions before sorting: the first applies the user's
      // configuration rules, the second fills in unset properties.
      FcConfigSubstitute(Config, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      // FcFalse keeps the full list. Trimming would drop fonts that add no new characters to those
      // before them, and one of those may be needed when an earlier candidate is rejected.
      FcFontSet* set = FcFontSort(Config, pattern, FcFalse, nullptr, &result);
      for (int i = 0; set && i < set->nfont && !found; ++i) {
        FcPattern* p = set->fonts[i];
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(p, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
        if (!FcCharSetHasChar(charset, codePoint)) continue;
        FcBool scalable = FcFalse;
        // Only an explicit false rejects a font here; one without the property goes on to the
        // UnitsPerEm test.
        if (FcPatternGetBool(p, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable == FcFalse) continue;
        FcChar8* file = nullptr;
        if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch) continue;
        int index = 0;
        FcPatternGetInteger(p, FC_INDEX, 0, &index);
        auto face = OpenFile(reinterpret_cast<const char*>(file), index);
        // The face's own character map has the last word, because GlyphIndex is what will later be
        // asked for the glyph. Rejected faces remain in Open and are not read again for the next
        // character.
        if (!face || face->UnitsPerEm() == 0 || face->GlyphIndex(codePoint) == 0) continue;
        found = FontFileRef{face->Path(), face->Index(), face->FamilyName()};
      }
      // Safe to free at this point because found holds its own copies of the strings.
      if (set) FcFontSetDestroy(set);
    }
    if (wanted) FcCharSetDestroy(wanted);
    if (pattern) FcPatternDestroy(pattern);
    return found;
  }

  bool FileHasMath(const FontFileRef& ref) {
    auto key = std::make_pair(ref.Path, ref.Index);
    auto it = HasMath.find(key);
    if (it != HasMath.end()) return it->second;
    bool has = false;
    auto open = Open.find(key);
    // An already open face is reused, a null entry counting as no table. Otherwise the file is
    // opened only for this test and not put into Open, so that checking the installed families
    // does not leave all their files open.
    if (open != Open.end()) {
      has = open->second && open->second->HasTable(kMathTag);
    } else if (auto face = FontFace::Open(ref.Path, ref.Index)) {
      has = face->HasTable(kMathTag);
    }
    HasMath.emplace(key, has);
    return has;
  }
};

FontLibrary::FontLibrary() : FImpl(std::make_unique<Impl>()) {}
FontLibrary::~FontLibrary() = default;

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

bool FontLibrary::SameFamily(std::string_view a, std::string_view b) {
  // A string_view need not end in a zero byte, which fontconfig's comparison requires, hence the
  // copies.
  std::string sa(a), sb(b);
  return FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(sa.c_str()),
                            reinterpret_cast<const FcChar8*>(sb.c_str())) == 0;
}

std::optional<FontFileRef> FontLibrary::FindFamily(std::string_view family) {
  if (family.empty()) return std::nullopt;
  std::lock_guard lock(FImpl->Mutex);
  return FImpl->Find(family);
}

std::shared_ptr<FontFace> FontLibrary::OpenFamily(std::string_view family) {
  // Held across both steps; FindFamily locks the same mutex again, which works only because it is
  // recursive.
  std::lock_guard lock(FImpl->Mutex);
  auto ref = FindFamily(family);
  if (!ref) return nullptr;
  return FImpl->OpenFile(ref->Path, ref->Index);
}

std::shared_ptr<FontFace> FontLibrary::FaceForCodePoint(char32_t codePoint) {
  if (!IsScalarValue(codePoint)) return nullptr;
  std::lock_guard lock(FImpl->Mutex);
  auto it = FImpl->ByCodePoint.find(codePoint);
  if (it == FImpl->ByCodePoint.end()) {
    // A failed search is stored too, so a character that no font has costs one ranking, not one
    // per call.
    it = FImpl->ByCodePoint.emplace(codePoint, FImpl->SearchCodePoint(codePoint)).first;
  }
  if (!it->second) return nullptr;
  // Normally a cache hit, since SearchCodePoint opened this face through OpenFile with the same
  // path and index.
  return FImpl->OpenFile(it->second->Path, it->second->Index);
}

bool FontLibrary::HasMathTable(std::string_view family) {
  std::lock_guard lock(FImpl->Mutex);
  auto ref = FindFamily(family);
  return ref && FImpl->FileHasMath(*ref);
}

const std::vector<std::string>& FontLibrary::FamiliesWithMathTable() {
  std::lock_guard lock(FImpl->Mutex);
  // Once made, the list does not change: the reference stays good without the lock.
  if (!FImpl->MathFamilies) {
    std::vector<std::string> families;
    std::set<std::string> seen;
    for (const InstalledFace& f : FImpl->Faces) {
      const std::string& name = f.Families.front();
      // Regular, bold and italic faces of a family share a folded name, so the family is tested
      // once.
      if (!seen.insert(FoldFamily(name)).second) continue;
      // Asks by name rather than testing f, so the answer concerns the face OpenFamily would
      // return, the plainest of the family.
      if (HasMathTable(name)) families.push_back(name);
    }
    std::sort(families.begin(), families.end(), [](const std::string& a, const std::string& b) {
      return FoldFamily(a) < FoldFamily(b);
    });
    FImpl->MathFamilies = std::move(families);
  }
  return *FImpl->MathFamilies;
}

}  // namespace formulant::platform

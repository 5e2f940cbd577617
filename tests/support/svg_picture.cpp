/*
 * Reduces two SVG texts to a size and a list of start points, then compares them as one picture at
 * two scales. ParseSvgPicture reads the size from the root and has Collect walk the elements below
 * it. IsScaledPicture pairs the two lists by index, so the order in which Collect adds points
 * matters. A text that cannot be loaded yields a picture with Parsed false, which is checked
 * before the numbers are used.
 */
#include "tests/support/svg_picture.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/xml_document.h"
#include "tests/support/text.h"

namespace formulant::testing {

namespace {

double NumberAttribute(const platform::XmlNode& ANode, std::u16string_view AName) {
  const platform::XmlAttribute* attribute = ANode.FindAttributeByName(AName);
  // strtod stops at the first character that cannot belong to the number, so "120pt" gives 120; a
  // missing attribute gives 0.
  return attribute ? std::strtod(U8(attribute->Value()).c_str(), nullptr) : 0;
}

// The first two numbers of path data ("M12.5 30 L...").
SvgPoint FirstPoint(std::u16string_view AData) {
  const std::string data = U8(AData);
  const char* at = data.c_str();
  while (*at && !(*at == '-' || *at == '.' || (*at >= '0' && *at <= '9'))) ++at;
  char* end = nullptr;
  SvgPoint point;
  point.X = std::strtod(at, &end);
  // Continues where the first strtod stopped: in "M12.5,30" that is the comma, which is skipped to
  // read 30. Data without a number gives (0, 0).
  at = end;
  while (*at == ' ' || *at == ',') ++at;
  point.Y = std::strtod(at, nullptr);
  return point;
}

void Collect(const platform::XmlNode& ANode, std::vector<SvgPoint>& AStarts) {
  for (const platform::XmlNode* child : ANode.ChildNodes()) {
    if (!child->IsElement()) continue;
    const std::u16string_view name = child->LocalName();
    if (name == u"path") {
      if (const platform::XmlAttribute* d = child->FindAttributeByName(u"d")) AStarts.push_back(FirstPoint(d->Value()));
    } else if (name == u"rect") {
      AStarts.push_back({NumberAttribute(*child, u"x"), NumberAttribute(*child, u"y")});
    } else if (name == u"line") {
      AStarts.push_back({NumberAttribute(*child, u"x1"), NumberAttribute(*child, u"y1")});
    } else if (name == u"ellipse") {
      AStarts.push_back({NumberAttribute(*child, u"cx"), NumberAttribute(*child, u"cy")});
    } else if (name != u"defs") {
      // A group or other unlisted element adds no point itself, but its children do. Content of
      // defs is left out, since it is not drawn where it stands.
      Collect(*child, AStarts);
    }
  }
}

}  // namespace

SvgPicture ParseSvgPicture(std::u16string_view ASvg) {
  SvgPicture picture;
  platform::XmlDocument xml;
  if (!xml.LoadFromString(ASvg)) return picture;
  const platform::XmlNode* root = xml.DocumentElement();
  if (!root || root->LocalName() != u"svg") return picture;
  picture.Parsed = true;
  picture.Width = NumberAttribute(*root, u"width");
  picture.Height = NumberAttribute(*root, u"height");
  Collect(*root, picture.Starts);
  return picture;
}

::testing::AssertionResult IsScaledPicture(std::u16string_view AScaled, std::u16string_view ABase, double AScale,
                                           double ATolerance, double ADrift) {
  const SvgPicture scaled = ParseSvgPicture(AScaled);
  const SvgPicture base = ParseSvgPicture(ABase);
  if (!scaled.Parsed || !base.Parsed) return ::testing::AssertionFailure() << "not an svg element";
  // At scale 2, tolerance 1 and drift 0.05, a base value of 100 expects 200 and allows 11 either
  // way: 210 passes, 212 is apart.
  auto apart = [&](double AScaledValue, double ABaseValue) {
    const double expected = ABaseValue * AScale;
    return std::abs(AScaledValue - expected) > ATolerance + ADrift * std::abs(expected);
  };
  std::ostringstream faults;
  if (apart(scaled.Width, base.Width) || apart(scaled.Height, base.Height))
    faults << "size " << scaled.Width << " x " << scaled.Height << ", the base's " << base.Width << " x "
           << base.Height << "; ";
  // Pairing by index needs equal counts, which also keep scaled.Starts[i] in range.
  if (scaled.Starts.size() != base.Starts.size()) {
    faults << scaled.Starts.size() << " elements, the base " << base.Starts.size() << "; ";
  } else {
    // Five misplaced elements are enough for the message; one already fails the check.
    int shown = 0;
    for (size_t i = 0; i < base.Starts.size() && shown < 5; ++i) {
      const SvgPoint& s = scaled.Starts[i];
      const SvgPoint& b = base.Starts[i];
      if (!apart(s.X, b.X) && !apart(s.Y, b.Y)) continue;
      faults << "element " << i << " at (" << s.X << ", " << s.Y << "), the base's at (" << b.X << ", " << b.Y
             << "); ";
      ++shown;
    }
  }
  if (faults.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << faults.str();
}

}  // namespace formulant::testing

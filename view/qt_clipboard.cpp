/*
 * Translates between the port's named byte blocks and Qt's MIME data. Reads look up the current
 * data of the chosen clipboard mode on each call and copy the result out; a write builds one
 * complete QMimeData and hands it over in a single step, so blocks, text and image replace the old
 * contents together.
 */
#include "view/qt_clipboard.h"

#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <memory>

namespace formulant {

namespace {

QString FormatName(std::u16string_view AName) {
  return QString::fromUtf16(AName.data(), static_cast<qsizetype>(AName.size()));
}

// The result belongs to Qt and may become invalid when the clipboard changes, so it is not kept
// between calls. Null when there is no clipboard.
const QMimeData* Current(QClipboard::Mode AMode) {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? clipboard->mimeData(AMode) : nullptr;
}

bool IsMathML(std::u16string_view AName) {
  const TClipboardFormatRegistry& registry = TClipboardFormatRegistry::Instance();
  const TClipboardFormatId id = registry.Find(AName);
  return id != 0 && (id == registry.Id(TClipboardFormat::cfMathML) ||
                     id == registry.Id(TClipboardFormat::cfMathMLPresentation));
}

}  // namespace

bool TQtClipboard::HasData(std::u16string_view AName) const {
  const QMimeData* data = Current(FMode);
  return data && data->hasFormat(FormatName(AName));
}

std::optional<TBytes> TQtClipboard::GetData(std::u16string_view AName) const {
  const QMimeData* data = Current(FMode);
  const QString name = FormatName(AName);
  if (!data || !data->hasFormat(name)) return std::nullopt;
  const QByteArray bytes = data->data(name);
  TBytes result(bytes.begin(), bytes.end());
  // Other formats keep their final zeros, which may be data. MathML of nothing but zeros gives an
  // empty result, not nullopt.
  if (IsMathML(AName))
    while (!result.empty() && result.back() == 0) result.pop_back();
  return result;
}

bool TQtClipboard::HasText() const {
  const QMimeData* data = Current(FMode);
  return data && data->hasText();
}

std::u16string TQtClipboard::GetText() const {
  const QMimeData* data = Current(FMode);
  if (!data || !data->hasText()) return {};
  const QString text = data->text();
  // The explicit length keeps text with a zero character inside whole.
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

void TQtClipboard::SetContents(TClipboardContents AContents) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard || AContents.IsEmpty()) return;
  auto data = std::make_unique<QMimeData>();
  for (const auto& [name, bytes] : AContents.Blocks)
    data->setData(FormatName(name),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
  if (AContents.Text) data->setText(FormatName(*AContents.Text));
  if (const platform::Image* image = AContents.Image.get(); image && image->Width() > 0 && image->Height() > 0) {
    // A deep copy: the clipboard outlives the image.
    const QImage view(image->Data(), image->Width(), image->Height(), image->Stride(),
                      QImage::Format_ARGB32_Premultiplied);
    data->setImageData(view.copy());
  }
  // The clipboard takes ownership here; until then the unique_ptr frees the data if a step throws.
  clipboard->setMimeData(data.release(), FMode);
}

}  // namespace formulant

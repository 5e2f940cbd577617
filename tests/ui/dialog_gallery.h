// Every dialog of the user interface, made as a user would first see it, for the checks that
// run over all of them (layout in each language and resolution, screenshots under Xvfb).
//
// A test file registers its dialogs at namespace scope:
//   static const formulant::testing::TGalleryRegistrar kZoom("zoom", [] {
//     auto form = std::make_unique<TVeZoomForm>();
//     form->SetZoom(120);
//     return std::unique_ptr<QDialog>(std::move(form));
//   });
#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace formulant::testing {

struct TGalleryDialog {
  std::string Name;  // file-name safe: letters, digits, '-' and '_'
  std::function<std::unique_ptr<QDialog>()> Make;
};

std::vector<TGalleryDialog>& GalleryDialogs();

struct TGalleryRegistrar {
  TGalleryRegistrar(std::string AName, std::function<std::unique_ptr<QDialog>()> AMake) {
    GalleryDialogs().push_back({std::move(AName), std::move(AMake)});
  }
};

// What is wrong with the layout of a shown window, one line per fault (empty when none):
// a visible control reaching outside the window or its parent, two visible siblings that
// overlap, or a label, check box, radio button or push button too narrow or too low for its
// text. Every page of every tab widget is checked.
std::vector<std::string> LayoutProblems(QWidget* AWindow);

}  // namespace formulant::testing

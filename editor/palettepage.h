// One page of the palette: a scroll box holding a picture button for every named item of an
// image list. Pressing a button chooses its item; one button of a page stays pressed.
#pragma once

#include <QButtonGroup>
#include <QScrollArea>
#include <functional>

#include "platform/assets/collections.h"

namespace orb::editor {

class PalettePage : public QScrollArea {
 public:
  // `title` names the page ("Land" makes "LandPage") and its buttons ("LandItem3").
  PalettePage(const QString& title, bool framed, QWidget* parent);
  // Makes the buttons; `chosen` receives the caption of a pressed button.
  void Fill(const assets::ImageList& list, std::function<void(const QString&)> chosen);
  // Shows the button of item `index` pressed, or none where the page has no such button.
  void ShowPressed(int index);

 private:
  QString title_;
  QWidget* content_;
  QButtonGroup group_;
};

}  // namespace orb::editor

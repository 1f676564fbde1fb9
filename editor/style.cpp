/*
 * Builds the widgets that give the editor's windows their common look. Panels are coloured through
 * their palette, which child widgets inherit, while buttons get a style sheet filled from the
 * shared colours. Each widget gets an object name, and callers place it by geometry or by a
 * layout.
 */
#include "editor/style.h"

#include <QApplication>
#include <QPalette>

namespace orb::editor {

QFont EditorFont() {
  QFont font("Arial");
  // A size in pixels does not change with the screen's resolution, which dialogs laid out at fixed
  // pixel positions depend on.
  font.setPixelSize(11);
  return font;
}

QFrame* MakePanel(QWidget* parent, const QString& name, const QColor& colour, QRect geometry) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameShape(QFrame::NoFrame);
  panel->setGeometry(geometry);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, colour);
  // Labels placed on the panel inherit this and so show white text.
  palette.setColor(QPalette::WindowText, Qt::white);
  panel->setPalette(palette);
  // Without this the panel would not paint its Window colour.
  panel->setAutoFillBackground(true);
  return panel;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  // Reached by Tab only: a click leaves the focus where it was, such as in an edit.
  button->setFocusPolicy(Qt::TabFocus);
  const QString shadow = QApplication::palette().color(QPalette::Dark).name();
  const QString highlight = kSkyBlue.name();
  // The rules weigh the same, so where two states set one property the later rule wins: a checked
  // button keeps its sunken edge when pressed. The padding shifts the text a little while the
  // button is held down.
  button->setStyleSheet(
      QString("QPushButton { background-color: %1; color: white; border-style: solid;"
              " border-width: 1px; border-top-color: %2; border-left-color: %2;"
              " border-right-color: %3; border-bottom-color: %3; }"
              "QPushButton:pressed { border-top-color: %3; border-left-color: %3;"
              " border-right-color: %2; border-bottom-color: %2; padding-top: 1px;"
              " padding-left: 1px; }"
              "QPushButton:hover { border-width: 2px; }"
              "QPushButton:checked { background-color: %4; border-top-color: %3;"
              " border-left-color: %3; border-right-color: %2; border-bottom-color: %2; }"
              "QPushButton:disabled { color: %5; }")
          .arg(kPanelColour.name(), highlight, shadow, kCheckedColour.name(), kDisabledText.name()));
  return button;
}

QSpinBox* MakeSpinBox(const QString& name, int low, int high, int value) {
  auto* box = new QSpinBox;
  box->setObjectName(name);
  // The range comes before the value, because setValue clamps to the current range, 0 to 99 by
  // default; a value of 300 would otherwise become 99.
  box->setRange(low, high);
  box->setValue(value);
  return box;
}

}  // namespace orb::editor

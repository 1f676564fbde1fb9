// The editor's look: the panel colour, the fonts and the push-button style of its windows.
#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QPushButton>
#include <QRect>
#include <QSpinBox>
#include <QString>

namespace orb::editor {

inline const QColor kPanelColour(0, 50, 100);
inline const QColor kSkyBlue(166, 202, 240);
inline const QColor kCheckedColour(30, 100, 170);  // a kind button showing the active page
inline const QColor kDisabledText(110, 130, 160);

// Arial 8 point, 11 pixels high; fontconfig resolves Arial to its metric twin Liberation Sans.
QFont EditorFont();

// A borderless panel filled with `colour`.
QFrame* MakePanel(QWidget* parent, const QString& name, const QColor& colour, QRect geometry);

// The editor's push button: solid panel colour, white text, a sky-blue highlight edge and the
// system shadow colour as its shadow edge. A checked button shows sunken on a lighter blue.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text, QRect geometry);

// A spin box of `low` to `high` showing `value`.
QSpinBox* MakeSpinBox(const QString& name, int low, int high, int value);

}  // namespace orb::editor

// The small pictures of the main list: corner pieces of the playing screen, digits, the
// highlights drawn over buttons, the pointers and the shot marks.
#pragma once

#include <QImage>
#include <QString>

#include "platform/assets/collections.h"

namespace assetgen {

QImage CornerPiece(const QString& label, QSize size, bool clock);  // lpad, tpad, steps
QImage MenuPiece();
QImage Num2Strip();   // digits 0..9, 16 x 24 each
QImage TimerStrip();  // digits 0..9 and the separator, 9 x 14 each
QImage HotButton();
QImage HotBtn2();
QImage HotSel();
// The level-select tile under the pointer: a thin pale frame, unlike the picked tile's gold.
QImage PointSel();
// Small marbles, one pattern for each of the 16 colours, shown under a level's tile.
QImage BallDotStrip();
QImage HotLoadSave();
QImage Pointer();
QImage PointerHand();
QImage PointerGo();
inline constexpr int kMarkPatterns = 11;
QImage ShotMarkStrip(int code);  // codes 32..35
QImage HintRingStrip();          // a pulsing gold ring on a cell, kMarkPatterns patterns
QImage FocusRingStrip();         // a pulsing white and cyan ring: the selection by keys
QImage SolvedMark();             // the small mark of a solved level's tile
QImage InProgressMark();         // the small mark of the level in progress

}  // namespace assetgen

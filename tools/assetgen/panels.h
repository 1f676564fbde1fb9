// The panels of the main list: the in-game menu, the win panel, the save and load panels and
// the options screen with its overlays.
#pragma once

#include <QImage>

namespace assetgen {

QImage SubmenuPanel();
QImage WinPanel();
QImage EndingPanel();  // the closing panel after the last level
QImage SlotPanel(bool withSave);  // "loadsave" and "loadnosave"

// The options screen drawn with the given toggle states; the background shows autosave off,
// music and sound on, and each overlay is cut from the screen drawn the other way.
QImage OptionPanel(bool autosave, bool music, bool sound);
QImage ToggleOverlay(int toggle);  // 0 autosave (shown on), 1 music, 2 sound (shown off)
QImage RadioMark();

}  // namespace assetgen

// The desktop icons of the game and the editor, drawn at every size the icon theme asks for.
#pragma once

#include <QImage>
#include <vector>

namespace assetgen {

// The square sizes installed into the hicolor icon theme.
inline const std::vector<int> kIconSizes = {16, 24, 32, 48, 64, 128, 256};

// The game: a glass marble resting on a board tile, on the night-blue tile of the look.
QImage GameIcon(int size);
// The editor: a diamond grid of board cells with one cell being filled in gold.
QImage EditorIcon(int size);

}  // namespace assetgen

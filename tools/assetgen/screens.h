// The full screens of the main list and the pictures that belong to them: main menu and its
// entries, the info and about pages, the intro logo and the level-select screen.
#pragma once

#include <QImage>
#include <QString>

namespace assetgen {

QImage MainMenuBackground();
QImage MenuEntry(const QString& label);  // 181 x 36
QImage InfoPage();
QImage AboutPage();
QImage Logo();  // 385 x 100: the intro picture and the editor's about-box logo
QImage LevelSelect();

}  // namespace assetgen

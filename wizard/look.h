#pragma once
// The one look all pages share: the light blue of the original on page, labels, option buttons and
// buttons, the font Verdana (DejaVu Sans where Verdana is missing), and the scale logo drawn in code.

#include <QColor>
#include <QFont>
#include <QPixmap>

class QLabel;
class QWidget;

#include <initializer_list>

namespace quorrin {

inline constexpr QColor kPageColour{154, 222, 248};

// Verdana first; the families after it are used where it is not installed.
QFont pageFont();

// Background of the page and of everything in it that inherits the palette; the page's font.
void applyPageLook(QWidget& page);

// The Quorrin logo (a postal scale with a letter on its pan) in a square of `size` device-independent
// pixels, drawn sharp for a screen with the given device pixel ratio.
QPixmap drawLogo(int size, qreal devicePixelRatio = 1.0);

// The layout the text pages share: heading across the top, picture left of the text, buttons below.
void layOutTextPage(QWidget& page, QLabel* heading, QLabel* picture, QWidget* text,
                    std::initializer_list<QWidget*> leftButtons, std::initializer_list<QWidget*> rightButtons);

} // namespace quorrin

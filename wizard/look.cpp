#include "wizard/look.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QRadialGradient>
#include <QVBoxLayout>
#include <QWidget>

namespace quorrin {

QFont pageFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setPointSize(10);
    return font;
}

void applyPageLook(QWidget& page) {
    QPalette palette = page.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, kPageColour);
        palette.setColor(group, QPalette::Button, kPageColour);
    }
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Active, QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::black);
    page.setPalette(palette);
    page.setAutoFillBackground(true);
    page.setFont(pageFont());
}

QPixmap drawLogo(int size, qreal devicePixelRatio) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const int pixels = qRound(size * ratio);
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(pixels / 128.0, pixels / 128.0);

    const QColor navy(22, 58, 96);
    const QColor steel(60, 110, 160);

    // Disc behind the scale.
    QRadialGradient glow(QPointF(64, 56), 64);
    glow.setColorAt(0, QColor(255, 255, 255));
    glow.setColorAt(1, QColor(206, 238, 252));
    p.setPen(QPen(navy, 3));
    p.setBrush(glow);
    p.drawEllipse(QRectF(4, 4, 120, 120));

    // Body of the scale: a trapezoid with a dial.
    QPainterPath body;
    body.moveTo(30, 100);
    body.lineTo(98, 100);
    body.lineTo(90, 66);
    body.lineTo(38, 66);
    body.closeSubpath();
    QLinearGradient bodyShade(QPointF(0, 66), QPointF(0, 100));
    bodyShade.setColorAt(0, steel);
    bodyShade.setColorAt(1, navy);
    p.setPen(QPen(navy, 2));
    p.setBrush(bodyShade);
    p.drawPath(body);

    p.setBrush(Qt::white);
    p.setPen(QPen(navy, 2));
    p.drawEllipse(QPointF(64, 84), 11, 11);
    p.setPen(QPen(navy, 1.2));
    for (int i = -2; i <= 2; ++i) {
        p.save();
        p.translate(64, 84);
        p.rotate(i * 30.0);
        p.drawLine(QPointF(0, -9), QPointF(0, -6.5));
        p.restore();
    }
    p.setPen(QPen(QColor(200, 30, 40), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(64, 84), QPointF(70, 77));

    // Column and pan.
    p.setPen(QPen(navy, 2));
    p.setBrush(steel);
    p.drawRect(QRectF(60, 54, 8, 12));
    p.setBrush(QColor(230, 236, 242));
    p.drawRoundedRect(QRectF(26, 48, 76, 8), 4, 4);

    // A letter on the pan.
    p.setBrush(Qt::white);
    p.setPen(QPen(navy, 2));
    const QRectF letter(40, 24, 48, 24);
    p.drawRect(letter);
    p.drawLine(letter.topLeft(), QPointF(64, 38));
    p.drawLine(QPointF(64, 38), letter.topRight());
    p.setBrush(QColor(200, 30, 40));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(76, 27, 9, 9));
    p.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

void layOutTextPage(QWidget& page, QLabel* heading, QLabel* picture, QWidget* text,
                    std::initializer_list<QWidget*> leftButtons, std::initializer_list<QWidget*> rightButtons) {
    QFont headingFont = heading->font();
    headingFont.setPointSize(14);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    auto* rule = new QFrame(&page);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto* body = new QHBoxLayout;
    body->setSpacing(24);
    body->addWidget(picture, 0, Qt::AlignTop);
    body->addWidget(text, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    for (QWidget* b : leftButtons)
        buttons->addWidget(b);
    buttons->addStretch();
    for (QWidget* b : rightButtons)
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);
    layout->addWidget(heading);
    layout->addLayout(body, 1);
    layout->addWidget(rule);
    layout->addLayout(buttons);
}

} // namespace quorrin

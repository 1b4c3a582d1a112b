#include "window/classic_look.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <cmath>

namespace window {

namespace {

constexpr QRgb DefaultButtonBorder = 0xFF000000;
constexpr int DefaultButtonBorderWidth = 2;

// Fusion, with the focus shown from the start and the default button marked
// the classic way.
class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (widget->isWindow())
            widget->installEventFilter(this);
    }
    void unpolish(QWidget* widget) override
    {
        widget->removeEventFilter(this);
        QProxyStyle::unpolish(widget);
    }
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt draws the focus only once a key has moved it, and forgets that
        // whenever a window is shown; here the focused control shows it from
        // the first paint on, after mouse use too.
        if (event->type() == QEvent::Show) {
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow())
                widget->setAttribute(Qt::WA_KeyboardFocusChange);
        }
        // A desktop that turns dark while the window is open: the light
        // palette again, once Qt has handed the dark one to every control.
        if (event->type() == QEvent::ApplicationPaletteChange && !paletteCheckQueued_) {
            paletteCheckQueued_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    paletteCheckQueued_ = false;
                    UseLightPaletteOnDarkDesktop();
                },
                Qt::QueuedConnection);
        }
        return QProxyStyle::eventFilter(watched, event);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_PushButtonBevel || !button || !(button->features & QStyleOptionButton::DefaultButton)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // A heavy dark border around the button's usual face: Fusion's own
        // mark of the default button looks almost like its focus.
        QStyleOptionButton face = *button;
        face.features &= ~QStyleOptionButton::DefaultButton;
        const int border = DefaultButtonBorderWidth;
        face.rect = button->rect.adjusted(border, border, -border, -border);
        QProxyStyle::drawControl(element, &face, painter, widget);
        const QRect outer = button->rect;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->fillRect(QRect(outer.left(), outer.top(), outer.width(), border), QColor(DefaultButtonBorder));
        painter->fillRect(QRect(outer.left(), outer.bottom() - border + 1, outer.width(), border),
                          QColor(DefaultButtonBorder));
        painter->fillRect(QRect(outer.left(), outer.top(), border, outer.height()), QColor(DefaultButtonBorder));
        painter->fillRect(QRect(outer.right() - border + 1, outer.top(), border, outer.height()),
                          QColor(DefaultButtonBorder));
        painter->restore();
    }

private:
    bool paletteCheckQueued_ = false;
};

double relativeLuminance(QColor colour)
{
    const auto channel
        = [](double value) { return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

} // namespace

// One pixel row or column of an edge, from (x1, y1) to (x2, y2) inclusive.
void DrawEdge(QPainter& painter, int x1, int y1, int x2, int y2, QRgb colour)
{
    if (x2 < x1 || y2 < y1)
        return;
    painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), QColor(colour));
}

bool IsDarkBackground(QColor colour)
{
    // Below this luminance white text has the higher contrast than black.
    constexpr double EqualContrast = 0.179;
    return relativeLuminance(colour) < EqualContrast;
}

QPalette LightPalette()
{
    // Written out: asked for its standard palette, Fusion hands back the
    // desktop theme's where the theme has one (GTK's Adwaita dark does).
    struct Row {
        QPalette::ColorRole role;
        QRgb normal; // active and inactive
        QRgb disabled;
    };
    static constexpr Row rows[] = {
        {QPalette::WindowText, 0xFF000000, 0xFFBEBEBE},    {QPalette::Button, 0xFFEFEFEF, 0xFFEFEFEF},
        {QPalette::Light, 0xFFFFFFFF, 0xFFFFFFFF},         {QPalette::Midlight, 0xFFCACACA, 0xFFCACACA},
        {QPalette::Dark, 0xFF9F9F9F, 0xFFBEBEBE},          {QPalette::Mid, 0xFFB8B8B8, 0xFFB8B8B8},
        {QPalette::Text, 0xFF000000, 0xFFBEBEBE},          {QPalette::BrightText, 0xFFFFFFFF, 0xFFFFFFFF},
        {QPalette::ButtonText, 0xFF000000, 0xFFBEBEBE},    {QPalette::Base, 0xFFFFFFFF, 0xFFEFEFEF},
        {QPalette::Window, 0xFFEFEFEF, 0xFFEFEFEF},        {QPalette::Shadow, 0xFF767676, 0xFFB1B1B1},
        {QPalette::Highlight, 0xFF308CC6, 0xFF919191},     {QPalette::HighlightedText, 0xFFFFFFFF, 0xFFFFFFFF},
        {QPalette::Link, 0xFF0000FF, 0xFF0000FF},          {QPalette::LinkVisited, 0xFFFF00FF, 0xFFFF00FF},
        {QPalette::AlternateBase, 0xFFF7F7F7, 0xFFF7F7F7}, {QPalette::ToolTipBase, 0xFFFFFFDC, 0xFFFFFFDC},
        {QPalette::ToolTipText, 0xFF000000, 0xFF000000},   {QPalette::PlaceholderText, 0x80000000, 0x80000000},
    };
    QPalette palette;
    for (const Row& row : rows) {
        palette.setColor(QPalette::Active, row.role, QColor::fromRgba(row.normal));
        palette.setColor(QPalette::Inactive, row.role, QColor::fromRgba(row.normal));
        palette.setColor(QPalette::Disabled, row.role, QColor::fromRgba(row.disabled));
    }
    return palette;
}

QStyle* NewClassicStyle()
{
    return new ClassicStyle;
}

// The stored text colours were chosen for a light window.
void UseLightPaletteOnDarkDesktop()
{
    if (IsDarkBackground(QApplication::palette().color(QPalette::Window)))
        QApplication::setPalette(LightPalette());
}

} // namespace window
